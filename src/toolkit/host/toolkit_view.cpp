#include "toolkit/host/toolkit_view.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QWheelEvent>

namespace brevane::toolkit {

ToolkitView::ToolkitView(QWidget *parent) : QWidget(parent)
{
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_clock.start();
    // One frame per display refresh at most; requests in between merge.
    m_frameTimer.setSingleShot(true);
    m_frameTimer.setInterval(0);
    connect(&m_frameTimer, &QTimer::timeout, this, [this] { update(); });
    m_host.onFrameNeeded = [this] { scheduleFrame(); };
    updateSurface();
}

ToolkitView::~ToolkitView()
{
    m_host.onFrameNeeded = nullptr; // the timer goes first
}

void ToolkitView::setRootWidget(WidgetRef widget)
{
    m_host.setRootWidget(std::move(widget));
    scheduleFrame();
}

void ToolkitView::setDeviceSize(std::optional<Size> size)
{
    m_deviceSize = size;
    updateSurface();
}

void ToolkitView::setDevicePixelRatioOverride(std::optional<double> ratio)
{
    m_ratioOverride = ratio;
    updateSurface();
}

double ToolkitView::effectiveDevicePixelRatio() const
{
    return m_ratioOverride.value_or(devicePixelRatioF());
}

void ToolkitView::updateSurface()
{
    m_host.setSurfaceSize(m_deviceSize.value_or(Size(width(), height())));
    m_host.setDevicePixelRatio(effectiveDevicePixelRatio());
    scheduleFrame();
}

void ToolkitView::scheduleFrame()
{
    if (!m_frameTimer.isActive())
        m_frameTimer.start();
}

QPointF ToolkitView::surfaceOrigin() const
{
    if (!m_deviceSize)
        return QPointF(0, 0);
    return QPointF(std::max(0.0, (width() - m_deviceSize->width()) / 2),
                   std::max(0.0, (height() - m_deviceSize->height()) / 2));
}

QImage ToolkitView::grabSurface()
{
    m_host.drawFrame(std::chrono::duration_cast<FrameScheduler::Duration>(std::chrono::milliseconds(m_clock.elapsed())));
    return m_host.renderImage(Qt::white);
}

void ToolkitView::paintEvent(QPaintEvent *)
{
    m_host.drawFrame(std::chrono::duration_cast<FrameScheduler::Duration>(std::chrono::milliseconds(m_clock.elapsed())));
    QImage frame = m_host.renderImage(Qt::white);
    frame.setDevicePixelRatio(m_host.devicePixelRatio());
    QPainter painter(this);
    painter.fillRect(rect(), palette().window());
    painter.drawImage(surfaceOrigin(), frame);
    Q_EMIT frameDrawn();
    // Animations ask for the next frame from their callbacks.
    if (m_host.scheduler().transientCallbackCount() > 0)
        QTimer::singleShot(16, this, [this] { scheduleFrame(); });
}

void ToolkitView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!m_deviceSize)
        updateSurface();
}

void ToolkitView::sendPointer(PointerEventKind kind, const QPointF &widgetPosition, Qt::MouseButtons buttons,
                              Qt::KeyboardModifiers modifiers, const QPointF &scrollDelta)
{
    PointerEvent event;
    event.kind = kind;
    event.position = widgetPosition - surfaceOrigin();
    event.delta = event.position - m_lastPosition;
    event.buttons = int(buttons);
    event.modifiers = int(modifiers);
    event.scrollDelta = scrollDelta;
    m_lastPosition = event.position;
    // Down starts a hit-tested path that moves and up follow; hover and
    // scroll are hit-tested where they happen.
    if (kind == PointerEventKind::down) {
        m_downPath = std::make_unique<HitTestResult>(m_host.hitTest(event.position));
        WidgetHost::dispatchEvent(event, *m_downPath);
        return;
    }
    if ((kind == PointerEventKind::move || kind == PointerEventKind::up || kind == PointerEventKind::cancel) && m_downPath) {
        WidgetHost::dispatchEvent(event, *m_downPath);
        if (kind != PointerEventKind::move)
            m_downPath.reset();
        return;
    }
    if (kind == PointerEventKind::move)
        event.kind = PointerEventKind::hover;
    WidgetHost::dispatchEvent(event, m_host.hitTest(event.position));
}

void ToolkitView::mousePressEvent(QMouseEvent *event)
{
    setFocus(Qt::MouseFocusReason);
    sendPointer(PointerEventKind::down, event->position(), event->buttons(), event->modifiers());
}

void ToolkitView::mouseMoveEvent(QMouseEvent *event)
{
    sendPointer(PointerEventKind::move, event->position(), event->buttons(), event->modifiers());
}

void ToolkitView::mouseReleaseEvent(QMouseEvent *event)
{
    sendPointer(PointerEventKind::up, event->position(), event->buttons(), event->modifiers());
}

void ToolkitView::wheelEvent(QWheelEvent *event)
{
    // Qt's wheel delta is in eighths of a degree, positive away from the user;
    // the toolkit's scroll delta is in pixels, positive down.
    const QPointF pixels = !event->pixelDelta().isNull() ? QPointF(event->pixelDelta())
                                                         : QPointF(event->angleDelta()) / 8.0 * (20.0 / 15.0);
    sendPointer(PointerEventKind::scroll, event->position(), event->buttons(), event->modifiers(), -pixels);
}

void ToolkitView::keyPressEvent(QKeyEvent *event)
{
    if (!onKeyEvent || !onKeyEvent(*event))
        QWidget::keyPressEvent(event);
}

void ToolkitView::keyReleaseEvent(QKeyEvent *event)
{
    if (!onKeyEvent || !onKeyEvent(*event))
        QWidget::keyReleaseEvent(event);
}

} // namespace brevane::toolkit

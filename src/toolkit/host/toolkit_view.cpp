#include "toolkit/host/toolkit_view.h"

#include "toolkit/services/keyboard.h"
#include "toolkit/services/text_input.h"
#include "toolkit/services/widgets_binding.h"

#include <QtGui/QGuiApplication>
#include <QtGui/QInputMethod>
#include <QtGui/QInputMethodEvent>
#include <QtGui/QPalette>

#include <cmath>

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
    setAttribute(Qt::WA_InputMethodEnabled);
    m_binding = std::make_unique<WidgetsBinding>(m_host, false);
    m_binding->onCursorChanged = [this](int cursor) { setCursor(Qt::CursorShape(cursor)); };
    // The platform's input method asks again where the caret is and what
    // the field holds whenever the focused field changes.
    TextInput::onClientChanged() = [] {
        if (QInputMethod *method = QGuiApplication::inputMethod())
            method->update(Qt::ImQueryAll);
    };
    m_clock.start();
    // One frame per display refresh at most; requests in between merge.
    m_frameTimer.setSingleShot(true);
    m_frameTimer.setInterval(0);
    connect(&m_frameTimer, &QTimer::timeout, this, [this] { update(); });
    m_host.onFrameNeeded = [this] { scheduleFrame(); };
    updateSurface();
    updateMetrics();
}

void ToolkitView::updateMetrics()
{
    MediaQueryData metrics = m_metrics;
    metrics.platformBrightness = Brightness::light;
    // A dark window colour means the desktop uses a dark scheme.
    if (QGuiApplication::palette().color(QPalette::Window).lightness() < 128)
        metrics.platformBrightness = Brightness::dark;
    m_host.setWindowMetrics(metrics);
}

void ToolkitView::setViewPadding(const EdgeInsets &padding)
{
    m_metrics.padding = padding;
    m_metrics.viewPadding = padding;
    updateMetrics();
}

void ToolkitView::setTextScaleFactor(double factor)
{
    m_metrics.textScaleFactor = factor > 0 && std::isfinite(factor) ? factor : 1.0;
    updateMetrics();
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
    m_binding->handlePointerEvent(event);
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

bool ToolkitView::sendKey(QKeyEvent *event, bool down)
{
    KeyEvent key;
    key.kind = !down ? KeyEventKind::up : event->isAutoRepeat() ? KeyEventKind::repeat : KeyEventKind::down;
    key.logicalKey = event->key();
    key.character = down ? event->text() : QString();
    key.modifiers = int(event->modifiers());
    if (m_binding->handleKeyEvent(key))
        return true;
    return onKeyEvent && onKeyEvent(*event);
}

void ToolkitView::keyPressEvent(QKeyEvent *event)
{
    if (!sendKey(event, true))
        QWidget::keyPressEvent(event);
}

void ToolkitView::keyReleaseEvent(QKeyEvent *event)
{
    if (!sendKey(event, false))
        QWidget::keyReleaseEvent(event);
}

bool ToolkitView::focusNextPrevChild(bool)
{
    // Tab belongs to the tree's focus traversal.
    return false;
}

void ToolkitView::leaveEvent(QEvent *event)
{
    m_binding->handleMouseLeave();
    QWidget::leaveEvent(event);
}

void ToolkitView::inputMethodEvent(QInputMethodEvent *event)
{
    if (TextInput::handleInputMethodEvent(*event))
        event->accept();
    else
        QWidget::inputMethodEvent(event);
}

QVariant ToolkitView::inputMethodQuery(Qt::InputMethodQuery query) const
{
    QVariant answer = TextInput::inputMethodQuery(int(query));
    // The caret is in surface coordinates; Qt wants the widget's.
    if (query == Qt::ImCursorRectangle && answer.isValid())
        return answer.toRectF().translated(surfaceOrigin());
    return answer.isValid() ? answer : QWidget::inputMethodQuery(query);
}

} // namespace brevane::toolkit

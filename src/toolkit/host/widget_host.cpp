#include "toolkit/host/widget_host.h"

#include "toolkit/widgets/basic.h"

#include <QtGui/QPainter>
#include <QtGui/QPicture>

namespace brevane::toolkit {

// The widget at the root: its element hosts the render view that the host owns.
class RootWidget : public SingleChildRenderObjectWidget {
public:
    RootWidget(RenderView *view, WidgetRef child) : SingleChildRenderObjectWidget(Key(), std::move(child)), m_view(view) {}
    std::unique_ptr<Element> createElement() const override;
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &) const override { return nullptr; }
    RenderView *view() const { return m_view; }

private:
    RenderView *m_view;
};

class RootElement : public SingleChildRenderObjectElement {
public:
    RootElement(WidgetRef widget, BuildOwner *owner) : SingleChildRenderObjectElement(std::move(widget)), m_buildOwner(owner) {}
    void mountRoot()
    {
        adoptExternalRenderObject(static_cast<const RootWidget &>(widget()).view());
        setOwner(m_buildOwner);
        mount(nullptr, Slot{});
    }

private:
    BuildOwner *m_buildOwner;
};

std::unique_ptr<Element> RootWidget::createElement() const
{
    return nullptr; // made by WidgetHost, which knows the build owner
}

WidgetHost::WidgetHost() : m_view(std::make_unique<RenderView>())
{
    m_buildOwner.onBuildScheduled = [this] { requestFrame(); };
    m_pipelineOwner.onNeedVisualUpdate = [this] { requestFrame(); };
    m_scheduler.onScheduleFrame = [this] {
        if (onFrameNeeded)
            onFrameNeeded();
    };
    m_pipelineOwner.setRootNode(m_view.get());
    m_view->prepareInitialFrame();
}

WidgetHost::~WidgetHost()
{
    // Tearing the tree down must not ask anyone for frames.
    onFrameNeeded = nullptr;
    m_buildOwner.onBuildScheduled = nullptr;
    m_pipelineOwner.onNeedVisualUpdate = nullptr;
    m_scheduler.onScheduleFrame = nullptr;
    if (m_root) {
        m_root->detachRenderObject();
        m_root->unmount();
        m_root.reset();
    }
    m_pipelineOwner.setRootNode(nullptr);
}

void WidgetHost::requestFrame()
{
    m_scheduler.scheduleFrame();
}

Element *WidgetHost::rootElement() const
{
    return m_root.get();
}

void WidgetHost::setRootWidget(WidgetRef widget)
{
    m_rootChild = std::move(widget);
    updateRoot();
}

MediaQueryData WidgetHost::mediaQueryData() const
{
    MediaQueryData data = m_metrics;
    data.size = surfaceSize();
    data.devicePixelRatio = m_devicePixelRatio;
    return data;
}

void WidgetHost::setWindowMetrics(const MediaQueryData &metrics)
{
    if (metrics == m_metrics)
        return;
    m_metrics = metrics;
    if (m_root)
        updateRoot();
}

void WidgetHost::updateRoot()
{
    // No root widget (a tree being taken down) shows nothing.
    WidgetRef child = m_rootChild ? m_rootChild : SizedBox::make({});
    WidgetRef widget = MediaQuery::make({.data = mediaQueryData(), .child = std::move(child)});
    auto rootWidget = std::make_shared<RootWidget>(m_view.get(), std::move(widget));
    m_buildOwner.buildScope([&] {
        if (!m_root) {
            m_root = std::make_unique<RootElement>(rootWidget, &m_buildOwner);
            m_root->mountRoot();
        } else {
            m_root->update(rootWidget);
        }
    });
    requestFrame();
}

void WidgetHost::setSurfaceSize(const Size &size)
{
    if (size == m_view->configurationSize())
        return;
    m_view->setConfigurationSize(size);
    if (m_root)
        updateRoot();
}

void WidgetHost::setDevicePixelRatio(double ratio)
{
    if (!(ratio > 0) || !std::isfinite(ratio))
        ratio = 1.0;
    if (ratio == m_devicePixelRatio)
        return;
    m_devicePixelRatio = ratio;
    // Layers rasterised inside pictures depend on the ratio.
    m_view->markNeedsPaint();
    std::function<void(RenderObject *)> dirty = [&](RenderObject *node) {
        node->markNeedsPaint();
        node->visitChildren(dirty);
    };
    dirty(m_view.get());
    if (m_root)
        updateRoot();
}

bool WidgetHost::needsFrame() const
{
    return m_buildOwner.hasDirtyElements() || m_pipelineOwner.hasDirtyLayout() || m_pipelineOwner.hasDirtyPaint()
           || m_scheduler.hasScheduledFrame();
}

void WidgetHost::drawFrame(FrameScheduler::Duration timeStamp)
{
    m_scheduler.handleBeginFrame(timeStamp);
    m_buildOwner.buildScope();
    m_pipelineOwner.flushLayout();
    m_pipelineOwner.flushPaint(m_devicePixelRatio);
    m_scheduler.handleDrawFrameDone();
}

void WidgetHost::paint(QPainter &painter)
{
    if (m_buildOwner.hasDirtyElements() || m_pipelineOwner.hasDirtyLayout() || m_pipelineOwner.hasDirtyPaint())
        drawFrame(m_scheduler.currentFrameTimeStamp());
    painter.save();
    painter.scale(m_devicePixelRatio, m_devicePixelRatio);
    PaintingContext context(&painter, m_devicePixelRatio, false);
    context.paintChild(m_view.get(), Offset());
    painter.restore();
}

QImage WidgetHost::renderImage(const QColor &background)
{
    const Size size = surfaceSize();
    QImage image(std::max(1, int(std::ceil(size.width() * m_devicePixelRatio))),
                 std::max(1, int(std::ceil(size.height() * m_devicePixelRatio))),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    paint(painter);
    return image;
}

HitTestResult WidgetHost::hitTest(const Offset &position)
{
    HitTestResult result;
    m_view->hitTest(result, position);
    return result;
}

void WidgetHost::dispatchEvent(const PointerEvent &event, const HitTestResult &path)
{
    for (const HitTestEntry &entry : path.path()) {
        PointerEvent local = event;
        local.localPosition = entry.transform.map(event.position);
        entry.target->handleEvent(local, entry);
    }
}

QImage renderWidgetToImage(WidgetRef widget, const Size &size, double devicePixelRatio, const QColor &background)
{
    WidgetHost host;
    host.setSurfaceSize(size);
    host.setDevicePixelRatio(devicePixelRatio);
    host.setRootWidget(std::move(widget));
    return host.renderImage(background);
}

} // namespace brevane::toolkit

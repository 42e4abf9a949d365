#pragma once

#include "toolkit/material/media_query.h"
#include "toolkit/rendering/frame_scheduler.h"
#include "toolkit/rendering/render_box.h"
#include "toolkit/widgets/framework.h"

#include <QtGui/QImage>

#include <memory>

namespace brevane::toolkit {

class RootElement;

// Runs one widget tree on a surface: owns the build owner, the pipeline
// owner, the render view and the root element, and draws frames (build,
// layout, paint) on request. The tree sits under a MediaQuery describing the
// surface (size, pixel ratio, padding, text scale, brightness). The window, the tester and off-screen
// rendering all sit on top of it.
class WidgetHost {
public:
    WidgetHost();
    ~WidgetHost();
    WidgetHost(const WidgetHost &) = delete;
    WidgetHost &operator=(const WidgetHost &) = delete;

    void setRootWidget(WidgetRef widget);
    // Logical size of the surface.
    void setSurfaceSize(const Size &size);
    Size surfaceSize() const { return m_view->configurationSize(); }
    void setDevicePixelRatio(double ratio);
    double devicePixelRatio() const { return m_devicePixelRatio; }
    // What the window reports besides size and ratio (system bars, text
    // scale, brightness); the size and ratio are filled in here.
    void setWindowMetrics(const MediaQueryData &metrics);
    MediaQueryData mediaQueryData() const;

    // Builds, lays out and records what changed.
    void drawFrame(FrameScheduler::Duration timeStamp = FrameScheduler::Duration{0});
    bool needsFrame() const;
    // Paints the current frame (drawn first when needed) into `painter`,
    // whose device is in device pixels.
    void paint(QPainter &painter);
    // The current frame as an image of surface size times the pixel ratio.
    QImage renderImage(const QColor &background = Qt::transparent);

    // Called whenever the tree wants a new frame.
    std::function<void()> onFrameNeeded;

    HitTestResult hitTest(const Offset &position);
    // Sends `event` along a hit-test path, deepest first.
    static void dispatchEvent(const PointerEvent &event, const HitTestResult &path);

    Element *rootElement() const;
    RenderView *renderView() const { return m_view.get(); }
    BuildOwner &buildOwner() { return m_buildOwner; }
    PipelineOwner &pipelineOwner() { return m_pipelineOwner; }
    FrameScheduler &scheduler() { return m_scheduler; }

private:
    void requestFrame();
    void updateRoot();

    BuildOwner m_buildOwner;
    PipelineOwner m_pipelineOwner;
    FrameScheduler m_scheduler;
    std::unique_ptr<RenderView> m_view;
    std::unique_ptr<RootElement> m_root;
    double m_devicePixelRatio = 1.0;
    MediaQueryData m_metrics;
    WidgetRef m_rootChild;
};

// Lays out and paints `widget` on a surface of `size` logical pixels into an
// image of size times the pixel ratio.
QImage renderWidgetToImage(WidgetRef widget, const Size &size, double devicePixelRatio = 1.0,
                           const QColor &background = Qt::transparent);

} // namespace brevane::toolkit

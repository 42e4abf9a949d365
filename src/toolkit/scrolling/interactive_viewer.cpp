#include "toolkit/scrolling/interactive_viewer.h"

#include "toolkit/gestures/gesture_detector.h"
#include "toolkit/widgets/basic.h"

#include <algorithm>
#include <cmath>

namespace brevane::toolkit {

namespace {

class InteractiveViewerState : public StateOf<InteractiveViewer> {
public:
    void initState() override { listen(); }
    void didUpdateWidget(const InteractiveViewer &old) override
    {
        if (old.args.transformationController != widget().args.transformationController) {
            unlisten(old.args.transformationController ? old.args.transformationController : &m_own);
            listen();
        }
    }
    void dispose() override { unlisten(controller()); }

    WidgetRef build(BuildContext &) override
    {
        const auto &a = widget().args;
        auto viewer = GestureDetector::make({
            .onScaleStart = [this](const ScaleStartDetails &d) { onStart(d); },
            .onScaleUpdate = [this](const ScaleUpdateDetails &d) { onUpdate(d); },
            .onScaleEnd = [this](const ScaleEndDetails &d) {
                if (widget().args.onInteractionEnd)
                    widget().args.onInteractionEnd(d);
            },
            .behavior = HitTestBehavior::opaque,
            .child = ClipRect::make({.child = Transform::make({.transform = controller()->value(),
                                                               .alignment = std::nullopt,
                                                               .child = a.child})}),
        });
        return Listener::make({.onPointerSignal = [this](const PointerEvent &e) { onSignal(e); },
                               .behavior = HitTestBehavior::opaque,
                               .child = viewer});
    }

private:
    TransformationController *controller()
    {
        return widget().args.transformationController ? widget().args.transformationController : &m_own;
    }
    void listen() { m_listener = controller()->addListener([this] { setState(); }); }
    void unlisten(TransformationController *c)
    {
        if (c && m_listener)
            c->removeListener(m_listener);
        m_listener = 0;
    }

    Size viewport() const
    {
        auto *box = dynamic_cast<RenderBox *>(context().findRenderObject());
        return box && box->hasSize() ? box->size() : Size(0, 0);
    }
    Offset toLocal(const Offset &global) const
    {
        auto *box = dynamic_cast<RenderBox *>(context().findRenderObject());
        return box ? box->globalToLocal(global) : global;
    }

    // Keeps the child plus its margin over the whole viewport, axis by axis,
    // where it is large enough to cover it.
    QTransform clamped(double scale, double tx, double ty) const
    {
        const Size view = viewport();
        const EdgeInsets &m = widget().args.boundaryMargin;
        // The child is laid out to the viewport's size.
        auto fit = [scale](double t, double extent, double before, double after, double viewExtent) {
            const double lo = viewExtent - (extent + after) * scale;
            const double hi = before * scale;
            return lo <= hi ? std::clamp(t, lo, hi) : t;
        };
        if (std::isfinite(m.left()) && std::isfinite(m.right()))
            tx = fit(tx, view.width(), m.left(), m.right(), view.width());
        if (std::isfinite(m.top()) && std::isfinite(m.bottom()))
            ty = fit(ty, view.height(), m.top(), m.bottom(), view.height());
        return QTransform(scale, 0, 0, scale, tx, ty);
    }

    // Zooms by `factor` keeping the scene point under `focal` in place.
    void zoomAbout(const Offset &focal, double factor)
    {
        const QTransform t = controller()->value();
        const double current = t.m11();
        // The child with its margin must still be able to cover the viewport.
        const Size view = viewport();
        const EdgeInsets &m = widget().args.boundaryMargin;
        const double boundaryW = view.width() + m.left() + m.right();
        const double boundaryH = view.height() + m.top() + m.bottom();
        const double fit = std::max(std::isfinite(boundaryW) && boundaryW > 0 ? view.width() / boundaryW : 0.0,
                                    std::isfinite(boundaryH) && boundaryH > 0 ? view.height() / boundaryH : 0.0);
        const double next = std::clamp(std::max(current * factor, fit), widget().args.minScale, widget().args.maxScale);
        const Offset scene = controller()->toScene(focal);
        controller()->setValue(clamped(next, focal.x() - scene.x() * next, focal.y() - scene.y() * next));
    }

    void onSignal(const PointerEvent &e)
    {
        if (!widget().args.scaleEnabled || e.scrollDelta.y() == 0)
            return;
        // Scrolling down zooms out.
        zoomAbout(toLocal(e.position), std::exp(-e.scrollDelta.y() / widget().args.scaleFactor));
    }

    void onStart(const ScaleStartDetails &d)
    {
        m_startScale = controller()->scale();
        m_lastFocal = toLocal(d.focalPoint);
        if (widget().args.onInteractionStart)
            widget().args.onInteractionStart(d);
    }

    void onUpdate(const ScaleUpdateDetails &d)
    {
        const auto &a = widget().args;
        const Offset focal = toLocal(d.focalPoint);
        const bool zooming = d.pointerCount >= 2 || std::abs(d.scale - 1.0) > 0;
        if (zooming && a.scaleEnabled) {
            const double target = std::clamp(m_startScale * d.scale, a.minScale, a.maxScale);
            zoomAbout(m_lastFocal, target / controller()->scale());
        }
        if (a.panEnabled) {
            const Offset delta = focal - m_lastFocal;
            const QTransform t = controller()->value();
            controller()->setValue(clamped(t.m11(), t.dx() + delta.x(), t.dy() + delta.y()));
        }
        m_lastFocal = focal;
        if (a.onInteractionUpdate)
            a.onInteractionUpdate(d);
    }

    TransformationController m_own;
    int m_listener = 0;
    double m_startScale = 1.0;
    Offset m_lastFocal;
};

} // namespace

std::unique_ptr<State> InteractiveViewer::createState() const
{
    return std::make_unique<InteractiveViewerState>();
}

} // namespace brevane::toolkit

#include "toolkit/scrolling/scrollable.h"

#include "toolkit/gestures/gesture_detector.h"
#include "toolkit/scheduler/scheduler_binding.h"
#include "toolkit/scrolling/scroll_notification.h"
#include "toolkit/widgets/basic.h"

#include <memory>

namespace brevane::toolkit {

namespace {

class ScrollableState : public StateOf<Scrollable> {
public:
    void initState() override { listen(); }
    void didUpdateWidget(const Scrollable &old) override
    {
        if (old.args.controller != widget().args.controller) {
            unlisten();
            listen();
        } else if (ScrollController *c = widget().args.controller) {
            c->setAxisDirection(widget().args.axisDirection);
        }
    }
    void dispose() override { unlisten(); }

    WidgetRef build(BuildContext &) override
    {
        ScrollController *c = widget().args.controller;
        const bool vertical = axisDirectionToAxis(widget().args.axisDirection) == Axis::vertical;
        auto onDown = [c](const DragDownDetails &) { c->stopActivity(); };
        auto onStart = [c](const DragStartDetails &d) { c->startDrag(d); };
        auto onUpdate = [c, vertical](const DragUpdateDetails &d) { c->dragBy(-(vertical ? d.delta.y() : d.delta.x()), d); };
        auto onEnd = [c, vertical](const DragEndDetails &d) {
            const Offset v = d.velocity.pixelsPerSecond;
            c->endDrag(-(vertical ? v.y() : v.x()), d);
        };
        // A pointer that came down and left without dragging lets go.
        auto onCancel = [c] { c->goBallistic(0.0); };
        GestureDetector::Args g{.behavior = HitTestBehavior::opaque, .child = nullptr};
        if (vertical) {
            g.onVerticalDragDown = onDown;
            g.onVerticalDragStart = onStart;
            g.onVerticalDragUpdate = onUpdate;
            g.onVerticalDragEnd = onEnd;
            g.onVerticalDragCancel = onCancel;
        } else {
            g.onHorizontalDragDown = onDown;
            g.onHorizontalDragStart = onStart;
            g.onHorizontalDragUpdate = onUpdate;
            g.onHorizontalDragEnd = onEnd;
            g.onHorizontalDragCancel = onCancel;
        }
        g.child = Listener::make({.onPointerSignal = [c, vertical](const PointerEvent &e) {
                                      c->pointerScroll(vertical ? e.scrollDelta.y() : e.scrollDelta.x());
                                  },
                                  // The wheel scrolls over empty parts of the content too.
                                  .behavior = HitTestBehavior::opaque,
                                  .child = widget().args.viewport});
        return GestureDetector::make(std::move(g));
    }

private:
    void listen()
    {
        ScrollController *c = widget().args.controller;
        if (!c)
            return;
        c->setAxisDirection(widget().args.axisDirection);
        // The link goes empty if the controller is destroyed first.
        m_link.set(c, [] {});
        m_listener = c->addEventListener([this](const ScrollEvent &e) { dispatch(e); });
    }
    void unlisten()
    {
        if (ScrollController *c = m_link.get())
            c->removeEventListener(m_listener);
        m_link.set(nullptr, {});
    }
    void dispatch(const ScrollEvent &e)
    {
        if (!mounted())
            return;
        Element *here = &context();
        const ScrollMetrics &m = m_link.get()->metrics();
        switch (e.kind) {
        case ScrollEvent::Kind::start:
            ScrollStartNotification(m, here, e.dragStart).dispatch(here);
            break;
        case ScrollEvent::Kind::update:
            ScrollUpdateNotification(m, here, e.delta, e.dragUpdate).dispatch(here);
            break;
        case ScrollEvent::Kind::overscroll:
            OverscrollNotification(m, here, e.delta, e.velocity, e.dragUpdate).dispatch(here);
            break;
        case ScrollEvent::Kind::end:
            ScrollEndNotification(m, here, e.dragEnd).dispatch(here);
            break;
        case ScrollEvent::Kind::userDirection:
            UserScrollNotification(m, here, e.direction).dispatch(here);
            break;
        case ScrollEvent::Kind::metrics:
            scheduleMetricsNotification();
            break;
        }
    }
    // Layout is too late for listeners to rebuild in this frame: tell them after it.
    void scheduleMetricsNotification()
    {
        if (m_metricsScheduled)
            return;
        SchedulerBinding *binding = SchedulerBinding::instance();
        if (!binding || !binding->scheduler())
            return;
        m_metricsScheduled = true;
        std::weak_ptr<bool> alive = m_alive;
        binding->scheduler()->addPostFrameCallback([this, alive] {
            if (alive.expired())
                return;
            m_metricsScheduled = false;
            if (m_link.get() && mounted())
                ScrollMetricsNotification(m_link.get()->metrics(), &context()).dispatch(&context());
        });
    }

    ScrollControllerLink m_link;
    int m_listener = 0;
    bool m_metricsScheduled = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace

std::unique_ptr<State> Scrollable::createState() const
{
    return std::make_unique<ScrollableState>();
}

} // namespace brevane::toolkit

#include "toolkit/gestures/drag_target.h"

#include "toolkit/gestures/gesture_detector.h"
#include "toolkit/host/widget_host.h"
#include "toolkit/overlay/overlay.h"
#include "toolkit/services/widgets_binding.h"
#include "toolkit/widgets/basic.h"
#include "toolkit/widgets/stack.h"

#include <algorithm>
#include <unordered_set>

namespace brevane::toolkit {

namespace {

class DragTargetState;
class DraggableState;
std::unordered_set<DragTargetState *> &liveTargets()
{
    static std::unordered_set<DragTargetState *> targets;
    return targets;
}

// Marks the box of a drag target so the drag finds it by hit testing.
class RenderDragTargetMarker : public RenderProxyBoxWithHitTestBehavior {
public:
    explicit RenderDragTargetMarker(DragTargetState *target)
        : RenderProxyBoxWithHitTestBehavior(HitTestBehavior::translucent), target(target) {}
    QString typeName() const override { return QStringLiteral("RenderMetaData"); }
    DragTargetState *target;
};

class DragTargetMarker : public SingleChildRenderObjectWidget {
public:
    DragTargetMarker(DragTargetState *target, WidgetRef child)
        : SingleChildRenderObjectWidget(Key(), std::move(child)), target(target) {}
    QString typeName() const override { return QStringLiteral("MetaData"); }
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &) const override
    {
        return std::make_unique<RenderDragTargetMarker>(target);
    }
    void updateRenderObject(BuildContext &, RenderObject &r) const override
    {
        static_cast<RenderDragTargetMarker &>(r).target = target;
    }
    DragTargetState *const target;
};

struct DragAvatar;

class DragTargetState : public StateOf<DragTarget> {
public:
    void initState() override { liveTargets().insert(this); }
    void dispose() override { liveTargets().erase(this); }

    WidgetRef build(BuildContext &context) override
    {
        std::vector<std::any> candidates, rejected;
        for (const auto &[avatar, data] : m_candidates)
            candidates.push_back(data);
        for (const auto &[avatar, data] : m_rejected)
            rejected.push_back(data);
        WidgetRef child = widget().args.builder ? widget().args.builder(context, candidates, rejected) : nullptr;
        return std::make_shared<DragTargetMarker>(this, child);
    }

    // Returns whether this target takes the data.
    bool didEnter(const DragAvatar *avatar, const DragTargetDetails &details)
    {
        const auto &accept = widget().args.onWillAcceptWithDetails;
        const bool accepted = !accept || accept(details);
        (accepted ? m_candidates : m_rejected).emplace_back(avatar, details.data);
        setState();
        return accepted;
    }
    void didLeave(const DragAvatar *avatar, const std::any &data)
    {
        forget(avatar);
        if (widget().args.onLeave)
            widget().args.onLeave(data);
    }
    void didMove(const DragTargetDetails &details)
    {
        if (widget().args.onMove)
            widget().args.onMove(details);
    }
    void didDrop(const DragAvatar *avatar, const DragTargetDetails &details)
    {
        forget(avatar);
        if (widget().args.onAcceptWithDetails)
            widget().args.onAcceptWithDetails(details);
    }

private:
    void forget(const DragAvatar *avatar)
    {
        std::erase_if(m_candidates, [avatar](const auto &e) { return e.first == avatar; });
        std::erase_if(m_rejected, [avatar](const auto &e) { return e.first == avatar; });
        if (mounted())
            setState();
    }
    std::vector<std::pair<const DragAvatar *, std::any>> m_candidates, m_rejected;
};

// One drag in progress: the feedback in the overlay and the targets under
// the pointer (deepest first), the first accepting one being active.
struct DragAvatar {
    std::any data;
    std::optional<Axis> axis;
    Offset pointer;       // global
    Offset grabOffset;    // from the feedback's corner to the pointer
    Offset feedbackOffset;
    OverlayEntryRef entry;
    std::vector<std::pair<DragTargetState *, bool>> entered;

    Offset feedbackCorner() const { return pointer - grabOffset + feedbackOffset; }
    DragTargetDetails details() const { return DragTargetDetails{data, feedbackCorner()}; }

    void updateTargets()
    {
        std::vector<DragTargetState *> now;
        if (auto *binding = WidgetsBinding::instance()) {
            const HitTestResult result = binding->host().hitTest(pointer);
            for (const HitTestEntry &e : result.path())
                if (auto *marker = dynamic_cast<RenderDragTargetMarker *>(e.target))
                    if (liveTargets().count(marker->target))
                        now.push_back(marker->target);
        }
        std::vector<DragTargetState *> before;
        for (auto &[t, accepted] : entered)
            before.push_back(t);
        if (now != before) {
            leaveAll();
            for (DragTargetState *t : now)
                entered.emplace_back(t, t->didEnter(this, details()));
        }
        for (auto &[t, accepted] : entered)
            if (accepted && liveTargets().count(t))
                t->didMove(details());
    }

    void leaveAll()
    {
        for (auto &[t, accepted] : entered)
            if (liveTargets().count(t))
                t->didLeave(this, data);
        entered.clear();
    }

    // Drops on the first accepting target; true when one took it.
    bool drop()
    {
        DragTargetState *active = nullptr;
        for (auto &[t, accepted] : entered)
            if (accepted && liveTargets().count(t)) {
                active = t;
                break;
            }
        for (auto &[t, accepted] : entered)
            if (t != active && liveTargets().count(t))
                t->didLeave(this, data);
        entered.clear();
        if (active)
            active->didDrop(this, details());
        return active != nullptr;
    }

    void removeFeedback()
    {
        if (entry)
            entry->remove();
        entry.reset();
    }
};

class DraggableState : public StateOf<Draggable> {
public:
    void dispose() override
    {
        if (m_avatar) {
            m_avatar->leaveAll();
            m_avatar->removeFeedback();
            m_avatar.reset();
        }
    }

    WidgetRef build(BuildContext &) override
    {
        const auto &a = widget().args;
        WidgetRef shown = m_avatar && a.childWhenDragging ? a.childWhenDragging : a.child;
        GestureDetector::Args g{.dragStartBehavior = DragStartBehavior::down, .child = shown};
        if (a.longPress) {
            g.onLongPressStart = [this](const LongPressStartDetails &d) { start(d.globalPosition); };
            g.onLongPressMoveUpdate = [this](const LongPressMoveUpdateDetails &d) { update(d.globalPosition); };
            g.onLongPressEnd = [this](const LongPressEndDetails &) { end(Velocity{}); };
        } else {
            auto onStart = [this](const DragStartDetails &d) { start(d.globalPosition); };
            auto onUpdate = [this](const DragUpdateDetails &d) { update(d.globalPosition); };
            auto onEnd = [this](const DragEndDetails &d) { end(d.velocity); };
            auto onCancel = [this] { end(Velocity{}); };
            if (a.axis == Axis::vertical) {
                g.onVerticalDragStart = onStart;
                g.onVerticalDragUpdate = onUpdate;
                g.onVerticalDragEnd = onEnd;
            } else if (a.axis == Axis::horizontal) {
                g.onHorizontalDragStart = onStart;
                g.onHorizontalDragUpdate = onUpdate;
                g.onHorizontalDragEnd = onEnd;
            } else {
                g.onPanStart = onStart;
                g.onPanUpdate = onUpdate;
                g.onPanEnd = onEnd;
                g.onPanCancel = onCancel;
            }
        }
        return GestureDetector::make(std::move(g));
    }

private:
    void start(const Offset &global)
    {
        if (m_avatar)
            return;
        const auto &a = widget().args;
        m_avatar = std::make_unique<DragAvatar>();
        m_avatar->data = a.data;
        m_avatar->axis = a.axis;
        m_avatar->pointer = global;
        m_avatar->feedbackOffset = a.feedbackOffset;
        RenderBox *box = dynamic_cast<RenderBox *>(context().findRenderObject());
        m_avatar->grabOffset = box ? global - box->localToGlobal(Offset()) : Offset();
        if (OverlayState *overlay = Overlay::maybeOf(context()); overlay && a.feedback) {
            DragAvatar *avatar = m_avatar.get();
            WidgetRef feedback = a.feedback;
            OverlayState *o = overlay;
            m_avatar->entry = OverlayEntry::make({.builder = [avatar, feedback, o](BuildContext &) {
                Offset corner = avatar->feedbackCorner();
                if (auto *overlayBox = dynamic_cast<RenderBox *>(o->context().findRenderObject()))
                    corner = overlayBox->globalToLocal(corner);
                return Stack::make({.children = {Positioned::make({
                    .left = corner.x(), .top = corner.y(),
                    .child = IgnorePointer::make({.child = feedback})})}});
            }});
            overlay->insert(m_avatar->entry);
        }
        setState();
        if (a.onDragStarted)
            a.onDragStarted();
        m_avatar->updateTargets();
    }

    void update(const Offset &global)
    {
        if (!m_avatar)
            return;
        Offset next = global;
        if (m_avatar->axis == Axis::vertical)
            next.setX(m_avatar->pointer.x());
        else if (m_avatar->axis == Axis::horizontal)
            next.setY(m_avatar->pointer.y());
        m_avatar->pointer = next;
        if (m_avatar->entry)
            m_avatar->entry->markNeedsBuild();
        m_avatar->updateTargets();
    }

    void end(const Velocity &velocity)
    {
        if (!m_avatar)
            return;
        std::unique_ptr<DragAvatar> avatar = std::move(m_avatar);
        const bool accepted = avatar->drop();
        const Offset corner = avatar->feedbackCorner();
        avatar->removeFeedback();
        const auto args = widget().args; // callbacks may rebuild this widget
        if (mounted())
            setState();
        if (accepted && args.onDragCompleted)
            args.onDragCompleted();
        if (!accepted && args.onDraggableCanceled)
            args.onDraggableCanceled(velocity, corner);
        if (args.onDragEnd)
            args.onDragEnd(DraggableDetails{accepted, velocity, corner});
    }

    std::unique_ptr<DragAvatar> m_avatar;
};

} // namespace

std::unique_ptr<State> Draggable::createState() const
{
    return std::make_unique<DraggableState>();
}

std::unique_ptr<State> DragTarget::createState() const
{
    return std::make_unique<DragTargetState>();
}

} // namespace brevane::toolkit

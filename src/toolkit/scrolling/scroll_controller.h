#pragma once

#include "toolkit/animation/animation_controller.h"
#include "toolkit/foundation/change_notifier.h"
#include "toolkit/gestures/monodrag.h"
#include "toolkit/scrolling/scroll_physics.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace brevane::toolkit {

class ScrollControllerLink;

// Which way the user last moved the content: forward shows what comes
// before (pixels fall), reverse what comes after.
enum class ScrollDirection { idle, forward, reverse };

// One step of a scroll position's motion, which the scrollable showing it
// passes up the tree as a notification. A scroll runs from start to end
// (a drag, a fling, an animation, a jump or a wheel step); updates and
// overscrolls come in between.
struct ScrollEvent {
    enum class Kind { start, update, overscroll, end, userDirection, metrics };
    Kind kind = Kind::update;
    double delta = 0;    // update: how far the pixels moved; overscroll: how far the edge refused
    double velocity = 0; // overscroll during a fling
    ScrollDirection direction = ScrollDirection::idle; // userDirection
    // Set while the scroll is the user's drag.
    std::optional<DragStartDetails> dragStart{};
    std::optional<DragUpdateDetails> dragUpdate{};
    std::optional<DragEndDetails> dragEnd{};
};

// The scroll offset of one scrollable, shared by the view (which reports its
// content extent) and code that reads or moves it. Listeners hear every
// change of the offset.
class ScrollController : public ChangeNotifier {
public:
    explicit ScrollController(double initialScrollOffset = 0.0);
    ~ScrollController() override;

    double offset() const { return m_metrics.pixels; }
    const ScrollMetrics &metrics() const { return m_metrics; }
    bool hasClients() const { return m_clients > 0; }
    std::shared_ptr<ScrollPhysics> physics;

    // Moves at once (clamped by the physics' edges).
    void jumpTo(double value);
    void animateTo(double value, Duration duration, CurveRef curve = nullptr);
    // A user drag: it starts, moves by `delta` pixels of content (positive
    // scrolls forward) and ends with `velocity` in pixels per second of
    // content. A drag that was not started starts with its first move.
    void startDrag(const DragStartDetails &details);
    void dragBy(double delta, std::optional<DragUpdateDetails> details = std::nullopt);
    void endDrag(double velocity, std::optional<DragEndDetails> details = std::nullopt);
    // Release after a drag with `velocity` in pixels per second of content.
    void goBallistic(double velocity);
    // A mouse wheel step of `delta` pixels, kept within the content.
    void pointerScroll(double delta);
    // Stops any motion (a pointer came down on the content).
    void stopActivity();
    bool isScrolling() const { return m_activity && m_activity->isAnimating(); }
    ScrollDirection userScrollDirection() const { return m_userDirection; }

    // Scrollables hear every step of the motion through these.
    using EventListener = std::function<void(const ScrollEvent &)>;
    int addEventListener(EventListener listener);
    void removeEventListener(int id);

    // Called by the view after layout; keeps the offset inside the new
    // extents when the content shrank.
    virtual void applyContentDimensions(double minExtent, double maxExtent, double viewport);
    // Moves the offset during layout without telling listeners (the view
    // found its content was not where it estimated).
    void correctBy(double correction) { m_metrics.pixels += correction; }
    void attach() { ++m_clients; }
    void detach() { --m_clients; }

    // The direction content grows in, set by the scrollable.
    void setAxisDirection(AxisDirection direction) { m_metrics.axisDirection = direction; }

protected:
    // Moves to `value` less what the physics refuse; tells listeners and
    // reports the update and any overscroll.
    void setPixels(double value);
    ScrollMetrics &mutableMetrics() { return m_metrics; }

private:
    enum class Activity { idle, drag, ballistic, driven };
    void runActivity(std::unique_ptr<Simulation> simulation, Activity activity);
    // Switches activity, reporting the end and start of scrolls.
    void beginActivity(Activity activity);
    void goIdle() { beginActivity(Activity::idle); }
    void updateUserScrollDirection(ScrollDirection direction);
    void emit(ScrollEvent event);
    // A scroll that starts and ends at once.
    void jumpPixels(double value);

    friend class ScrollControllerLink;
    ScrollMetrics m_metrics;
    AnimationControllerRef m_activity;
    Activity m_current = Activity::idle;
    ScrollDirection m_userDirection = ScrollDirection::idle;
    std::optional<DragStartDetails> m_dragStart;
    std::optional<DragUpdateDetails> m_dragUpdate;
    std::optional<DragEndDetails> m_dragEnd;
    std::vector<std::pair<int, EventListener>> m_eventListeners;
    int m_nextEventListener = 1;
    std::optional<ScrollMetrics> m_lastMetrics; // at the last layout
    int m_clients = 0;
    // Links cut loose when this controller goes first.
    std::vector<ScrollControllerLink *> m_links;
};

// A scrolling render object's link to its controller: while linked it is
// one of the controller's clients and hears every offset change. A
// controller destroyed first leaves the link empty.
class ScrollControllerLink {
public:
    ScrollControllerLink() = default;
    ScrollControllerLink(const ScrollControllerLink &) = delete;
    ScrollControllerLink &operator=(const ScrollControllerLink &) = delete;
    ~ScrollControllerLink() { set(nullptr, {}); }

    // Links to `controller` (none for null); false when it already was.
    bool set(ScrollController *controller, ChangeNotifier::Listener onScroll)
    {
        if (controller == m_controller)
            return false;
        if (m_controller) {
            m_controller->removeListener(m_listener);
            m_controller->detach();
            std::erase(m_controller->m_links, this);
        }
        m_controller = controller;
        m_listener = 0;
        if (m_controller) {
            m_controller->attach();
            m_listener = m_controller->addListener(std::move(onScroll));
            m_controller->m_links.push_back(this);
        }
        return true;
    }
    ScrollController *get() const { return m_controller; }

private:
    friend class ScrollController;
    ScrollController *m_controller = nullptr;
    int m_listener = 0;
};

} // namespace brevane::toolkit

#pragma once

#include "toolkit/animation/animation_controller.h"
#include "toolkit/foundation/change_notifier.h"
#include "toolkit/scrolling/scroll_physics.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace brevane::toolkit {

class ScrollControllerLink;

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
    // A user drag by `delta` pixels of content (positive scrolls forward).
    void dragBy(double delta);
    // Release after a drag with `velocity` in pixels per second of content.
    void goBallistic(double velocity);
    void stopActivity();
    bool isScrolling() const { return m_activity && m_activity->isAnimating(); }

    // Called by the view after layout; keeps the offset inside the new
    // extents when the content shrank.
    virtual void applyContentDimensions(double minExtent, double maxExtent, double viewport);
    // Moves the offset during layout without telling listeners (the view
    // found its content was not where it estimated).
    void correctBy(double correction) { m_metrics.pixels += correction; }
    void attach() { ++m_clients; }
    void detach() { --m_clients; }

protected:
    void setPixels(double value);
    ScrollMetrics &mutableMetrics() { return m_metrics; }

private:
    void runActivity(std::unique_ptr<Simulation> simulation);

    friend class ScrollControllerLink;
    ScrollMetrics m_metrics;
    AnimationControllerRef m_activity;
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

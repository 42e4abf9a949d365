#pragma once

#include "toolkit/animation/animation_controller.h"
#include "toolkit/foundation/change_notifier.h"
#include "toolkit/scrolling/scroll_physics.h"

#include <memory>

namespace brevane::toolkit {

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
    void applyContentDimensions(double minExtent, double maxExtent, double viewport);
    void attach() { ++m_clients; }
    void detach() { --m_clients; }

private:
    void setPixels(double value);
    void runActivity(std::unique_ptr<Simulation> simulation);

    ScrollMetrics m_metrics;
    AnimationControllerRef m_activity;
    int m_clients = 0;
};

} // namespace brevane::toolkit

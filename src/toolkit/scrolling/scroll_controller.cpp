#include "toolkit/scrolling/scroll_controller.h"

#include <algorithm>
#include <cmath>

namespace brevane::toolkit {

namespace {
// A run from the current offset to a target along a curve.
class CurveRun : public Simulation {
public:
    CurveRun(double from, double to, double seconds, CurveRef curve)
        : m_from(from), m_to(to), m_seconds(seconds), m_curve(std::move(curve)) {}
    double x(double t) override
    {
        const double f = m_seconds > 0 ? std::clamp(t / m_seconds, 0.0, 1.0) : 1.0;
        return m_from + (m_to - m_from) * m_curve->transform(f);
    }
    double dx(double t) override { return (x(t + 1e-3) - x(t - 1e-3)) / 2e-3; }
    bool isDone(double t) override { return t >= m_seconds; }

private:
    double m_from, m_to, m_seconds;
    CurveRef m_curve;
};
} // namespace

ScrollController::ScrollController(double initialScrollOffset) : physics(std::make_shared<ClampingScrollPhysics>())
{
    m_metrics.pixels = initialScrollOffset;
}

ScrollController::~ScrollController()
{
    for (ScrollControllerLink *link : m_links) {
        link->m_controller = nullptr;
        link->m_listener = 0;
    }
    if (m_activity)
        m_activity->dispose();
}

void ScrollController::setPixels(double value)
{
    if (std::isnan(value) || value == m_metrics.pixels)
        return;
    const double refused = physics->applyBoundaryConditions(m_metrics, value);
    m_metrics.pixels = value - refused;
    notifyListeners();
}

void ScrollController::jumpTo(double value)
{
    stopActivity();
    setPixels(std::clamp(value, m_metrics.minScrollExtent, std::max(m_metrics.minScrollExtent, m_metrics.maxScrollExtent)));
}

void ScrollController::dragBy(double delta)
{
    stopActivity();
    // The physics speak in the user's drag direction, opposite to pixels.
    setPixels(m_metrics.pixels - physics->applyPhysicsToUserOffset(m_metrics, -delta));
}

void ScrollController::stopActivity()
{
    if (m_activity && m_activity->isAnimating())
        m_activity->stop();
}

void ScrollController::runActivity(std::unique_ptr<Simulation> simulation)
{
    if (!m_activity) {
        // Unbounded: the simulation gives pixels directly.
        m_activity = AnimationController::make({.lowerBound = -1e12, .upperBound = 1e12});
        m_activity->addListener([this] { setPixels(m_activity->value()); });
    }
    m_activity->stop();
    m_activity->animateWith(std::move(simulation));
}

void ScrollController::animateTo(double value, Duration duration, CurveRef curve)
{
    const double target = std::clamp(value, m_metrics.minScrollExtent, std::max(m_metrics.minScrollExtent, m_metrics.maxScrollExtent));
    runActivity(std::make_unique<CurveRun>(m_metrics.pixels, target, double(duration.count()) / 1e6,
                                           curve ? std::move(curve) : Curves::linear));
}

void ScrollController::goBallistic(double velocity)
{
    if (auto simulation = physics->createBallisticSimulation(m_metrics, velocity))
        runActivity(std::move(simulation));
}

void ScrollController::applyContentDimensions(double minExtent, double maxExtent, double viewport)
{
    m_metrics.minScrollExtent = minExtent;
    m_metrics.maxScrollExtent = std::max(minExtent, maxExtent);
    m_metrics.viewportDimension = viewport;
    // Content that shrank under a resting offset pulls it back in.
    if (!isScrolling() && dynamic_cast<ClampingScrollPhysics *>(physics.get())) {
        const double clamped = std::clamp(m_metrics.pixels, m_metrics.minScrollExtent, m_metrics.maxScrollExtent);
        if (clamped != m_metrics.pixels) {
            m_metrics.pixels = clamped;
            notifyListeners();
        }
    }
}

} // namespace brevane::toolkit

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

int ScrollController::addEventListener(EventListener listener)
{
    const int id = m_nextEventListener++;
    m_eventListeners.emplace_back(id, std::move(listener));
    return id;
}

void ScrollController::removeEventListener(int id)
{
    std::erase_if(m_eventListeners, [id](const auto &entry) { return entry.first == id; });
}

void ScrollController::emit(ScrollEvent event)
{
    if (m_eventListeners.empty())
        return;
    // Steps of the user's drag carry its details.
    if (m_current == Activity::drag) {
        switch (event.kind) {
        case ScrollEvent::Kind::start:
            event.dragStart = m_dragStart;
            break;
        case ScrollEvent::Kind::update:
        case ScrollEvent::Kind::overscroll:
            event.dragUpdate = m_dragUpdate;
            break;
        case ScrollEvent::Kind::end:
            event.dragEnd = m_dragEnd;
            break;
        default:
            break;
        }
    }
    // A listener may remove itself or others.
    const auto listeners = m_eventListeners;
    for (const auto &[id, listener] : listeners) {
        const bool registered = std::any_of(m_eventListeners.begin(), m_eventListeners.end(),
                                            [&id = id](const auto &entry) { return entry.first == id; });
        if (registered)
            listener(event);
    }
}

void ScrollController::beginActivity(Activity next)
{
    const bool wasScrolling = m_current != Activity::idle;
    const bool scrolling = next != Activity::idle;
    if (wasScrolling && !scrolling)
        emit({.kind = ScrollEvent::Kind::end});
    if (m_activity && next != Activity::ballistic && next != Activity::driven)
        m_activity->stop();
    m_current = next;
    if (!scrolling) {
        m_dragStart.reset();
        m_dragUpdate.reset();
        m_dragEnd.reset();
        updateUserScrollDirection(ScrollDirection::idle);
    }
    if (!wasScrolling && scrolling)
        emit({.kind = ScrollEvent::Kind::start});
}

void ScrollController::updateUserScrollDirection(ScrollDirection direction)
{
    if (direction == m_userDirection)
        return;
    m_userDirection = direction;
    emit({.kind = ScrollEvent::Kind::userDirection, .direction = direction});
}

void ScrollController::setPixels(double value)
{
    if (std::isnan(value) || value == m_metrics.pixels)
        return;
    const double overscroll = physics->applyBoundaryConditions(m_metrics, value);
    const double oldPixels = m_metrics.pixels;
    m_metrics.pixels = value - overscroll;
    if (m_metrics.pixels != oldPixels) {
        notifyListeners();
        emit({.kind = ScrollEvent::Kind::update, .delta = m_metrics.pixels - oldPixels});
    }
    if (std::abs(overscroll) > 1e-10)
        emit({.kind = ScrollEvent::Kind::overscroll,
              .delta = overscroll,
              .velocity = m_current == Activity::ballistic && m_activity ? m_activity->velocity() : 0.0});
}

void ScrollController::jumpPixels(double value)
{
    if (value == m_metrics.pixels)
        return;
    emit({.kind = ScrollEvent::Kind::start});
    setPixels(value);
    emit({.kind = ScrollEvent::Kind::end});
}

void ScrollController::jumpTo(double value)
{
    goIdle();
    jumpPixels(std::clamp(value, m_metrics.minScrollExtent, std::max(m_metrics.minScrollExtent, m_metrics.maxScrollExtent)));
}

void ScrollController::pointerScroll(double delta)
{
    if (delta == 0)
        return;
    const double target = std::min(std::max(m_metrics.pixels + delta, m_metrics.minScrollExtent),
                                   std::max(m_metrics.minScrollExtent, m_metrics.maxScrollExtent));
    if (target == m_metrics.pixels)
        return;
    goIdle();
    updateUserScrollDirection(-delta > 0 ? ScrollDirection::forward : ScrollDirection::reverse);
    jumpPixels(target);
    goIdle();
}

void ScrollController::startDrag(const DragStartDetails &details)
{
    // Holding first ends a fling under the finger.
    goIdle();
    m_dragStart = details;
    beginActivity(Activity::drag);
}

void ScrollController::dragBy(double delta, std::optional<DragUpdateDetails> details)
{
    if (m_current != Activity::drag)
        beginActivity(Activity::drag);
    m_dragUpdate = std::move(details);
    if (delta == 0)
        return;
    // The physics speak in the user's drag direction, opposite to pixels.
    updateUserScrollDirection(delta < 0 ? ScrollDirection::forward : ScrollDirection::reverse);
    setPixels(m_metrics.pixels - physics->applyPhysicsToUserOffset(m_metrics, -delta));
}

void ScrollController::endDrag(double velocity, std::optional<DragEndDetails> details)
{
    if (m_current == Activity::drag)
        m_dragEnd = std::move(details);
    goBallistic(velocity);
}

void ScrollController::stopActivity()
{
    goIdle();
}

void ScrollController::runActivity(std::unique_ptr<Simulation> simulation, Activity activity)
{
    if (!m_activity) {
        // Unbounded: the simulation gives pixels directly.
        m_activity = AnimationController::make({.lowerBound = -1e12, .upperBound = 1e12});
        m_activity->addListener([this] { setPixels(m_activity->value()); });
        m_activity->addStatusListener([this](AnimationStatus status) {
            if (status != AnimationStatus::completed && status != AnimationStatus::dismissed)
                return;
            // An animation settles like a released drag; a fling just stops.
            if (m_current == Activity::driven)
                goBallistic(0.0);
            else if (m_current == Activity::ballistic)
                goIdle();
        });
    }
    m_activity->stop();
    beginActivity(activity);
    m_activity->animateWith(std::move(simulation));
}

void ScrollController::animateTo(double value, Duration duration, CurveRef curve)
{
    const double target = std::clamp(value, m_metrics.minScrollExtent, std::max(m_metrics.minScrollExtent, m_metrics.maxScrollExtent));
    if (target == m_metrics.pixels) {
        jumpTo(target);
        return;
    }
    runActivity(std::make_unique<CurveRun>(m_metrics.pixels, target, double(duration.count()) / 1e6,
                                           curve ? std::move(curve) : Curves::linear),
                Activity::driven);
}

void ScrollController::goBallistic(double velocity)
{
    if (auto simulation = physics->createBallisticSimulation(m_metrics, velocity))
        runActivity(std::move(simulation), Activity::ballistic);
    else
        goIdle();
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
    // What is before, inside and after the viewport changed since the last layout.
    const bool changed = !m_lastMetrics || m_lastMetrics->extentBefore() != m_metrics.extentBefore()
        || m_lastMetrics->extentInside() != m_metrics.extentInside()
        || m_lastMetrics->extentAfter() != m_metrics.extentAfter()
        || m_lastMetrics->axisDirection != m_metrics.axisDirection;
    if (changed) {
        m_lastMetrics = m_metrics;
        emit({.kind = ScrollEvent::Kind::metrics});
    }
}

} // namespace brevane::toolkit

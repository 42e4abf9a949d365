#include "toolkit/animation/animation_controller.h"

#include "toolkit/animation/simulation.h"
#include "toolkit/foundation/diagnostics.h"

#include <algorithm>

namespace brevane::toolkit {

namespace {
double seconds(Duration d)
{
    return double(d.count()) / 1e6;
}

// From begin to end over a duration along a curve.
class InterpolationSimulation : public Simulation {
public:
    InterpolationSimulation(double begin, double end, Duration duration, CurveRef curve)
        : m_begin(begin), m_end(end), m_duration(seconds(duration)), m_curve(std::move(curve)) {}
    double x(double time) override
    {
        const double t = m_duration > 0 ? std::clamp(time / m_duration, 0.0, 1.0) : 1.0;
        if (t == 0.0)
            return m_begin;
        if (t == 1.0)
            return m_end;
        return m_begin + (m_end - m_begin) * m_curve->transform(t);
    }
    double dx(double time) override
    {
        const double epsilon = tolerance.time;
        return (x(time + epsilon) - x(time - epsilon)) / (2 * epsilon);
    }
    bool isDone(double time) override { return time > m_duration; }

private:
    double m_begin, m_end, m_duration;
    CurveRef m_curve;
};

// Back and forth (or round and round) between min and max, starting from
// where the value is.
class RepeatingSimulation : public Simulation {
public:
    RepeatingSimulation(double initial, double min, double max, bool reverse, Duration period,
                        std::function<void(bool)> setReverse)
        : m_min(min), m_max(max), m_reverse(reverse), m_period(seconds(period)), m_setReverse(std::move(setReverse))
    {
        m_initialT = max == min ? 0.0 : ((initial - min) / (max - min)) * m_period;
    }
    double x(double time) override
    {
        if (m_period <= 0)
            return m_max;
        const double total = time + m_initialT;
        const double t = std::fmod(total / m_period, 1.0);
        const bool playingReverse = (long long)(total / m_period) % 2 == 1;
        if (m_reverse && playingReverse) {
            m_setReverse(true);
            return m_max + (m_min - m_max) * t;
        }
        m_setReverse(false);
        return m_min + (m_max - m_min) * t;
    }
    double dx(double time) override { return m_period > 0 ? (m_max - m_min) / m_period : 0; }
    bool isDone(double) override { return false; }

private:
    double m_min, m_max;
    bool m_reverse;
    double m_period;
    double m_initialT = 0;
    std::function<void(bool)> m_setReverse;
};
} // namespace

AnimationController::AnimationController(Args args)
    : duration(args.duration), reverseDuration(args.reverseDuration), m_lower(args.lowerBound),
      m_upper(std::max(args.lowerBound, args.upperBound))
{
    auto onTick = [this](Duration elapsed) { tick(elapsed); };
    m_ticker = args.vsync ? args.vsync->createTicker(onTick) : std::make_unique<Ticker>(onTick);
    internalSetValue(args.value.value_or(m_lower));
    m_lastReported = m_status;
}

AnimationController::AnimationController() : AnimationController(Args{}) {}

AnimationController::~AnimationController() = default;

bool AnimationController::checkAlive(const char *method) const
{
    if (!m_disposed)
        return true;
    FrameworkError::report(FrameworkErrorDetails{
        QStringLiteral("AnimationController.%1() called after AnimationController.dispose().")
            .arg(QString::fromLatin1(method)),
        QStringLiteral("animation library"), QStringLiteral("while using an AnimationController")});
    return false;
}

void AnimationController::setValue(double value)
{
    if (!checkAlive("value="))
        return;
    stop();
    internalSetValue(value);
    notifyListeners();
    checkStatusChanged();
}

void AnimationController::internalSetValue(double value)
{
    if (std::isnan(value))
        value = m_lower;
    m_value = std::clamp(value, m_lower, m_upper);
    if (m_value == m_lower)
        m_status = AnimationStatus::dismissed;
    else if (m_value == m_upper)
        m_status = AnimationStatus::completed;
    else
        m_status = m_direction == Direction::forward ? AnimationStatus::forward : AnimationStatus::reverse;
}

double AnimationController::velocity() const
{
    if (!isAnimating() || !m_simulation)
        return 0.0;
    return m_simulation->dx(seconds(m_lastElapsed));
}

void AnimationController::forward(std::optional<double> from)
{
    if (!checkAlive("forward"))
        return;
    m_direction = Direction::forward;
    if (from)
        setValue(*from);
    animateToInternal(m_upper, std::nullopt, nullptr);
}

void AnimationController::reverse(std::optional<double> from)
{
    if (!checkAlive("reverse"))
        return;
    m_direction = Direction::reverse;
    if (from)
        setValue(*from);
    animateToInternal(m_lower, std::nullopt, nullptr);
}

void AnimationController::animateTo(double target, std::optional<Duration> d, CurveRef curve)
{
    if (!checkAlive("animateTo"))
        return;
    m_direction = Direction::forward;
    animateToInternal(target, d, std::move(curve));
}

void AnimationController::animateBack(double target, std::optional<Duration> d, CurveRef curve)
{
    if (!checkAlive("animateBack"))
        return;
    m_direction = Direction::reverse;
    animateToInternal(target, d, std::move(curve));
}

void AnimationController::animateToInternal(double target, std::optional<Duration> d, CurveRef curve)
{
    Duration simulationDuration{0};
    if (d) {
        simulationDuration = *d;
    } else if (target != m_value) {
        const std::optional<Duration> directionDuration =
            m_direction == Direction::reverse && reverseDuration ? reverseDuration : duration;
        if (!directionDuration) {
            FrameworkError::report(FrameworkErrorDetails{
                QStringLiteral("AnimationController.%1() called with no default duration.")
                    .arg(m_direction == Direction::forward ? QStringLiteral("forward") : QStringLiteral("reverse")),
                QStringLiteral("animation library"), QStringLiteral("while using an AnimationController")});
            return;
        }
        const double range = m_upper - m_lower;
        const double remaining = std::isfinite(range) && range > 0 ? std::abs(target - m_value) / range : 1.0;
        simulationDuration = Duration((long long)(double(directionDuration->count()) * remaining));
    }
    stop();
    if (simulationDuration.count() <= 0) {
        if (m_value != target) {
            m_value = std::clamp(target, m_lower, m_upper);
            notifyListeners();
        }
        m_status = m_direction == Direction::forward ? AnimationStatus::completed : AnimationStatus::dismissed;
        checkStatusChanged();
        return;
    }
    startSimulation(std::make_unique<InterpolationSimulation>(m_value, target, simulationDuration,
                                                              curve ? std::move(curve) : Curves::linear));
}

void AnimationController::repeat(std::optional<double> min, std::optional<double> max, bool reverse,
                                 std::optional<Duration> period)
{
    if (!checkAlive("repeat"))
        return;
    const double lo = min.value_or(m_lower), hi = max.value_or(m_upper);
    const std::optional<Duration> p = period ? period : duration;
    if (!p) {
        FrameworkError::report(FrameworkErrorDetails{
            QStringLiteral("AnimationController.repeat() called without an explicit period and with no default Duration."),
            QStringLiteral("animation library"), QStringLiteral("while using an AnimationController")});
        return;
    }
    stop();
    startSimulation(std::make_unique<RepeatingSimulation>(m_value, lo, std::max(lo, hi), reverse, *p, [this](bool rev) {
        m_direction = rev ? Direction::reverse : Direction::forward;
        m_status = rev ? AnimationStatus::reverse : AnimationStatus::forward;
        checkStatusChanged();
    }));
}

void AnimationController::animateWith(std::unique_ptr<Simulation> simulation)
{
    if (!checkAlive("animateWith") || !simulation)
        return;
    stop();
    m_direction = Direction::forward;
    startSimulation(std::move(simulation));
}

void AnimationController::startSimulation(std::unique_ptr<Simulation> simulation)
{
    m_simulation = std::move(simulation);
    m_lastElapsed = Duration(0);
    m_value = std::clamp(m_simulation->x(0.0), m_lower, m_upper);
    m_ticker->start();
    m_status = m_direction == Direction::forward ? AnimationStatus::forward : AnimationStatus::reverse;
    checkStatusChanged();
}

void AnimationController::stop()
{
    if (m_disposed)
        return;
    m_simulation.reset();
    m_ticker->stop();
}

void AnimationController::dispose()
{
    if (m_disposed)
        return;
    stop();
    m_ticker->dispose();
    m_disposed = true;
}

void AnimationController::tick(Duration elapsed)
{
    if (!m_simulation)
        return;
    m_lastElapsed = elapsed;
    const double t = seconds(elapsed);
    m_value = std::clamp(m_simulation->x(t), m_lower, m_upper);
    if (m_simulation->isDone(t)) {
        m_status = m_direction == Direction::forward ? AnimationStatus::completed : AnimationStatus::dismissed;
        stop();
    }
    notifyListeners();
    checkStatusChanged();
}

void AnimationController::checkStatusChanged()
{
    if (m_status == m_lastReported)
        return;
    m_lastReported = m_status;
    notifyStatusListeners(m_status);
}

} // namespace brevane::toolkit

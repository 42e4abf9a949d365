#pragma once

#include "toolkit/animation/animation.h"
#include "toolkit/scheduler/ticker.h"

#include <optional>

namespace brevane::toolkit {

class Simulation;

// Drives a double from lowerBound to upperBound over a duration, one step
// per frame from its ticker. Used after dispose() it reports the misuse and
// does nothing.
class AnimationController : public LocalAnimation<double> {
public:
    struct Args {
        std::optional<double> value{};
        std::optional<Duration> duration{};
        std::optional<Duration> reverseDuration{};
        double lowerBound = 0.0;
        double upperBound = 1.0;
        TickerProvider *vsync = nullptr;
    };
    AnimationController();
    explicit AnimationController(Args args);
    ~AnimationController() override;
    static std::shared_ptr<AnimationController> make(Args args)
    {
        return std::make_shared<AnimationController>(std::move(args));
    }

    double value() const override { return m_value; }
    // Jumps to `value` (clamped), stopping any run.
    void setValue(double value);
    AnimationStatus status() const override { return m_status; }
    double lowerBound() const { return m_lower; }
    double upperBound() const { return m_upper; }
    std::optional<Duration> duration;
    std::optional<Duration> reverseDuration;
    // Velocity in units per second (0 when idle).
    double velocity() const;
    bool isAnimating() const { return m_ticker && m_ticker->isActive(); }

    void forward(std::optional<double> from = {});
    void reverse(std::optional<double> from = {});
    void animateTo(double target, std::optional<Duration> duration = {}, CurveRef curve = nullptr);
    void animateBack(double target, std::optional<Duration> duration = {}, CurveRef curve = nullptr);
    // Runs between min and max forever (back and forth with `reverse`).
    void repeat(std::optional<double> min = {}, std::optional<double> max = {}, bool reverse = false,
                std::optional<Duration> period = {});
    // Runs any simulation until it is done.
    void animateWith(std::unique_ptr<Simulation> simulation);
    void stop();
    void reset() { setValue(m_lower); }
    void dispose();
    bool isDisposed() const { return m_disposed; }

private:
    enum class Direction { forward, reverse };
    bool checkAlive(const char *method) const;
    void animateToInternal(double target, std::optional<Duration> duration, CurveRef curve);
    void startSimulation(std::unique_ptr<Simulation> simulation);
    void internalSetValue(double value);
    void tick(Duration elapsed);
    void checkStatusChanged();

    double m_lower, m_upper;
    double m_value = 0.0;
    Direction m_direction = Direction::forward;
    AnimationStatus m_status = AnimationStatus::dismissed;
    AnimationStatus m_lastReported = AnimationStatus::dismissed;
    std::unique_ptr<Ticker> m_ticker;
    std::unique_ptr<Simulation> m_simulation;
    Duration m_lastElapsed{0};
    bool m_disposed = false;
};

using AnimationControllerRef = std::shared_ptr<AnimationController>;

} // namespace brevane::toolkit

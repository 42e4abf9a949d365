#pragma once

#include "toolkit/painting/basic_types.h"
#include "toolkit/scheduler/scheduler_binding.h"

#include <array>

namespace brevane::toolkit {

struct Velocity {
    Offset pixelsPerSecond;
    Velocity clampMagnitude(double min, double max) const;
    double distance() const;
};

struct VelocityEstimate {
    Offset pixelsPerSecond;
    double confidence = 0;
    Duration duration{0};
    Offset offset;
};

// Estimates a pointer's velocity from its recent positions: a least-squares
// quadratic fit over the last 20 samples within 100 ms; a pointer resting
// for 40 ms has stopped.
class VelocityTracker {
public:
    void addPosition(Duration time, const Offset &position);
    VelocityEstimate getVelocityEstimate() const;
    Velocity getVelocity() const { return Velocity{getVelocityEstimate().pixelsPerSecond}; }

private:
    struct Sample {
        Duration time{0};
        Offset position;
        bool valid = false;
    };
    static constexpr int kHistorySize = 20;
    std::array<Sample, kHistorySize> m_samples{};
    int m_index = 0;
};

} // namespace brevane::toolkit

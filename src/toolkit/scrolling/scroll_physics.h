#pragma once

#include "toolkit/animation/simulation.h"
#include "toolkit/painting/basic_types.h"

#include <algorithm>
#include <memory>

namespace brevane::toolkit {

// Where a scroll position is within its content.
struct ScrollMetrics {
    double pixels = 0;
    double minScrollExtent = 0;
    double maxScrollExtent = 0;
    double viewportDimension = 0;
    AxisDirection axisDirection = AxisDirection::down;
    Axis axis() const { return axisDirectionToAxis(axisDirection); }
    bool outOfRange() const { return pixels < minScrollExtent || pixels > maxScrollExtent; }
    bool atEdge() const { return pixels == minScrollExtent || pixels == maxScrollExtent; }
    // Content before, inside and after the viewport along the axis.
    double extentBefore() const { return std::max(pixels - minScrollExtent, 0.0); }
    double extentInside() const
    {
        return viewportDimension - std::clamp(minScrollExtent - pixels, 0.0, viewportDimension)
            - std::clamp(pixels - maxScrollExtent, 0.0, viewportDimension);
    }
    double extentAfter() const { return std::max(maxScrollExtent - pixels, 0.0); }
    double extentTotal() const { return maxScrollExtent - minScrollExtent + viewportDimension; }
};

// How a scroll position reacts to drags, edges and flings.
class ScrollPhysics {
public:
    virtual ~ScrollPhysics() = default;
    // The part of a drag offset that moves the position.
    virtual double applyPhysicsToUserOffset(const ScrollMetrics &m, double offset) const { return offset; }
    // How much of a move to `value` is refused at the edges (0: all allowed).
    virtual double applyBoundaryConditions(const ScrollMetrics &m, double value) const = 0;
    // The motion after a drag released with `velocity` (null: stay).
    virtual std::unique_ptr<Simulation> createBallisticSimulation(const ScrollMetrics &m, double velocity) const = 0;
    double minFlingVelocity = 50.0;
    double maxFlingVelocity = 8000.0;
};

// Stops at the edges (the Android and desktop feel).
class ClampingScrollPhysics : public ScrollPhysics {
public:
    double applyBoundaryConditions(const ScrollMetrics &m, double value) const override;
    std::unique_ptr<Simulation> createBallisticSimulation(const ScrollMetrics &m, double velocity) const override;
};

// Lets the content go past the edges with growing resistance and springs
// back (the iOS feel).
class BouncingScrollPhysics : public ScrollPhysics {
public:
    double applyPhysicsToUserOffset(const ScrollMetrics &m, double offset) const override;
    double applyBoundaryConditions(const ScrollMetrics &, double) const override { return 0.0; }
    std::unique_ptr<Simulation> createBallisticSimulation(const ScrollMetrics &m, double velocity) const override;
    static double frictionFactor(double overscrollFraction);
};

} // namespace brevane::toolkit

#include "toolkit/scrolling/scroll_physics.h"

#include <algorithm>
#include <cmath>

namespace brevane::toolkit {

namespace {
constexpr double kFrictionDrag = 0.135;

// Friction that stops at the nearest edge it reaches.
class ClampedFriction : public Simulation {
public:
    ClampedFriction(double position, double velocity, double min, double max)
        : m_friction(kFrictionDrag, position, velocity), m_min(min), m_max(max) {}
    double x(double t) override { return std::clamp(m_friction.x(t), m_min, m_max); }
    double dx(double t) override { return atEdge(t) ? 0.0 : m_friction.dx(t); }
    bool isDone(double t) override { return atEdge(t) || m_friction.isDone(t); }

private:
    bool atEdge(double t) { const double v = m_friction.x(t); return v <= m_min || v >= m_max; }
    FrictionSimulation m_friction;
    double m_min, m_max;
};

// Friction inside the range, a spring back once outside it.
class BouncingSimulation : public Simulation {
public:
    BouncingSimulation(double position, double velocity, double min, double max) : m_min(min), m_max(max)
    {
        const auto spring = SpringSimulation::Description::withDampingRatio(0.5, 100.0, 1.1);
        if (position < min || position > max) {
            m_spring = std::make_unique<SpringSimulation>(spring, position, position < min ? min : max, velocity);
        } else {
            m_friction = std::make_unique<FrictionSimulation>(kFrictionDrag, position, velocity);
            m_springDescription = spring;
        }
    }
    double x(double t) override { return current(t)->x(t - m_offset); }
    double dx(double t) override { return current(t)->dx(t - m_offset); }
    bool isDone(double t) override { return current(t)->isDone(t - m_offset); }

private:
    Simulation *current(double t)
    {
        if (m_spring)
            return m_spring.get();
        const double x = m_friction->x(t);
        if (x < m_min || x > m_max) {
            m_spring = std::make_unique<SpringSimulation>(m_springDescription, x, x < m_min ? m_min : m_max,
                                                          m_friction->dx(t));
            m_offset = t;
            return m_spring.get();
        }
        return m_friction.get();
    }
    double m_min, m_max;
    std::unique_ptr<FrictionSimulation> m_friction;
    std::unique_ptr<SpringSimulation> m_spring;
    SpringSimulation::Description m_springDescription;
    double m_offset = 0;
};
} // namespace

double ClampingScrollPhysics::applyBoundaryConditions(const ScrollMetrics &m, double value) const
{
    if (value < m.pixels && m.pixels <= m.minScrollExtent) // underscroll
        return value - m.pixels;
    if (m.maxScrollExtent <= m.pixels && m.pixels < value) // overscroll
        return value - m.pixels;
    if (value < m.minScrollExtent && m.minScrollExtent < m.pixels) // hit the top edge
        return value - m.minScrollExtent;
    if (m.pixels < m.maxScrollExtent && m.maxScrollExtent < value) // hit the bottom edge
        return value - m.maxScrollExtent;
    return 0.0;
}

std::unique_ptr<Simulation> ClampingScrollPhysics::createBallisticSimulation(const ScrollMetrics &m,
                                                                            double velocity) const
{
    if (m.outOfRange()) {
        const double end = m.pixels < m.minScrollExtent ? m.minScrollExtent : m.maxScrollExtent;
        return std::make_unique<SpringSimulation>(SpringSimulation::Description::withDampingRatio(0.5, 100.0, 1.1),
                                                  m.pixels, end, std::min(0.0, velocity));
    }
    if (std::abs(velocity) < minFlingVelocity)
        return nullptr;
    if ((velocity > 0 && m.pixels >= m.maxScrollExtent) || (velocity < 0 && m.pixels <= m.minScrollExtent))
        return nullptr;
    return std::make_unique<ClampedFriction>(m.pixels, velocity, m.minScrollExtent, m.maxScrollExtent);
}

double BouncingScrollPhysics::frictionFactor(double overscrollFraction)
{
    return 0.52 * std::pow(1 - overscrollFraction, 2);
}

double BouncingScrollPhysics::applyPhysicsToUserOffset(const ScrollMetrics &m, double offset) const
{
    if (!m.outOfRange())
        return offset;
    const double overscrollPastStart = std::max(m.minScrollExtent - m.pixels, 0.0);
    const double overscrollPastEnd = std::max(m.pixels - m.maxScrollExtent, 0.0);
    const double overscrollPast = std::max(overscrollPastStart, overscrollPastEnd);
    const bool easing = (overscrollPastStart > 0 && offset < 0) || (overscrollPastEnd > 0 && offset > 0);
    const double dimension = std::max(m.viewportDimension, 1.0);
    const double friction = easing ? frictionFactor((overscrollPast - std::abs(offset)) / dimension)
                                   : frictionFactor(overscrollPast / dimension);
    return offset * friction;
}

std::unique_ptr<Simulation> BouncingScrollPhysics::createBallisticSimulation(const ScrollMetrics &m,
                                                                            double velocity) const
{
    if (std::abs(velocity) >= minFlingVelocity || m.outOfRange())
        return std::make_unique<BouncingSimulation>(m.pixels, std::clamp(velocity, -maxFlingVelocity, maxFlingVelocity),
                                                    m.minScrollExtent, m.maxScrollExtent);
    return nullptr;
}

} // namespace brevane::toolkit

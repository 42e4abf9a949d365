#pragma once

#include <cmath>
#include <limits>

namespace brevane::toolkit {

// How close is close enough when a simulation decides it has settled.
struct Tolerance {
    double distance = 1e-3;
    double time = 1e-3;
    double velocity = 1e-3;
};

// A one-dimensional motion: position and velocity at a time in seconds.
class Simulation {
public:
    virtual ~Simulation() = default;
    virtual double x(double time) = 0;
    virtual double dx(double time) = 0;
    virtual bool isDone(double time) = 0;
    Tolerance tolerance;
};

// Motion slowed by drag: velocity falls by the drag coefficient each second
// (v(t) = v0 * drag^t), optionally stopping at bounds.
class FrictionSimulation : public Simulation {
public:
    FrictionSimulation(double drag, double position, double velocity, Tolerance tol = {})
        : m_drag(drag), m_dragLog(std::log(drag)), m_x(position), m_v(velocity)
    {
        tolerance = tol;
    }
    double x(double time) override { return m_x + m_v * std::pow(m_drag, time) / m_dragLog - m_v / m_dragLog; }
    double dx(double time) override { return m_v * std::pow(m_drag, time); }
    double finalX() const { return m_x - m_v / m_dragLog; }
    bool isDone(double time) override { return std::abs(dx(time)) < tolerance.velocity; }

private:
    double m_drag, m_dragLog, m_x, m_v;
};

// A damped spring pulling from `start` towards `end` (critically damped,
// under- or over-damped as mass, stiffness and damping say).
class SpringSimulation : public Simulation {
public:
    struct Description {
        double mass = 1.0;
        double stiffness = 100.0;
        double damping = 20.0;
        // The toolkit's default for scroll physics.
        static Description withDampingRatio(double mass, double stiffness, double ratio)
        {
            return {mass, stiffness, ratio * 2.0 * std::sqrt(mass * stiffness)};
        }
    };
    SpringSimulation(Description spring, double start, double end, double velocity, Tolerance tol = {});
    double x(double time) override { return m_end + position(time); }
    double dx(double time) override;
    bool isDone(double time) override;

private:
    double position(double t) const;
    Description m_spring;
    double m_end;
    int m_kind = 0; // 0 critical, 1 over, 2 under
    double m_r1 = 0, m_r2 = 0, m_c1 = 0, m_c2 = 0, m_w = 0;
};

inline SpringSimulation::SpringSimulation(Description spring, double start, double end, double velocity,
                                          Tolerance tol)
    : m_spring(spring), m_end(end)
{
    tolerance = tol;
    const double distance = start - end;
    const double cmk = spring.damping * spring.damping - 4 * spring.mass * spring.stiffness;
    if (cmk == 0.0) {
        m_kind = 0;
        m_r1 = -spring.damping / (2.0 * spring.mass);
        m_c1 = distance;
        m_c2 = velocity - m_r1 * distance;
    } else if (cmk > 0.0) {
        m_kind = 1;
        m_r1 = (-spring.damping - std::sqrt(cmk)) / (2.0 * spring.mass);
        m_r2 = (-spring.damping + std::sqrt(cmk)) / (2.0 * spring.mass);
        m_c2 = (velocity - m_r1 * distance) / (m_r2 - m_r1);
        m_c1 = distance - m_c2;
    } else {
        m_kind = 2;
        m_w = std::sqrt(4.0 * spring.mass * spring.stiffness - spring.damping * spring.damping) / (2.0 * spring.mass);
        m_r1 = -(spring.damping / 2.0 * spring.mass);
        m_c1 = distance;
        m_c2 = (velocity - m_r1 * distance) / m_w;
    }
}

inline double SpringSimulation::position(double t) const
{
    switch (m_kind) {
    case 0: return (m_c1 + m_c2 * t) * std::exp(m_r1 * t);
    case 1: return m_c1 * std::exp(m_r1 * t) + m_c2 * std::exp(m_r2 * t);
    default: return std::exp(m_r1 * t) * (m_c1 * std::cos(m_w * t) + m_c2 * std::sin(m_w * t));
    }
}

inline double SpringSimulation::dx(double t)
{
    switch (m_kind) {
    case 0: {
        const double power = std::exp(m_r1 * t);
        return m_r1 * (m_c1 + m_c2 * t) * power + m_c2 * power;
    }
    case 1: return m_c1 * m_r1 * std::exp(m_r1 * t) + m_c2 * m_r2 * std::exp(m_r2 * t);
    default: {
        const double power = std::exp(m_r1 * t);
        const double cosine = std::cos(m_w * t), sine = std::sin(m_w * t);
        return power * (m_c2 * m_w * cosine - m_c1 * m_w * sine) + m_r1 * power * (m_c2 * sine + m_c1 * cosine);
    }
    }
}

inline bool SpringSimulation::isDone(double time)
{
    return std::abs(x(time) - m_end) < tolerance.distance && std::abs(dx(time)) < tolerance.velocity;
}

} // namespace brevane::toolkit

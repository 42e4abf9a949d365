#include "toolkit/animation/curves.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace brevane::toolkit {

double Curve::transform(double t) const
{
    if (t <= 0.0 || t >= 1.0)
        return std::clamp(t, 0.0, 1.0);
    return transformInternal(t);
}

namespace {
double evaluateCubic(double a, double b, double m)
{
    return 3 * a * (1 - m) * (1 - m) * m + 3 * b * (1 - m) * m * m + m * m * m;
}

double bounce(double t)
{
    if (t < 1.0 / 2.75)
        return 7.5625 * t * t;
    if (t < 2 / 2.75) {
        t -= 1.5 / 2.75;
        return 7.5625 * t * t + 0.75;
    }
    if (t < 2.5 / 2.75) {
        t -= 2.25 / 2.75;
        return 7.5625 * t * t + 0.9375;
    }
    t -= 2.625 / 2.75;
    return 7.5625 * t * t + 0.984375;
}

template<typename F>
class FunctionCurve : public Curve {
public:
    explicit FunctionCurve(F f) : m_f(f) {}

protected:
    double transformInternal(double t) const override { return m_f(t); }

private:
    F m_f;
};

template<typename F>
CurveRef curveOf(F f)
{
    return std::make_shared<FunctionCurve<F>>(f);
}

CurveRef cubic(double a, double b, double c, double d)
{
    return std::make_shared<Cubic>(a, b, c, d);
}

// Two cubics joined at a midpoint, as the toolkit's fastEaseInToSlowEaseOut.
class ThreePointCubic : public Curve {
public:
    ThreePointCubic(double a1x, double a1y, double b1x, double b1y, double mx, double my, double a2x, double a2y,
                    double b2x, double b2y)
        : m_a1x(a1x), m_a1y(a1y), m_b1x(b1x), m_b1y(b1y), m_mx(mx), m_my(my), m_a2x(a2x), m_a2y(a2y), m_b2x(b2x),
          m_b2y(b2y) {}

protected:
    double transformInternal(double t) const override
    {
        const bool first = t < m_mx;
        const double scaleX = first ? m_mx : 1.0 - m_mx;
        const double scaleY = first ? m_my : 1.0 - m_my;
        const double scaledT = (t - (first ? 0.0 : m_mx)) / scaleX;
        if (first)
            return Cubic(m_a1x / scaleX, m_a1y / scaleY, m_b1x / scaleX, m_b1y / scaleY).transform(scaledT) * scaleY;
        return Cubic((m_a2x - m_mx) / scaleX, (m_a2y - m_my) / scaleY, (m_b2x - m_mx) / scaleX,
                     (m_b2y - m_my) / scaleY).transform(scaledT) * scaleY + m_my;
    }

private:
    double m_a1x, m_a1y, m_b1x, m_b1y, m_mx, m_my, m_a2x, m_a2y, m_b2x, m_b2y;
};
} // namespace

double Cubic::transformInternal(double t) const
{
    double start = 0.0, end = 1.0;
    for (int i = 0; i < 64; ++i) {
        const double midpoint = (start + end) / 2;
        const double estimate = evaluateCubic(a, c, midpoint);
        if (std::abs(t - estimate) < 0.001)
            return evaluateCubic(b, d, midpoint);
        if (estimate < t)
            start = midpoint;
        else
            end = midpoint;
    }
    return evaluateCubic(b, d, (start + end) / 2);
}

Interval::Interval(double begin, double end, CurveRef curve)
    : begin(begin), end(end), curve(curve ? std::move(curve) : Curves::linear) {}

double Interval::transformInternal(double t) const
{
    if (end <= begin)
        return t < begin ? 0.0 : 1.0;
    t = std::clamp((t - begin) / (end - begin), 0.0, 1.0);
    if (t == 0.0 || t == 1.0)
        return t;
    return curve->transform(t);
}

double SawTooth::transformInternal(double t) const
{
    if (count <= 0)
        return t;
    t *= count;
    return t - std::trunc(t);
}

double ElasticInCurve::transformInternal(double t) const
{
    const double s = period / 4.0;
    t = t - 1.0;
    return -std::pow(2.0, 10.0 * t) * std::sin((t - s) * (std::numbers::pi * 2.0) / period);
}

double ElasticOutCurve::transformInternal(double t) const
{
    const double s = period / 4.0;
    return std::pow(2.0, -10 * t) * std::sin((t - s) * (std::numbers::pi * 2.0) / period) + 1.0;
}

double ElasticInOutCurve::transformInternal(double t) const
{
    const double s = period / 4.0;
    t = 2.0 * t - 1.0;
    if (t < 0.0)
        return -0.5 * std::pow(2.0, 10.0 * t) * std::sin((t - s) * (std::numbers::pi * 2.0) / period);
    return std::pow(2.0, -10.0 * t) * std::sin((t - s) * (std::numbers::pi * 2.0) / period) * 0.5 + 1.0;
}

const CurveRef Curves::linear = curveOf([](double t) { return t; });
const CurveRef Curves::decelerate = curveOf([](double t) {
    t = 1.0 - t;
    return 1.0 - t * t;
});
const CurveRef Curves::fastLinearToSlowEaseIn = cubic(0.18, 1.0, 0.04, 1.0);
const CurveRef Curves::fastEaseInToSlowEaseOut =
    std::make_shared<ThreePointCubic>(0.056, 0.024, 0.108, 0.3085, 0.198, 0.541, 0.3655, 1.0, 0.5465, 0.989);
const CurveRef Curves::ease = cubic(0.25, 0.1, 0.25, 1.0);
const CurveRef Curves::easeIn = cubic(0.42, 0.0, 1.0, 1.0);
const CurveRef Curves::easeInToLinear = cubic(0.67, 0.03, 0.65, 0.09);
const CurveRef Curves::easeInSine = cubic(0.47, 0.0, 0.745, 0.715);
const CurveRef Curves::easeInQuad = cubic(0.55, 0.085, 0.68, 0.53);
const CurveRef Curves::easeInCubic = cubic(0.55, 0.055, 0.675, 0.19);
const CurveRef Curves::easeInQuart = cubic(0.895, 0.03, 0.685, 0.22);
const CurveRef Curves::easeInQuint = cubic(0.755, 0.05, 0.855, 0.06);
const CurveRef Curves::easeInExpo = cubic(0.95, 0.05, 0.795, 0.035);
const CurveRef Curves::easeInCirc = cubic(0.6, 0.04, 0.98, 0.335);
const CurveRef Curves::easeInBack = cubic(0.6, -0.28, 0.735, 0.045);
const CurveRef Curves::easeOut = cubic(0.0, 0.0, 0.58, 1.0);
const CurveRef Curves::linearToEaseOut = cubic(0.35, 0.91, 0.33, 0.97);
const CurveRef Curves::easeOutSine = cubic(0.39, 0.575, 0.565, 1.0);
const CurveRef Curves::easeOutQuad = cubic(0.25, 0.46, 0.45, 0.94);
const CurveRef Curves::easeOutCubic = cubic(0.215, 0.61, 0.355, 1.0);
const CurveRef Curves::easeOutQuart = cubic(0.165, 0.84, 0.44, 1.0);
const CurveRef Curves::easeOutQuint = cubic(0.23, 1.0, 0.32, 1.0);
const CurveRef Curves::easeOutExpo = cubic(0.19, 1.0, 0.22, 1.0);
const CurveRef Curves::easeOutCirc = cubic(0.075, 0.82, 0.165, 1.0);
const CurveRef Curves::easeOutBack = cubic(0.175, 0.885, 0.32, 1.275);
const CurveRef Curves::easeInOut = cubic(0.42, 0.0, 0.58, 1.0);
const CurveRef Curves::easeInOutSine = cubic(0.445, 0.05, 0.55, 0.95);
const CurveRef Curves::easeInOutQuad = cubic(0.455, 0.03, 0.515, 0.955);
const CurveRef Curves::easeInOutCubic = cubic(0.645, 0.045, 0.355, 1.0);
const CurveRef Curves::easeInOutQuart = cubic(0.77, 0.0, 0.175, 1.0);
const CurveRef Curves::easeInOutQuint = cubic(0.86, 0.0, 0.07, 1.0);
const CurveRef Curves::easeInOutExpo = cubic(1.0, 0.0, 0.0, 1.0);
const CurveRef Curves::easeInOutCirc = cubic(0.785, 0.135, 0.15, 0.86);
const CurveRef Curves::easeInOutBack = cubic(0.68, -0.55, 0.265, 1.55);
const CurveRef Curves::fastOutSlowIn = cubic(0.4, 0.0, 0.2, 1.0);
const CurveRef Curves::slowMiddle = cubic(0.15, 0.85, 0.85, 0.15);
const CurveRef Curves::bounceIn = curveOf([](double t) { return 1.0 - bounce(1.0 - t); });
const CurveRef Curves::bounceOut = curveOf([](double t) { return bounce(t); });
const CurveRef Curves::bounceInOut = curveOf([](double t) {
    if (t < 0.5)
        return (1.0 - bounce(1.0 - t * 2.0)) * 0.5;
    return bounce(t * 2.0 - 1.0) * 0.5 + 0.5;
});
const CurveRef Curves::elasticIn = std::make_shared<ElasticInCurve>();
const CurveRef Curves::elasticOut = std::make_shared<ElasticOutCurve>();
const CurveRef Curves::elasticInOut = std::make_shared<ElasticInOutCurve>();

} // namespace brevane::toolkit

#pragma once

#include <memory>

namespace brevane::toolkit {

// An easing curve: maps the unit interval onto itself with 0 -> 0 and
// 1 -> 1 (curves that overshoot may leave it in between).
class Curve {
public:
    virtual ~Curve() = default;
    // Exact at the ends; in between transformInternal decides.
    double transform(double t) const;

protected:
    virtual double transformInternal(double t) const = 0;
};

using CurveRef = std::shared_ptr<const Curve>;

// A cubic Bezier from (0, 0) to (1, 1) with control points (a, b), (c, d),
// evaluated by bisection to within 0.001.
class Cubic : public Curve {
public:
    constexpr Cubic(double a, double b, double c, double d) : a(a), b(b), c(c), d(d) {}
    const double a, b, c, d;

protected:
    double transformInternal(double t) const override;
};

// `curve` squeezed into [begin, end]: 0 before, 1 after.
class Interval : public Curve {
public:
    Interval(double begin, double end, CurveRef curve = nullptr);
    const double begin, end;
    const CurveRef curve;

protected:
    double transformInternal(double t) const override;
};

// 0 until `threshold`, then 1.
class Threshold : public Curve {
public:
    explicit Threshold(double threshold) : threshold(threshold) {}
    const double threshold;

protected:
    double transformInternal(double t) const override { return t < threshold ? 0.0 : 1.0; }
};

// `count` linear ramps from 0 to 1.
class SawTooth : public Curve {
public:
    explicit SawTooth(int count) : count(count) {}
    const int count;

protected:
    double transformInternal(double t) const override;
};

class FlippedCurve : public Curve {
public:
    explicit FlippedCurve(CurveRef curve) : curve(std::move(curve)) {}
    const CurveRef curve;

protected:
    double transformInternal(double t) const override { return 1.0 - curve->transform(1.0 - t); }
};

class ElasticInCurve : public Curve {
public:
    explicit ElasticInCurve(double period = 0.4) : period(period) {}
    const double period;

protected:
    double transformInternal(double t) const override;
};

class ElasticOutCurve : public Curve {
public:
    explicit ElasticOutCurve(double period = 0.4) : period(period) {}
    const double period;

protected:
    double transformInternal(double t) const override;
};

class ElasticInOutCurve : public Curve {
public:
    explicit ElasticInOutCurve(double period = 0.4) : period(period) {}
    const double period;

protected:
    double transformInternal(double t) const override;
};

// The toolkit's standard curves.
struct Curves {
    static const CurveRef linear, decelerate, fastLinearToSlowEaseIn, ease, easeIn, easeInToLinear, easeInSine,
        easeInQuad, easeInCubic, easeInQuart, easeInQuint, easeInExpo, easeInCirc, easeInBack, easeOut,
        linearToEaseOut, easeOutSine, easeOutQuad, easeOutCubic, easeOutQuart, easeOutQuint, easeOutExpo,
        easeOutCirc, easeOutBack, easeInOut, easeInOutSine, easeInOutQuad, easeInOutCubic, easeInOutQuart,
        easeInOutQuint, easeInOutExpo, easeInOutCirc, easeInOutBack, fastOutSlowIn, slowMiddle, bounceIn,
        bounceOut, bounceInOut, elasticIn, elasticOut, elasticInOut, fastEaseInToSlowEaseOut;
};

} // namespace brevane::toolkit

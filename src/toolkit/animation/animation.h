#pragma once

#include "toolkit/animation/curves.h"
#include "toolkit/foundation/change_notifier.h"
#include "toolkit/painting/basic_types.h"
#include "toolkit/painting/color.h"

#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace brevane::toolkit {

enum class AnimationStatus { dismissed, forward, reverse, completed };

// A value of type T that changes over time, with listeners for the value
// and for the status.
template<typename T>
class Animation : public Listenable {
public:
    using StatusListener = std::function<void(AnimationStatus)>;

    virtual T value() const = 0;
    virtual AnimationStatus status() const = 0;

    bool isDismissed() const { return status() == AnimationStatus::dismissed; }
    bool isCompleted() const { return status() == AnimationStatus::completed; }
    bool isAnimating() const
    {
        return status() == AnimationStatus::forward || status() == AnimationStatus::reverse;
    }
    bool isForwardOrCompleted() const
    {
        return status() == AnimationStatus::forward || status() == AnimationStatus::completed;
    }

    virtual int addStatusListener(StatusListener listener) = 0;
    virtual void removeStatusListener(int id) = 0;
};

using AnimationRef = std::shared_ptr<Animation<double>>;

// Listener bookkeeping for animations that own their value.
template<typename T>
class LocalAnimation : public Animation<T> {
public:
    int addListener(Listenable::Listener listener) override { return m_values.addListener(std::move(listener)); }
    void removeListener(int id) override { m_values.removeListener(id); }
    int addStatusListener(typename Animation<T>::StatusListener listener) override
    {
        const int id = m_nextStatusId++;
        m_status.emplace_back(id, std::move(listener));
        return id;
    }
    void removeStatusListener(int id) override
    {
        std::erase_if(m_status, [id](const auto &entry) { return entry.first == id; });
    }

protected:
    void notifyListeners() { m_values.notifyListeners(); }
    void notifyStatusListeners(AnimationStatus status)
    {
        auto copy = m_status; // listeners may remove themselves
        for (auto &[id, listener] : copy)
            listener(status);
    }

private:
    ChangeNotifier m_values;
    std::vector<std::pair<int, typename Animation<T>::StatusListener>> m_status;
    int m_nextStatusId = 1;
};

// An animation that never changes.
template<typename T>
class AlwaysStoppedAnimation : public Animation<T> {
public:
    explicit AlwaysStoppedAnimation(T value) : m_value(std::move(value)) {}
    T value() const override { return m_value; }
    AnimationStatus status() const override { return AnimationStatus::forward; }
    int addListener(Listenable::Listener) override { return 0; }
    void removeListener(int) override {}
    int addStatusListener(typename Animation<T>::StatusListener) override { return 0; }
    void removeStatusListener(int) override {}

private:
    T m_value;
};

// An animation that reads its value through a parent (status and listeners
// are the parent's).
template<typename T, typename P = double>
class DerivedAnimation : public Animation<T> {
public:
    using Map = std::function<T(const P &)>;
    DerivedAnimation(std::shared_ptr<Animation<P>> parent, Map map) : m_parent(std::move(parent)), m_map(std::move(map)) {}
    T value() const override { return m_map(m_parent->value()); }
    AnimationStatus status() const override { return m_parent->status(); }
    int addListener(Listenable::Listener l) override { return m_parent->addListener(std::move(l)); }
    void removeListener(int id) override { m_parent->removeListener(id); }
    int addStatusListener(typename Animation<T>::StatusListener l) override
    {
        return m_parent->addStatusListener(std::move(l));
    }
    void removeStatusListener(int id) override { m_parent->removeStatusListener(id); }
    const std::shared_ptr<Animation<P>> &parent() const { return m_parent; }

private:
    std::shared_ptr<Animation<P>> m_parent;
    Map m_map;
};

// Linear interpolation of the value types animations carry.
inline double lerpValue(double a, double b, double t) { return a + (b - a) * t; }
inline Offset lerpValue(const Offset &a, const Offset &b, double t) { return a + (b - a) * t; }
inline Size lerpValue(const Size &a, const Size &b, double t)
{
    return Size(lerpValue(a.width(), b.width(), t), lerpValue(a.height(), b.height(), t));
}
inline Rect lerpValue(const Rect &a, const Rect &b, double t)
{
    return Rect(lerpValue(a.left(), b.left(), t), lerpValue(a.top(), b.top(), t), lerpValue(a.width(), b.width(), t),
                lerpValue(a.height(), b.height(), t));
}
inline Color lerpValue(Color a, Color b, double t) { return Color::lerp(a, b, t); }

// Maps 0..1 onto a range of values. The ends give begin and end exactly.
template<typename T>
class Tween {
public:
    Tween(T begin, T end) : begin(std::move(begin)), end(std::move(end)) {}
    virtual ~Tween() = default;
    virtual T lerp(double t) const { return lerpValue(begin, end, t); }
    T transform(double t) const
    {
        if (t == 0.0)
            return begin;
        if (t == 1.0)
            return end;
        return lerp(t);
    }
    T evaluate(const Animation<double> &animation) const { return transform(animation.value()); }
    std::shared_ptr<Animation<T>> animate(std::shared_ptr<Animation<double>> parent) const
    {
        auto self = clone();
        return std::make_shared<DerivedAnimation<T>>(std::move(parent),
                                                     [self](const double &t) { return self->transform(t); });
    }
    virtual std::shared_ptr<const Tween<T>> clone() const { return std::make_shared<Tween<T>>(begin, end); }

    T begin, end;
};

// Rounds to the nearest integer.
class IntTween : public Tween<int> {
public:
    using Tween<int>::Tween;
    int lerp(double t) const override { return int(std::lround(begin + (end - begin) * t)); }
    std::shared_ptr<const Tween<int>> clone() const override { return std::make_shared<IntTween>(begin, end); }
};

// Always gives the same value.
template<typename T>
class ConstantTween : public Tween<T> {
public:
    explicit ConstantTween(T value) : Tween<T>(value, value) {}
    T lerp(double) const override { return this->begin; }
};

// Applies a curve to the parent's value; with a reverse curve the curve
// used while the parent runs backwards.
class CurvedAnimation : public Animation<double> {
public:
    CurvedAnimation(AnimationRef parent, CurveRef curve, CurveRef reverseCurve = nullptr);
    ~CurvedAnimation() override;
    double value() const override;
    AnimationStatus status() const override { return m_parent->status(); }
    int addListener(Listenable::Listener l) override { return m_parent->addListener(std::move(l)); }
    void removeListener(int id) override { m_parent->removeListener(id); }
    int addStatusListener(StatusListener l) override { return m_parent->addStatusListener(std::move(l)); }
    void removeStatusListener(int id) override { m_parent->removeStatusListener(id); }
    const AnimationRef &parent() const { return m_parent; }
    const CurveRef &curve() const { return m_curve; }

private:
    void updateCurveDirection(AnimationStatus status);

    AnimationRef m_parent;
    CurveRef m_curve, m_reverseCurve;
    std::optional<AnimationStatus> m_curveDirection;
    int m_statusListener = 0;
};

// A tween that applies a curve (0..1 to 0..1).
class CurveTween {
public:
    explicit CurveTween(CurveRef curve) : curve(std::move(curve)) {}
    double transform(double t) const { return t == 0.0 || t == 1.0 ? t : curve->transform(t); }
    AnimationRef animate(AnimationRef parent) const
    {
        CurveRef c = curve;
        return std::make_shared<DerivedAnimation<double>>(
            std::move(parent), [c](const double &t) { return t == 0.0 || t == 1.0 ? t : c->transform(t); });
    }
    CurveRef curve;
};

} // namespace brevane::toolkit

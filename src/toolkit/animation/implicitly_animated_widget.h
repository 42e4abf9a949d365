#pragma once

#include "toolkit/animation/animation_controller.h"
#include "toolkit/animation/curves.h"
#include "toolkit/scheduler/ticker.h"
#include "toolkit/widgets/framework.h"

#include <functional>
#include <optional>

namespace brevane::toolkit {

// A widget that animates to new values of its properties over `duration`
// along `curve` whenever it is rebuilt with different ones.
class ImplicitlyAnimatedWidget : public StatefulWidget {
public:
    ImplicitlyAnimatedWidget(Key key, Duration duration, CurveRef curve, std::function<void()> onEnd)
        : StatefulWidget(std::move(key)), duration(duration), curve(std::move(curve)), onEnd(std::move(onEnd)) {}
    const Duration duration;
    const CurveRef curve;
    const std::function<void()> onEnd;
};

// One animated property: runs from `begin` to `end` as the animation goes.
template<typename T>
struct ImplicitTween {
    std::optional<T> begin;
    std::optional<T> end;
};

// The state shared by implicit animations: a controller, and tweens that
// restart from the value shown when a target changes.
//
// On a rebuild each property is visited: no target drops its tween; a new
// target starts the tween at that target (nothing to animate from); a
// changed target begins at the current value and ends at the target. When
// any tween changed the controller runs again from 0.
class ImplicitlyAnimatedStateBase : public State, public TickerProviderMixin {
public:
    void initState() override;
    void didUpdateWidgetBase(const Widget &oldWidget) override;
    void dispose() override;

protected:
    const ImplicitlyAnimatedWidget &base() const { return static_cast<const ImplicitlyAnimatedWidget &>(widgetBase()); }
    // The curved progress of the running animation (0 to 1).
    double progress() const;
    // Visits every property; `update` is true on a rebuild, false at the start.
    virtual void forEachTween(bool update) = 0;
    // Called by forEachTween for one property.
    template<typename T>
    void visit(ImplicitTween<T> &tween, const std::optional<T> &target, bool update,
               const std::function<T(const T &, const T &, double)> &lerp)
    {
        if (!target) {
            tween = {};
            return;
        }
        if (!tween.begin || !update) {
            tween.begin = tween.end = target;
            return;
        }
        if (*target != *tween.end) {
            tween.begin = evaluate(tween, lerp);
            tween.end = target;
            m_changed = true;
        }
    }
    template<typename T>
    std::optional<T> evaluate(const ImplicitTween<T> &tween, const std::function<T(const T &, const T &, double)> &lerp) const
    {
        if (!tween.begin)
            return std::nullopt;
        const double t = progress();
        if (t == 1.0 || *tween.begin == *tween.end)
            return tween.end;
        return lerp(*tween.begin, *tween.end, t);
    }
    AnimationControllerRef m_controller;

private:
    bool m_changed = false;
};

} // namespace brevane::toolkit

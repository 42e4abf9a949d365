#include "toolkit/animation/implicitly_animated_widget.h"

#include <algorithm>

namespace brevane::toolkit {

void ImplicitlyAnimatedStateBase::initState()
{
    // Nothing runs at first: the animation rests at its end.
    m_controller = AnimationController::make({.value = 1.0, .duration = base().duration, .vsync = this});
    m_controller->addListener([this] { setState(); });
    m_controller->addStatusListener([this](AnimationStatus status) {
        if (status == AnimationStatus::completed && base().onEnd)
            base().onEnd();
    });
    forEachTween(false);
}

void ImplicitlyAnimatedStateBase::didUpdateWidgetBase(const Widget &)
{
    m_controller->duration = base().duration;
    m_changed = false;
    forEachTween(true);
    if (m_changed)
        m_controller->forward(0.0);
}

void ImplicitlyAnimatedStateBase::dispose()
{
    m_controller->dispose();
}

double ImplicitlyAnimatedStateBase::progress() const
{
    const double t = m_controller->value();
    if (t <= 0.0 || t >= 1.0)
        return std::clamp(t, 0.0, 1.0);
    const CurveRef &curve = base().curve;
    return curve ? curve->transform(t) : t;
}

} // namespace brevane::toolkit

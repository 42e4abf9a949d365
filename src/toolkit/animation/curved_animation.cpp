#include "toolkit/animation/animation.h"

namespace brevane::toolkit {

CurvedAnimation::CurvedAnimation(AnimationRef parent, CurveRef curve, CurveRef reverseCurve)
    : m_parent(std::move(parent)), m_curve(curve ? std::move(curve) : Curves::linear),
      m_reverseCurve(std::move(reverseCurve))
{
    updateCurveDirection(m_parent->status());
    m_statusListener = m_parent->addStatusListener([this](AnimationStatus s) { updateCurveDirection(s); });
}

CurvedAnimation::~CurvedAnimation()
{
    m_parent->removeStatusListener(m_statusListener);
}

void CurvedAnimation::updateCurveDirection(AnimationStatus status)
{
    // The curve in use is fixed while a run lasts, so a reversal mid-run
    // does not jump.
    switch (status) {
    case AnimationStatus::dismissed:
    case AnimationStatus::completed: m_curveDirection.reset(); break;
    case AnimationStatus::forward:
    case AnimationStatus::reverse:
        if (!m_curveDirection)
            m_curveDirection = status;
        break;
    }
}

double CurvedAnimation::value() const
{
    const bool useForward = !m_reverseCurve || m_curveDirection.value_or(m_parent->status()) != AnimationStatus::reverse;
    const double t = m_parent->value();
    if (t == 0.0 || t == 1.0)
        return t;
    return (useForward ? m_curve : m_reverseCurve)->transform(t);
}

} // namespace brevane::toolkit

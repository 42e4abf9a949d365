#include "toolkit/gestures/scale.h"

#include <algorithm>
#include <cmath>

namespace brevane::toolkit {

bool ScaleGestureRecognizer::isPointerAllowed(const PointerEvent &down) const
{
    if (!onStart && !onUpdate && !onEnd)
        return false;
    return down.buttons == kPrimaryButton && OneSequenceGestureRecognizer::isPointerAllowed(down);
}

void ScaleGestureRecognizer::addAllowedPointer(const PointerEvent &down, const QTransform &transform)
{
    OneSequenceGestureRecognizer::addAllowedPointer(down, transform);
    m_trackers[down.pointer] = VelocityTracker();
    if (m_state == State::ready) {
        m_state = State::possible;
        m_initialSpan = m_currentSpan = 0;
        m_initialHSpan = m_currentHSpan = m_initialVSpan = m_currentVSpan = 0;
        m_positions.clear();
        m_order.clear();
    }
}

void ScaleGestureRecognizer::handleEvent(const PointerEvent &event)
{
    bool didChangeConfiguration = false;
    bool shouldStartIfAccepted = false;
    m_lastPointer = event.pointer;
    switch (event.kind) {
    case PointerEventKind::move: {
        auto *binding = SchedulerBinding::instance();
        if (auto it = m_trackers.find(event.pointer); it != m_trackers.end())
            it->second.addPosition(binding ? binding->now() : Duration(0), event.position);
        m_positions[event.pointer] = event.position;
        shouldStartIfAccepted = true;
        break;
    }
    case PointerEventKind::down:
        m_positions[event.pointer] = event.position;
        m_order.push_back(event.pointer);
        didChangeConfiguration = true;
        shouldStartIfAccepted = true;
        break;
    case PointerEventKind::up:
    case PointerEventKind::cancel:
        m_positions.erase(event.pointer);
        std::erase(m_order, event.pointer);
        didChangeConfiguration = true;
        break;
    default: break;
    }
    update();
    if (!didChangeConfiguration || reconfigure(event.pointer))
        advanceStateMachine(shouldStartIfAccepted);
    stopTrackingIfPointerNoLongerDown(event);
}

void ScaleGestureRecognizer::update()
{
    m_previousFocalPoint = m_currentFocalPoint;
    const int count = int(m_positions.size());
    if (count > 0) {
        Offset sum;
        for (const auto &[pointer, position] : m_positions)
            sum += position;
        m_currentFocalPoint = sum / count;
    }
    double total = 0, h = 0, v = 0;
    for (const auto &[pointer, position] : m_positions) {
        const Offset d = m_currentFocalPoint - position;
        total += std::hypot(d.x(), d.y());
        h += std::abs(d.x());
        v += std::abs(d.y());
    }
    m_currentSpan = count > 0 ? total / count : 0;
    m_currentHSpan = count > 0 ? h / count : 0;
    m_currentVSpan = count > 0 ? v / count : 0;
}

double ScaleGestureRecognizer::computeRotation() const
{
    if (m_order.size() < 2)
        return 0.0;
    const Offset a = m_positions.at(m_order[0]), b = m_positions.at(m_order[1]);
    return std::atan2(b.y() - a.y(), b.x() - a.x()) - m_initialLineAngle;
}

bool ScaleGestureRecognizer::reconfigure(int pointer)
{
    m_initialFocalPoint = m_currentFocalPoint;
    m_previousFocalPoint = m_currentFocalPoint;
    m_initialSpan = m_currentSpan;
    m_initialHSpan = m_currentHSpan;
    m_initialVSpan = m_currentVSpan;
    if (m_order.size() >= 2) {
        const Offset a = m_positions.at(m_order[0]), b = m_positions.at(m_order[1]);
        m_initialLineAngle = std::atan2(b.y() - a.y(), b.x() - a.x());
    }
    if (m_state == State::started) {
        ScaleEndDetails details;
        details.pointerCount = int(m_positions.size());
        if (auto it = m_trackers.find(pointer); it != m_trackers.end()) {
            const VelocityEstimate estimate = it->second.getVelocityEstimate();
            const Velocity velocity{estimate.pixelsPerSecond};
            if (velocity.distance() > kMinFlingVelocity)
                details.velocity = velocity.clampMagnitude(kMinFlingVelocity, kMaxFlingVelocity);
        }
        if (onEnd)
            invokeCallback("onEnd", [&] { onEnd(details); });
        m_state = State::accepted;
        return false;
    }
    return true;
}

double ScaleGestureRecognizer::scaleFactor() const
{
    return m_initialSpan > 0 ? m_currentSpan / m_initialSpan : 1.0;
}

void ScaleGestureRecognizer::advanceStateMachine(bool shouldStartIfAccepted)
{
    if (m_state == State::ready)
        m_state = State::possible;
    if (m_state == State::possible) {
        const double spanDelta = std::abs(m_currentSpan - m_initialSpan);
        const Offset focalDelta = m_currentFocalPoint - m_initialFocalPoint;
        if (spanDelta > kScaleSlop || std::hypot(focalDelta.x(), focalDelta.y()) > kPanSlop)
            resolve(GestureDisposition::accepted);
    } else if (m_state == State::accepted || m_state == State::started) {
        resolve(GestureDisposition::accepted);
    }
    if (m_state == State::accepted && shouldStartIfAccepted) {
        m_state = State::started;
        if (onStart) {
            const ScaleStartDetails details{m_currentFocalPoint, localOf(m_lastPointer, m_currentFocalPoint),
                                            int(m_positions.size())};
            invokeCallback("onStart", [&] { onStart(details); });
        }
    }
    if (m_state == State::started && onUpdate) {
        ScaleUpdateDetails details;
        details.focalPoint = m_currentFocalPoint;
        details.localFocalPoint = localOf(m_lastPointer, m_currentFocalPoint);
        details.scale = scaleFactor();
        details.horizontalScale = m_initialHSpan > 0 ? m_currentHSpan / m_initialHSpan : 1.0;
        details.verticalScale = m_initialVSpan > 0 ? m_currentVSpan / m_initialVSpan : 1.0;
        details.rotation = computeRotation();
        details.pointerCount = int(m_positions.size());
        details.focalPointDelta = m_currentFocalPoint - m_previousFocalPoint;
        invokeCallback("onUpdate", [&] { onUpdate(details); });
    }
}

void ScaleGestureRecognizer::acceptGesture(int pointer)
{
    if (m_state == State::possible) {
        m_state = State::started;
        if (onStart) {
            const ScaleStartDetails details{m_currentFocalPoint, localOf(pointer, m_currentFocalPoint),
                                            int(m_positions.size())};
            invokeCallback("onStart", [&] { onStart(details); });
        }
        // Measure from where the gesture was accepted.
        m_initialFocalPoint = m_currentFocalPoint;
        m_initialSpan = m_currentSpan;
        m_initialHSpan = m_currentHSpan;
        m_initialVSpan = m_currentVSpan;
    }
}

void ScaleGestureRecognizer::rejectGesture(int pointer)
{
    m_positions.erase(pointer);
    std::erase(m_order, pointer);
    stopTrackingPointer(pointer);
}

void ScaleGestureRecognizer::didStopTrackingLastPointer(int pointer)
{
    if (m_state == State::possible)
        resolve(GestureDisposition::rejected);
    m_state = State::ready;
    m_trackers.clear();
}

} // namespace brevane::toolkit

#include "toolkit/gestures/monodrag.h"

#include <cmath>

namespace brevane::toolkit {

namespace {
Duration nowOrZero()
{
    auto *binding = SchedulerBinding::instance();
    return binding ? binding->now() : Duration(0);
}
} // namespace

bool VerticalDragGestureRecognizer::isFlingGesture(const VelocityEstimate &e) const
{
    return std::abs(e.pixelsPerSecond.y()) > minFlingVelocity && std::abs(e.offset.y()) > minFlingDistance;
}

bool HorizontalDragGestureRecognizer::isFlingGesture(const VelocityEstimate &e) const
{
    return std::abs(e.pixelsPerSecond.x()) > minFlingVelocity && std::abs(e.offset.x()) > minFlingDistance;
}

bool PanGestureRecognizer::isFlingGesture(const VelocityEstimate &e) const
{
    const Offset v = e.pixelsPerSecond, o = e.offset;
    return v.x() * v.x() + v.y() * v.y() > minFlingVelocity * minFlingVelocity
           && o.x() * o.x() + o.y() * o.y() > minFlingDistance * minFlingDistance;
}

bool DragGestureRecognizer::isPointerAllowed(const PointerEvent &down) const
{
    if (!m_initialButtons) {
        if (down.buttons != kPrimaryButton)
            return false;
        if (!onDown && !onStart && !onUpdate && !onEnd && !onCancel)
            return false;
    } else if (down.buttons != *m_initialButtons) {
        return false;
    }
    return OneSequenceGestureRecognizer::isPointerAllowed(down);
}

void DragGestureRecognizer::addAllowedPointer(const PointerEvent &down, const QTransform &transform)
{
    startTrackingPointer(down.pointer, transform);
    m_trackers[down.pointer] = VelocityTracker();
    if (m_state == State::ready) {
        m_state = State::possible;
        m_initialPosition = down.position;
        m_lastPosition = down.position;
        m_initialButtons = down.buttons;
        m_pendingDragOffset = Offset();
        m_globalDistanceMoved = 0;
        if (onDown) {
            const DragDownDetails details{down.position, localOf(down.pointer, down.position)};
            invokeCallback("onDown", [&] { onDown(details); });
        }
    } else if (m_state == State::accepted) {
        resolve(GestureDisposition::accepted);
    }
}

void DragGestureRecognizer::handleEvent(const PointerEvent &event)
{
    if (event.kind == PointerEventKind::down || event.kind == PointerEventKind::move) {
        if (auto it = m_trackers.find(event.pointer); it != m_trackers.end())
            it->second.addPosition(nowOrZero(), localOf(event.pointer, event.position));
    }
    if (event.kind == PointerEventKind::move) {
        if (m_initialButtons && event.buttons != *m_initialButtons) {
            giveUpPointer(event.pointer);
            return;
        }
        const Offset delta = event.position - m_lastPosition;
        m_lastPosition = event.position;
        if (m_state == State::accepted) {
            checkUpdate(deltaForDetails(delta), event.position, event.pointer);
        } else {
            m_pendingDragOffset += delta;
            m_globalDistanceMoved += distanceMovedOf(delta);
            if (hasSufficientGlobalDistanceToAccept())
                resolve(GestureDisposition::accepted);
        }
    }
    if (event.kind == PointerEventKind::up || event.kind == PointerEventKind::cancel)
        giveUpPointer(event.pointer);
}

void DragGestureRecognizer::acceptGesture(int pointer)
{
    m_acceptedActivePointers.insert(pointer);
    if (m_state == State::accepted)
        return;
    m_state = State::accepted;
    const Offset delta = m_pendingDragOffset;
    m_pendingDragOffset = Offset();
    Offset updateDelta;
    if (dragStartBehavior == DragStartBehavior::start) {
        m_initialPosition += delta;
    } else {
        updateDelta = deltaForDetails(delta);
    }
    checkStart(pointer);
    if (!updateDelta.isNull())
        checkUpdate(updateDelta, m_initialPosition + updateDelta, pointer);
}

void DragGestureRecognizer::rejectGesture(int pointer)
{
    giveUpPointer(pointer);
}

void DragGestureRecognizer::giveUpPointer(int pointer)
{
    stopTrackingPointer(pointer);
    if (!m_acceptedActivePointers.erase(pointer))
        resolvePointer(pointer, GestureDisposition::rejected);
}

void DragGestureRecognizer::didStopTrackingLastPointer(int pointer)
{
    switch (m_state) {
    case State::ready: break;
    case State::possible:
        resolve(GestureDisposition::rejected);
        invokeCallback("onCancel", onCancel);
        break;
    case State::accepted: checkEnd(pointer); break;
    }
    m_trackers.clear();
    m_initialButtons.reset();
    m_state = State::ready;
}

void DragGestureRecognizer::dispose()
{
    m_trackers.clear();
    OneSequenceGestureRecognizer::dispose();
}

void DragGestureRecognizer::checkStart(int pointer)
{
    if (!onStart)
        return;
    const DragStartDetails details{m_initialPosition, localOf(pointer, m_initialPosition)};
    invokeCallback("onStart", [&] { onStart(details); });
}

void DragGestureRecognizer::checkUpdate(const Offset &delta, const Offset &global, int pointer)
{
    if (!onUpdate)
        return;
    // Deltas are measured in local coordinates, as positions are.
    const Offset localDelta = localOf(pointer, global) - localOf(pointer, global - delta);
    const DragUpdateDetails details{global, localOf(pointer, global), localDelta, primaryValue(localDelta)};
    invokeCallback("onUpdate", [&] { onUpdate(details); });
}

void DragGestureRecognizer::checkEnd(int pointer)
{
    if (!onEnd)
        return;
    DragEndDetails details;
    details.globalPosition = m_lastPosition;
    details.localPosition = localOf(pointer, m_lastPosition);
    auto it = m_trackers.find(pointer);
    if (it != m_trackers.end()) {
        const VelocityEstimate estimate = it->second.getVelocityEstimate();
        if (isFlingGesture(estimate)) {
            const Velocity velocity =
                Velocity{estimate.pixelsPerSecond}.clampMagnitude(minFlingVelocity, maxFlingVelocity);
            details.velocity = Velocity{deltaForDetails(velocity.pixelsPerSecond)};
            details.primaryVelocity = primaryValue(velocity.pixelsPerSecond);
        } else {
            details.primaryVelocity = primaryValue(Offset());
        }
    }
    invokeCallback("onEnd", [&] { onEnd(details); });
}

} // namespace brevane::toolkit

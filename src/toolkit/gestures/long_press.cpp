#include "toolkit/gestures/long_press.h"

namespace brevane::toolkit {

bool LongPressGestureRecognizer::isPointerAllowed(const PointerEvent &down) const
{
    switch (down.buttons) {
    case kPrimaryButton:
        if (!onLongPressDown && !onLongPressStart && !onLongPress && !onLongPressMoveUpdate && !onLongPressEnd
            && !onLongPressUp && !onLongPressCancel)
            return false;
        break;
    case kSecondaryButton:
        if (!onSecondaryLongPress && !onSecondaryLongPressUp)
            return false;
        break;
    default: return false;
    }
    return PrimaryPointerGestureRecognizer::isPointerAllowed(down);
}

void LongPressGestureRecognizer::didExceedDeadline()
{
    // Claim the arena; the deadline, not the arena, makes the long press.
    resolve(GestureDisposition::accepted);
    m_accepted = true;
    PrimaryPointerGestureRecognizer::acceptGesture(primaryPointer().value_or(0));
    if (m_initialButtons == kSecondaryButton) {
        invokeCallback("onSecondaryLongPress", onSecondaryLongPress);
        return;
    }
    const Offset local = localOf(primaryPointer().value_or(0), m_origin);
    if (onLongPressStart)
        invokeCallback("onLongPressStart", [&] { onLongPressStart(LongPressStartDetails{m_origin, local}); });
    invokeCallback("onLongPress", onLongPress);
}

void LongPressGestureRecognizer::handlePrimaryPointer(const PointerEvent &event)
{
    switch (event.kind) {
    case PointerEventKind::down:
        m_origin = event.position;
        m_initialButtons = event.buttons;
        m_sentDown = true;
        if (m_initialButtons == kPrimaryButton)
            invokeCallback("onLongPressDown", onLongPressDown);
        break;
    case PointerEventKind::up:
        if (m_accepted) {
            if (m_initialButtons == kSecondaryButton) {
                invokeCallback("onSecondaryLongPressUp", onSecondaryLongPressUp);
            } else {
                const Offset local = localOf(event.pointer, event.position);
                if (onLongPressEnd)
                    invokeCallback("onLongPressEnd",
                                   [&] { onLongPressEnd(LongPressEndDetails{event.position, local}); });
                invokeCallback("onLongPressUp", onLongPressUp);
            }
        } else {
            resolve(GestureDisposition::rejected);
        }
        reset();
        break;
    case PointerEventKind::cancel:
        if (m_sentDown && !m_accepted)
            invokeCallback("onLongPressCancel", onLongPressCancel);
        reset();
        break;
    case PointerEventKind::move:
        if (event.buttons != m_initialButtons) {
            resolve(GestureDisposition::rejected);
            stopTrackingPointer(event.pointer);
        } else if (m_accepted && m_initialButtons == kPrimaryButton && onLongPressMoveUpdate) {
            const Offset local = localOf(event.pointer, event.position);
            const Offset localOrigin = localOf(event.pointer, m_origin);
            invokeCallback("onLongPressMoveUpdate", [&] {
                onLongPressMoveUpdate(
                    LongPressMoveUpdateDetails{event.position, local, event.position - m_origin, local - localOrigin});
            });
        }
        break;
    default: break;
    }
}

void LongPressGestureRecognizer::rejectGesture(int pointer)
{
    if (pointer == primaryPointer() && m_sentDown && !m_accepted && m_state == GestureRecognizerState::possible)
        invokeCallback("onLongPressCancel", onLongPressCancel);
    PrimaryPointerGestureRecognizer::rejectGesture(pointer);
    if (pointer == primaryPointer())
        reset();
}

void LongPressGestureRecognizer::reset()
{
    m_accepted = false;
    m_sentDown = false;
}

} // namespace brevane::toolkit

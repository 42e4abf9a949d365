#pragma once

#include "toolkit/gestures/recognizer.h"

#include <functional>

namespace brevane::toolkit {

struct LongPressStartDetails {
    Offset globalPosition;
    Offset localPosition;
};
struct LongPressMoveUpdateDetails {
    Offset globalPosition;
    Offset localPosition;
    Offset offsetFromOrigin;
    Offset localOffsetFromOrigin;
};
struct LongPressEndDetails {
    Offset globalPosition;
    Offset localPosition;
};

// A pointer held down for `duration` (kLongPressTimeout) without moving past
// kTouchSlop. Winning the arena alone does not make a long press: only the
// deadline does.
class LongPressGestureRecognizer : public PrimaryPointerGestureRecognizer {
public:
    explicit LongPressGestureRecognizer(Duration duration = kLongPressTimeout)
        : PrimaryPointerGestureRecognizer(duration, kTouchSlop, std::nullopt) {}

    std::function<void()> onLongPressDown;
    std::function<void(const LongPressStartDetails &)> onLongPressStart;
    std::function<void()> onLongPress;
    std::function<void(const LongPressMoveUpdateDetails &)> onLongPressMoveUpdate;
    std::function<void(const LongPressEndDetails &)> onLongPressEnd;
    std::function<void()> onLongPressUp;
    std::function<void()> onLongPressCancel;
    std::function<void()> onSecondaryLongPress;
    std::function<void()> onSecondaryLongPressUp;

    bool isPointerAllowed(const PointerEvent &down) const override;
    void acceptGesture(int pointer) override {}
    void rejectGesture(int pointer) override;

protected:
    void handlePrimaryPointer(const PointerEvent &event) override;
    void didExceedDeadline() override;

private:
    void reset();

    bool m_accepted = false;
    bool m_sentDown = false;
    Offset m_origin;
    int m_initialButtons = 0;
};

} // namespace brevane::toolkit

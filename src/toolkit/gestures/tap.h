#pragma once

#include "toolkit/gestures/recognizer.h"

#include <functional>

namespace brevane::toolkit {

struct TapDownDetails {
    Offset globalPosition;
    Offset localPosition;
    int buttons = kPrimaryButton;
};
struct TapUpDetails {
    Offset globalPosition;
    Offset localPosition;
    int buttons = kPrimaryButton;
};

// A tap: down, then up within the slop. The down is reported once the arena
// is won or after kPressTimeout, the tap when the up comes and the arena is
// won. Moving past kTouchSlop or losing the arena cancels.
class TapGestureRecognizer : public PrimaryPointerGestureRecognizer {
public:
    TapGestureRecognizer() : PrimaryPointerGestureRecognizer(kPressTimeout, kTouchSlop, kTouchSlop) {}

    std::function<void(const TapDownDetails &)> onTapDown;
    std::function<void(const TapUpDetails &)> onTapUp;
    std::function<void()> onTap;
    std::function<void()> onTapCancel;
    std::function<void(const TapDownDetails &)> onSecondaryTapDown;
    std::function<void(const TapUpDetails &)> onSecondaryTapUp;
    std::function<void()> onSecondaryTap;
    std::function<void()> onSecondaryTapCancel;
    std::function<void(const TapDownDetails &)> onTertiaryTapDown;
    std::function<void(const TapUpDetails &)> onTertiaryTapUp;

    bool isPointerAllowed(const PointerEvent &down) const override;
    void acceptGesture(int pointer) override;
    void rejectGesture(int pointer) override;

protected:
    void addAllowedPointer(const PointerEvent &down, const QTransform &transform) override;
    void handlePrimaryPointer(const PointerEvent &event) override;
    void didExceedDeadline() override { checkDown(); }
    void resolve(GestureDisposition disposition) override;

private:
    void checkDown();
    void checkUp();
    void checkCancel();
    void reset();

    std::optional<PointerEvent> m_down, m_up;
    bool m_sentTapDown = false;
    bool m_wonArenaForPrimaryPointer = false;
};

// Two taps in quick succession: the second must come down within
// kDoubleTapTimeout of the first up, within kDoubleTapSlop of the first and
// at least kDoubleTapMinTime after it. The first tap's arena is held, so
// a single tap recognizer in the same arena waits for the outcome.
class DoubleTapGestureRecognizer : public GestureRecognizer {
public:
    ~DoubleTapGestureRecognizer() override;

    std::function<void(const TapDownDetails &)> onDoubleTapDown;
    std::function<void()> onDoubleTap;
    std::function<void()> onDoubleTapCancel;

    bool isPointerAllowed(const PointerEvent &down) const override;
    void acceptGesture(int pointer) override {}
    void rejectGesture(int pointer) override;
    void dispose() override;

protected:
    void addAllowedPointer(const PointerEvent &down, const QTransform &transform) override;

private:
    struct TapTracker {
        int pointer = 0;
        GestureArenaEntry entry;
        Offset initialPosition;
        int initialButtons = 0;
        Duration downTime{0};
        bool tracking = false;
    };
    void trackTap(const PointerEvent &down, const QTransform &transform);
    void handleEvent(const PointerEvent &event);
    void reject(TapTracker tracker);
    void reset();
    void registerFirstTap(TapTracker tracker);
    void registerSecondTap(TapTracker tracker);
    void clearTrackers();
    void freezeTracker(TapTracker &tracker);
    void stopDoubleTapTimer();
    static bool within(const TapTracker &t, const Offset &position, double tolerance);

    std::map<int, TapTracker> m_trackers;
    std::optional<TapTracker> m_firstTap;
    int m_doubleTapTimer = 0;
};

} // namespace brevane::toolkit

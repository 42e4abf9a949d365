#pragma once

#include "toolkit/gestures/constants.h"
#include "toolkit/gestures/gesture_arena.h"
#include "toolkit/rendering/pointer_event.h"

#include <QtGui/QTransform>

#include <map>
#include <optional>
#include <set>

namespace brevane::toolkit {

// Turns a stream of pointer events into a gesture. Pointers are offered on
// down; a recognizer that wants one joins its arena and gets its events from
// the pointer router until it stops tracking it.
class GestureRecognizer : public GestureArenaMember {
public:
    ~GestureRecognizer() override;

    // Offers the pointer of a down event; `transform` maps surface positions
    // into the local coordinates of the widget that owns the recognizer.
    void addPointer(const PointerEvent &down, const QTransform &transform = {});
    virtual bool isPointerAllowed(const PointerEvent &down) const;
    // Stops tracking and withdraws from every arena; callbacks no longer run.
    virtual void dispose();
    bool isDisposed() const { return m_disposed; }

    // Which buttons a pointer may carry (null: any).
    std::optional<int> allowedButtonsFilter;

protected:
    virtual void addAllowedPointer(const PointerEvent &down, const QTransform &transform) {}
    virtual void handleNonAllowedPointer(const PointerEvent &down) {}
    // Runs a user callback, turning an exception into a reported error.
    void invokeCallback(const char *name, const std::function<void()> &callback) const;
    Offset localOf(int pointer, const Offset &position) const;

    std::map<int, QTransform> m_transforms;
    bool m_disposed = false;
};

// A recognizer for one gesture at a time (possibly of several pointers).
class OneSequenceGestureRecognizer : public GestureRecognizer {
public:
    ~OneSequenceGestureRecognizer() override;
    void acceptGesture(int pointer) override {}
    void rejectGesture(int pointer) override {}
    void dispose() override;

protected:
    void addAllowedPointer(const PointerEvent &down, const QTransform &transform) override;
    virtual void handleEvent(const PointerEvent &event) = 0;
    virtual void didStopTrackingLastPointer(int pointer) = 0;

    // Resolves every arena this recognizer is in.
    virtual void resolve(GestureDisposition disposition);
    void resolvePointer(int pointer, GestureDisposition disposition);
    void startTrackingPointer(int pointer, const QTransform &transform);
    void stopTrackingPointer(int pointer);
    void stopTrackingIfPointerNoLongerDown(const PointerEvent &event);
    const std::set<int> &trackedPointers() const { return m_tracked; }

private:
    std::map<int, GestureArenaEntry> m_entries;
    std::set<int> m_tracked;
};

enum class GestureRecognizerState { ready, possible, defunct };

// Follows one primary pointer, with an optional deadline and slop limits:
// moving beyond the slop before (or after) acceptance rejects the gesture.
class PrimaryPointerGestureRecognizer : public OneSequenceGestureRecognizer {
public:
    ~PrimaryPointerGestureRecognizer() override { stopTimer(); }
    void acceptGesture(int pointer) override;
    void rejectGesture(int pointer) override;
    void dispose() override;

    GestureRecognizerState state() const { return m_state; }
    std::optional<int> primaryPointer() const { return m_primaryPointer; }

protected:
    PrimaryPointerGestureRecognizer(std::optional<Duration> deadline, std::optional<double> preAcceptSlopTolerance,
                                    std::optional<double> postAcceptSlopTolerance)
        : m_deadline(deadline), m_preAcceptSlop(preAcceptSlopTolerance), m_postAcceptSlop(postAcceptSlopTolerance) {}

    void addAllowedPointer(const PointerEvent &down, const QTransform &transform) override;
    void handleEvent(const PointerEvent &event) override;
    void didStopTrackingLastPointer(int pointer) override;
    virtual void handlePrimaryPointer(const PointerEvent &event) = 0;
    virtual void didExceedDeadline() {}
    Offset initialPosition() const { return m_initialPosition; }

    GestureRecognizerState m_state = GestureRecognizerState::ready;

private:
    void stopTimer();
    double globalDistance(const PointerEvent &event) const;

    std::optional<Duration> m_deadline;
    std::optional<double> m_preAcceptSlop, m_postAcceptSlop;
    std::optional<int> m_primaryPointer;
    Offset m_initialPosition;
    bool m_gestureAccepted = false;
    int m_timer = 0;
};

} // namespace brevane::toolkit

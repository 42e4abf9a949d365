#include "toolkit/gestures/tap.h"

#include "toolkit/gestures/gesture_binding.h"

#include <cmath>

namespace brevane::toolkit {

// ---------------------------------------------------------------------- tap

bool TapGestureRecognizer::isPointerAllowed(const PointerEvent &down) const
{
    switch (down.buttons) {
    case kPrimaryButton:
        if (!onTapDown && !onTapUp && !onTap && !onTapCancel)
            return false;
        break;
    case kSecondaryButton:
        if (!onSecondaryTapDown && !onSecondaryTapUp && !onSecondaryTap && !onSecondaryTapCancel)
            return false;
        break;
    case kTertiaryButton:
        if (!onTertiaryTapDown && !onTertiaryTapUp)
            return false;
        break;
    default: return false;
    }
    return PrimaryPointerGestureRecognizer::isPointerAllowed(down);
}

void TapGestureRecognizer::addAllowedPointer(const PointerEvent &down, const QTransform &transform)
{
    if (m_state == GestureRecognizerState::ready) {
        // A gesture whose arena never decided is dropped.
        if (m_down && m_up)
            reset();
        m_down = down;
    }
    if (m_down)
        PrimaryPointerGestureRecognizer::addAllowedPointer(down, transform);
}

void TapGestureRecognizer::handlePrimaryPointer(const PointerEvent &event)
{
    if (event.kind == PointerEventKind::up) {
        m_up = event;
        checkUp();
    } else if (event.kind == PointerEventKind::cancel) {
        resolve(GestureDisposition::rejected);
        if (m_sentTapDown)
            checkCancel();
        reset();
    } else if (m_down && event.buttons != m_down->buttons) {
        resolve(GestureDisposition::rejected);
        if (primaryPointer())
            stopTrackingPointer(*primaryPointer());
    }
}

void TapGestureRecognizer::resolve(GestureDisposition disposition)
{
    if (m_wonArenaForPrimaryPointer && disposition == GestureDisposition::rejected) {
        checkCancel();
        reset();
    }
    PrimaryPointerGestureRecognizer::resolve(disposition);
}

void TapGestureRecognizer::acceptGesture(int pointer)
{
    PrimaryPointerGestureRecognizer::acceptGesture(pointer);
    if (pointer == primaryPointer()) {
        checkDown();
        m_wonArenaForPrimaryPointer = true;
        checkUp();
    }
}

void TapGestureRecognizer::rejectGesture(int pointer)
{
    PrimaryPointerGestureRecognizer::rejectGesture(pointer);
    if (pointer == primaryPointer()) {
        if (m_sentTapDown)
            checkCancel();
        reset();
    }
}

void TapGestureRecognizer::checkDown()
{
    if (m_sentTapDown || !m_down)
        return;
    const PointerEvent down = *m_down;
    TapDownDetails details{down.position, localOf(down.pointer, down.position), down.buttons};
    switch (down.buttons) {
    case kPrimaryButton: invokeCallback("onTapDown", onTapDown ? [&] { onTapDown(details); } : std::function<void()>()); break;
    case kSecondaryButton:
        invokeCallback("onSecondaryTapDown",
                       onSecondaryTapDown ? [&] { onSecondaryTapDown(details); } : std::function<void()>());
        break;
    case kTertiaryButton:
        invokeCallback("onTertiaryTapDown",
                       onTertiaryTapDown ? [&] { onTertiaryTapDown(details); } : std::function<void()>());
        break;
    default: break;
    }
    m_sentTapDown = true;
}

void TapGestureRecognizer::checkUp()
{
    if (!m_wonArenaForPrimaryPointer || !m_up || !m_down)
        return;
    const PointerEvent down = *m_down, up = *m_up;
    reset();
    TapUpDetails details{up.position, localOf(up.pointer, up.position), down.buttons};
    switch (down.buttons) {
    case kPrimaryButton:
        invokeCallback("onTapUp", onTapUp ? [&] { onTapUp(details); } : std::function<void()>());
        invokeCallback("onTap", onTap);
        break;
    case kSecondaryButton:
        invokeCallback("onSecondaryTapUp", onSecondaryTapUp ? [&] { onSecondaryTapUp(details); } : std::function<void()>());
        invokeCallback("onSecondaryTap", onSecondaryTap);
        break;
    case kTertiaryButton:
        invokeCallback("onTertiaryTapUp", onTertiaryTapUp ? [&] { onTertiaryTapUp(details); } : std::function<void()>());
        break;
    default: break;
    }
}

void TapGestureRecognizer::checkCancel()
{
    if (!m_down)
        return;
    switch (m_down->buttons) {
    case kPrimaryButton: invokeCallback("onTapCancel", onTapCancel); break;
    case kSecondaryButton: invokeCallback("onSecondaryTapCancel", onSecondaryTapCancel); break;
    default: break;
    }
}

void TapGestureRecognizer::reset()
{
    m_sentTapDown = false;
    m_wonArenaForPrimaryPointer = false;
    m_up.reset();
    m_down.reset();
}

// --------------------------------------------------------------- double tap

DoubleTapGestureRecognizer::~DoubleTapGestureRecognizer()
{
    stopDoubleTapTimer();
    for (auto &[pointer, tracker] : m_trackers)
        GestureBinding::instance().pointerRouter.removeRoute(pointer, this);
    if (m_firstTap)
        GestureBinding::instance().gestureArena.release(m_firstTap->pointer);
}

void DoubleTapGestureRecognizer::dispose()
{
    reset();
    GestureRecognizer::dispose();
}

bool DoubleTapGestureRecognizer::isPointerAllowed(const PointerEvent &down) const
{
    if (!m_firstTap) {
        if (down.buttons != kPrimaryButton)
            return false;
        if (!onDoubleTap && !onDoubleTapDown && !onDoubleTapCancel)
            return false;
    }
    return GestureRecognizer::isPointerAllowed(down);
}

bool DoubleTapGestureRecognizer::within(const TapTracker &t, const Offset &position, double tolerance)
{
    const Offset d = position - t.initialPosition;
    return std::hypot(d.x(), d.y()) <= tolerance;
}

void DoubleTapGestureRecognizer::addAllowedPointer(const PointerEvent &down, const QTransform &transform)
{
    if (m_firstTap) {
        auto *binding = SchedulerBinding::instance();
        const Duration now = binding ? binding->now() : Duration(0);
        if (!within(*m_firstTap, down.position, kDoubleTapSlop))
            return; // out of range: another double tap may start here later
        if (now - m_firstTap->downTime < kDoubleTapMinTime || down.buttons != m_firstTap->initialButtons) {
            reset();
            trackTap(down, transform);
            return;
        }
        if (onDoubleTapDown) {
            TapDownDetails details{down.position, transform.map(down.position), down.buttons};
            invokeCallback("onDoubleTapDown", [&] { onDoubleTapDown(details); });
        }
    }
    trackTap(down, transform);
}

void DoubleTapGestureRecognizer::trackTap(const PointerEvent &down, const QTransform &transform)
{
    stopDoubleTapTimer();
    auto *binding = SchedulerBinding::instance();
    TapTracker tracker;
    tracker.pointer = down.pointer;
    tracker.entry = GestureBinding::instance().gestureArena.add(down.pointer, this);
    tracker.initialPosition = down.position;
    tracker.initialButtons = down.buttons;
    tracker.downTime = binding ? binding->now() : Duration(0);
    tracker.tracking = true;
    m_transforms[down.pointer] = transform;
    m_trackers[down.pointer] = tracker;
    GestureBinding::instance().pointerRouter.addRoute(down.pointer, this, [this](const PointerEvent &e) { handleEvent(e); });
}

void DoubleTapGestureRecognizer::handleEvent(const PointerEvent &event)
{
    auto it = m_trackers.find(event.pointer);
    if (it == m_trackers.end())
        return;
    TapTracker tracker = it->second;
    if (event.kind == PointerEventKind::up) {
        if (!m_firstTap)
            registerFirstTap(tracker);
        else
            registerSecondTap(tracker);
    } else if (event.kind == PointerEventKind::move) {
        if (!within(tracker, event.position, kDoubleTapTouchSlop))
            reject(tracker);
    } else if (event.kind == PointerEventKind::cancel) {
        reject(tracker);
    }
}

void DoubleTapGestureRecognizer::rejectGesture(int pointer)
{
    std::optional<TapTracker> tracker;
    if (auto it = m_trackers.find(pointer); it != m_trackers.end())
        tracker = it->second;
    else if (m_firstTap && m_firstTap->pointer == pointer)
        tracker = m_firstTap;
    if (tracker)
        reject(*tracker);
}

void DoubleTapGestureRecognizer::reject(TapTracker tracker)
{
    m_trackers.erase(tracker.pointer);
    tracker.entry.resolve(GestureDisposition::rejected);
    freezeTracker(tracker);
    if (m_firstTap) {
        if (tracker.pointer == m_firstTap->pointer) {
            reset();
        } else {
            invokeCallback("onDoubleTapCancel", onDoubleTapCancel);
            if (m_trackers.empty())
                reset();
        }
    }
}

void DoubleTapGestureRecognizer::reset()
{
    stopDoubleTapTimer();
    if (m_firstTap) {
        if (!m_trackers.empty())
            invokeCallback("onDoubleTapCancel", onDoubleTapCancel);
        TapTracker tracker = *m_firstTap;
        m_firstTap.reset();
        reject(tracker);
        GestureBinding::instance().gestureArena.release(tracker.pointer);
    }
    clearTrackers();
}

void DoubleTapGestureRecognizer::registerFirstTap(TapTracker tracker)
{
    if (auto *binding = SchedulerBinding::instance())
        m_doubleTapTimer = binding->startTimer(kDoubleTapTimeout, [this] {
            m_doubleTapTimer = 0;
            reset();
        });
    GestureBinding::instance().gestureArena.hold(tracker.pointer);
    freezeTracker(tracker);
    m_trackers.erase(tracker.pointer);
    clearTrackers();
    m_firstTap = tracker;
}

void DoubleTapGestureRecognizer::registerSecondTap(TapTracker tracker)
{
    m_firstTap->entry.resolve(GestureDisposition::accepted);
    tracker.entry.resolve(GestureDisposition::accepted);
    freezeTracker(tracker);
    m_trackers.erase(tracker.pointer);
    invokeCallback("onDoubleTap", onDoubleTap);
    reset();
}

void DoubleTapGestureRecognizer::clearTrackers()
{
    while (!m_trackers.empty())
        reject(m_trackers.begin()->second);
}

void DoubleTapGestureRecognizer::freezeTracker(TapTracker &tracker)
{
    GestureBinding::instance().pointerRouter.removeRoute(tracker.pointer, this);
}

void DoubleTapGestureRecognizer::stopDoubleTapTimer()
{
    if (m_doubleTapTimer) {
        if (auto *binding = SchedulerBinding::instance())
            binding->cancelTimer(m_doubleTapTimer);
        m_doubleTapTimer = 0;
    }
}

} // namespace brevane::toolkit

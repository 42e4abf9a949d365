#include "toolkit/gestures/recognizer.h"

#include "toolkit/foundation/diagnostics.h"
#include "toolkit/gestures/gesture_binding.h"

#include <cmath>

namespace brevane::toolkit {

GestureRecognizer::~GestureRecognizer() = default;

void GestureRecognizer::addPointer(const PointerEvent &down, const QTransform &transform)
{
    if (m_disposed)
        return;
    if (isPointerAllowed(down))
        addAllowedPointer(down, transform);
    else
        handleNonAllowedPointer(down);
}

bool GestureRecognizer::isPointerAllowed(const PointerEvent &down) const
{
    return !allowedButtonsFilter || (down.buttons & *allowedButtonsFilter) != 0 || down.buttons == 0;
}

void GestureRecognizer::dispose()
{
    m_disposed = true;
}

void GestureRecognizer::invokeCallback(const char *name, const std::function<void()> &callback) const
{
    if (!callback || m_disposed)
        return;
    try {
        callback();
    } catch (const std::exception &error) {
        FrameworkError::report(FrameworkErrorDetails{QString::fromUtf8(error.what()), QStringLiteral("gesture library"),
                                                     QStringLiteral("while handling a gesture (%1)")
                                                         .arg(QString::fromLatin1(name))});
    }
}

Offset GestureRecognizer::localOf(int pointer, const Offset &position) const
{
    auto it = m_transforms.find(pointer);
    return it == m_transforms.end() ? position : it->second.map(position);
}

// ------------------------------------------------------------ one sequence

void OneSequenceGestureRecognizer::addAllowedPointer(const PointerEvent &down, const QTransform &transform)
{
    startTrackingPointer(down.pointer, transform);
}

OneSequenceGestureRecognizer::~OneSequenceGestureRecognizer()
{
    for (int pointer : m_tracked)
        GestureBinding::instance().pointerRouter.removeRoute(pointer, this);
}

void OneSequenceGestureRecognizer::dispose()
{
    resolve(GestureDisposition::rejected);
    for (int pointer : m_tracked)
        GestureBinding::instance().pointerRouter.removeRoute(pointer, this);
    m_tracked.clear();
    GestureBinding::instance().gestureArena.forget(this);
    GestureRecognizer::dispose();
}

void OneSequenceGestureRecognizer::resolve(GestureDisposition disposition)
{
    auto entries = std::move(m_entries);
    m_entries.clear();
    for (auto &[pointer, entry] : entries)
        entry.resolve(disposition);
}

void OneSequenceGestureRecognizer::resolvePointer(int pointer, GestureDisposition disposition)
{
    auto it = m_entries.find(pointer);
    if (it == m_entries.end())
        return;
    GestureArenaEntry entry = it->second;
    m_entries.erase(it);
    entry.resolve(disposition);
}

void OneSequenceGestureRecognizer::startTrackingPointer(int pointer, const QTransform &transform)
{
    GestureBinding::instance().pointerRouter.addRoute(pointer, this, [this](const PointerEvent &e) { handleEvent(e); });
    m_tracked.insert(pointer);
    m_transforms[pointer] = transform;
    m_entries[pointer] = GestureBinding::instance().gestureArena.add(pointer, this);
}

void OneSequenceGestureRecognizer::stopTrackingPointer(int pointer)
{
    if (!m_tracked.count(pointer))
        return;
    GestureBinding::instance().pointerRouter.removeRoute(pointer, this);
    m_tracked.erase(pointer);
    if (m_tracked.empty())
        didStopTrackingLastPointer(pointer);
}

void OneSequenceGestureRecognizer::stopTrackingIfPointerNoLongerDown(const PointerEvent &event)
{
    if (event.kind == PointerEventKind::up || event.kind == PointerEventKind::cancel)
        stopTrackingPointer(event.pointer);
}

// ---------------------------------------------------------- primary pointer

void PrimaryPointerGestureRecognizer::addAllowedPointer(const PointerEvent &down, const QTransform &transform)
{
    OneSequenceGestureRecognizer::addAllowedPointer(down, transform);
    if (m_state == GestureRecognizerState::ready) {
        m_state = GestureRecognizerState::possible;
        m_primaryPointer = down.pointer;
        m_initialPosition = down.position;
        m_gestureAccepted = false;
        if (m_deadline) {
            if (auto *binding = SchedulerBinding::instance())
                m_timer = binding->startTimer(*m_deadline, [this] {
                    m_timer = 0;
                    didExceedDeadline();
                });
        }
    }
}

double PrimaryPointerGestureRecognizer::globalDistance(const PointerEvent &event) const
{
    const Offset d = event.position - m_initialPosition;
    return std::hypot(d.x(), d.y());
}

void PrimaryPointerGestureRecognizer::handleEvent(const PointerEvent &event)
{
    if (m_state == GestureRecognizerState::possible && m_primaryPointer == event.pointer) {
        const bool preAcceptSlopPast = !m_gestureAccepted && m_preAcceptSlop && globalDistance(event) > *m_preAcceptSlop;
        const bool postAcceptSlopPast = m_gestureAccepted && m_postAcceptSlop && globalDistance(event) > *m_postAcceptSlop;
        if (event.kind == PointerEventKind::move && (preAcceptSlopPast || postAcceptSlopPast)) {
            resolve(GestureDisposition::rejected);
            stopTrackingPointer(*m_primaryPointer);
        } else {
            handlePrimaryPointer(event);
        }
    }
    stopTrackingIfPointerNoLongerDown(event);
}

void PrimaryPointerGestureRecognizer::acceptGesture(int pointer)
{
    if (pointer == m_primaryPointer) {
        stopTimer();
        m_gestureAccepted = true;
    }
}

void PrimaryPointerGestureRecognizer::rejectGesture(int pointer)
{
    if (pointer == m_primaryPointer && m_state == GestureRecognizerState::possible) {
        stopTimer();
        m_state = GestureRecognizerState::defunct;
    }
}

void PrimaryPointerGestureRecognizer::didStopTrackingLastPointer(int pointer)
{
    stopTimer();
    m_state = GestureRecognizerState::ready;
}

void PrimaryPointerGestureRecognizer::dispose()
{
    stopTimer();
    OneSequenceGestureRecognizer::dispose();
}

void PrimaryPointerGestureRecognizer::stopTimer()
{
    if (m_timer) {
        if (auto *binding = SchedulerBinding::instance())
            binding->cancelTimer(m_timer);
        m_timer = 0;
    }
}

} // namespace brevane::toolkit

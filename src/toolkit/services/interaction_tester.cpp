#include "toolkit/services/interaction_tester.h"

#include "toolkit/services/focus_manager.h"

#include <cmath>

namespace brevane::toolkit {

InteractionTester::InteractionTester(const Size &surface, double devicePixelRatio)
    : WidgetTester(surface, devicePixelRatio), m_binding(std::make_unique<WidgetsBinding>(host(), true))
{
    m_binding->focusManager().rootElement = [this] { return host().rootElement(); };
}

InteractionTester::~InteractionTester()
{
    // Unmount while the binding (focus, timers) is still there.
    host().setRootWidget(nullptr);
    m_binding.reset();
}

void InteractionTester::pumpWidget(WidgetRef widget)
{
    host().setRootWidget(std::move(widget));
    pump();
}

void InteractionTester::pump(std::chrono::milliseconds elapsed)
{
    elapse(elapsed);
    WidgetTester::pump(elapsed);
}

int InteractionTester::pumpAndSettle(std::chrono::milliseconds step, int maxFrames)
{
    int frames = 0;
    while (host().needsFrame() && frames < maxFrames) {
        pump(step);
        ++frames;
    }
    return frames;
}

void InteractionTester::elapse(std::chrono::milliseconds elapsed)
{
    m_elapsed += elapsed;
    m_binding->schedulerBinding().advanceClock(std::chrono::duration_cast<Duration>(m_elapsed));
}

Duration InteractionTester::now() const
{
    return std::chrono::duration_cast<Duration>(m_elapsed);
}

Offset InteractionTester::centerOf(const Element *element) const
{
    return rectOf(element).center();
}

void InteractionTester::sendPointerEvent(const PointerEvent &event)
{
    PointerEvent e = event;
    auto it = m_lastPositions.find(e.pointer);
    if (it != m_lastPositions.end() && e.delta.isNull())
        e.delta = e.position - it->second;
    m_lastPositions[e.pointer] = e.position;
    if (e.kind == PointerEventKind::up || e.kind == PointerEventKind::cancel)
        m_lastPositions.erase(e.pointer);
    m_binding->handlePointerEvent(e);
}

TestGesture InteractionTester::startGesture(const Offset &position, int buttons)
{
    const int pointer = m_nextPointer++;
    PointerEvent down;
    down.kind = PointerEventKind::down;
    down.pointer = pointer;
    down.position = position;
    down.buttons = buttons;
    sendPointerEvent(down);
    return TestGesture(this, pointer, position, buttons);
}

void TestGesture::moveTo(const Offset &position, std::chrono::milliseconds timeStep)
{
    if (timeStep.count() > 0)
        m_tester->elapse(timeStep);
    PointerEvent move;
    move.kind = PointerEventKind::move;
    move.pointer = m_pointer;
    move.position = position;
    move.delta = position - m_position;
    move.buttons = m_buttons;
    m_position = position;
    m_tester->sendPointerEvent(move);
}

void TestGesture::moveBy(const Offset &delta, std::chrono::milliseconds timeStep)
{
    moveTo(m_position + delta, timeStep);
}

void TestGesture::up()
{
    PointerEvent up;
    up.kind = PointerEventKind::up;
    up.pointer = m_pointer;
    up.position = m_position;
    up.buttons = 0;
    m_tester->sendPointerEvent(up);
}

void TestGesture::cancel()
{
    PointerEvent cancel;
    cancel.kind = PointerEventKind::cancel;
    cancel.pointer = m_pointer;
    cancel.position = m_position;
    m_tester->sendPointerEvent(cancel);
}

void InteractionTester::tapAt(const Offset &position, int buttons)
{
    TestGesture gesture = startGesture(position, buttons);
    gesture.up();
}

void InteractionTester::longPressAt(const Offset &position)
{
    TestGesture gesture = startGesture(position);
    pump(std::chrono::duration_cast<std::chrono::milliseconds>(kLongPressTimeout) + std::chrono::milliseconds(100));
    gesture.up();
}

void InteractionTester::dragFrom(const Offset &start, const Offset &offset)
{
    TestGesture gesture = startGesture(start);
    const double distance = std::hypot(offset.x(), offset.y());
    if (distance > kTouchSlop) {
        // First just past the slop, as a finger would, then the rest.
        const Offset first = offset * ((kTouchSlop + 1) / distance);
        gesture.moveBy(first);
        gesture.moveBy(offset - first);
    } else {
        gesture.moveBy(offset);
    }
    gesture.up();
}

void InteractionTester::flingFrom(const Offset &start, const Offset &offset, double speed)
{
    TestGesture gesture = startGesture(start);
    const double distance = std::hypot(offset.x(), offset.y());
    const double stepMs = 16.0;
    const int steps = std::max(2, int(std::ceil(distance / speed * 1000.0 / stepMs)));
    const Offset step = offset / steps;
    for (int i = 0; i < steps; ++i)
        gesture.moveBy(step, std::chrono::milliseconds(int(stepMs)));
    gesture.up();
}

void InteractionTester::hoverAt(const Offset &position)
{
    PointerEvent hover;
    hover.kind = PointerEventKind::hover;
    hover.pointer = 0;
    hover.position = position;
    sendPointerEvent(hover);
}

void InteractionTester::scrollAt(const Offset &position, const Offset &scrollDelta, int modifiers)
{
    PointerEvent scroll;
    scroll.kind = PointerEventKind::scroll;
    scroll.pointer = 0;
    scroll.position = position;
    scroll.scrollDelta = scrollDelta;
    scroll.modifiers = modifiers;
    m_binding->handlePointerEvent(scroll);
}

bool InteractionTester::sendKeyDownEvent(int key, int modifiers, const QString &text)
{
    return m_binding->handleKeyEvent(KeyEvent{KeyEventKind::down, key, text, modifiers});
}

bool InteractionTester::sendKeyUpEvent(int key, int modifiers)
{
    return m_binding->handleKeyEvent(KeyEvent{KeyEventKind::up, key, QString(), modifiers});
}

bool InteractionTester::sendKeyEvent(int key, int modifiers, const QString &text)
{
    const bool handled = sendKeyDownEvent(key, modifiers, text);
    sendKeyUpEvent(key, modifiers);
    return handled;
}

} // namespace brevane::toolkit

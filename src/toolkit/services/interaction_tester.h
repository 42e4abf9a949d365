#pragma once

#include "toolkit/gestures/constants.h"
#include "toolkit/host/widget_tester.h"
#include "toolkit/services/keyboard.h"
#include "toolkit/services/widgets_binding.h"

#include <chrono>

namespace brevane::toolkit {

class InteractionTester;

// A pointer held down by the tester, moved and released step by step.
class TestGesture {
public:
    void moveTo(const Offset &position, std::chrono::milliseconds timeStep = std::chrono::milliseconds(0));
    void moveBy(const Offset &delta, std::chrono::milliseconds timeStep = std::chrono::milliseconds(0));
    void up();
    void cancel();
    int pointer() const { return m_pointer; }
    Offset position() const { return m_position; }

private:
    friend class InteractionTester;
    TestGesture(InteractionTester *tester, int pointer, const Offset &position, int buttons)
        : m_tester(tester), m_pointer(pointer), m_position(position), m_buttons(buttons) {}
    InteractionTester *m_tester;
    int m_pointer;
    Offset m_position;
    int m_buttons;
};

// A widget tester with input: pointer and key events go through a
// WidgetsBinding (hit testing, gesture arena, mouse regions, focus), and the
// clock is fake: pump() advances it, running due timers, then draws a frame
// whose time stamp drives tickers.
class InteractionTester : public WidgetTester {
public:
    explicit InteractionTester(const Size &surface = Size(800, 600), double devicePixelRatio = 1.0);
    ~InteractionTester();

    WidgetsBinding &binding() { return *m_binding; }

    void pumpWidget(WidgetRef widget);
    void pump(std::chrono::milliseconds elapsed = std::chrono::milliseconds(0));
    int pumpAndSettle(std::chrono::milliseconds step = std::chrono::milliseconds(16), int maxFrames = 600);
    // Moves the clock (running timers) without drawing a frame.
    void elapse(std::chrono::milliseconds elapsed);
    Duration now() const;

    Offset centerOf(const Element *element) const;

    TestGesture startGesture(const Offset &position, int buttons = kPrimaryButton);
    void tapAt(const Offset &position, int buttons = kPrimaryButton);
    void tap(const Element *element, int buttons = kPrimaryButton) { tapAt(centerOf(element), buttons); }
    void longPressAt(const Offset &position);
    // Down, moves by `offset` in one step past the slop and the rest, up.
    // No time passes, so the drag ends without a fling.
    void dragFrom(const Offset &start, const Offset &offset);
    void drag(const Element *element, const Offset &offset) { dragFrom(centerOf(element), offset); }
    // A drag at `speed` logical pixels per second, in 16 ms steps.
    void flingFrom(const Offset &start, const Offset &offset, double speed);
    void hoverAt(const Offset &position);
    void scrollAt(const Offset &position, const Offset &scrollDelta, int modifiers = 0);

    // Key down and up; with text the key types it.
    bool sendKeyEvent(int key, int modifiers = 0, const QString &text = {});
    bool sendKeyDownEvent(int key, int modifiers = 0, const QString &text = {});
    bool sendKeyUpEvent(int key, int modifiers = 0);

    void sendPointerEvent(const PointerEvent &event);

private:
    friend class TestGesture;
    std::unique_ptr<WidgetsBinding> m_binding;
    std::chrono::milliseconds m_elapsed{0};
    int m_nextPointer = 1;
    std::map<int, Offset> m_lastPositions;
};

} // namespace brevane::toolkit

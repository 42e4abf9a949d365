#include "toolkit/gestures/gesture_detector.h"
#include "toolkit/services/interaction_tester.h"
#include "toolkit/widgets/basic.h"
#include "toolkit/gestures/pointer_listener.h"

#include <gtest/gtest.h>

using namespace brevane::toolkit;
using namespace std::chrono_literals;

namespace {

// A 200 x 200 box centred on the 800 x 600 surface: (300, 200) to (500, 400).
WidgetRef centred(WidgetRef child)
{
    return Center::make({.child = SizedBox::make({.width = 200, .height = 200, .child = std::move(child)})});
}

WidgetRef paint(Color color = Color(0xFF2196F3))
{
    return ColoredBox::make({.color = color});
}

const Offset kCentre(400, 300);

struct Log {
    std::vector<std::string> events;
    std::function<void()> add(const char *name)
    {
        return [this, name] { events.emplace_back(name); };
    }
    bool has(const std::string &name) const { return std::find(events.begin(), events.end(), name) != events.end(); }
};

TEST(GestureDetectorTest, TapFiresDownUpAndTapOnlyInsideTheTarget)
{
    InteractionTester tester;
    Log log;
    Offset local;
    tester.pumpWidget(centred(GestureDetector::make({
        .onTapDown = [&](const TapDownDetails &d) { log.events.push_back("down"); local = d.localPosition; },
        .onTapUp = [&](const TapUpDetails &) { log.events.push_back("up"); },
        .onTap = log.add("tap"),
        .onTapCancel = log.add("cancel"),
        .child = paint(),
    })));
    tester.tapAt(Offset(310, 220));
    EXPECT_EQ(log.events, (std::vector<std::string>{"down", "up", "tap"}));
    EXPECT_EQ(local, Offset(10, 20));
    log.events.clear();
    tester.tapAt(Offset(100, 100));
    EXPECT_TRUE(log.events.empty());
    // Right button goes to the secondary callbacks only.
    tester.tapAt(kCentre, kSecondaryButton);
    EXPECT_TRUE(log.events.empty());
}

TEST(GestureArenaTest, TheDeepestTapWinsAndAMovedPointerGoesToTheDrag)
{
    InteractionTester tester;
    Log log;
    double dragged = 0;
    tester.pumpWidget(GestureDetector::make({
        .onTap = log.add("outer tap"),
        .onVerticalDragUpdate = [&](const DragUpdateDetails &d) { dragged += *d.primaryDelta; },
        .onVerticalDragEnd = [&](const DragEndDetails &) { log.events.push_back("drag end"); },
        .child = centred(GestureDetector::make({
            .onTap = log.add("inner tap"),
            .onTapCancel = log.add("inner cancel"),
            .child = paint(),
        })),
    }));

    tester.tapAt(kCentre);
    EXPECT_EQ(log.events, (std::vector<std::string>{"inner tap"}));

    log.events.clear();
    tester.dragFrom(kCentre, Offset(0, 60));
    // The tap had not reported its down yet (kPressTimeout), so no cancel.
    EXPECT_EQ(log.events, (std::vector<std::string>{"drag end"}));
    EXPECT_DOUBLE_EQ(dragged, 60 - (kTouchSlop + 1)) << "the drag starts where it was accepted";

    // A small wobble within the slop is still a tap.
    log.events.clear();
    TestGesture g = tester.startGesture(kCentre);
    g.moveBy(Offset(0, 5));
    g.up();
    EXPECT_EQ(log.events, (std::vector<std::string>{"inner tap"}));
}

TEST(GestureArenaTest, HorizontalAndVerticalDragsSplitByDirection)
{
    InteractionTester tester;
    Log log;
    tester.pumpWidget(centred(GestureDetector::make({
        .onVerticalDragStart = [&](const DragStartDetails &) { log.events.push_back("vertical"); },
        .onHorizontalDragStart = [&](const DragStartDetails &) { log.events.push_back("horizontal"); },
        .child = paint(),
    })));
    tester.dragFrom(kCentre, Offset(50, 5));
    tester.dragFrom(kCentre, Offset(-3, -50));
    EXPECT_EQ(log.events, (std::vector<std::string>{"horizontal", "vertical"}));
}

TEST(GestureArenaTest, DoubleTapHoldsTheSingleTapUntilItTimesOut)
{
    InteractionTester tester;
    Log log;
    tester.pumpWidget(centred(GestureDetector::make({
        .onTap = log.add("tap"),
        .onDoubleTap = log.add("double"),
        .child = paint(),
    })));

    tester.tapAt(kCentre);
    tester.pump(100ms);
    tester.tapAt(kCentre + Offset(5, 5));
    EXPECT_EQ(log.events, (std::vector<std::string>{"double"}));

    log.events.clear();
    tester.tapAt(kCentre);
    tester.pump(200ms);
    EXPECT_TRUE(log.events.empty()) << "the tap waits for a possible second tap";
    tester.pump(150ms);
    EXPECT_EQ(log.events, (std::vector<std::string>{"tap"}));

    // Too quick a second tap (under the minimum time) starts over.
    log.events.clear();
    tester.tapAt(kCentre);
    tester.pump(10ms);
    tester.tapAt(kCentre);
    tester.pump(400ms);
    EXPECT_FALSE(log.has("double"));
}

TEST(GestureArenaTest, LongPressNeedsTheDeadlineAndBeatsTheTap)
{
    InteractionTester tester;
    Log log;
    tester.pumpWidget(centred(GestureDetector::make({
        .onTap = log.add("tap"),
        .onLongPressCancel = log.add("long cancel"),
        .onLongPress = log.add("long"),
        .onLongPressUp = log.add("long up"),
        .child = paint(),
    })));
    tester.longPressAt(kCentre);
    EXPECT_EQ(log.events, (std::vector<std::string>{"long", "long up"}));

    log.events.clear();
    tester.tapAt(kCentre);
    EXPECT_EQ(log.events, (std::vector<std::string>{"long cancel", "tap"}));

    log.events.clear();
    TestGesture g = tester.startGesture(kCentre);
    tester.pump(200ms);
    g.moveBy(Offset(30, 0)); // past the slop before the deadline
    tester.pump(500ms);
    g.up();
    EXPECT_FALSE(log.has("long"));
    EXPECT_FALSE(log.has("tap"));
}

TEST(GestureArenaTest, PanReportsDeltasAndFlingVelocity)
{
    InteractionTester tester;
    Offset total;
    std::optional<DragEndDetails> end;
    tester.pumpWidget(centred(GestureDetector::make({
        .onPanUpdate = [&](const DragUpdateDetails &d) { total += d.delta; },
        .onPanEnd = [&](const DragEndDetails &d) { end = d; },
        .dragStartBehavior = DragStartBehavior::down,
        .child = paint(),
    })));
    tester.dragFrom(kCentre, Offset(60, 80));
    EXPECT_NEAR(total.x(), 60, 1e-9);
    EXPECT_NEAR(total.y(), 80, 1e-9);
    ASSERT_TRUE(end);
    EXPECT_EQ(end->velocity.pixelsPerSecond, Offset()) << "no time passed: no fling";

    end.reset();
    tester.flingFrom(kCentre, Offset(0, 96), 1000); // 16 px every 16 ms
    ASSERT_TRUE(end);
    EXPECT_NEAR(end->velocity.pixelsPerSecond.y(), 1000, 1);
    EXPECT_NEAR(end->velocity.pixelsPerSecond.x(), 0, 1e-6);
}

TEST(GestureArenaTest, ScaleFollowsTwoPointersApart)
{
    InteractionTester tester;
    double scale = 0;
    Offset focal;
    int ends = 0;
    tester.pumpWidget(centred(GestureDetector::make({
        .onScaleUpdate = [&](const ScaleUpdateDetails &d) { scale = d.scale; focal = d.focalPoint; },
        .onScaleEnd = [&](const ScaleEndDetails &) { ++ends; },
        .child = paint(),
    })));
    TestGesture a = tester.startGesture(kCentre - Offset(20, 0));
    TestGesture b = tester.startGesture(kCentre + Offset(20, 0));
    a.moveBy(Offset(-20, 0));
    b.moveBy(Offset(20, 0));
    EXPECT_NEAR(scale, 2.0, 1e-9);
    EXPECT_EQ(focal, kCentre);
    a.up();
    b.up();
    // Each change in the number of pointers ends the gesture: the second
    // down ended the one-pointer pan, the first up ends the pinch.
    EXPECT_EQ(ends, 2);
}

TEST(GestureArenaTest, RemovingTheDetectorMidDragOrCancellingIsSafe)
{
    InteractionTester tester;
    int updates = 0, ends = 0;
    auto detector = [&](bool present) {
        return present ? centred(GestureDetector::make({
                             .onPanUpdate = [&](const DragUpdateDetails &) { ++updates; },
                             .onPanEnd = [&](const DragEndDetails &) { ++ends; },
                             .child = paint(),
                         }))
                       : centred(paint());
    };
    tester.pumpWidget(detector(true));
    // Alone in the arena, the pan wins on the down and reports every move.
    TestGesture g = tester.startGesture(kCentre);
    g.moveBy(Offset(5, 0));
    EXPECT_EQ(updates, 1);
    tester.pumpWidget(detector(false));
    g.moveBy(Offset(10, 0));
    g.up();
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(tester.hasErrors());

    // A pointer that leaves the window mid-gesture arrives as a cancel.
    tester.pumpWidget(detector(true));
    TestGesture h = tester.startGesture(kCentre);
    h.moveBy(Offset(5, 0));
    h.cancel();
    EXPECT_EQ(ends, 1);
    // An up for a pointer the window never saw go down is dropped.
    PointerEvent stray;
    stray.kind = PointerEventKind::up;
    stray.pointer = 99;
    stray.position = kCentre;
    tester.sendPointerEvent(stray);
    EXPECT_FALSE(tester.hasErrors());
}

TEST(PointerListenerTest, MouseRegionsTrackEnterHoverExitAndCursor)
{
    InteractionTester tester;
    Log log;
    int hovers = 0;
    tester.pumpWidget(centred(MouseRegion::make({
        .onEnter = [&](const PointerEnterEvent &) { log.events.push_back("enter"); },
        .onExit = [&](const PointerExitEvent &) { log.events.push_back("exit"); },
        .onHover = [&](const PointerHoverEvent &) { ++hovers; },
        .cursor = Qt::PointingHandCursor,
        .child = paint(),
    })));
    tester.hoverAt(Offset(10, 10));
    EXPECT_EQ(tester.binding().mouseCursor(), int(Qt::ArrowCursor));
    tester.hoverAt(kCentre);
    tester.hoverAt(kCentre + Offset(1, 1));
    EXPECT_EQ(tester.binding().mouseCursor(), int(Qt::PointingHandCursor));
    tester.hoverAt(Offset(10, 10));
    EXPECT_EQ(log.events, (std::vector<std::string>{"enter", "exit"}));
    EXPECT_EQ(hovers, 2);

    tester.hoverAt(Offset(350, 250));
    log.events.clear();
    tester.pumpWidget(Align::make({.alignment = Alignment::topLeft,
                                   .child = SizedBox::make({.width = 10, .height = 10, .child = paint()})}));
    EXPECT_TRUE(log.events.empty()) << "a region that is gone gets no exit";
}

TEST(PointerListenerTest, AbsorbAndIgnorePointerKeepTapsAway)
{
    InteractionTester tester;
    Log log;
    auto build = [&](bool absorb) {
        WidgetRef inner = GestureDetector::make({.onTap = log.add("inner"), .child = paint()});
        return GestureDetector::make({
            .onTap = log.add("behind"),
            .child = centred(absorb ? AbsorbPointer::make({.child = inner}) : IgnorePointer::make({.child = inner})),
        });
    };
    tester.pumpWidget(build(true));
    tester.tapAt(kCentre);
    tester.pumpWidget(build(false));
    tester.tapAt(kCentre);
    // Absorbing takes the hit: the child never sees it, the ancestor does.
    // Ignoring makes the subtree transparent, and the ancestor (which defers
    // to its child) is then not hit either.
    EXPECT_EQ(log.events, (std::vector<std::string>{"behind"}));
}

} // namespace

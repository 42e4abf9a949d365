#include "toolkit/gestures/drag_target.h"
#include "toolkit/overlay/overlay.h"
#include "toolkit/services/interaction_tester.h"
#include "toolkit/widgets/basic.h"
#include "toolkit/widgets/flex.h"

#include <gtest/gtest.h>

using namespace brevane::toolkit;

namespace {

struct DragAndDrop : ::testing::Test {
    InteractionTester tester;
    std::vector<int> accepted;
    std::vector<std::string> events;
    std::size_t candidates = 0, rejected = 0;

    // A 100 x 100 source on the left carrying `data`, a 100 x 100 target on
    // the right taking ints only; both centred vertically (y 250 to 350).
    void pumpScene(std::any data, std::optional<Axis> axis = {})
    {
        auto entry = OverlayEntry::make({.builder = [this, data, axis](BuildContext &) {
            return Row::make({.mainAxisAlignment = MainAxisAlignment::spaceBetween, .children = {
                Draggable::make({
                    .child = SizedBox::make({.width = 100, .height = 100,
                                             .child = ColoredBox::make({.key = Key::value("source"), .color = Color(0xFF0000FF)})}),
                    .feedback = SizedBox::make({.width = 20, .height = 20,
                                                .child = ColoredBox::make({.key = Key::value("feedback"), .color = Color(0xFFFF0000)})}),
                    .data = data,
                    .axis = axis,
                    .onDragCompleted = [this] { events.push_back("completed"); },
                    .onDraggableCanceled = [this](const Velocity &, const Offset &) { events.push_back("canceled"); },
                }),
                DragTarget::make({
                    .builder = [this](BuildContext &, const std::vector<std::any> &c, const std::vector<std::any> &r) {
                        candidates = c.size();
                        rejected = r.size();
                        return SizedBox::make({.width = 100, .height = 100, .child = ColoredBox::make({.color = Color(0xFF00FF00)})});
                    },
                    .onWillAcceptWithDetails = [](const DragTargetDetails &d) { return d.data.type() == typeid(int); },
                    .onAcceptWithDetails = [this](const DragTargetDetails &d) { accepted.push_back(std::any_cast<int>(d.data)); },
                    .onLeave = [this](const std::any &) { events.push_back("leave"); },
                }),
            }});
        }});
        tester.pumpWidget(Overlay::make({.initialEntries = {entry}}));
    }
};

TEST_F(DragAndDrop, TheFeedbackFollowsThePointerAndTheTargetTakesTheData)
{
    pumpScene(7);
    TestGesture g = tester.startGesture(Offset(50, 300));
    g.moveBy(Offset(40, 0));
    tester.pump();
    ASSERT_NE(tester.findByKey(Key::value("feedback")), nullptr);
    EXPECT_EQ(tester.topLeftOf(tester.findByKey(Key::value("feedback"))), Offset(40, 250)) << "grabbed 50, 50 in";
    g.moveTo(Offset(750, 300));
    tester.pump();
    EXPECT_EQ(candidates, 1u);
    g.up();
    tester.pump();
    EXPECT_EQ(accepted, std::vector<int>{7});
    EXPECT_EQ(events, std::vector<std::string>{"completed"});
    EXPECT_EQ(candidates, 0u);
    EXPECT_EQ(tester.findByKey(Key::value("feedback")), nullptr);
}

TEST_F(DragAndDrop, RefusedDataIsShownAsRejectedAndTheDragIsCanceled)
{
    pumpScene(QStringLiteral("text"));
    TestGesture g = tester.startGesture(Offset(50, 300));
    g.moveTo(Offset(750, 300));
    tester.pump();
    EXPECT_EQ(rejected, 1u);
    g.moveTo(Offset(400, 300)); // off the target again
    tester.pump();
    EXPECT_EQ(rejected, 0u);
    g.up();
    EXPECT_TRUE(accepted.empty());
    EXPECT_EQ(events, (std::vector<std::string>{"leave", "canceled"}));
}

TEST_F(DragAndDrop, AnAxisKeepsTheFeedbackOnItsLine)
{
    pumpScene(1, Axis::horizontal);
    TestGesture g = tester.startGesture(Offset(50, 300));
    g.moveTo(Offset(300, 380));
    tester.pump();
    EXPECT_EQ(tester.topLeftOf(tester.findByKey(Key::value("feedback"))).y(), 250.0);
    // The scene goes away mid-drag: nothing is called, nothing breaks.
    tester.pumpWidget(SizedBox::shrink());
    g.moveBy(Offset(10, 0));
    g.up();
    tester.pump();
    EXPECT_TRUE(events.empty());
    EXPECT_FALSE(tester.hasErrors());
}

} // namespace

#include "toolkit/scrolling/list_view.h"
#include "toolkit/scrolling/refresh_indicator.h"
#include "toolkit/services/interaction_tester.h"
#include "toolkit/widgets/basic.h"

#include <gtest/gtest.h>

using namespace brevane::toolkit;
using namespace std::chrono_literals;

namespace {

struct Refresh : ::testing::Test {
    ScrollController controller; // outlives the tree that uses it
    InteractionTester tester;
    int calls = 0;
    RouteFuture pending;

    void pumpList()
    {
        tester.pumpWidget(RefreshIndicator::make(
            {.onRefresh = [this] {
                 ++calls;
                 pending = RouteFuture();
                 return pending;
             },
             .child = ListView::builder({.controller = &controller,
                                         .itemCount = 50,
                                         .itemBuilder = [](BuildContext &, int) { return SizedBox::make({.height = 50}); },
                                         .itemExtent = 50})}));
    }
    bool spinnerShown() { return !tester.findByTypeName(QStringLiteral("RefreshProgressIndicator")).empty(); }
    // Pulls down from near the top in steps, then lets go.
    void pull(double distance)
    {
        TestGesture g = tester.startGesture(Offset(400, 100));
        for (double moved = 0; moved < distance; moved += 10) {
            g.moveBy(Offset(0, 10), 16ms);
            tester.pump();
        }
        g.up();
        tester.pump();
    }
};

TEST_F(Refresh, APullPastTheThresholdRefreshesAndHidesWhenTheFutureCompletes)
{
    pumpList();
    EXPECT_FALSE(spinnerShown());
    pull(150); // past a sixth of 600 px
    EXPECT_EQ(controller.offset(), 0.0) << "the list itself does not move past its start";
    tester.pump(200ms);
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(spinnerShown());
    const Rect spinner = tester.rectOf(tester.findByTypeName(QStringLiteral("RefreshProgressIndicator"))[0]);
    EXPECT_EQ(spinner, Rect(380, 40, 40, 40)) << "settled at the displacement below the top";

    tester.pump(1000ms);
    EXPECT_TRUE(spinnerShown()) << "spins while the future is pending";
    pull(150);
    EXPECT_EQ(calls, 1) << "no second refresh while one runs";

    pending.complete(std::any());
    tester.pump();
    tester.pump(300ms);
    tester.pumpAndSettle();
    EXPECT_FALSE(spinnerShown());
    EXPECT_FALSE(tester.hasErrors());
}

TEST_F(Refresh, AShortPullOrAPullAwayFromTheTopDoesNothing)
{
    pumpList();
    pull(50);
    tester.pumpAndSettle();
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(spinnerShown());

    controller.jumpTo(500);
    tester.pump();
    tester.dragFrom(Offset(400, 100), Offset(0, 150));
    tester.pumpAndSettle();
    EXPECT_EQ(calls, 0) << "pulling down in the middle only scrolls";
    EXPECT_EQ(controller.offset(), 350.0);
}

} // namespace

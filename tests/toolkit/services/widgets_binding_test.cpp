#include "toolkit/gestures/pointer_listener.h"
#include "toolkit/services/interaction_tester.h"
#include "toolkit/toolkit_test_support.h"
#include "toolkit/widgets/basic.h"

#include <gtest/gtest.h>

using namespace brevane::toolkit;

namespace {

// A 100 x 100 region at the top left that counts its enters and exits.
WidgetRef region(const char *key, int &enters, int &exits)
{
    return Align::make({.alignment = Alignment::topLeft, .child = MouseRegion::make({
        .key = Key::value(QString::fromLatin1(key)),
        .onEnter = [&enters](const PointerEnterEvent &) { ++enters; },
        .onExit = [&exits](const PointerEnterEvent &) { ++exits; },
        .child = SizedBox::make({.width = 100, .height = 100}),
    })});
}

} // namespace

// A region that takes the place (and perhaps the memory) of one the mouse
// was over is entered anew; the gone one gets no exit.
TEST(MouseTracker, ARegionReplacingAHoveredOneIsEntered)
{
    InteractionTester tester;
    int enters1 = 0, exits1 = 0, enters2 = 0, exits2 = 0;
    for (int round = 0; round < 3; ++round) {
        tester.pumpWidget(region("first", enters1, exits1));
        tester.hoverAt(Offset(50, 50));
        tester.pumpWidget(region("second", enters2, exits2));
        tester.hoverAt(Offset(60, 60));
    }
    EXPECT_EQ(enters1, 3);
    EXPECT_EQ(enters2, 3);
    EXPECT_EQ(exits1, 0);
    EXPECT_EQ(exits2, 0);
    EXPECT_FALSE(tester.hasErrors());
}

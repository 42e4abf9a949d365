#include "toolkit/scrolling/list_view.h"
#include "toolkit/scrolling/scrollbar.h"
#include "toolkit/services/interaction_tester.h"
#include "toolkit/toolkit_test_support.h"
#include "toolkit/widgets/basic.h"

#include <gtest/gtest.h>

using namespace brevane::toolkit;
using namespace std::chrono_literals;

namespace {

// 100 rows of 50 px (5000 px of content) on 800 x 600.
struct Bars : ::testing::Test {
    ScrollController controller; // outlives the tree that uses it
    InteractionTester tester;

    WidgetRef list(int rows = 100)
    {
        return ListView::builder({.controller = &controller,
                                  .itemCount = rows,
                                  .itemBuilder = [](BuildContext &, int) { return SizedBox::make({.height = 50}); },
                                  .itemExtent = 50});
    }
    RenderScrollbar *bar() { return tester.findRenderObject<RenderScrollbar>(); }
};

TEST_F(Bars, ThumbCoversTheVisibleFractionAndFollowsTheOffset)
{
    tester.pumpWidget(Scrollbar::make({.thumbVisibility = true, .child = list()}));
    // 600 of 5000 px visible: a 72 px thumb, found without being given the controller.
    EXPECT_EQ(bar()->thumbRect(), Rect(792, 0, 8, 72));
    controller.jumpTo(2200); // half-way
    tester.pump();
    EXPECT_EQ(bar()->thumbRect(), Rect(792, 264, 8, 72));
    const QImage image = tester.renderImage();
    EXPECT_LT(pixelAt(image, 796, 300).lightness(), 230) << "the thumb is painted";
    EXPECT_EQ(pixelAt(image, 780, 300), QColor(255, 255, 255));

    // A long list keeps the thumb at its minimum length.
    tester.pumpWidget(Scrollbar::make({.controller = &controller, .thumbVisibility = true, .child = list(10000)}));
    EXPECT_EQ(bar()->thumbRect().height(), 48.0);
    // Content that fits shows no thumb.
    tester.pumpWidget(Scrollbar::make({.controller = &controller, .thumbVisibility = true, .child = list(5)}));
    EXPECT_TRUE(bar()->thumbRect().isEmpty());
}

TEST_F(Bars, DraggingTheThumbScrollsTheContentInProportion)
{
    tester.pumpWidget(Scrollbar::make({.controller = &controller, .thumbVisibility = true, .child = list()}));
    TestGesture g = tester.startGesture(Offset(796, 30));
    g.moveBy(Offset(0, 52.8));
    tester.pump();
    // 528 px of track move 4400 px of content.
    EXPECT_NEAR(controller.offset(), 440.0, 1e-9);
    g.moveBy(Offset(0, 10000));
    g.up();
    tester.pump();
    EXPECT_EQ(controller.offset(), 4400.0) << "clamped at the end";

    // A drag beside the thumb scrolls the list the ordinary way.
    tester.dragFrom(Offset(400, 300), Offset(0, 100));
    tester.pump();
    EXPECT_EQ(controller.offset(), 4300.0);
}

TEST_F(Bars, ThumbAppearsOnScrollAndFadesAfterItStops)
{
    tester.pumpWidget(Scrollbar::make({.child = list()}));
    EXPECT_EQ(bar()->opacity(), 0.0) << "hidden until the content scrolls";
    controller.jumpTo(100);
    tester.pump();
    tester.pump(16ms);
    tester.pump(300ms);
    EXPECT_EQ(bar()->opacity(), 1.0);
    tester.pump(200ms);
    EXPECT_EQ(bar()->opacity(), 1.0) << "still shown shortly after the scroll";
    tester.pump(500ms);
    tester.pumpAndSettle();
    EXPECT_EQ(bar()->opacity(), 0.0);
    EXPECT_FALSE(tester.hasErrors());
}

} // namespace

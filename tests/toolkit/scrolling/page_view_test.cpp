#include "toolkit/scrolling/page_view.h"
#include "toolkit/services/interaction_tester.h"
#include "toolkit/toolkit_test_support.h"
#include "toolkit/widgets/basic.h"

#include <gtest/gtest.h>

using namespace brevane::toolkit;
using namespace std::chrono_literals;

namespace {

struct Pages : ::testing::Test {
    InteractionTester tester;
    std::vector<int> changes;

    WidgetRef pages(PageController *controller, bool snapping = true)
    {
        WidgetList children;
        for (int i = 0; i < 5; ++i)
            children.push_back(ColoredBox::make({.key = Key::value(i), .color = Color(0xFF000000 + i)}));
        return PageView::make({.controller = controller,
                               .pageSnapping = snapping,
                               .onPageChanged = [this](int page) { changes.push_back(page); },
                               .children = children});
    }
    Rect rectOf(int page)
    {
        Element *e = tester.findByKey(Key::value(page));
        return e ? tester.rectOf(e) : Rect();
    }
};

TEST_F(Pages, AFlingSnapsToTheNextPageOnTheFakeClock)
{
    PageController controller;
    tester.pumpWidget(pages(&controller));
    EXPECT_EQ(rectOf(0), Rect(0, 0, 800, 600));
    EXPECT_EQ(tester.findByKey(Key::value(1)), nullptr) << "pages beyond the one shown are not built";

    tester.flingFrom(Offset(600, 300), Offset(-120, 0), 1500);
    const double released = controller.offset();
    EXPECT_LT(released, 200.0);
    tester.pump();
    tester.pump(100ms);
    EXPECT_GT(controller.offset(), released) << "the page keeps moving after release";
    EXPECT_LT(controller.offset(), 800.0);
    tester.pumpAndSettle();
    EXPECT_NEAR(controller.offset(), 800.0, 0.02);
    EXPECT_NEAR(controller.page(), 1.0, 1e-4);
    EXPECT_EQ(changes, std::vector<int>{1});
    EXPECT_NEAR(rectOf(1).left(), 0.0, 0.02);
}

TEST_F(Pages, ASlowReleaseSettlesOnTheNearestPage)
{
    struct Case {
        double drag;
        double page;
    };
    for (const Case c : {Case{-300, 0}, Case{-500, 1}, Case{300, 0}}) {
        PageController controller;
        tester.pumpWidget(pages(&controller));
        tester.dragFrom(Offset(600, 300), Offset(c.drag, 0));
        tester.pumpAndSettle();
        EXPECT_NEAR(controller.page(), c.page, 1e-4) << "drag " << c.drag;
        tester.pumpWidget(SizedBox::make({}));
    }

    // Without snapping the position stays where the drag left it.
    PageController free;
    tester.pumpWidget(pages(&free, false));
    tester.dragFrom(Offset(600, 300), Offset(-300, 0));
    tester.pumpAndSettle();
    EXPECT_DOUBLE_EQ(free.offset(), 300.0);
}

TEST_F(Pages, ControllerMovesByPagesStartsAtItsInitialPageAndKeepsItOnResize)
{
    PageController controller({.initialPage = 2});
    EXPECT_EQ(controller.page(), 2.0) << "known before layout";
    tester.pumpWidget(pages(&controller));
    EXPECT_EQ(controller.offset(), 1600.0);
    EXPECT_EQ(rectOf(2).left(), 0.0);

    controller.animateToPage(4, 200ms);
    tester.pump();
    tester.pump(100ms);
    EXPECT_GT(controller.page(), 2.0);
    EXPECT_LT(controller.page(), 4.0);
    tester.pumpAndSettle();
    EXPECT_EQ(controller.page(), 4.0);
    EXPECT_EQ(changes.back(), 4);

    controller.jumpToPage(9);
    tester.pump();
    EXPECT_EQ(controller.page(), 4.0) << "clamped to the last page";
    controller.previousPage(100ms);
    tester.pumpAndSettle();
    EXPECT_EQ(controller.page(), 3.0);

    tester.setSurfaceSize(Size(400, 300));
    tester.pump();
    EXPECT_EQ(controller.offset(), 1200.0);
    EXPECT_EQ(rectOf(3), Rect(0, 0, 400, 300));
}

TEST_F(Pages, AViewportFractionShowsPartOfTheNextPage)
{
    PageController controller({.viewportFraction = 0.8});
    tester.pumpWidget(pages(&controller));
    EXPECT_EQ(rectOf(0), Rect(0, 0, 640, 600));
    EXPECT_EQ(rectOf(1).left(), 640.0);
    tester.dragFrom(Offset(600, 300), Offset(-400, 0));
    tester.pumpAndSettle();
    EXPECT_NEAR(controller.offset(), 640.0, 0.02);
}

} // namespace

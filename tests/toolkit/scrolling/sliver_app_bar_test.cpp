#include "toolkit/scrolling/sliver_app_bar.h"
#include "toolkit/scrolling/sliver_list.h"
#include "toolkit/scrolling/viewport.h"
#include "toolkit/services/interaction_tester.h"
#include "toolkit/text/text.h"
#include "toolkit/toolkit_test_support.h"
#include "toolkit/widgets/basic.h"

#include <gtest/gtest.h>

using namespace brevane::toolkit;

namespace {

// An app bar 200 px tall when expanded (64 px toolbar) over 50 rows of 100 px.
struct AppBars : ::testing::Test {
    ScrollController controller; // outlives the tree that uses it
    InteractionTester tester;

    void pumpBar(bool pinned, bool floating)
    {
        tester.pumpWidget(CustomScrollView::make(
            {.controller = &controller,
             .slivers = {SliverAppBar::make({.title = Text::make(QStringLiteral("Title")),
                                             .flexibleSpace = ColoredBox::make({.color = Color(0xFF0000FF)}),
                                             .primary = false,
                                             .pinned = pinned,
                                             .floating = floating,
                                             .expandedHeight = 200.0}),
                         SliverFixedExtentList::make(
                             {.itemExtent = 100,
                              .delegate = SliverChildDelegate::fromBuilder(
                                  [](BuildContext &, int i) { return SizedBox::make({.key = Key::value(i)}); }, 50)})}}));
    }
    RenderSliverPersistentHeader *header() { return tester.findRenderObject<RenderSliverPersistentHeader>(); }
};

TEST_F(AppBars, CollapsesWithTheOffsetAndPinnedOneStays)
{
    struct Case {
        bool pinned;
        double offset;
        double barExtent, paintExtent, row0Top;
    };
    const Case cases[] = {
        {false, 0, 200, 200, 200},   {false, 100, 100, 100, 100}, {false, 150, 64, 50, 50},
        {false, 300, 64, 0, -100},   {true, 0, 200, 200, 200},    {true, 100, 100, 100, 100},
        {true, 150, 64, 64, 50},     {true, 300, 64, 64, -100},
    };
    for (const Case &c : cases) {
        pumpBar(c.pinned, false);
        controller.jumpTo(c.offset);
        tester.pump();
        EXPECT_EQ(header()->childExtent(), c.barExtent) << "pinned " << c.pinned << " at " << c.offset;
        EXPECT_EQ(header()->geometry().paintExtent, c.paintExtent) << "pinned " << c.pinned << " at " << c.offset;
        EXPECT_EQ(tester.rectOf(tester.findByKey(Key::value(0))).top(), c.row0Top)
            << "pinned " << c.pinned << " at " << c.offset;
        tester.pumpWidget(SizedBox::make({}));
    }

    // The pinned bar paints over the rows scrolled under it.
    pumpBar(true, false);
    controller.jumpTo(1000);
    tester.pump();
    const QImage image = tester.renderImage();
    EXPECT_EQ(pixelAt(image, 400, 60), QColor(0, 0, 255));
    EXPECT_EQ(controller.metrics().maxScrollExtent, 200 + 5000 - 600.0);
}

TEST_F(AppBars, AFloatingBarComesBackWhenScrollingTowardsTheStart)
{
    pumpBar(false, true);
    controller.jumpTo(1000);
    tester.pump();
    EXPECT_EQ(header()->geometry().paintExtent, 0.0);
    controller.jumpTo(950);
    tester.pump();
    EXPECT_EQ(header()->geometry().paintExtent, 50.0) << "back by as much as the content moved";
    controller.jumpTo(900);
    tester.pump();
    EXPECT_EQ(header()->geometry().paintExtent, 100.0);
    EXPECT_EQ(header()->childExtent(), 100.0);
    controller.jumpTo(960);
    tester.pump();
    EXPECT_EQ(header()->geometry().paintExtent, 40.0) << "and away again going forward";
}

} // namespace

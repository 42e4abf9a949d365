#include "toolkit/scrolling/list_view.h"
#include "toolkit/services/interaction_tester.h"
#include "toolkit/toolkit_test_support.h"
#include "toolkit/widgets/basic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace brevane::toolkit;
using namespace std::chrono_literals;

namespace {

// A list of 10,000 rows of 50 px on an 800 x 600 surface.
struct LongList : ::testing::Test {
    ScrollController controller; // outlives the tree that uses it
    InteractionTester tester;
    std::set<int> built;
    int builds = 0;

    WidgetRef list(std::optional<double> itemExtent = 50.0, std::shared_ptr<ScrollPhysics> physics = nullptr)
    {
        return ListView::builder({
            .controller = &controller,
            .physics = std::move(physics),
            .itemCount = 10000,
            .itemBuilder = [this](BuildContext &, int index) {
                built.insert(index);
                ++builds;
                return SizedBox::make({.key = Key::value(index), .height = 50,
                                       .child = ColoredBox::make({.color = Color(index % 2 ? 0xFF000000 : 0xFFFFFFFF)})});
            },
            .itemExtent = itemExtent,
        });
    }
    Rect rowRect(int index) { return tester.rectOf(tester.findByKey(Key::value(index))); }
    int mountedRows() { return int(tester.findRenderObject<RenderLazyList>()->childrenByIndex().size()); }
};

TEST_F(LongList, BuildsOnlyTheVisibleRowsAndTheCacheExtent)
{
    tester.pumpWidget(list());
    // 600 px of rows plus 250 px of cache: rows 0 to 16.
    EXPECT_EQ(built.size(), 17u);
    EXPECT_EQ(*built.rbegin(), 16);
    EXPECT_EQ(mountedRows(), 17);
    EXPECT_EQ(rowRect(3), Rect(0, 150, 800, 50));
    EXPECT_EQ(controller.metrics().maxScrollExtent, 10000 * 50.0 - 600);

    // Alone in the arena, the list's drag follows the pointer from the down.
    tester.dragFrom(Offset(400, 500), Offset(0, -300));
    tester.pump();
    EXPECT_DOUBLE_EQ(controller.offset(), 300);
    EXPECT_EQ(rowRect(6).top(), 0.0);
    EXPECT_EQ(tester.findByKey(Key::value(0)), nullptr) << "rows that left the cache are dropped";
    EXPECT_LE(mountedRows(), 23);

    controller.jumpTo(1e9);
    tester.pump();
    EXPECT_DOUBLE_EQ(controller.offset(), 10000 * 50.0 - 600);
    EXPECT_EQ(rowRect(9999).bottom(), 600.0);
    EXPECT_LE(builds, 80) << "jumping far builds only the rows at the destination";
}

TEST_F(LongList, RowsInRepaintBoundariesPaintAtTheirPlaceWhileScrolling)
{
    tester.pumpWidget(list());
    // Row i is white for even i, black for odd; rows moving each frame are
    // drawn straight, rows at rest replay their pictures.
    for (double offset : {0.0, 25.0, 50.0, 90.0, 90.0}) {
        controller.jumpTo(offset);
        tester.pump();
        const QImage image = tester.renderImage(Qt::red);
        for (double y : {5.0, 45.0, 310.0, 595.0}) {
            const bool odd = int(std::floor((y + offset) / 50)) % 2;
            EXPECT_EQ(pixelAt(image, 400, y), odd ? QColor(0, 0, 0) : QColor(255, 255, 255))
                << "offset " << offset << ", y " << y;
        }
    }
}

TEST_F(LongList, RowsWithoutAFixedExtentAreMeasured)
{
    auto varying = ListView::builder({.controller = &controller,
                                      .itemCount = 200,
                                      .itemBuilder = [](BuildContext &, int index) {
                                          return SizedBox::make({.key = Key::value(index), .height = 20.0 + (index % 3) * 10});
                                      }});
    tester.pumpWidget(varying);
    double top = 0;
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(rowRect(i).top(), top) << "row " << i;
        top += 20.0 + (i % 3) * 10;
    }
    controller.jumpTo(100);
    tester.pump();
    EXPECT_EQ(rowRect(4).top(), 20 + 30 + 40 + 20 - 100.0 + 0) << "rows 0-3 are 110 px";
}

TEST_F(LongList, FlingsCoastToAStopAndClampingHoldsTheEdges)
{
    tester.pumpWidget(list());
    tester.flingFrom(Offset(400, 500), Offset(0, -160), 2000);
    const double released = controller.offset();
    tester.pump(); // the fling's first frame
    tester.pump(100ms);
    EXPECT_GT(controller.offset(), released) << "the fling keeps moving";
    tester.pumpAndSettle();
    const double settled = controller.offset();
    tester.pump(500ms);
    EXPECT_EQ(controller.offset(), settled);

    controller.jumpTo(0);
    tester.dragFrom(Offset(400, 300), Offset(0, 200)); // pull down at the top
    EXPECT_EQ(controller.offset(), 0.0);
}

TEST_F(LongList, BouncingPhysicsOverscrollsAndSpringsBack)
{
    tester.pumpWidget(list(50.0, std::make_shared<BouncingScrollPhysics>()));
    TestGesture g = tester.startGesture(Offset(400, 300));
    g.moveBy(Offset(0, 40));
    g.moveBy(Offset(0, 100));
    EXPECT_LT(controller.offset(), 0.0);
    EXPECT_GT(controller.offset(), -100.0) << "resistance grows past the edge";
    g.up();
    tester.pumpAndSettle();
    EXPECT_NEAR(controller.offset(), 0.0, 0.01);
}

} // namespace

#include "toolkit/scrolling/single_child_scroll_view.h"
#include "toolkit/widgets/flex.h"

namespace {

TEST(SingleChildScrollViewTest, ScrollsALongChildAndHitsWhatIsShown)
{
    ScrollController controller; // outlives the tree that uses it
    InteractionTester tester;
    WidgetList rows;
    for (int i = 0; i < 20; ++i)
        rows.push_back(SizedBox::make({.key = Key::value(i), .height = 100}));
    tester.pumpWidget(SingleChildScrollView::make({.controller = &controller,
                                                   .child = Column::make({.children = rows})}));
    EXPECT_EQ(controller.metrics().maxScrollExtent, 2000.0 - 600);
    tester.dragFrom(Offset(400, 500), Offset(0, -250));
    tester.pump();
    EXPECT_EQ(controller.offset(), 250.0);
    EXPECT_EQ(tester.rectOf(tester.findByKey(Key::value(3))).top(), 50.0);
    tester.scrollAt(Offset(400, 300), Offset(0, 5000));
    tester.pump();
    EXPECT_EQ(controller.offset(), 1400.0) << "the wheel stops at the end";
}

TEST(SingleChildScrollViewTest, SizesItselfFromItsChildForIntrinsicsAndDryLayout)
{
    InteractionTester tester;
    WidgetList rows;
    for (int i = 0; i < 20; ++i)
        rows.push_back(SizedBox::make({.width = i == 7 ? 230.0 : 100.0, .height = 50}));
    tester.pumpWidget(Align::make({.alignment = Alignment::topLeft,
                                   .child = IntrinsicWidth::make({.child = SingleChildScrollView::make(
                                                                      {.child = Column::make({.children = rows})})})}));
    auto *viewport = tester.findRenderObject<RenderSingleChildViewport>();
    ASSERT_NE(viewport, nullptr);
    EXPECT_SIZE(viewport->size(), 230, 600); // as wide as the widest row, as tall as the space
    EXPECT_EQ(viewport->getMaxIntrinsicHeight(kInfinity), 1000.0);
    EXPECT_EQ(viewport->getMinIntrinsicWidth(kInfinity), 230.0);
    EXPECT_SIZE(viewport->getDryLayout(BoxConstraints(0, 300, 0, 400)), 230, 400);
    EXPECT_SIZE(viewport->getDryLayout(BoxConstraints(0, 300, 0, 4000)), 230, 1000);
    EXPECT_FALSE(tester.hasErrors());
}

} // namespace

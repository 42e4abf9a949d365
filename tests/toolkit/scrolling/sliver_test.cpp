#include "toolkit/gestures/gesture_detector.h"
#include "toolkit/scrolling/sliver_grid.h"
#include "toolkit/scrolling/viewport.h"
#include "toolkit/services/interaction_tester.h"
#include "toolkit/toolkit_test_support.h"
#include "toolkit/widgets/basic.h"
#include "toolkit/widgets/flex.h"

#include <gtest/gtest.h>

#include <set>

using namespace brevane::toolkit;

namespace {

WidgetRef box(Key key, double height)
{
    return SizedBox::make({.key = std::move(key), .height = height});
}

// A 100 px header, 100 rows of 50 px and an 80 px footer on 800 x 600.
struct Slivers : ::testing::Test {
    ScrollController controller; // outlives the tree that uses it
    InteractionTester tester;

    void pumpSlivers()
    {
        tester.pumpWidget(CustomScrollView::make(
            {.controller = &controller,
             .slivers = {SliverToBoxAdapter::make({.child = box(Key::value("header"), 100)}),
                         SliverFixedExtentList::make(
                             {.itemExtent = 50,
                              .delegate = SliverChildDelegate::fromBuilder(
                                  [](BuildContext &, int i) { return box(Key::value(i), 50); }, 100)}),
                         SliverToBoxAdapter::make({.child = box(Key::value("footer"), 80)})}}));
    }
    Rect rectOf(const Key &key)
    {
        Element *e = tester.findByKey(key);
        return e ? tester.rectOf(e) : Rect();
    }
};

TEST_F(Slivers, EachSliverGetsThePartOfTheOffsetThatReachesIt)
{
    pumpSlivers();
    EXPECT_EQ(controller.metrics().maxScrollExtent, 100 + 100 * 50 + 80 - 600.0);
    struct Case {
        double offset;
        double headerTop, headerPaint, row0Top, row3Top, listScrollOffset, listPaint;
    };
    const Case cases[] = {
        {0, 0, 100, 100, 250, 0, 500},
        {30, -30, 70, 70, 220, 0, 530},
        {130, -130, 0, -30, 120, 30, 600},
    };
    for (const Case &c : cases) {
        controller.jumpTo(c.offset);
        tester.pump();
        auto *header = tester.findRenderObject<RenderSliverToBoxAdapter>(0);
        auto *list = tester.findRenderObject<RenderSliverFixedExtentList>();
        ASSERT_TRUE(header && list);
        EXPECT_EQ(header->geometry().paintExtent, c.headerPaint) << "at " << c.offset;
        if (c.headerPaint > 0)
            EXPECT_EQ(rectOf(Key::value("header")).top(), c.headerTop) << "at " << c.offset;
        EXPECT_EQ(rectOf(Key::value(0)).top(), c.row0Top) << "at " << c.offset;
        EXPECT_EQ(rectOf(Key::value(3)), Rect(0, c.row3Top, 800, 50)) << "at " << c.offset;
        EXPECT_EQ(list->constraints().scrollOffset, c.listScrollOffset) << "at " << c.offset;
        EXPECT_EQ(list->geometry().paintExtent, c.listPaint) << "at " << c.offset;
    }

    controller.jumpTo(1e9);
    tester.pump();
    EXPECT_EQ(rectOf(Key::value("footer")).bottom(), 600.0);
    EXPECT_EQ(rectOf(Key::value(99)).bottom(), 520.0);
    EXPECT_LE(tester.findRenderObject<RenderSliverFixedExtentList>()->childrenByIndex().size(), 18u)
        << "rows beyond the cache area are dropped";
}

TEST_F(Slivers, MeasuredRowsScrollAndAreHitWhereTheyAreShown)
{
    int tapped = -1;
    tester.pumpWidget(CustomScrollView::make(
        {.controller = &controller,
         .slivers = {SliverList::make({.delegate = SliverChildDelegate::fromBuilder(
                                           [&tapped](BuildContext &, int i) {
                                               return GestureDetector::make({.onTap = [&tapped, i] { tapped = i; },
                                                                             .behavior = HitTestBehavior::opaque,
                                                                             .child = box(Key::value(i), 20.0 + (i % 3) * 10)});
                                           },
                                           300)})}}));
    // Rows of 20, 30, 40 px repeat: rows 0-2 take 90 px.
    EXPECT_EQ(rectOf(Key::value(3)).top(), 90.0);
    // With taps in the arena too, the drag takes over once past the slop.
    tester.dragFrom(Offset(400, 500), Offset(0, -100));
    tester.pump();
    EXPECT_GT(controller.offset(), 50.0);
    EXPECT_EQ(tapped, -1);
    controller.jumpTo(200);
    tester.pump();
    EXPECT_EQ(rectOf(Key::value(7)), Rect(0, 0, 800, 30)) << "rows 0-6 take 200 px";
    tester.tapAt(Offset(400, 35));
    EXPECT_EQ(tapped, 8);
}

TEST_F(Slivers, PaddingInsetsItsSliver)
{
    tester.pumpWidget(CustomScrollView::make(
        {.controller = &controller,
         .slivers = {SliverPadding::make({.padding = EdgeInsets::fromLTRB(10, 20, 30, 40),
                                          .sliver = SliverToBoxAdapter::make({.child = box(Key::value("a"), 100)})}),
                     SliverToBoxAdapter::make({.child = box(Key::value("b"), 1000)})}}));
    EXPECT_EQ(rectOf(Key::value("a")), Rect(10, 20, 760, 100));
    EXPECT_EQ(rectOf(Key::value("b")).top(), 160.0);
    controller.jumpTo(50);
    tester.pump();
    EXPECT_EQ(rectOf(Key::value("a")).top(), -30.0);
}

TEST(ViewportErrors, UnboundedViewportIsReportedNotThrown)
{
    WidgetTester tester;
    tester.pumpWidget(Column::make({.children = {CustomScrollView::make(
                                        {.slivers = {SliverToBoxAdapter::make({.child = SizedBox::make({.height = 10})})}})}}));
    auto errors = tester.takeErrors();
    ASSERT_FALSE(errors.empty());
    EXPECT_TRUE(errors[0].message.contains(QStringLiteral("Vertical viewport was given unbounded height")));
}

// ----------------------------------------------------------------- grids

struct Grids : ::testing::Test {
    ScrollController controller; // outlives the tree that uses it
    InteractionTester tester;
    std::set<int> built;

    WidgetRef tile(int index)
    {
        built.insert(index);
        return ColoredBox::make({.key = Key::value(index), .color = Color(0xFF00FF00)});
    }
    Rect rectOf(int index)
    {
        Element *e = tester.findByKey(Key::value(index));
        return e ? tester.rectOf(e) : Rect();
    }
};

TEST_F(Grids, TenThousandTilesBuildOnlyWhatIsVisible)
{
    tester.pumpWidget(GridView::builder(
        {.controller = &controller,
         .gridDelegate = SliverGridDelegateWithFixedCrossAxisCount::make({.crossAxisCount = 4}),
         .itemCount = 10000,
         .itemBuilder = [this](BuildContext &, int i) { return tile(i); }}));
    // 200 px tiles: 600 px shown and 250 px of cache reach into the fifth row.
    EXPECT_EQ(built.size(), 20u);
    EXPECT_EQ(*built.rbegin(), 19);
    EXPECT_EQ(rectOf(6), Rect(400, 200, 200, 200));
    EXPECT_EQ(controller.metrics().maxScrollExtent, 2500 * 200.0 - 600);

    built.clear();
    controller.jumpTo(1e9);
    tester.pump();
    EXPECT_EQ(rectOf(9999), Rect(600, 400, 200, 200));
    EXPECT_LE(built.size(), 24u) << "jumping to the end builds only the rows there";
    EXPECT_EQ(tester.findByKey(Key::value(0)), nullptr);
}

TEST_F(Grids, DelegatesPlaceTilesWithSpacing)
{
    struct Case {
        const char *name;
        std::shared_ptr<SliverGridDelegate> delegate;
        Rect tile4;
    };
    const double w3 = (800 - 20) / 3.0;
    const double w6 = 800 / 6.0;
    const Case cases[] = {
        {"count 3, spacing 10", SliverGridDelegateWithFixedCrossAxisCount::make(
                                    {.crossAxisCount = 3, .mainAxisSpacing = 10, .crossAxisSpacing = 10}),
         Rect(w3 + 10, w3 + 10, w3, w3)},
        {"count 2, aspect 2, fixed main extent", SliverGridDelegateWithFixedCrossAxisCount::make(
                                                     {.crossAxisCount = 2, .childAspectRatio = 2, .mainAxisExtent = 30}),
         Rect(0, 60, 400, 30)},
        {"max extent 150", SliverGridDelegateWithMaxCrossAxisExtent::make({.maxCrossAxisExtent = 150}),
         Rect(4 * w6, 0, w6, w6)},
    };
    for (const Case &c : cases) {
        tester.pumpWidget(GridView::builder({.gridDelegate = c.delegate,
                                             .itemCount = 50,
                                             .itemBuilder = [this](BuildContext &, int i) { return tile(i); }}));
        const Rect r = rectOf(4);
        EXPECT_NEAR(r.left(), c.tile4.left(), 1e-9) << c.name;
        EXPECT_NEAR(r.top(), c.tile4.top(), 1e-9) << c.name;
        EXPECT_NEAR(r.width(), c.tile4.width(), 1e-9) << c.name;
        EXPECT_NEAR(r.height(), c.tile4.height(), 1e-9) << c.name;
        tester.pumpWidget(SizedBox::make({})); // a fresh grid for the next case
    }
}

TEST_F(Grids, CountAndPaddingAndEndOfBuilder)
{
    WidgetList children;
    for (int i = 0; i < 7; ++i)
        children.push_back(tile(i));
    tester.pumpWidget(GridView::count({.controller = &controller,
                                       .padding = EdgeInsets::all(8),
                                       .crossAxisCount = 2,
                                       .children = children}));
    EXPECT_EQ(rectOf(3), Rect(400, 8 + 392, 392, 392));
    EXPECT_EQ(controller.metrics().maxScrollExtent, 4 * 392 + 16 - 600.0);

    // A builder that gives null ends the grid there.
    tester.pumpWidget(GridView::builder(
        {.controller = &controller,
         .gridDelegate = SliverGridDelegateWithFixedCrossAxisCount::make({.crossAxisCount = 4}),
         .itemBuilder = [this](BuildContext &, int i) { return i < 10 ? tile(i) : nullptr; }}));
    EXPECT_EQ(controller.metrics().maxScrollExtent, 0.0) << "three rows of 200 px fit";
    EXPECT_NE(tester.findByKey(Key::value(9)), nullptr);
    EXPECT_FALSE(tester.hasErrors());
}

TEST_F(Grids, BadDelegateValuesShowTheErrorDisplay)
{
    const std::pair<std::shared_ptr<SliverGridDelegate>, const char *> cases[] = {
        {SliverGridDelegateWithFixedCrossAxisCount::make({.crossAxisCount = 0}),
         "The crossAxisCount of a grid must be greater than 0."},
        {SliverGridDelegateWithFixedCrossAxisCount::make({.crossAxisCount = 2, .childAspectRatio = 0}),
         "The childAspectRatio of a grid must be greater than 0."},
        {SliverGridDelegateWithMaxCrossAxisExtent::make({.maxCrossAxisExtent = -5}),
         "The maxCrossAxisExtent of a grid must be greater than 0."},
        {nullptr, "A grid needs a gridDelegate."},
    };
    for (const auto &[delegate, message] : cases) {
        tester.pumpWidget(GridView::builder({.gridDelegate = delegate,
                                             .itemCount = 10,
                                             .itemBuilder = [this](BuildContext &, int i) { return tile(i); }}));
        auto errors = tester.takeErrors();
        ASSERT_FALSE(errors.empty()) << message;
        EXPECT_EQ(errors[0].message, QString::fromUtf8(message));
        tester.renderImage(); // paints the error display, never throws
        tester.pumpWidget(SizedBox::make({}));
    }
}

} // namespace

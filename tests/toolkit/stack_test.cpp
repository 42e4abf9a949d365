#include "toolkit/host/widget_tester.h"
#include "toolkit/toolkit_test_support.h"
#include "toolkit/widgets/basic.h"
#include "toolkit/widgets/stack.h"

using namespace brevane::toolkit;

namespace {

WidgetRef box(double w, double h, int key) { return SizedBox::make({.key = Key::value(key), .width = w, .height = h}); }
WidgetRef topLeft(WidgetRef child) { return Align::make({.alignment = Alignment::topLeft, .child = std::move(child)}); }
Rect r(double x, double y, double w, double h) { return Rect(x, y, w, h); }

struct Case {
    const char *name;
    WidgetRef tree; // on a 200x100 surface
    Size stackSize;
    std::vector<Rect> expected;
};

} // namespace

TEST(Stack, GeometryFollowsTheToolkitRules)
{
    const Case cases[] = {
        {"sized by the largest non-positioned child, top start",
         topLeft(Stack::make({.children = {box(50, 20, 0), box(30, 40, 1)}})), Size(50, 40), {r(0, 0, 50, 20), r(0, 0, 30, 40)}},
        {"alignment", topLeft(Stack::make({.alignment = Alignment::center, .children = {box(50, 20, 0), box(30, 40, 1)}})),
         Size(50, 40), {r(0, 10, 50, 20), r(10, 0, 30, 40)}},
        {"top start is right aligned right to left",
         topLeft(Stack::make({.textDirection = TextDirection::rtl, .children = {box(50, 20, 0), box(30, 40, 1)}})),
         Size(50, 40), {r(0, 0, 50, 20), r(20, 0, 30, 40)}},
        {"expand fit", topLeft(Stack::make({.fit = StackFit::expand, .children = {box(50, 20, 0)}})), Size(200, 100),
         {r(0, 0, 200, 100)}},
        {"positioned by edges", topLeft(Stack::make({.children = {box(100, 80, 0),
                                                                  Positioned::make({.left = 10, .top = 5, .child = box(20, 20, 1)}),
                                                                  Positioned::make({.right = 10, .bottom = 5, .child = box(20, 20, 2)})}})),
         Size(100, 80), {r(0, 0, 100, 80), r(10, 5, 20, 20), r(70, 55, 20, 20)}},
        {"opposite edges force the extent", topLeft(Stack::make({.children = {box(100, 80, 0),
                                                                              Positioned::make({.left = 10, .right = 30, .child = box(5, 7, 1)})}})),
         Size(100, 80), {r(0, 0, 100, 80), r(10, 0, 60, 7)}},
        {"positioned fill", topLeft(Stack::make({.children = {box(100, 80, 0), Positioned::fill(box(5, 5, 1), 5, 5, 5, 5)}})),
         Size(100, 80), {r(0, 0, 100, 80), r(5, 5, 90, 70)}},
        {"only positioned children take the biggest size", Stack::make({.children = {Positioned::make({.left = 1, .top = 2, .child = box(5, 5, 0)})}}),
         Size(200, 100), {r(1, 2, 5, 5)}},
        {"unpositioned axis follows the alignment", topLeft(Stack::make({.alignment = Alignment::bottomRight,
                                                                         .children = {box(100, 80, 0), Positioned::make({.left = 4, .child = box(10, 10, 1)})}})),
         Size(100, 80), {r(0, 0, 100, 80), r(4, 70, 10, 10)}},
        {"directional start and end follow the reading direction",
         Directionality::make({.textDirection = TextDirection::rtl,
                               .child = topLeft(Stack::make({.children = {
                                   box(100, 80, 0),
                                   PositionedDirectional::make({.start = 10, .top = 5, .child = box(20, 20, 1)}),
                                   PositionedDirectional::make({.top = 1, .end = 4, .width = 6, .child = box(20, 20, 2)})}}))}),
         Size(100, 80), {r(0, 0, 100, 80), r(70, 5, 20, 20), r(4, 1, 6, 20)}},
        {"directional left to right",
         topLeft(Stack::make({.children = {box(100, 80, 0),
                                           PositionedDirectional::make({.start = 10, .end = 30, .child = box(5, 7, 1)})}})),
         Size(100, 80), {r(0, 0, 100, 80), r(10, 0, 60, 7)}},
        {"empty stack fills bounded constraints", topLeft(SizedBox::make({.width = 30, .height = 20, .child = Stack::make({})})),
         Size(30, 20), {}},
    };
    for (const Case &c : cases) {
        WidgetTester tester(Size(200, 100));
        tester.pumpWidget(c.tree);
        EXPECT_FALSE(tester.hasErrors()) << c.name;
        auto *stack = tester.findRenderObject<RenderStack>();
        ASSERT_NE(stack, nullptr) << c.name;
        EXPECT_SIZE(stack->size(), c.stackSize.width(), c.stackSize.height());
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(tester.rectOf(tester.findByKey(Key::value(int(i)))), c.expected[i]) << c.name << " child " << i;
    }
}

TEST(Stack, ClipsOverflowingChildrenUnlessToldNot)
{
    auto tree = [](Clip clip) {
        return ColoredBox::make({.color = Color(0xFFFFFFFF), .child = Center::make({.child = Stack::make({.clipBehavior = clip,
            .children = {box(20, 20, 0), Positioned::make({.left = 10, .top = 0, .child = ColoredBox::make({.color = Color(0xFFFF0000), .child = box(40, 10, 1)})})}})})});
    };
    WidgetTester tester(Size(100, 100));
    tester.pumpWidget(tree(Clip::hardEdge));
    EXPECT_TRUE(tester.findRenderObject<RenderStack>()->hasVisualOverflow());
    // The stack spans 40..60; the red child reaches to 90 but is cut at 60.
    QImage clipped = tester.renderImage(Qt::white);
    EXPECT_EQ(pixelAt(clipped, 55, 45), QColor(255, 0, 0));
    EXPECT_EQ(pixelAt(clipped, 65, 45), QColor(255, 255, 255));
    tester.pumpWidget(tree(Clip::none));
    QImage unclipped = tester.renderImage(Qt::white);
    EXPECT_EQ(pixelAt(unclipped, 65, 45), QColor(255, 0, 0));
}

TEST(Stack, IndexedStackShowsAndHitsOnlyItsChild)
{
    WidgetTester tester(Size(100, 100));
    auto tree = [](std::optional<int> index) {
        return IndexedStack::make({.sizing = StackFit::expand, .index = index,
                                   .children = {ColoredBox::make({.key = Key::value(0), .color = Color(0xFFFF0000)}),
                                                ColoredBox::make({.key = Key::value(1), .color = Color(0xFF00FF00)}),
                                                ColoredBox::make({.key = Key::value(2), .color = Color(0xFF0000FF)})}});
    };
    tester.pumpWidget(tree(2));
    EXPECT_EQ(pixelAt(tester.renderImage(), 50, 50), QColor(0, 0, 255));
    const HitTestResult hit = tester.host().hitTest(Offset(50, 50));
    EXPECT_EQ(hit.path()[0].target, WidgetTester::renderBoxOf(tester.findByKey(Key::value(2))));

    tester.pumpWidget(tree(0));
    EXPECT_EQ(pixelAt(tester.renderImage(), 50, 50), QColor(255, 0, 0));
    // Out of range shows nothing.
    tester.pumpWidget(tree(7));
    EXPECT_EQ(pixelAt(tester.renderImage(Qt::white), 50, 50), QColor(255, 255, 255));
}

TEST(Stack, RuleBreakingInputIsReported)
{
    struct Row {
        const char *name;
        WidgetRef tree;
        const char *message;
    };
    const Row rows[] = {
        {"only positioned children, unbounded",
         UnconstrainedBox::make({.child = Stack::make({.children = {Positioned::make({.left = 1, .child = box(5, 5, 0)})}})}),
         "only positioned children was given unbounded"},
        {"left, right and width", Stack::make({.children = {Positioned::make({.left = 1, .right = 2, .width = 3, .child = box(5, 5, 0)})}}),
         "cannot set all three"},
    };
    for (const Row &row : rows) {
        WidgetTester tester(Size(100, 100));
        tester.pumpWidget(row.tree);
        auto errors = tester.takeErrors();
        ASSERT_EQ(errors.size(), 1u) << row.name;
        EXPECT_TRUE(errors[0].message.contains(QLatin1String(row.message))) << errors[0].message.toStdString();
    }
}

#include "toolkit/host/widget_tester.h"
#include "toolkit/toolkit_test_support.h"
#include "toolkit/widget_test_helpers.h"
#include "toolkit/widgets/basic.h"
#include "toolkit/widgets/wrap.h"

using namespace brevane::toolkit;

namespace {
WidgetList five() { return {box(40, 10, 0), box(40, 20, 1), box(40, 10, 2), box(40, 10, 3), box(40, 15, 4)}; }
} // namespace

TEST(Wrap, RunsFollowTheToolkitRules)
{
    struct Case {
        const char *name;
        Wrap::Args args;
        Size size;
        std::vector<Rect> expected;
    };
    // 100 wide: two 40 wide children (plus spacing 10) fit in a run.
    const Case cases[] = {
        {"runs", {.children = five()}, Size(80, 45), {r(0, 0, 40, 10), r(40, 0, 40, 20), r(0, 20, 40, 10), r(40, 20, 40, 10), r(0, 30, 40, 15)}},
        {"spacing and run spacing", {.spacing = 10, .runSpacing = 5, .children = five()}, Size(90, 55),
         {r(0, 0, 40, 10), r(50, 0, 40, 20), r(0, 25, 40, 10), r(50, 25, 40, 10), r(0, 40, 40, 15)}},
        {"spacing can force a new run (overflowing 60)", {.spacing = 30, .children = five()}, Size(40, 60),
         {r(0, 0, 40, 10), r(0, 10, 40, 20), r(0, 30, 40, 10), r(0, 40, 40, 10), r(0, 50, 40, 15)}},
        {"alignment center and cross end", {.alignment = WrapAlignment::center, .crossAxisAlignment = WrapCrossAlignment::end,
                                            .children = {box(40, 10, 0), box(40, 20, 1), box(40, 10, 2)}},
         Size(80, 30), {r(0, 10, 40, 10), r(40, 0, 40, 20), r(20, 20, 40, 10)}},
        {"space between in a run", {.alignment = WrapAlignment::spaceBetween, .children = {box(40, 10, 0), box(40, 20, 1), box(40, 10, 2)}},
         Size(80, 30), {r(0, 0, 40, 10), r(40, 0, 40, 20), r(0, 20, 40, 10)}},
        {"right to left", {.textDirection = TextDirection::rtl, .children = {box(40, 10, 0), box(40, 20, 1), box(40, 10, 2)}},
         Size(80, 30), {r(40, 0, 40, 10), r(0, 0, 40, 20), r(40, 20, 40, 10)}},
        {"vertical", {.direction = Axis::vertical, .children = {box(10, 30, 0), box(20, 30, 1), box(10, 30, 2)}},
         Size(30, 60), {r(0, 0, 10, 30), r(0, 30, 20, 30), r(20, 0, 10, 30)}},
        {"a child wider than the limit gets the limit", {.children = {box(150, 10, 0), box(10, 10, 1)}},
         Size(100, 20), {r(0, 0, 100, 10), r(0, 10, 10, 10)}},
        {"no children", {}, Size(0, 0), {}},
    };
    for (const Case &c : cases) {
        WidgetTester tester(Size(100, 60));
        tester.pumpWidget(topLeft(Wrap::make(c.args)));
        EXPECT_FALSE(tester.hasErrors()) << c.name;
        auto *wrap = tester.findRenderObject<RenderWrap>();
        EXPECT_SIZE(wrap->size(), c.size.width(), c.size.height());
        for (std::size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(tester.rectOf(tester.findByKey(Key::value(int(i)))), c.expected[i]) << c.name << " child " << i;
    }
}

TEST(Wrap, IntrinsicsAndDryLayoutMatchLayout)
{
    WidgetTester tester(Size(100, 60));
    tester.pumpWidget(topLeft(Wrap::make({.spacing = 10, .runSpacing = 5, .children = five()})));
    auto *wrap = tester.findRenderObject<RenderWrap>();
    EXPECT_DOUBLE_EQ(wrap->getMaxIntrinsicWidth(kInfinity), 5 * 40 + 4 * 10);
    EXPECT_DOUBLE_EQ(wrap->getMinIntrinsicWidth(kInfinity), 40);
    EXPECT_DOUBLE_EQ(wrap->getMaxIntrinsicHeight(100), 55);
    EXPECT_SIZE(wrap->getDryLayout(BoxConstraints(0, 100, 0, 60)), 90, 55);
}

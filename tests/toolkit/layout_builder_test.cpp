#include "toolkit/host/widget_tester.h"
#include "toolkit/toolkit_test_support.h"
#include "toolkit/widgets/basic.h"
#include "toolkit/widgets/flex.h"
#include "toolkit/widgets/layout_builder.h"

using namespace brevane::toolkit;

TEST(LayoutBuilder, BuildsFromTheConstraintsAndRebuildsWhenTheyChange)
{
    WidgetTester tester(Size(300, 100));
    std::vector<BoxConstraints> seen;
    auto tree = [&](double width) {
        return Align::make({.alignment = Alignment::topLeft, .child = SizedBox::make({.width = width, .child = LayoutBuilder::make({
            .builder = [&seen](BuildContext &, const BoxConstraints &c) {
                seen.push_back(c);
                // Narrow: a column; wide: a row.
                const WidgetList kids = {SizedBox::make({.key = Key::value(0), .width = 40, .height = 10}),
                                         SizedBox::make({.key = Key::value(1), .width = 40, .height = 10})};
                if (c.maxWidth() < 100)
                    return Column::make({.mainAxisSize = MainAxisSize::min, .children = kids});
                return Row::make({.mainAxisSize = MainAxisSize::min, .children = kids});
            }})})});
    };
    tester.pumpWidget(tree(200));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], BoxConstraints(200, 200, 0, 100));
    EXPECT_EQ(tester.topLeftOf(tester.findByKey(Key::value(1))), Offset(40, 0));

    tester.pumpWidget(tree(80));
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(tester.topLeftOf(tester.findByKey(Key::value(1))), Offset(20, 10)); // centred in the 80 wide column
    EXPECT_FALSE(tester.hasErrors());
}

TEST(LayoutBuilder, FailingBuilderShowsTheErrorDisplay)
{
    WidgetTester tester(Size(100, 100));
    tester.pumpWidget(LayoutBuilder::make({.builder = [](BuildContext &, const BoxConstraints &) -> WidgetRef {
        throw std::runtime_error("no layout for you");
    }}));
    const auto errors = tester.takeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].message, QStringLiteral("no layout for you"));
    EXPECT_EQ(pixelAt(tester.renderImage(), 50, 50).red(), 255);
}

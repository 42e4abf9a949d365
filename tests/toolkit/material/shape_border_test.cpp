#include "toolkit/host/widget_tester.h"
#include "toolkit/material/material.h"
#include "toolkit/painting/decoration.h"
#include "toolkit/toolkit_test_support.h"
#include "toolkit/widgets/basic.h"

#include <gtest/gtest.h>

using namespace brevane::toolkit;

namespace {

constexpr Color kRed(0xFFFF0000), kWhite(0xFFFFFFFF), kBlue(0xFF0000FF);

// A white 100 x 100 Material at (50, 50) on blue, outlined by `side`.
QImage outlined(std::optional<BorderSide> side)
{
    WidgetTester tester;
    const ShapeBorder shape = side ? ShapeBorder::rounded(BorderRadius(), *side) : ShapeBorder::rounded(BorderRadius());
    tester.pumpWidget(ColoredBox::make({.color = kBlue, .child = Align::make({
        .alignment = Alignment::topLeft,
        .child = Padding::make({.padding = EdgeInsets::all(50),
                                .child = Material::make({.color = kWhite, .shape = shape,
                                                         .child = SizedBox::make({.width = 100, .height = 100})})}),
    })}));
    EXPECT_FALSE(tester.hasErrors());
    return tester.renderImage();
}

} // namespace

// The side of a shape is the same type as a box border's side, and its
// stroke alignment places it inside, across or outside the edge.
TEST(ShapeBorderTest, SideFollowsItsStrokeAlignment)
{
    struct Case {
        const char *name;
        std::optional<BorderSide> side;
        Color at47, at49, at51, at53; // along the left edge at x = 50
    };
    const Case cases[] = {
        {"no side", std::nullopt, kBlue, kBlue, kWhite, kWhite},
        {"none", BorderSide::none(), kBlue, kBlue, kWhite, kWhite},
        {"inside", BorderSide{kRed, 4}, kBlue, kBlue, kRed, kRed},
        {"centre", BorderSide{kRed, 4, BorderStyle::solid, 0}, kBlue, kRed, kRed, kWhite},
        {"outside", BorderSide{kRed, 4, BorderStyle::solid, 1}, kRed, kRed, kWhite, kWhite},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = outlined(c.side);
        EXPECT_EQ(pixelAt(image, 47, 100), c.at47.toQColor());
        EXPECT_EQ(pixelAt(image, 49, 100), c.at49.toQColor());
        EXPECT_EQ(pixelAt(image, 51, 100), c.at51.toQColor());
        EXPECT_EQ(pixelAt(image, 53, 100), c.at53.toQColor());
    }
}

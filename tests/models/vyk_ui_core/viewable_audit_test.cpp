#include "models/vyk_ui_core/test_kinds.h"

#include "toolkit/host/widget_tester.h"
#include "toolkit/widgets/basic.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {

using namespace brevane::testing;

TEST(ViewableBuild, DefaultIsAHiddenZeroSizePlaceholder)
{
    TestViewable owner;
    toolkit::WidgetTester tester;
    tester.pumpWidget(toolkit::SizedBox::shrink());
    auto placeholder = owner.build(*tester.allElements().front());
    ASSERT_TRUE(placeholder);
    tester.pumpWidget(toolkit::Center::make({.child = placeholder}));
    toolkit::Element *offstage = tester.findElement<toolkit::Offstage>();
    ASSERT_NE(offstage, nullptr);
    EXPECT_TRUE(static_cast<const toolkit::Offstage &>(offstage->widget()).args.offstage);
    const toolkit::Size size = tester.sizeOf(offstage);
    EXPECT_EQ(size.width(), 0);
    EXPECT_EQ(size.height(), 0);
}

} // namespace
} // namespace brevane

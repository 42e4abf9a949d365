#include "toolkit/controls/slider.h"
#include "toolkit/controls/value_holder.h"
#include "toolkit/material/material.h"
#include "toolkit/material/material_app.h"
#include "toolkit/material/theme.h"
#include "toolkit/services/focus_manager.h"
#include "toolkit/services/interaction_tester.h"
#include "toolkit/toolkit_test_support.h"
#include "toolkit/widgets/basic.h"
#include "toolkit/widgets/flex.h"

#include <gtest/gtest.h>

using namespace brevane::toolkit;
using namespace std::chrono_literals;

namespace {

// A 248 wide slider at the top left: its track runs from 24 to 224.
struct SliderFixture : ::testing::Test {
    InteractionTester tester;
    std::vector<double> changes, starts, ends;

    void show(double initial, std::optional<int> divisions = {}, double min = 0, double max = 1,
              FocusNode *focus = nullptr)
    {
        tester.pumpWidget(MaterialApp::make({.home = Align::make({
            .alignment = Alignment::topLeft,
            .child = Material::make({.child = SizedBox::make({
                .width = 248,
                .child = ValueHolder<double>::make(
                    initial,
                    [this, divisions, min, max, focus](const double &value, std::function<void(double)> set) {
                        return Slider::make({.value = value,
                                             .onChanged = set,
                                             .onChangeStart = [this](double v) { starts.push_back(v); },
                                             .onChangeEnd = [this](double v) { ends.push_back(v); },
                                             .min = min,
                                             .max = max,
                                             .divisions = divisions,
                                             .label = QStringLiteral("value"),
                                             .focusNode = focus});
                    },
                    &changes),
            })}),
        })}));
    }
};

} // namespace

TEST_F(SliderFixture, ADragMovesTheValueWithStartAndEnd)
{
    show(0.0);
    EXPECT_SIZE(tester.sizeOf(tester.findElement<Slider>()), 248, 48);
    tester.dragFrom(Offset(24, 24), Offset(100, 0));
    ASSERT_FALSE(changes.empty());
    EXPECT_NEAR(changes.back(), 0.5, 1e-9);
    EXPECT_EQ(starts, (std::vector<double>{0.0}));
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_NEAR(ends[0], 0.5, 1e-9);
    tester.pumpAndSettle();
    // The active track (primary) now reaches the middle.
    const QImage shot = tester.renderImage();
    EXPECT_EQ(Color::fromQColor(pixelAt(shot, 60, 24)), ThemeData::light().colorScheme.primary);
    EXPECT_EQ(Color::fromQColor(pixelAt(shot, 190, 24)), ThemeData::light().colorScheme.surfaceContainerHighest);
    EXPECT_FALSE(tester.hasErrors());
}

TEST_F(SliderFixture, TapsJumpAndDivisionsSnapWithinTheRange)
{
    struct Case {
        std::optional<int> divisions;
        double min, max, tapX, expected;
    };
    const std::vector<Case> cases = {
        {std::nullopt, 0, 1, 74, 0.25},
        {4, 0, 100, 80, 25},   // 0.28 snaps to the nearest quarter
        {std::nullopt, 0, 1, 2, 0.0},     // left of the track clamps
        {std::nullopt, 10, 20, 247, 20},  // right of it too
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.tapX);
        changes.clear();
        starts.clear();
        ends.clear();
        show(c.min + (c.max - c.min) / 2, c.divisions, c.min, c.max);
        tester.tapAt(Offset(c.tapX, 24));
        ASSERT_EQ(changes.size(), 1u);
        EXPECT_NEAR(changes[0], c.expected, 1e-9);
        EXPECT_EQ(starts.size(), 1u);
        EXPECT_EQ(ends.size(), 1u);
        tester.pumpWidget(SizedBox::shrink());
    }
    EXPECT_FALSE(tester.hasErrors());
}

TEST_F(SliderFixture, ArrowKeysStepByADivision)
{
    FocusNode node;
    show(0.5, 10, 0, 1, &node);
    node.requestFocus();
    tester.pump();
    for (int key : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down}) {
        tester.sendKeyEvent(key);
        tester.pump();
    }
    EXPECT_EQ(changes.size(), 3u);
    if (changes.size() == 3)
        EXPECT_NEAR(changes[2], 0.6, 1e-9);
    // The node outlives the tree that uses it.
    tester.pumpWidget(SizedBox::shrink());
    EXPECT_FALSE(tester.hasErrors());
}

TEST(Slider, DisabledOrOutOfRangeIsSafe)
{
    InteractionTester tester;
    tester.pumpWidget(MaterialApp::make({.home = Material::make({.child = Column::make({
        .children = {Slider::make({.value = 0.3}), Slider::make({.value = 5, .onChanged = [](double) {}}),
                     Slider::make({.value = 1, .onChanged = [](double) {}, .min = 2, .max = 1})},
    })})}));
    const auto errors = tester.takeErrors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_TRUE(errors[0].message.contains(QStringLiteral("between")));
    EXPECT_TRUE(errors[1].message.contains(QStringLiteral("greater")));
    tester.tapAt(Offset(100, 24)); // the disabled one: nothing to call, nothing breaks
    tester.pumpAndSettle();
    EXPECT_FALSE(tester.hasErrors());
}

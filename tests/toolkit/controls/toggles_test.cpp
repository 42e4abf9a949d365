#include "toolkit/controls/checkbox.h"
#include "toolkit/controls/radio.h"
#include "toolkit/controls/switch.h"
#include "toolkit/controls/value_holder.h"
#include "toolkit/material/material.h"
#include "toolkit/material/material_app.h"
#include "toolkit/material/theme.h"
#include "toolkit/services/interaction_tester.h"
#include "toolkit/services/shortcuts.h"
#include "toolkit/toolkit_test_support.h"
#include "toolkit/widget_test_helpers.h"
#include "toolkit/widgets/basic.h"
#include "toolkit/widgets/flex.h"

#include <gtest/gtest.h>

using namespace brevane::toolkit;
using namespace std::chrono_literals;

namespace {

WidgetRef app(WidgetRef child)
{
    return MaterialApp::make({.home = Shortcuts::make({
        .shortcuts = defaultShortcuts(),
        .child = Align::make({.alignment = Alignment::topLeft,
                              .child = Material::make({.color = Color::white, .child = child})}),
    })});
}

Color pixel(InteractionTester &tester, double x, double y)
{
    return Color::fromQColor(pixelAt(tester.renderImage(), x, y));
}

using Changes = std::vector<std::optional<bool>>;

WidgetRef checkbox(std::optional<bool> initial, bool tristate, Changes *changes, bool enabled = true)
{
    return ValueHolder<std::optional<bool>>::make(
        initial,
        [tristate, enabled](const std::optional<bool> &value, std::function<void(std::optional<bool>)> set) {
            return Checkbox::make({.value = value, .tristate = tristate, .onChanged = enabled ? set : nullptr});
        },
        changes);
}

} // namespace

TEST(Checkbox, TapsCycleThroughTheValuesAndTristatePassesNull)
{
    InteractionTester tester;
    Changes changes;
    tester.pumpWidget(app(checkbox(false, false, &changes)));
    EXPECT_SIZE(tester.sizeOf(tester.findElement<Checkbox>()), 40, 40);
    // Unchecked: an outline, clear inside.
    EXPECT_EQ(pixel(tester, 20, 20), Color::white);
    EXPECT_EQ(pixel(tester, 12, 20), lightScheme().onSurfaceVariant);
    tester.tapAt(Offset(20, 20));
    tester.pumpAndSettle();
    EXPECT_EQ(pixel(tester, 13, 13), lightScheme().primary);
    tester.tapAt(Offset(20, 20));
    EXPECT_EQ(changes, (Changes{true, false}));

    Changes tristate;
    tester.pumpWidget(app(checkbox(false, true, &tristate)));
    for (int i = 0; i < 4; ++i) {
        tester.tapAt(Offset(20, 20));
        tester.pumpAndSettle();
    }
    EXPECT_EQ(tristate, (Changes{true, std::nullopt, false, true}));
    EXPECT_FALSE(tester.hasErrors());
}

TEST(Checkbox, DisabledIgnoresTapsAndANullWithoutTristateIsReported)
{
    InteractionTester tester;
    Changes changes;
    tester.pumpWidget(app(checkbox(true, false, &changes, false)));
    tester.tapAt(Offset(20, 20));
    tester.sendKeyEvent(Qt::Key_Space);
    EXPECT_TRUE(changes.empty());
    // Checked but disabled: the fill is onSurface at 38% over white (grey).
    const Color fill = pixel(tester, 13, 13);
    EXPECT_NE(fill, lightScheme().primary);
    EXPECT_NEAR(fill.red(), fill.blue(), 12);

    InteractionTester other;
    other.pumpWidget(app(checkbox(std::nullopt, false, &changes)));
    const auto errors = other.takeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].message.contains(QStringLiteral("tristate")));
    // Shown unchecked, so a tap checks it.
    other.tapAt(Offset(20, 20));
    EXPECT_EQ(changes, (Changes{true}));
}

TEST(Radio, SelectsItsValueAndToggleableClears)
{
    InteractionTester tester;
    std::vector<std::optional<int>> changes;
    auto group = [&](bool toggleable) {
        return ValueHolder<std::optional<int>>::make(
            1,
            [toggleable](const std::optional<int> &value, std::function<void(std::optional<int>)> set) {
                auto radio = [&](int v) {
                    return Radio<int>::make({.value = v, .groupValue = value, .onChanged = set,
                                             .toggleable = toggleable});
                };
                return Row::make({.mainAxisSize = MainAxisSize::min, .children = {radio(1), radio(2)}});
            },
            &changes);
    };
    tester.pumpWidget(app(group(false)));
    // The selected radio has a dot, the other an empty ring.
    EXPECT_EQ(pixel(tester, 20, 20), lightScheme().primary);
    EXPECT_EQ(pixel(tester, 60, 20), Color::white);
    EXPECT_EQ(pixel(tester, 67, 20), lightScheme().onSurfaceVariant);
    tester.tapAt(Offset(20, 20)); // already selected: nothing
    tester.tapAt(Offset(60, 20));
    tester.pumpAndSettle();
    EXPECT_EQ(changes, (std::vector<std::optional<int>>{2}));
    EXPECT_EQ(pixel(tester, 60, 20), lightScheme().primary);
    EXPECT_EQ(pixel(tester, 20, 20), Color::white);

    tester.pumpWidget(app(SizedBox::shrink()));
    tester.pumpWidget(app(group(true)));
    tester.tapAt(Offset(20, 20));
    EXPECT_EQ(changes.back(), std::nullopt);
    EXPECT_FALSE(tester.hasErrors());
}

TEST(Switch, ThumbSlidesOnTapAndDragDecidesByHalf)
{
    InteractionTester tester;
    std::vector<bool> changes;
    tester.pumpWidget(app(ValueHolder<bool>::make(
        false,
        [](const bool &value, std::function<void(bool)> set) {
            return Switch::make({.value = value, .onChanged = set});
        },
        &changes)));
    EXPECT_SIZE(tester.sizeOf(tester.findElement<Switch>()), 60, 40);
    // Off: the thumb (outline colour) at the track's start.
    EXPECT_EQ(pixel(tester, 20, 20), lightScheme().outline);
    EXPECT_EQ(pixel(tester, 40, 20), lightScheme().surfaceContainerHighest);
    tester.tapAt(Offset(30, 20));
    EXPECT_EQ(changes, (std::vector<bool>{true}));
    tester.pump(100ms);
    const Color mid = pixel(tester, 40, 20);
    tester.pumpAndSettle();
    // On: the track is primary, the thumb onPrimary at the end.
    EXPECT_EQ(pixel(tester, 40, 20), lightScheme().onPrimary);
    EXPECT_EQ(pixel(tester, 12, 20), lightScheme().primary);
    EXPECT_NE(mid, pixel(tester, 40, 20)) << "the thumb was still on its way";

    // A short drag back stays on; a long one turns it off.
    tester.dragFrom(Offset(40, 20), Offset(-25, 0));
    tester.pumpAndSettle();
    EXPECT_EQ(changes.size(), 1u);
    tester.dragFrom(Offset(40, 20), Offset(-30, 0));
    tester.pumpAndSettle();
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_EQ(pixel(tester, 20, 20), lightScheme().outline);
    EXPECT_FALSE(tester.hasErrors());
}

TEST(Switch, AnOwnerThatKeepsTheValueGetsTheThumbBack)
{
    InteractionTester tester;
    int calls = 0;
    tester.pumpWidget(app(Switch::make({.value = false, .onChanged = [&](bool) { ++calls; }})));
    tester.dragFrom(Offset(20, 20), Offset(30, 0));
    EXPECT_EQ(calls, 1);
    tester.pumpAndSettle();
    EXPECT_EQ(pixel(tester, 20, 20), lightScheme().outline);
    EXPECT_FALSE(tester.hasErrors());
}

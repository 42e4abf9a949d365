#include "toolkit/controls/chip.h"
#include "toolkit/controls/value_holder.h"
#include "toolkit/images/icon.h"
#include "toolkit/material/material.h"
#include "toolkit/material/material_app.h"
#include "toolkit/material/theme.h"
#include "toolkit/overlay/overlay.h"
#include "toolkit/services/interaction_tester.h"
#include "toolkit/text/render_paragraph.h"
#include "toolkit/text/text.h"
#include "toolkit/toolkit_test_support.h"
#include "toolkit/widget_test_helpers.h"
#include "toolkit/widgets/basic.h"

#include <gtest/gtest.h>

using namespace brevane::toolkit;
using namespace std::chrono_literals;

namespace {

WidgetRef chipApp(WidgetRef child)
{
    return MaterialApp::make({.home = Overlay::make({.initialEntries = {OverlayEntry::make({
        .builder = [child](BuildContext &) {
            return Material::make(
                {.color = Color::white, .child = Align::make({.alignment = Alignment::topLeft, .child = child})});
        },
    })}})});
}

RenderMaterial *chipSurface(InteractionTester &tester)
{
    return tester.findRenderObject<RenderMaterial>(1);
}

} // namespace

TEST(Chip, OutlinedLabelSizedByItsParts)
{
    InteractionTester tester;
    tester.pumpWidget(chipApp(Chip::make({.label = Text::make(QStringLiteral("Tag"))})));
    auto *label = tester.findRenderObject<RenderParagraph>();
    const double labelWidth = label->size().width();
    RenderMaterial *surface = chipSurface(tester);
    ASSERT_TRUE(surface);
    // 8 padding + 8 label padding on each side; 32 high.
    EXPECT_NEAR(surface->size().width(), labelWidth + 32, 0.01);
    EXPECT_EQ(surface->size().height(), 32);
    EXPECT_EQ(surface->shape().side, (BorderSide{lightScheme().outlineVariant, 1}));
    EXPECT_EQ(surface->shape().borderRadius, BorderRadius::circular(8));
    EXPECT_EQ(label->text().style->color, lightScheme().onSurfaceVariant);
    EXPECT_EQ(WidgetTester::rectOf(label).left(), 16);
    EXPECT_FALSE(tester.hasErrors());
}

TEST(Chip, FilterChipTogglesAndShowsACheckWhenSelected)
{
    InteractionTester tester;
    std::vector<bool> changes;
    tester.pumpWidget(chipApp(ValueHolder<bool>::make(
        false,
        [](const bool &selected, std::function<void(bool)> set) {
            return FilterChip::make({.label = Text::make(QStringLiteral("Open")), .selected = selected,
                                     .onSelected = set});
        },
        &changes)));
    EXPECT_EQ(tester.findElements<Icon>().size(), 0u);
    EXPECT_EQ(chipSurface(tester)->color(), Color::transparent);
    tester.tapAt(Offset(20, 16));
    tester.pump();
    EXPECT_EQ(changes, (std::vector<bool>{true}));
    EXPECT_EQ(tester.findElements<Icon>().size(), 1u);
    EXPECT_EQ(chipSurface(tester)->color(), lightScheme().secondaryContainer);
    EXPECT_EQ(tester.findRenderObject<RenderParagraph>(1)->text().style->color, lightScheme().onSecondaryContainer);
    tester.tapAt(Offset(20, 16));
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));

    EXPECT_FALSE(tester.hasErrors());

    // Without onSelected it is disabled: dimmed and deaf.
    InteractionTester other;
    other.pumpWidget(chipApp(FilterChip::make({.label = Text::make(QStringLiteral("Off"))})));
    other.tapAt(Offset(20, 16));
    EXPECT_FALSE(chipSurface(other)->hasInkFeatures());
    EXPECT_EQ(other.findRenderObject<RenderParagraph>()->text().style->color, lightScheme().onSurface.withOpacity(0.38));
    EXPECT_FALSE(other.hasErrors());
}

TEST(Chip, TheDeleteButtonWinsOverThePress)
{
    InteractionTester tester;
    int deletes = 0, presses = 0;
    tester.pumpWidget(chipApp(InputChip::make({.label = Text::make(QStringLiteral("Ann")),
                                           .onDeleted = [&] { ++deletes; },
                                           .onPressed = [&] { ++presses; }})));
    ASSERT_EQ(tester.findElements<Icon>().size(), 1u);
    const Rect icon = tester.rectOf(tester.findElement<Icon>());
    EXPECT_SIZE(icon.size(), 18, 18);
    tester.tapAt(icon.center());
    EXPECT_EQ(deletes, 1);
    EXPECT_EQ(presses, 0);
    tester.tapAt(Offset(20, 16));
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(deletes, 1);
    // The delete button explains itself on a long press.
    tester.longPressAt(icon.center());
    tester.pump(200ms);
    EXPECT_EQ(tester.findByTypeName(QStringLiteral("Text")).size(), 2u);
    EXPECT_FALSE(tester.hasErrors());
}

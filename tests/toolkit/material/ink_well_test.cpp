#include "toolkit/material/ink_well.h"
#include "toolkit/material/material.h"
#include "toolkit/material/material_app.h"
#include "toolkit/services/focus_manager.h"
#include "toolkit/services/interaction_tester.h"
#include "toolkit/services/shortcuts.h"
#include "toolkit/toolkit_test_support.h"
#include "toolkit/widgets/basic.h"

#include <gtest/gtest.h>

using namespace brevane::toolkit;
using namespace std::chrono_literals;

namespace {

constexpr Color kSurface(0xFFFFFFFF);
constexpr Color kSplash(0xFFFF0000);

// A white 200 x 100 Material at the top left holding `child`.
WidgetRef onMaterial(WidgetRef child)
{
    return MaterialApp::make({.home = Shortcuts::make({
        .shortcuts = defaultShortcuts(),
        .child = Align::make({.alignment = Alignment::topLeft,
                              .child = Material::make({.color = kSurface,
                                                       .child = SizedBox::make({.width = 200,
                                                                                .height = 100,
                                                                                .child = child})})}),
    })});
}

struct Counts {
    int tap = 0, down = 0, cancel = 0, doubleTap = 0, longPress = 0, secondary = 0;
    std::vector<bool> highlight, hover;
};

WidgetRef well(Counts &c, std::optional<Color> hoverColor = {})
{
    return InkWell::make({
        .onTap = [&c] { ++c.tap; },
        .onTapDown = [&c](const TapDownDetails &) { ++c.down; },
        .onTapCancel = [&c] { ++c.cancel; },
        .onLongPress = [&c] { ++c.longPress; },
        .onSecondaryTap = [&c] { ++c.secondary; },
        .onHighlightChanged = [&c](bool v) { c.highlight.push_back(v); },
        .onHover = [&c](bool v) { c.hover.push_back(v); },
        .hoverColor = hoverColor,
        .highlightColor = Color::transparent,
        .splashColor = kSplash,
    });
}

Color pixel(InteractionTester &tester, double x, double y)
{
    return Color::fromQColor(pixelAt(tester.renderImage(), x, y));
}

// Mostly the splash colour (the hover highlight may tint it slightly).
bool splashed(Color c)
{
    return c.red() > 200 && c.green() < 120 && c.blue() < 120;
}

} // namespace

TEST(InkWell, APressSplashesFromThePointerOnTheMaterialAndTheTapFires)
{
    InteractionTester tester;
    Counts c;
    tester.pumpWidget(onMaterial(well(c)));
    TestGesture press = tester.startGesture(Offset(20, 50));
    tester.pump(100ms);
    tester.pump(50ms);
    EXPECT_EQ(c.down, 1);
    auto *material = tester.findRenderObject<RenderMaterial>();
    ASSERT_TRUE(material && material->hasInkFeatures());
    // The ripple starts at two fifths of its radius (half the diagonal,
    // about 112) around the pointer: the pointer is red, the far corner not.
    EXPECT_TRUE(splashed(pixel(tester, 20, 50)));
    EXPECT_GT(pixel(tester, 195, 95).green(), 200);
    // Under the splash the Material is painted, outside the box nothing.
    EXPECT_EQ(pixel(tester, 300, 50), Color::fromQColor(Qt::white));

    press.up();
    EXPECT_EQ(c.tap, 1);
    EXPECT_EQ(c.highlight, (std::vector<bool>{true, false}));
    // Confirmed, the ripple covers the box, then fades out and goes.
    tester.pump();
    tester.pump(200ms);
    EXPECT_EQ(pixel(tester, 195, 95).red(), 255);
    EXPECT_LT(pixel(tester, 195, 95).green(), 128);
    // (The mouse moves away too, taking the hover highlight along.)
    tester.hoverAt(Offset(500, 500));
    tester.pumpAndSettle();
    tester.pump(16ms);
    EXPECT_FALSE(material->hasInkFeatures());
    EXPECT_EQ(pixel(tester, 20, 50), kSurface);
    EXPECT_FALSE(tester.hasErrors());
}

TEST(InkWell, LongPressSecondaryTapAndDragOffCancel)
{
    InteractionTester tester;
    Counts c;
    tester.pumpWidget(onMaterial(well(c)));
    tester.longPressAt(Offset(50, 50));
    EXPECT_EQ(c.longPress, 1);
    EXPECT_EQ(c.tap, 0);

    tester.tapAt(Offset(50, 50), kSecondaryButton);
    EXPECT_EQ(c.secondary, 1);
    EXPECT_EQ(c.tap, 0);

    // Moving far off the well before lifting cancels the press.
    tester.pumpAndSettle();
    TestGesture gesture = tester.startGesture(Offset(50, 50));
    tester.pump(150ms);
    gesture.moveTo(Offset(400, 400));
    gesture.up();
    EXPECT_EQ(c.tap, 0);
    EXPECT_GE(c.cancel, 1);
    tester.hoverAt(Offset(500, 500));
    tester.pumpAndSettle();
    tester.pump(16ms);
    EXPECT_FALSE(tester.findRenderObject<RenderMaterial>()->hasInkFeatures());
    EXPECT_FALSE(tester.hasErrors());
}

TEST(InkWell, DoubleTapWaitsOutTheSingleTap)
{
    InteractionTester tester;
    int taps = 0, doubles = 0;
    tester.pumpWidget(onMaterial(InkWell::make({.onTap = [&] { ++taps; }, .onDoubleTap = [&] { ++doubles; }})));
    tester.tapAt(Offset(50, 50));
    tester.pump(100ms);
    tester.tapAt(Offset(52, 50));
    EXPECT_EQ(doubles, 1);
    EXPECT_EQ(taps, 0);
    tester.pumpAndSettle();
    tester.tapAt(Offset(50, 50));
    tester.pump(400ms);
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(tester.hasErrors());
}

TEST(InkWell, WithoutCallbacksItIsDisabledAndShowsNothing)
{
    InteractionTester tester;
    tester.pumpWidget(onMaterial(InkWell::make({.hoverColor = kSplash, .splashColor = kSplash})));
    tester.hoverAt(Offset(50, 50));
    TestGesture press = tester.startGesture(Offset(50, 50));
    tester.pump(200ms);
    EXPECT_FALSE(tester.findRenderObject<RenderMaterial>()->hasInkFeatures());
    EXPECT_EQ(pixel(tester, 50, 50), kSurface);
    press.up();
    EXPECT_FALSE(tester.hasErrors());
}

TEST(InkWell, HoverHighlightsAndEnterActivatesTheFocusedWell)
{
    InteractionTester tester;
    Counts c;
    FocusNode node;
    tester.pumpWidget(onMaterial(InkWell::make({
        .onTap = [&c] { ++c.tap; },
        .onHover = [&c](bool v) { c.hover.push_back(v); },
        .focusColor = Color(0xFF0000FF),
        .hoverColor = kSplash,
        .focusNode = &node,
    })));
    tester.hoverAt(Offset(50, 50));
    tester.pump();
    tester.pump(100ms);
    EXPECT_EQ(pixel(tester, 50, 50), kSplash);
    tester.hoverAt(Offset(500, 500));
    tester.pumpAndSettle();
    EXPECT_EQ(c.hover, (std::vector<bool>{true, false}));
    EXPECT_EQ(pixel(tester, 50, 50), kSurface);

    node.requestFocus();
    tester.pump();
    tester.pump(100ms);
    EXPECT_EQ(pixel(tester, 5, 5), Color(0xFF0000FF));
    tester.sendKeyEvent(Qt::Key_Return);
    tester.sendKeyEvent(Qt::Key_Space);
    EXPECT_EQ(c.tap, 2);
    // The node outlives the tree that uses it.
    tester.pumpWidget(SizedBox::shrink());
    EXPECT_FALSE(tester.hasErrors());
}

TEST(InkWell, RemovedMidSplashLeavesTheMaterialClean)
{
    InteractionTester tester;
    Counts c;
    tester.pumpWidget(onMaterial(well(c)));
    TestGesture press = tester.startGesture(Offset(20, 50));
    tester.pump(50ms);
    ASSERT_TRUE(tester.findRenderObject<RenderMaterial>()->hasInkFeatures());
    tester.pumpWidget(onMaterial(SizedBox::shrink()));
    EXPECT_FALSE(tester.findRenderObject<RenderMaterial>()->hasInkFeatures());
    press.up();
    tester.pumpAndSettle();
    EXPECT_EQ(c.tap, 0);
    EXPECT_FALSE(tester.hasErrors());
}

TEST(Ink, PaintsItsColourUnderTheSplashesOfTheMaterial)
{
    InteractionTester tester;
    int taps = 0;
    tester.pumpWidget(onMaterial(InkWell::make({
        .child = Ink::make({.color = Color(0xFF00FF00)}),
        .onTap = [&] { ++taps; },
        .highlightColor = Color::transparent,
        .splashColor = kSplash,
    })));
    EXPECT_EQ(pixel(tester, 150, 80), Color(0xFF00FF00));
    TestGesture press = tester.startGesture(Offset(20, 50));
    tester.pump();
    tester.pump(100ms);
    EXPECT_TRUE(splashed(pixel(tester, 20, 50)));
    press.up();
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(tester.hasErrors());
}

#include "toolkit/controls/buttons.h"
#include "toolkit/controls/tooltip.h"
#include "toolkit/images/icon.h"
#include "toolkit/material/material.h"
#include "toolkit/material/material_app.h"
#include "toolkit/overlay/overlay.h"
#include "toolkit/services/interaction_tester.h"
#include "toolkit/text/render_paragraph.h"
#include "toolkit/text/text.h"
#include "toolkit/widgets/basic.h"
#include "toolkit/widgets/stack.h"

#include <gtest/gtest.h>

using namespace brevane::toolkit;
using namespace std::chrono_literals;

namespace {

// A 100 x 40 target whose centre is at (x + 50, y + 20) in an 800 x 600 overlay.
WidgetRef page(double x, double y, WidgetRef extra = nullptr)
{
    WidgetList children{Positioned::make({.left = x, .top = y, .child = Tooltip::make({
        .message = QStringLiteral("Saves the file"),
        .child = SizedBox::make({.key = Key::value("target"), .width = 100, .height = 40,
                                 .child = ColoredBox::make({.color = Color(0xFF00FF00)})}),
    })})};
    if (extra)
        children.push_back(extra);
    return MaterialApp::make({.home = Overlay::make({.initialEntries = {OverlayEntry::make({
        .builder = [children](BuildContext &) {
            return Material::make({.child = Stack::make({.children = children})});
        },
    })}})});
}

Element *bubbleText(InteractionTester &tester)
{
    for (Element *e : tester.findElements<Text>())
        if (static_cast<const Text &>(e->widget()).args.data == QStringLiteral("Saves the file"))
            return e;
    return nullptr;
}

} // namespace

TEST(Tooltip, ALongPressShowsItBelowThenItFadesAfterTheShowDuration)
{
    InteractionTester tester;
    tester.pumpWidget(page(100, 100));
    EXPECT_EQ(bubbleText(tester), nullptr);
    tester.longPressAt(Offset(150, 120));
    tester.pump(150ms);
    Element *text = bubbleText(tester);
    ASSERT_NE(text, nullptr);
    // The bubble's top is 24 below the target's centre (the text 4 lower),
    // centred on it.
    const Rect label = tester.rectOf(text);
    EXPECT_NEAR(label.center().x(), 150, 0.5);
    EXPECT_GE(label.top(), 120 + 24);
    EXPECT_LE(label.top(), 120 + 24 + 4);
    auto *paragraph = tester.findRenderObject<RenderParagraph>();
    EXPECT_EQ(paragraph->text().style->fontSize, 12);

    tester.pump(1400ms);
    EXPECT_NE(bubbleText(tester), nullptr);
    tester.pump(200ms);
    tester.pumpAndSettle();
    EXPECT_EQ(bubbleText(tester), nullptr);
    EXPECT_FALSE(tester.hasErrors());
}

TEST(Tooltip, GoesAboveNearTheBottomAndFollowsTheMouse)
{
    InteractionTester tester;
    tester.pumpWidget(page(100, 540));
    tester.hoverAt(Offset(150, 560));
    tester.pump(150ms);
    Element *text = bubbleText(tester);
    ASSERT_NE(text, nullptr);
    EXPECT_LE(tester.rectOf(text).bottom(), 560 - 24);

    // Leaving: gone after the exit delay and the fade.
    tester.hoverAt(Offset(600, 100));
    tester.pump(50ms);
    EXPECT_NE(bubbleText(tester), nullptr);
    tester.pump(100ms);
    tester.pumpAndSettle();
    EXPECT_EQ(bubbleText(tester), nullptr);
    EXPECT_FALSE(tester.hasErrors());
}

TEST(Tooltip, AnIconButtonStillTapsAndATooltipWithoutOverlayIsReported)
{
    InteractionTester tester;
    int presses = 0;
    tester.pumpWidget(page(0, 0, Positioned::make({.left = 300, .top = 300, .child = IconButton::make({
        .onPressed = [&] { ++presses; },
        .tooltip = QStringLiteral("Add"),
        .icon = Icon::make(Icons::add),
    })})));
    tester.tapAt(Offset(320, 320));
    EXPECT_EQ(presses, 1);

    tester.pumpWidget(MaterialApp::make({.home = Tooltip::make({
        .message = QStringLiteral("Nowhere"),
        .child = SizedBox::make({.width = 50, .height = 50, .child = ColoredBox::make({.color = Color::black})})})}));
    tester.longPressAt(Offset(25, 25));
    EXPECT_EQ(tester.takeErrors().size(), 1u);
}

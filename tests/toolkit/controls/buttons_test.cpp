#include "toolkit/controls/buttons.h"
#include "toolkit/controls/chip.h"
#include "toolkit/images/icon.h"
#include "toolkit/material/material.h"
#include "toolkit/material/material_app.h"
#include "toolkit/material/theme.h"
#include "toolkit/scrolling/single_child_scroll_view.h"
#include "toolkit/services/interaction_tester.h"
#include "toolkit/text/render_paragraph.h"
#include "toolkit/text/text.h"
#include "toolkit/toolkit_test_support.h"
#include "toolkit/widgets/basic.h"
#include "toolkit/widgets/flex.h"

#include <gtest/gtest.h>

using namespace brevane::toolkit;
using namespace std::chrono_literals;

namespace {

const ColorScheme &scheme()
{
    return ThemeData::light().colorScheme;
}

WidgetRef app(WidgetRef child)
{
    return MaterialApp::make(
        {.home = Align::make({.alignment = Alignment::topLeft, .child = Material::make({.child = child})})});
}

WidgetRef label(const char *text)
{
    return Text::make(QString::fromUtf8(text));
}

Color pixel(InteractionTester &tester, double x, double y)
{
    return Color::fromQColor(pixelAt(tester.renderImage(), x, y));
}

RenderMaterial *buttonSurface(InteractionTester &tester)
{
    // The first Material is the page's; the button's is the next one.
    return tester.findRenderObject<RenderMaterial>(1);
}

} // namespace

TEST(Buttons, SizesFollowTheMaterial3Metrics)
{
    struct Case {
        const char *name;
        std::function<WidgetRef()> make;
        // The expected size from the width of the label (0 without one).
        std::function<Size(double labelWidth)> size;
    };
    auto noop = [] {};
    const std::vector<Case> cases = {
        {"filled", [&] { return FilledButton::make({.onPressed = noop, .child = label("Save changes")}); },
         [](double w) { return Size(std::max(64.0, w + 48), 40); }},
        {"tonal", [&] { return FilledButton::makeTonal({.onPressed = noop, .child = label("Save changes")}); },
         [](double w) { return Size(std::max(64.0, w + 48), 40); }},
        {"elevated", [&] { return ElevatedButton::make({.onPressed = noop, .child = label("Save changes")}); },
         [](double w) { return Size(std::max(64.0, w + 48), 40); }},
        {"outlined", [&] { return OutlinedButton::make({.onPressed = noop, .child = label("Save changes")}); },
         [](double w) { return Size(std::max(64.0, w + 48), 40); }},
        {"text", [&] { return TextButton::make({.onPressed = noop, .child = label("Save changes")}); },
         [](double w) { return Size(std::max(64.0, w + 24), 40); }},
        {"short text keeps the minimum width", [&] { return TextButton::make({.onPressed = noop, .child = label("A")}); },
         [](double) { return Size(64, 40); }},
        {"with icon", [&] {
             return FilledButton::make({.onPressed = noop, .icon = Icon::make(Icons::add), .child = label("Add")});
         },
         [](double w) { return Size(16 + 18 + 8 + w + 24, 40); }},
        {"icon button", [&] { return IconButton::make({.onPressed = noop, .icon = Icon::make(Icons::add)}); },
         [](double) { return Size(40, 40); }},
        {"fab", [&] { return FloatingActionButton::make({.child = Icon::make(Icons::add), .onPressed = noop}); },
         [](double) { return Size(56, 56); }},
        {"small fab", [&] { return FloatingActionButton::small({.child = Icon::make(Icons::add), .onPressed = noop}); },
         [](double) { return Size(40, 40); }},
        {"large fab", [&] { return FloatingActionButton::large({.child = Icon::make(Icons::add), .onPressed = noop}); },
         [](double) { return Size(96, 96); }},
        {"extended fab", [&] {
             return FloatingActionButton::extended(
                 {.child = Icon::make(Icons::add), .onPressed = noop, .label = label("Create")});
         },
         [](double w) { return Size(16 + 24 + 8 + w + 20, 56); }},
        {"padded tap target", [&] {
             ButtonStyle style;
             style.tapTargetSize = MaterialTapTargetSize::padded;
             return TextButton::make({.onPressed = noop, .style = style, .child = label("A")});
         },
         [](double) { return Size(64, 48); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        InteractionTester tester;
        tester.pumpWidget(app(c.make()));
        // The label is the last paragraph (an icon comes first).
        const auto paragraphs = tester.findRenderObjects<RenderParagraph>();
        const double labelWidth = paragraphs.empty() ? 0 : paragraphs.back()->size().width();
        RenderBox *root = WidgetTester::renderBoxOf(tester.findElement<Material>(0));
        ASSERT_TRUE(root);
        const Size expected = c.size(labelWidth);
        EXPECT_NEAR(root->size().width(), expected.width(), 0.01);
        EXPECT_NEAR(root->size().height(), expected.height(), 0.01);
        // The content is centred in the surface.
        RenderMaterial *surface = buttonSurface(tester);
        ASSERT_TRUE(surface);
        if (!paragraphs.empty() && std::string(c.name).find("with icon") == std::string::npos
            && std::string(c.name).find("extended") == std::string::npos) {
            const Rect r = WidgetTester::rectOf(paragraphs.back());
            const Rect s = WidgetTester::rectOf(surface);
            EXPECT_NEAR(r.center().x(), s.center().x(), 0.5);
            EXPECT_NEAR(r.center().y(), s.center().y(), 0.5);
        }
        EXPECT_FALSE(tester.hasErrors());
    }
}

TEST(Buttons, FilledButtonColoursAndDisabledState)
{
    InteractionTester tester;
    int presses = 0;
    tester.pumpWidget(app(FilledButton::make({.onPressed = [&] { ++presses; }, .child = label("Go")})));
    EXPECT_EQ(buttonSurface(tester)->color(), scheme().primary);
    EXPECT_EQ(buttonSurface(tester)->shape().kind, ShapeBorder::Kind::stadium);
    EXPECT_EQ(pixel(tester, 10, 20), scheme().primary);
    EXPECT_EQ(tester.findRenderObject<RenderParagraph>()->text().style->color, scheme().onPrimary);
    tester.tapAt(Offset(30, 20));
    EXPECT_EQ(presses, 1);

    // Disabled: the disabled colours, no ink, no callbacks.
    tester.pumpWidget(app(FilledButton::make({.child = label("Go")})));
    tester.pumpAndSettle();
    EXPECT_EQ(buttonSurface(tester)->color(), scheme().onSurface.withOpacity(0.12));
    EXPECT_EQ(tester.findRenderObject<RenderParagraph>()->text().style->color, scheme().onSurface.withOpacity(0.38));
    TestGesture press = tester.startGesture(Offset(30, 20));
    tester.pump(100ms);
    EXPECT_FALSE(buttonSurface(tester)->hasInkFeatures());
    press.up();
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(tester.hasErrors());
}

TEST(Buttons, StatesDriveElevationAndStyleOverrides)
{
    InteractionTester tester;
    ButtonStyle style;
    style.backgroundColor = WidgetStateProperty<Color>::resolveWith([](const WidgetStates &s) -> std::optional<Color> {
        if (s.contains(WidgetState::pressed))
            return Color(0xFFFF0000);
        return std::nullopt;
    });
    style.foregroundColor = WidgetStateProperty<Color>::all(Color(0xFF00AA00));
    int longPresses = 0;
    std::vector<bool> hovers;
    tester.pumpWidget(app(ElevatedButton::make({.onPressed = [] {},
                                                .onLongPress = [&] { ++longPresses; },
                                                .onHover = [&](bool v) { hovers.push_back(v); },
                                                .style = style,
                                                .child = label("Go")})));
    RenderMaterial *surface = buttonSurface(tester);
    EXPECT_EQ(surface->elevation(), 1);
    EXPECT_EQ(surface->color(), scheme().surfaceContainerLow);
    EXPECT_EQ(tester.findRenderObject<RenderParagraph>()->text().style->color, Color(0xFF00AA00));

    tester.hoverAt(Offset(20, 20));
    tester.pump();
    EXPECT_EQ(buttonSurface(tester)->elevation(), 3);
    TestGesture press = tester.startGesture(Offset(20, 20));
    tester.pump(100ms);
    EXPECT_EQ(buttonSurface(tester)->color(), Color(0xFFFF0000));
    EXPECT_EQ(buttonSurface(tester)->elevation(), 1);
    tester.pump(500ms);
    press.up();
    tester.pump();
    EXPECT_EQ(longPresses, 1);
    EXPECT_EQ(buttonSurface(tester)->color(), scheme().surfaceContainerLow);
    tester.hoverAt(Offset(500, 500));
    tester.pump();
    EXPECT_EQ(hovers, (std::vector<bool>{true, false}));
    EXPECT_EQ(buttonSurface(tester)->elevation(), 1);
    EXPECT_FALSE(tester.hasErrors());
}

TEST(Buttons, OutlinedAndIconButtonLooks)
{
    InteractionTester tester;
    tester.pumpWidget(app(OutlinedButton::make({.onPressed = [] {}, .child = label("Go")})));
    EXPECT_EQ(buttonSurface(tester)->shape().side, (BorderSide{scheme().outline, 1}));

    // A selected icon button shows its selected icon in the primary colour.
    tester.pumpWidget(app(IconButton::make({.onPressed = [] {},
                                            .isSelected = true,
                                            .selectedIcon = Icon::make(Icons::close),
                                            .icon = Icon::make(Icons::add)})));
    ASSERT_EQ(tester.findElements<Icon>().size(), 1u);
    auto *glyph = tester.findRenderObject<RenderParagraph>();
    EXPECT_EQ(glyph->text().toPlainText(), QString(QChar(char16_t(Icons::close.codePoint))));
    EXPECT_EQ(glyph->text().style->color, scheme().primary);
    EXPECT_EQ(tester.rectOf(tester.findElement<Icon>()), Rect(8, 8, 24, 24));

    // Disabled and coloured: the colour gives way to the disabled one.
    tester.pumpWidget(app(IconButton::make({.color = Color(0xFF123456), .icon = Icon::make(Icons::add)})));
    EXPECT_EQ(tester.findRenderObject<RenderParagraph>()->text().style->color, scheme().onSurface.withOpacity(0.38));
    EXPECT_FALSE(tester.hasErrors());
}

TEST(Buttons, PaddedTapTargetTakesTouchesInItsMargin)
{
    InteractionTester tester;
    int presses = 0;
    ButtonStyle style;
    style.tapTargetSize = MaterialTapTargetSize::padded;
    tester.pumpWidget(app(FilledButton::make({.onPressed = [&] { ++presses; }, .style = style, .child = label("A")})));
    const Rect surface = WidgetTester::rectOf(buttonSurface(tester));
    EXPECT_EQ(surface, Rect(0, 4, 64, 40));
    tester.tapAt(Offset(30, 1)); // above the visible button
    EXPECT_EQ(presses, 1);
    EXPECT_FALSE(tester.hasErrors());
}

TEST(ButtonStyleButton, IconButtonsAndChipsShowTheirLabelsInRowsAndHorizontalScrollers)
{
    // Their labels are loose flexible children of rows that shrink-wrap,
    // laid out without a width bound inside a row or a horizontal scroller.
    for (const bool scroller : {false, true}) {
        SCOPED_TRACE(scroller ? "scroller" : "row");
        InteractionTester tester;
        WidgetRef row = Row::make({.children = {
                                       FilledButton::make({.onPressed = [] {}, .icon = Icon::make(Icons::add), .child = label("Add")}),
                                       Chip::make({.avatar = Icon::make(Icons::person), .label = label("Tag")}),
                                   }});
        tester.pumpWidget(app(scroller ? SingleChildScrollView::make({.scrollDirection = Axis::horizontal, .child = row}) : row));
        EXPECT_FALSE(tester.hasErrors());
        int labels = 0;
        for (RenderParagraph *paragraph : tester.findRenderObjects<RenderParagraph>()) {
            const QString text = paragraph->text().toPlainText();
            if (text != QLatin1String("Add") && text != QLatin1String("Tag"))
                continue;
            ++labels;
            EXPECT_GT(paragraph->size().width(), 20) << text.toStdString();
        }
        EXPECT_EQ(labels, 2);
    }
}

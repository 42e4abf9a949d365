#include "toolkit/controls/expansion_tile.h"
#include "toolkit/controls/list_tile.h"
#include "toolkit/controls/slider.h"
#include "toolkit/images/icon.h"
#include "toolkit/material/material.h"
#include "toolkit/material/material_app.h"
#include "toolkit/material/theme.h"
#include "toolkit/services/interaction_tester.h"
#include "toolkit/text/render_paragraph.h"
#include "toolkit/text/text.h"
#include "toolkit/toolkit_test_support.h"
#include "toolkit/widgets/basic.h"

#include <gtest/gtest.h>

using namespace brevane::toolkit;
using namespace std::chrono_literals;

namespace {

const ColorScheme &scheme()
{
    return ThemeData::light().colorScheme;
}

// A 400 wide list at the top.
WidgetRef list(WidgetList tiles)
{
    return MaterialApp::make({.home = Material::make({.child = Align::make({
        .alignment = Alignment::topLeft,
        .child = SizedBox::make({.width = 400,
                                 .child = Column::make({.mainAxisSize = MainAxisSize::min, .children = tiles})}),
    })})});
}

WidgetRef text(const char *s)
{
    return Text::make(QString::fromUtf8(s));
}

WidgetRef square(const char *key, double side)
{
    return SizedBox::make({.key = Key::value(key), .width = side, .height = side});
}

} // namespace

TEST(ListTile, HeightsAndPartPositions)
{
    struct Case {
        const char *name;
        ListTile::Args args;
        double height;
    };
    const std::vector<Case> cases = {
        {"one line", {.title = text("Title")}, 56},
        {"dense one line", {.title = text("Title"), .dense = true}, 48},
        {"two lines", {.title = text("Title"), .subtitle = text("Sub")}, 72},
        {"three lines", {.title = text("Title"), .subtitle = text("Sub"), .isThreeLine = true}, 88},
        {"compact density", {.title = text("Title"), .visualDensity = VisualDensity::compact()}, 48},
        {"tall leading grows nothing past 56",
         {.leading = square("lead", 100), .title = text("Title")}, 56},
        {"minimum tile height", {.title = text("Title"), .minTileHeight = 30}, 40},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        InteractionTester tester;
        tester.pumpWidget(list({ListTile::make(c.args)}));
        EXPECT_SIZE(tester.sizeOf(tester.findElement<ListTile>()), 400, c.height);
        EXPECT_FALSE(tester.hasErrors());
    }

    InteractionTester tester;
    tester.pumpWidget(list({ListTile::make({.leading = square("lead", 24),
                                            .title = text("Title"),
                                            .trailing = square("trail", 24)})}));
    // Start padding 16, the title after max(24, leading) + 16, trailing at
    // the end padding 24; both centred in 56.
    EXPECT_EQ(tester.rectOf(tester.findByKey(Key::value("lead"))), Rect(16, 16, 24, 24));
    EXPECT_EQ(tester.rectOf(tester.findByKey(Key::value("trail"))), Rect(400 - 24 - 24, 16, 24, 24));
    auto *title = tester.findRenderObject<RenderParagraph>();
    const Rect titleRect = WidgetTester::rectOf(title);
    EXPECT_EQ(titleRect.left(), 16 + 24 + 16);
    EXPECT_NEAR(titleRect.center().y(), 28, 0.01);
    EXPECT_EQ(title->text().style->color, scheme().onSurface);
    EXPECT_EQ(title->text().style->fontSize, ThemeData::light().textTheme.bodyLarge.fontSize);

    // Three lines put leading at the top (minVerticalPadding).
    tester.pumpWidget(list({ListTile::make({.leading = square("lead", 24),
                                            .title = text("Title"),
                                            .subtitle = text("Sub"),
                                            .isThreeLine = true})}));
    EXPECT_EQ(tester.rectOf(tester.findByKey(Key::value("lead"))).top(), 8);
    EXPECT_FALSE(tester.hasErrors());
}

TEST(ListTile, PartsWithoutBaselinesDoNotOverlapTheTitle)
{
    // A slider has no baseline: aimed by its bottom it would cross the
    // title, so the tile stacks them from the top instead.
    InteractionTester tester;
    tester.pumpWidget(list({ListTile::make({.title = text("Volume"),
                                            .subtitle = Slider::make({.value = 0.5, .onChanged = [](double) {}})})}));
    const Rect title = WidgetTester::rectOf(tester.findRenderObject<RenderParagraph>());
    const Rect slider = tester.rectOf(tester.findElement<Slider>());
    EXPECT_EQ(title.top(), 8);
    EXPECT_EQ(slider.top(), title.bottom());
    EXPECT_SIZE(tester.sizeOf(tester.findElement<ListTile>()), 400, 8 + title.height() + slider.height() + 8);
    // The title spans the width between the paddings.
    EXPECT_EQ(title.width(), 400 - 16 - 24);

    // Two lines of text aim their baselines at 32 and 52 and, where the
    // lines would overlap, move apart by the same distance.
    tester.pumpWidget(list({ListTile::make({.title = text("Title"), .subtitle = text("Sub")})}));
    const auto paragraphs = tester.findRenderObjects<RenderParagraph>();
    ASSERT_EQ(paragraphs.size(), 2u);
    const Rect titleLine = WidgetTester::rectOf(paragraphs[0]);
    const Rect subtitleLine = WidgetTester::rectOf(paragraphs[1]);
    const double titleShift = 32 - (titleLine.top() + *paragraphs[0]->getDistanceToBaseline(TextBaseline::alphabetic));
    const double subtitleShift = subtitleLine.top() + *paragraphs[1]->getDistanceToBaseline(TextBaseline::alphabetic) - 52;
    EXPECT_NEAR(titleShift, subtitleShift, 1e-9);
    EXPECT_GE(subtitleLine.top(), titleLine.bottom() - 1e-9);
    EXPECT_SIZE(tester.sizeOf(tester.findElement<ListTile>()), 400, 72);
    EXPECT_FALSE(tester.hasErrors());
}

TEST(ListTile, SelectedDisabledAndTaps)
{
    InteractionTester tester;
    int taps = 0;
    tester.pumpWidget(list({ListTile::make({.leading = Icon::make(Icons::person),
                                            .title = text("Chosen"),
                                            .onTap = [&] { ++taps; },
                                            .selected = true,
                                            .tileColor = Color(0xFF00FF00),
                                            .selectedTileColor = Color(0xFF0000FF)}),
                            ListTile::make({.title = text("Off"), .enabled = false, .onTap = [&] { ++taps; }})}));
    const auto paragraphs = tester.findRenderObjects<RenderParagraph>();
    ASSERT_EQ(paragraphs.size(), 3u); // icon, title, title
    EXPECT_EQ(paragraphs[0]->text().style->color, scheme().primary);
    EXPECT_EQ(paragraphs[1]->text().style->color, scheme().primary);
    EXPECT_EQ(paragraphs[2]->text().style->color, scheme().onSurface.withOpacity(0.38));
    EXPECT_EQ(Color::fromQColor(pixelAt(tester.renderImage(), 300, 5)), Color(0xFF0000FF));
    tester.tapAt(Offset(200, 28));
    tester.tapAt(Offset(200, 56 + 28));
    EXPECT_EQ(taps, 1);
    EXPECT_FALSE(tester.hasErrors());
}

TEST(ListTile, ThreeLinesWithoutSubtitleIsReported)
{
    InteractionTester tester;
    tester.pumpWidget(list({ListTile::make({.title = text("T"), .isThreeLine = true})}));
    EXPECT_EQ(tester.takeErrors().size(), 1u);
    EXPECT_SIZE(tester.sizeOf(tester.findElement<ListTile>()), 400, 56);
}

TEST(ExpansionTile, OpensWithItsAnimationAndCloses)
{
    InteractionTester tester;
    std::vector<bool> changes;
    ExpansionTileController controller;
    tester.pumpWidget(list({ExpansionTile::make({.title = text("More"),
                                                 .onExpansionChanged = [&](bool v) { changes.push_back(v); },
                                                 .children = {square("child", 100)},
                                                 .controller = &controller})}));
    EXPECT_EQ(tester.findByKey(Key::value("child")), nullptr);
    EXPECT_SIZE(tester.sizeOf(tester.findElement<ExpansionTile>()), 400, 56);
    // The expand icon is onSurfaceVariant while closed.
    EXPECT_EQ(tester.findRenderObject<RenderParagraph>(1)->text().style->color, scheme().onSurfaceVariant);

    tester.tapAt(Offset(200, 28));
    EXPECT_EQ(changes, (std::vector<bool>{true}));
    EXPECT_TRUE(controller.isExpanded());
    tester.pump();
    tester.pump(100ms);
    const double halfway = tester.sizeOf(tester.findElement<ExpansionTile>()).height();
    EXPECT_GT(halfway, 56);
    EXPECT_LT(halfway, 156);
    tester.pumpAndSettle();
    EXPECT_SIZE(tester.sizeOf(tester.findElement<ExpansionTile>()), 400, 156);
    EXPECT_EQ(tester.findRenderObject<RenderParagraph>(1)->text().style->color, scheme().primary);

    controller.collapse();
    tester.pumpAndSettle();
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_EQ(tester.findByKey(Key::value("child")), nullptr);
    EXPECT_SIZE(tester.sizeOf(tester.findElement<ExpansionTile>()), 400, 56);
    EXPECT_FALSE(tester.hasErrors());
}

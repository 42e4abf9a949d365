#include "toolkit/host/widget_tester.h"
#include "toolkit/material/media_query.h"
#include "toolkit/text/default_text_style.h"
#include "toolkit/text/font_loader.h"
#include "toolkit/text/render_paragraph.h"
#include "toolkit/text/text.h"
#include "toolkit/toolkit_test_support.h"
#include "toolkit/widgets/basic.h"

using namespace brevane::toolkit;

namespace {

// Roboto's vertical metrics: ascender 1900 and descender 500 of 2048 units.
constexpr double kAscent = 1900.0 / 2048.0;
constexpr double kLineHeight = 2400.0 / 2048.0;

TextStyle sized(double size, std::optional<double> height = {})
{
    TextStyle s;
    s.fontSize = size;
    s.height = height;
    s.color = Color::black;
    return s;
}

RenderParagraph *pumpText(WidgetTester &tester, WidgetRef text, double width = 800)
{
    tester.pumpWidget(Align::make({.alignment = Alignment::topLeft,
                                   .child = SizedBox::make({.width = width, .child = Align::make({
                                       .alignment = Alignment::topLeft, .child = std::move(text)})})}));
    return tester.findRenderObject<RenderParagraph>();
}

} // namespace

TEST(TextLayout, FontsLoadAndBadFilesAreRefused)
{
    EXPECT_TRUE(FontLoader::ensureLoaded());
    EXPECT_EQ(FontLoader::defaultFamily(), QStringLiteral("Roboto"));
    EXPECT_TRUE(FontLoader::loadFile(QStringLiteral("/nonexistent/font.ttf")).isEmpty());
    EXPECT_TRUE(FontLoader::loadFile(QStringLiteral(__FILE__)).isEmpty()); // readable, not a font
}

TEST(TextLayout, LineHeightAndBaselineFollowTheFontOrTheHeightFactor)
{
    struct Case {
        const char *name;
        double size;
        std::optional<double> height;
        double lineHeight;
        double baseline;
    };
    const Case cases[] = {
        {"font metrics", 14, {}, 14 * kLineHeight, 14 * kAscent},
        {"larger font", 40, {}, 40 * kLineHeight, 40 * kAscent},
        {"height factor", 20, 2.0, 40, 40 * 1900.0 / 2400.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WidgetTester tester;
        auto *p = pumpText(tester, Text::make(QStringLiteral("Hello"), sized(c.size, c.height)));
        ASSERT_TRUE(p);
        EXPECT_NEAR(p->size().height(), c.lineHeight, 0.05);
        EXPECT_NEAR(*p->getDistanceToBaseline(TextBaseline::alphabetic), c.baseline, 0.05);
        EXPECT_GT(p->size().width(), 0);
        EXPECT_FALSE(tester.hasErrors());
    }
}

TEST(TextLayout, OverflowRulesAtANarrowWidth)
{
    const QString text = QStringLiteral("The quick brown fox jumps over the lazy dog");
    struct Case {
        const char *name;
        std::optional<int> maxLines;
        TextOverflow overflow;
        bool softWrap;
        int lines;
        bool exceeded;
    };
    const Case cases[] = {
        {"wraps to as many lines as needed", {}, TextOverflow::clip, true, 3, false},
        {"max lines drops the rest", 2, TextOverflow::clip, true, 2, true},
        {"ellipsis without max lines keeps one line", {}, TextOverflow::ellipsis, true, 1, true},
        {"ellipsis on the last of two lines", 2, TextOverflow::ellipsis, true, 2, true},
        {"no soft wrap keeps one hard line", {}, TextOverflow::clip, false, 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WidgetTester tester;
        auto *p = pumpText(tester,
                           Text::make({.data = text, .style = sized(14), .softWrap = c.softWrap,
                                       .overflow = c.overflow, .maxLines = c.maxLines}),
                           120);
        ASSERT_TRUE(p);
        const auto &lines = p->textPainter().computeLineMetrics();
        EXPECT_EQ(int(lines.size()), c.lines);
        EXPECT_EQ(p->didExceedMaxLines(), c.exceeded);
        EXPECT_LE(p->size().width(), 120);
        EXPECT_NEAR(p->size().height(), c.lines * 14 * kLineHeight, 0.1);
        if (c.overflow == TextOverflow::ellipsis) {
            // The cut line and its ellipsis fit the width exactly or less.
            EXPECT_LE(lines.back().width, 120.0 + 1e-6);
            EXPECT_GT(lines.back().width, 90.0);
        }
        if (!c.softWrap) {
            EXPECT_TRUE(p->hasVisualOverflow());
        }
    }
}

TEST(TextLayout, IntrinsicWidthsAndAlignment)
{
    WidgetTester tester;
    auto *p = pumpText(tester, Text::make({.data = QStringLiteral("aa aaaa"), .style = sized(20),
                                           .textAlign = TextAlign::center}), 800);
    ASSERT_TRUE(p);
    const double maxW = p->getMaxIntrinsicWidth(kInfinity), minW = p->getMinIntrinsicWidth(kInfinity);
    EXPECT_GT(minW, 0);
    EXPECT_LT(minW, maxW * 0.75);
    EXPECT_NEAR(p->size().width(), maxW, 0.01);
    // Width of the widest word: the text wraps into two lines, the shorter centred.
    p = pumpText(tester, Text::make({.data = QStringLiteral("aa aaaa"), .style = sized(20),
                                     .textAlign = TextAlign::center}), minW);
    const auto &lines = p->textPainter().computeLineMetrics();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NEAR(lines[0].left, (minW - lines[0].width) / 2, 0.01);
    EXPECT_NEAR(lines[1].left, 0, 0.5);
}

TEST(TextLayout, DefaultStyleAndTextScaleReachText)
{
    WidgetTester tester;
    TextStyle outer = sized(10);
    outer.fontWeight = FontWeight::w700;
    TextStyle inner;
    inner.fontSize = 20;
    auto *p = pumpText(tester, MediaQuery::make({.data = MediaQueryData{.textScaleFactor = 1.5},
                                                .child = DefaultTextStyle::make({
                                                    .style = outer, .maxLines = 1,
                                                    .child = Text::make(QStringLiteral("Hi"), inner)})}));
    ASSERT_TRUE(p);
    const TextStyle &style = *p->text().style;
    EXPECT_EQ(style.fontSize, 20);
    EXPECT_EQ(style.fontWeight, FontWeight::w700);
    EXPECT_NEAR(p->size().height(), 30 * kLineHeight, 0.05);

    // A style that does not inherit ignores the default.
    inner.inherit = false;
    p = pumpText(tester, DefaultTextStyle::make({.style = outer, .child = Text::make(QStringLiteral("Hi"), inner)}));
    EXPECT_FALSE(p->text().style->fontWeight.has_value());
}

TEST(TextLayout, UnknownFamilyFallsBackAndEmptyTextHasOneLine)
{
    WidgetTester tester;
    TextStyle style = sized(14);
    style.fontFamily = QStringLiteral("No Such Family 123");
    auto *p = pumpText(tester, Text::make(QStringLiteral("Hello"), style));
    EXPECT_GT(p->size().width(), 10);
    p = pumpText(tester, Text::make(QString(), sized(14)));
    EXPECT_EQ(p->size().width(), 0);
    EXPECT_NEAR(p->size().height(), 14 * kLineHeight, 0.05);
    EXPECT_FALSE(tester.hasErrors());
}

TEST(TextLayout, RichTextFindsTheSpanUnderAPoint)
{
    WidgetTester tester;
    TextSpan first{.text = QStringLiteral("aaaa")};
    TextSpan second{.text = QStringLiteral("bbbb"), .style = sized(30)};
    auto *p = pumpText(tester, RichText::make({.text = TextSpan{.style = sized(14), .children = {first, second}}}));
    ASSERT_TRUE(p);
    const auto *left = p->spanAt(Offset(2, p->size().height() - 2));
    const auto *right = p->spanAt(Offset(p->size().width() - 2, p->size().height() - 2));
    ASSERT_TRUE(left && right);
    EXPECT_EQ(*left->text, QStringLiteral("aaaa"));
    EXPECT_EQ(*right->text, QStringLiteral("bbbb"));
    // The line is as tall as its tallest run.
    EXPECT_NEAR(p->size().height(), 30 * kLineHeight, 0.05);
}

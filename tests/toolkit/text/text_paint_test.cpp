#include "toolkit/host/widget_tester.h"
#include "toolkit/text/render_paragraph.h"
#include "toolkit/text/text.h"
#include "toolkit/toolkit_test_support.h"
#include "toolkit/widgets/basic.h"
#include "toolkit/widgets/flex.h"

using namespace brevane::toolkit;

namespace {

TextStyle black(double size)
{
    TextStyle s;
    s.fontSize = size;
    s.color = Color::black;
    return s;
}

// Darkest pixel (lowest red value) in a column range of a row band.
int darkest(const QImage &image, int x0, int x1, int y0, int y1)
{
    int best = 255;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            best = std::min(best, qRed(image.pixel(x, y)));
    return best;
}

WidgetRef placed(double width, WidgetRef child)
{
    return Align::make({.alignment = Alignment::topLeft,
                        .child = SizedBox::make({.width = width, .height = 40, .child = std::move(child)})});
}

} // namespace

TEST(TextPaint, OverflowModesAtTheRightEdge)
{
    const QString text = QStringLiteral("MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM");
    struct Case {
        const char *name;
        TextOverflow overflow;
        bool inkBeyondBox;   // drawn past the box's right edge
        bool inkAtEdge;      // dark ink in the last pixels inside the box
    };
    const Case cases[] = {
        {"clip", TextOverflow::clip, false, true},
        {"visible", TextOverflow::visible, true, true},
        {"fade", TextOverflow::fade, false, false},
        {"ellipsis", TextOverflow::ellipsis, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WidgetTester tester(Size(300, 60));
        tester.pumpWidget(placed(100, Text::make({.data = text, .style = black(20), .softWrap = false,
                                                  .overflow = c.overflow})));
        const QImage image = tester.renderImage();
        EXPECT_LT(darkest(image, 0, 20, 0, 30), 80);
        EXPECT_EQ(darkest(image, 102, 300, 0, 30) < 128, c.inkBeyondBox);
        EXPECT_EQ(darkest(image, 96, 100, 0, 30) < 100, c.inkAtEdge);
    }
}

TEST(TextPaint, EllipsisLineEndsWithTheEllipsisGlyph)
{
    WidgetTester tester(Size(300, 60));
    tester.pumpWidget(placed(150, Text::make({.data = QStringLiteral("Hello wonderful world of text"),
                                              .style = black(20), .overflow = TextOverflow::ellipsis})));
    auto *p = tester.findRenderObject<RenderParagraph>();
    ASSERT_TRUE(p);
    const auto &line = p->textPainter().computeLineMetrics().front();
    EXPECT_LE(line.width, 150);
    // The ellipsis's three dots sit on the baseline at the end of the line.
    const QImage image = tester.renderImage();
    const int baseline = int(line.baseline);
    EXPECT_LT(darkest(image, int(line.width) - 6, int(line.width), baseline - 4, baseline + 1), 128);
    EXPECT_GT(darkest(image, int(line.width) - 6, int(line.width), baseline - 14, baseline - 8), 200);
}

TEST(TextPaint, ColourAndDecorationAreDrawn)
{
    WidgetTester tester(Size(200, 60));
    TextStyle style = black(30);
    style.color = Color(0xFFFF0000);
    style.decoration = TextDecoration::underline();
    style.decorationColor = Color(0xFF0000FF);
    tester.pumpWidget(placed(200, Text::make(QStringLiteral("ll ll"), style)));
    const QImage image = tester.renderImage();
    bool red = false, blue = false;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 200; ++x) {
            const QColor px = image.pixelColor(x, y);
            red |= px.red() > 200 && px.green() < 60 && px.blue() < 60;
            blue |= px.blue() > 200 && px.red() < 60 && px.green() < 60;
        }
    EXPECT_TRUE(red);
    EXPECT_TRUE(blue);
}

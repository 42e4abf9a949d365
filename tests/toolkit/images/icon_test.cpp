#include "toolkit/host/widget_tester.h"
#include "toolkit/images/icon.h"
#include "toolkit/text/render_paragraph.h"
#include "toolkit/toolkit_test_support.h"
#include "toolkit/widgets/basic.h"

using namespace brevane::toolkit;

namespace {
WidgetRef directedTopLeft(WidgetRef child, TextDirection direction = TextDirection::ltr)
{
    return Directionality::make(
        {.textDirection = direction, .child = Align::make({.alignment = Alignment::topLeft, .child = std::move(child)})});
}

// Bounding box of the dark pixels of an image.
QRect inkBounds(const QImage &image)
{
    QRect r;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qRed(image.pixel(x, y)) < 128)
                r |= QRect(x, y, 1, 1);
    return r;
}
} // namespace

TEST(IconWidget, SizeAndColourComeFromTheIconThemeOrTheArguments)
{
    WidgetTester tester(Size(100, 100));
    tester.pumpWidget(directedTopLeft(Icon::make(Icons::add)));
    EXPECT_SIZE(tester.sizeOf(tester.findElement<Icon>()), 24, 24);
    auto *glyph = tester.findRenderObject<RenderParagraph>();
    ASSERT_TRUE(glyph);
    EXPECT_EQ(glyph->text().style->color, Color::black);
    EXPECT_EQ(glyph->text().style->fontFamily, QStringLiteral("Material Icons"));

    tester.pumpWidget(directedTopLeft(IconTheme::make({.data = {Color(0xFF00FF00), 0.5, 40.0}, .child = Icon::make(Icons::add)})));
    EXPECT_SIZE(tester.sizeOf(tester.findElement<Icon>()), 40, 40);
    EXPECT_EQ(tester.findRenderObject<RenderParagraph>()->text().style->color, Color(0x8000FF00));

    tester.pumpWidget(directedTopLeft(Icon::make({.icon = Icons::add, .size = 30, .color = Color(0xFFFF0000)})));
    EXPECT_SIZE(tester.sizeOf(tester.findElement<Icon>()), 30, 30);
    // No icon: an empty square.
    tester.pumpWidget(directedTopLeft(Icon::make({.size = 10})));
    EXPECT_SIZE(tester.sizeOf(tester.findElement<Icon>()), 10, 10);
    EXPECT_EQ(tester.findRenderObject<RenderParagraph>(), nullptr);
}

TEST(IconWidget, GlyphIsDrawnCentredAndMirroredWhereItShould)
{
    WidgetTester tester(Size(48, 48));
    tester.pumpWidget(directedTopLeft(Icon::make(Icons::add, 48)));
    const QRect plus = inkBounds(tester.renderImage());
    ASSERT_FALSE(plus.isEmpty());
    EXPECT_NEAR(plus.center().x(), 24, 1.5);
    EXPECT_NEAR(plus.center().y(), 24, 1.5);

    // The back arrow's head is on the left in ltr and on the right in rtl.
    tester.pumpWidget(directedTopLeft(Icon::make(Icons::arrowBack, 48)));
    const QImage ltr = tester.renderImage();
    tester.pumpWidget(directedTopLeft(Icon::make(Icons::arrowBack, 48), TextDirection::rtl));
    const QImage rtl = tester.renderImage();
    // Darkest column of the left and right thirds tells where the head is.
    auto leftHeavy = [](const QImage &image) {
        int left = 0, right = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qRed(image.pixel(x, y)) < 128)
                    (x < image.width() / 2 ? left : right)++;
        return left > right;
    };
    const QRect a = inkBounds(ltr), b = inkBounds(rtl);
    EXPECT_NEAR(a.left(), 47 - b.right(), 1);
    EXPECT_NE(leftHeavy(ltr), leftHeavy(rtl));

    EXPECT_EQ(Icons::byName(QStringLiteral("home"))->codePoint, 0xe88au);
    EXPECT_FALSE(Icons::byName(QStringLiteral("no_such_icon")).has_value());
}

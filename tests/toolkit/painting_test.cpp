#include "toolkit/host/widget_tester.h"
#include "toolkit/painting/canvas.h"
#include "toolkit/rendering/proxy_box.h"
#include "toolkit/reference_image.h"
#include "toolkit/widgets/stack.h"
#include "toolkit/toolkit_test_support.h"
#include "toolkit/widgets/basic.h"
#include "toolkit/widgets/container.h"
#include "toolkit/widgets/divider.h"
#include "toolkit/widgets/flex.h"

#include <QtGui/QPainter>
#include <QtGui/QPicture>

using namespace brevane::toolkit;

namespace {

constexpr Color red(0xFFFF0000), green(0xFF00FF00), blue(0xFF0000FF), white(0xFFFFFFFF);

QImage render(WidgetRef tree, Size size, double ratio = 1.0)
{
    WidgetTester tester(size, ratio);
    tester.pumpWidget(ColoredBox::make({.color = white, .child = std::move(tree)}));
    EXPECT_FALSE(tester.hasErrors());
    return tester.renderImage(Qt::white);
}

WidgetRef sized(double w, double h, WidgetRef child) { return SizedBox::make({.width = w, .height = h, .child = std::move(child)}); }

bool near(const QColor &a, const QColor &b, int tolerance = 3)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
           && std::abs(a.blue() - b.blue()) <= tolerance && std::abs(a.alpha() - b.alpha()) <= tolerance;
}

} // namespace

TEST(Painting, ContainerColourBorderAndRadiusByProbes)
{
    BoxDecoration d;
    d.color = blue;
    d.border = Border::all(red, 4);
    d.borderRadius = BorderRadius::circular(20);
    const QImage image = render(Center::make({.child = Container::make({.decoration = d, .width = 100, .height = 60})}),
                                Size(120, 80));
    // Box spans 10..110 x 10..70.
    EXPECT_EQ(pixelAt(image, 60, 40), QColor(0, 0, 255));     // inside
    EXPECT_EQ(pixelAt(image, 60, 11), QColor(255, 0, 0));     // top border, inside the box
    EXPECT_EQ(pixelAt(image, 60, 15), QColor(0, 0, 255));     // past the 4px border
    EXPECT_EQ(pixelAt(image, 11, 11), QColor(255, 255, 255)); // corner cut by the radius
    EXPECT_EQ(pixelAt(image, 60, 8), QColor(255, 255, 255));  // outside
}

TEST(Painting, ContainerWithColourAndDecorationIsAnError)
{
    WidgetTester tester(Size(50, 50));
    tester.pumpWidget(Container::make({.color = red, .decoration = BoxDecoration{.color = blue}}));
    auto errors = tester.takeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].message.startsWith(QStringLiteral("Cannot provide both a color and a decoration")));
}

TEST(Painting, ContainerLayoutFollowsTheToolkit)
{
    struct Row_ {
        const char *name;
        Container::Args args;
        Size expected;
    };
    const Row_ rows[] = {
        {"empty expands", {.color = red}, Size(200, 100)},
        {"sized", {.width = 30, .height = 20}, Size(30, 20)},
        {"child shrinks to it", {.child = SizedBox::make({.width = 10, .height = 5})}, Size(10, 5)},
        {"alignment expands", {.alignment = Alignment::center, .child = SizedBox::make({.width = 10, .height = 5})}, Size(200, 100)},
        {"padding and margin", {.padding = EdgeInsets::all(3), .margin = EdgeInsets::all(4), .child = SizedBox::make({.width = 10, .height = 5})},
         Size(24, 19)},
        {"border adds padding", {.decoration = BoxDecoration{.border = Border::all(red, 2)}, .child = SizedBox::make({.width = 10, .height = 5})},
         Size(14, 9)},
    };
    for (const Row_ &row : rows) {
        WidgetTester tester(Size(200, 100));
        Container::Args args = row.args;
        args.key = Key::value("c");
        tester.pumpWidget(Align::make({.alignment = Alignment::topLeft, .child = Container::make(args)}));
        EXPECT_FALSE(tester.hasErrors()) << row.name;
        EXPECT_SIZE(tester.sizeOf(tester.findByKey(Key::value("c"))), row.expected.width(), row.expected.height());
    }
}

TEST(Painting, GradientsStartAndEndWithTheirColours)
{
    auto boxWith = [](Gradient g) { return sized(100, 100, DecoratedBox::make({.decoration = BoxDecoration{.gradient = g}})); };
    {
        const QImage image = render(boxWith(Gradient::linear({red, blue})), Size(100, 100));
        EXPECT_TRUE(near(pixelAt(image, 0, 50), QColor(255, 0, 0), 6));
        EXPECT_TRUE(near(pixelAt(image, 99, 50), QColor(0, 0, 255), 6));
        EXPECT_TRUE(near(pixelAt(image, 50, 50), QColor(127, 0, 128), 6));
    }
    {
        const QImage image = render(boxWith(Gradient::radial({red, blue})), Size(100, 100));
        EXPECT_TRUE(near(pixelAt(image, 50, 50), QColor(255, 0, 0), 8));
        EXPECT_TRUE(near(pixelAt(image, 1, 1), QColor(0, 0, 255), 8)); // past the radius: clamped
    }
    {
        // Clockwise from 3 o'clock: just below the centre line on the right is
        // the start, just above it the end.
        const QImage image = render(boxWith(Gradient::sweep({red, blue})), Size(100, 100));
        EXPECT_TRUE(near(pixelAt(image, 95, 52), QColor(255, 0, 0), 24));
        EXPECT_TRUE(near(pixelAt(image, 95, 47), QColor(0, 0, 255), 24));
        // Half way round (9 o'clock) is the middle colour.
        EXPECT_TRUE(near(pixelAt(image, 5, 50), QColor(127, 0, 128), 12));
    }
}

TEST(Painting, ClipsOpacityAndColourFilter)
{
    const QImage image = render(Row::make({.crossAxisAlignment = CrossAxisAlignment::start, .children = {
        sized(40, 40, ClipOval::make({.child = ColoredBox::make({.color = red})})),
        sized(40, 40, ClipRRect::make({.borderRadius = BorderRadius::circular(10), .child = ColoredBox::make({.color = green})})),
        sized(40, 40, Opacity::make({.opacity = 0.5, .child = ColoredBox::make({.color = blue})})),
        sized(40, 40, ColorFiltered::make({.colorFilter = ColorFilter::mode(green, BlendMode::srcIn), .child = ColoredBox::make({.color = red})})),
    }}), Size(160, 40));
    EXPECT_EQ(pixelAt(image, 20, 20), QColor(255, 0, 0));
    EXPECT_EQ(pixelAt(image, 1, 1), QColor(255, 255, 255));   // outside the oval
    EXPECT_EQ(pixelAt(image, 60, 20), QColor(0, 255, 0));
    EXPECT_EQ(pixelAt(image, 41, 1), QColor(255, 255, 255));  // rounded corner
    EXPECT_EQ(pixelAt(image, 50, 1), QColor(0, 255, 0));      // past the corner
    EXPECT_TRUE(near(pixelAt(image, 100, 20), QColor(127, 127, 255), 2));
    EXPECT_EQ(pixelAt(image, 140, 20), QColor(0, 255, 0));    // red content recoloured green
}

TEST(Painting, BackdropFilterBlursWhatIsBehind)
{
    // A sharp red/blue edge at x = 50 under a blurring box covering 30..70.
    const QImage image = render(
        Stack::make({.fit = StackFit::expand, .children = {Row::make({.crossAxisAlignment = CrossAxisAlignment::stretch, .children = {Expanded::make({.child = ColoredBox::make({.color = red})}),
                                                           Expanded::make({.child = ColoredBox::make({.color = blue})})}}),
                                  Positioned::make({.left = 30, .top = 0, .width = 40, .height = 20,
                                                    .child = ClipRect::make({.child = BackdropFilter::make({.sigmaX = 5, .sigmaY = 5})})})}}),
        Size(100, 40));
    const QColor blurred = pixelAt(image, 50, 10);
    EXPECT_GT(blurred.red(), 60);
    EXPECT_GT(blurred.blue(), 60);
    // Outside the filter the edge stays sharp.
    EXPECT_EQ(pixelAt(image, 49, 30), QColor(255, 0, 0));
    EXPECT_EQ(pixelAt(image, 50, 30), QColor(0, 0, 255));
}

TEST(Painting, DividersAndPlaceholder)
{
    WidgetTester tester(Size(100, 100));
    tester.pumpWidget(Column::make({.children = {Divider::make({.thickness = 2, .indent = 10, .color = red}),
                                                 SizedBox::make({.height = 20, .child = VerticalDivider::make({.color = blue})})}}));
    EXPECT_SIZE(tester.findRenderObjects<RenderBox>()[1]->size(), 100, 100);
    const QImage image = tester.renderImage(Qt::white);
    // Divider: 16 high, a 2px line centred (rows 7 and 8), indented 10 at the start.
    EXPECT_EQ(pixelAt(image, 50, 7), QColor(255, 0, 0));
    EXPECT_EQ(pixelAt(image, 50, 8), QColor(255, 0, 0));
    EXPECT_EQ(pixelAt(image, 50, 9), QColor(255, 255, 255));
    EXPECT_EQ(pixelAt(image, 5, 7), QColor(255, 255, 255));
    // Vertical divider: 16 wide, centred line at x = 7.5 -> pixel 7 of 1px.
    EXPECT_EQ(pixelAt(image, 42, 25), QColor(255, 255, 255));
    const QImage ph = render(sized(40, 30, Placeholder::make({})), Size(40, 30));
    EXPECT_EQ(pixelAt(ph, 20, 15), QColor(0x45, 0x5A, 0x64)); // the cross
}

TEST(Painting, ReferenceImages)
{
    BoxDecoration card;
    card.color = white;
    card.borderRadius = BorderRadius::circular(12);
    card.boxShadow = {BoxShadow{Color(0x66000000), Offset(0, 4), 8, 0}};
    card.border = Border::all(Color(0xFF3F51B5), 2);
    BoxDecoration circle;
    circle.shape = BoxShape::circle;
    circle.gradient = Gradient::linear({Color(0xFFFF9800), Color(0xFF9C27B0)}, {}, Alignment::topLeft, Alignment::bottomRight);
    circle.border = Border::all(Color(0xFF212121), 3);
    BoxDecoration sides;
    sides.border = Border(BorderSide{red, 6}, BorderSide{green, 2}, BorderSide{blue, 10}, BorderSide{Color(0xFF000000), 1});
    sides.color = Color(0xFFEEEEEE);
    auto tree = Padding::make({.padding = EdgeInsets::all(10), .child = Column::make({.spacing = 10, .children = {
        Row::make({.spacing = 12, .children = {
            Container::make({.decoration = card, .width = 80, .height = 60}),
            Container::make({.decoration = circle, .width = 60, .height = 60}),
            Container::make({.decoration = sides, .width = 60, .height = 60}),
            Transform::rotate(M_PI / 8, Container::make({.color = Color(0xFF009688), .width = 40, .height = 40})),
        }}),
        Row::make({.spacing = 12, .children = {
            sized(60, 40, DecoratedBox::make({.decoration = BoxDecoration{.gradient = Gradient::radial({Color(0xFFFFEB3B), Color(0xFFF44336)})}})),
            sized(60, 40, DecoratedBox::make({.decoration = BoxDecoration{.gradient = Gradient::sweep({red, green, blue, red})}})),
            sized(60, 40, Opacity::make({.opacity = 0.4, .child = Stack::make({.children = {
                ColoredBox::make({.color = red, .child = SizedBox::expand()}),
                Positioned::make({.left = 20, .top = 10, .width = 30, .height = 20, .child = ColoredBox::make({.color = blue})})}})})),
            sized(60, 40, Placeholder::make({})),
        }}),
        Divider::make({.color = Color(0xFF9E9E9E)}),
    }})});
    EXPECT_TRUE(matchesReference(render(tree, Size(320, 170)), QStringLiteral("decorations")));
    EXPECT_TRUE(matchesReference(render(tree, Size(320, 170), 2.0), QStringLiteral("decorations@2x")));
}

// Whole-pixel fills take a direct path; they must match the anti-aliased
// path exactly, while fractional edges stay anti-aliased.
TEST(Painting, RectFillsMatchWithAndWithoutTheDirectPath)
{
    struct Case {
        const char *name;
        Rect rect;
        double ratio;
    };
    const Case cases[] = {
        {"whole pixels", Rect(10, 10, 20, 20), 1.0},
        {"whole pixels at ratio 1.5", Rect(10, 10, 20, 20), 1.5},
        {"fractional edges", Rect(10.5, 10.25, 20, 20), 1.0},
    };
    Paint paint;
    paint.color = Color(0x80FF0000);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QImage direct(64, 64, QImage::Format_ARGB32_Premultiplied), viaPicture = direct;
        direct.fill(Qt::white);
        viaPicture.fill(Qt::white);
        {
            QPainter painter(&direct);
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.scale(c.ratio, c.ratio);
            Canvas(&painter).drawRect(c.rect, paint);
            EXPECT_TRUE(painter.testRenderHint(QPainter::Antialiasing));
        }
        {
            QPicture picture;
            {
                QPainter recorder(&picture);
                recorder.setRenderHint(QPainter::Antialiasing, true);
                Canvas(&recorder).drawRect(c.rect, paint);
            }
            QPainter painter(&viaPicture);
            painter.scale(c.ratio, c.ratio);
            painter.drawPicture(0, 0, picture);
        }
        EXPECT_EQ(direct, viaPicture);
    }
}

#include "toolkit/host/widget_tester.h"
#include "toolkit/images/icon.h"
#include "toolkit/material/app_bar.h"
#include "toolkit/material/card.h"
#include "toolkit/material/material_app.h"
#include "toolkit/material/media_query.h"
#include "toolkit/material/scaffold.h"
#include "toolkit/text/text.h"
#include "toolkit/widgets/basic.h"
#include "toolkit/widgets/flex.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

using namespace brevane::toolkit;

namespace {

// Compares a rendering with the reference image in tests/toolkit/goldens.
// Set BREVANE_UPDATE_GOLDENS=1 to write the references instead.
void expectMatchesGolden(const QImage &actual, const QString &name)
{
    // In the source tree, wherever the test runs from.
    const QString dir = qEnvironmentVariable("BREVANE_SOURCE_DIR") + QStringLiteral("/tests/toolkit/goldens");
    const QString path = QDir(dir).filePath(name + QStringLiteral(".png"));
    if (qEnvironmentVariableIntValue("BREVANE_UPDATE_GOLDENS") == 1) {
        ASSERT_TRUE(actual.save(path));
        return;
    }
    const QImage expected(path);
    ASSERT_FALSE(expected.isNull()) << "missing reference " << path.toStdString();
    ASSERT_EQ(expected.size(), actual.size());
    // Anti-aliased edges may differ a little between rasterisers.
    int differing = 0;
    for (int y = 0; y < actual.height(); ++y)
        for (int x = 0; x < actual.width(); ++x) {
            const QRgb a = actual.pixel(x, y), e = expected.pixel(x, y);
            if (std::abs(qRed(a) - qRed(e)) > 16 || std::abs(qGreen(a) - qGreen(e)) > 16
                || std::abs(qBlue(a) - qBlue(e)) > 16)
                ++differing;
        }
    EXPECT_LE(differing, actual.width() * actual.height() / 200) << name.toStdString();
}

} // namespace

TEST(Golden, ScaffoldWithAppBarCardAvatarIconsAndButton)
{
    WidgetTester tester(Size(360, 400));
    tester.pumpWidget(MediaQuery::make(
        {.data = {.size = Size(360, 400), .padding = EdgeInsets::only(0, 24)},
         .child = MaterialApp::make({.home = Scaffold::make({
             .appBar = AppBar::make({.title = Text::make(QStringLiteral("My App")),
                                     .actions = {Icon::make(Icons::moreVert)}}),
             .body = Column::make({.children = {
                 Card::make({.child = Padding::make({.padding = EdgeInsets::all(16),
                                                     .child = Text::make(QStringLiteral(
                                                         "A card whose text is long enough to wrap onto two lines"))})}),
                 Row::make({.children = {CircleAvatar::make({.child = Text::make(QStringLiteral("AB"))}),
                                         Icon::make(Icons::add, 32), Icon::make(*Icons::byName("home"))}})}}),
             .floatingActionButton = CircleAvatar::make({.child = Icon::make(Icons::add), .radius = 28}),
             .drawer = Drawer::make({})})})}));
    expectMatchesGolden(tester.renderImage(), QStringLiteral("scaffold"));
}

TEST(Golden, TextStylesAndOverflow)
{
    WidgetTester tester(Size(240, 200));
    auto style = [](double size, FontWeight weight, std::optional<Color> color = {}) {
        TextStyle s;
        s.fontSize = size;
        s.fontWeight = weight;
        s.color = color.value_or(Color::black);
        return s;
    };
    TextStyle decorated = style(16, FontWeight::w400);
    decorated.decoration = TextDecoration::lineThrough();
    decorated.fontStyle = FontStyle::italic;
    const QString long_ = QStringLiteral("The quick brown fox jumps over the lazy dog");
    tester.pumpWidget(Directionality::make({.child = Column::make({
        .crossAxisAlignment = CrossAxisAlignment::start,
        .children = {Text::make(QStringLiteral("Bold 20"), style(20, FontWeight::w700, Color(0xFF1565C0))),
                     Text::make(QStringLiteral("Italic struck"), decorated),
                     Text::make({.data = long_, .style = style(14, FontWeight::w400), .overflow = TextOverflow::ellipsis}),
                     Text::make({.data = long_, .style = style(14, FontWeight::w400), .softWrap = false,
                                 .overflow = TextOverflow::fade}),
                     Text::make({.data = long_, .style = style(14, FontWeight::w400), .textAlign = TextAlign::center,
                                 .overflow = TextOverflow::ellipsis, .maxLines = 2})}})}));
    expectMatchesGolden(tester.renderImage(), QStringLiteral("text"));
}

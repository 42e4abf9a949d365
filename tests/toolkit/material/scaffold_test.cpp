#include "toolkit/host/widget_tester.h"
#include "toolkit/material/app_bar.h"
#include "toolkit/material/card.h"
#include "toolkit/material/material.h"
#include "toolkit/material/material_app.h"
#include "toolkit/material/media_query.h"
#include "toolkit/material/scaffold.h"
#include "toolkit/material/theme.h"
#include "toolkit/text/render_paragraph.h"
#include "toolkit/text/text.h"
#include "toolkit/toolkit_test_support.h"
#include "toolkit/widgets/basic.h"

using namespace brevane::toolkit;

namespace {

WidgetRef box(const char *key, std::optional<double> w, std::optional<double> h)
{
    return SizedBox::make({.key = Key::value(key), .width = w, .height = h});
}

// A phone-sized app with system padding: status bar 24, home indicator 20.
WidgetRef app(WidgetRef home, MediaQueryData media = {.size = Size(400, 800),
                                                      .padding = EdgeInsets::only(0, 24, 0, 20),
                                                      .viewPadding = EdgeInsets::only(0, 24, 0, 20)})
{
    return MediaQuery::make({.data = media, .child = MaterialApp::make({.home = std::move(home)})});
}

// A leaf as large as its constraints allow.
class FillBox : public RenderBox {
public:
    QString typeName() const override { return QStringLiteral("FillBox"); }

protected:
    Size computeDryLayout(const BoxConstraints &constraints) override { return constraints.biggest(); }
};

class Fill : public LeafRenderObjectWidget {
public:
    explicit Fill(Key key) : LeafRenderObjectWidget(std::move(key)) {}
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &) const override
    {
        return std::make_unique<FillBox>();
    }
};

WidgetRef fill(const char *key)
{
    return std::make_shared<Fill>(Key::value(key));
}

} // namespace

TEST(Scaffold, SlotsAreLaidOutAroundTheBody)
{
    WidgetTester tester(Size(400, 800));
    tester.pumpWidget(app(Scaffold::make({.appBar = AppBar::make({.title = Text::make(QStringLiteral("Title"))}),
                                          .body = fill("body"),
                                          .floatingActionButton = box("fab", 56, 56),
                                          .bottomNavigationBar = box("nav", {}, 80)})));
    const Rect appBar = tester.rectOf(tester.findElement<AppBar>());
    EXPECT_EQ(appBar, Rect(0, 0, 400, 64 + 24));
    EXPECT_EQ(tester.rectOf(tester.findByKey(Key::value("nav"))), Rect(0, 720, 400, 80));
    EXPECT_EQ(tester.rectOf(tester.findByKey(Key::value("body"))), Rect(0, 88, 400, 720 - 88));
    // 16 from the end, 16 above the navigation bar.
    EXPECT_EQ(tester.rectOf(tester.findByKey(Key::value("fab"))), Rect(400 - 16 - 56, 720 - 16 - 56, 56, 56));
    // The title sits 16 in from the start, centred in the 64 toolbar below
    // the status bar, in the title style.
    auto *title = tester.findRenderObject<RenderParagraph>();
    ASSERT_TRUE(title);
    const Rect titleRect = WidgetTester::rectOf(title);
    EXPECT_EQ(titleRect.left(), 16);
    EXPECT_NEAR(titleRect.center().y(), 24 + 32, 0.01);
    EXPECT_EQ(title->text().style->fontSize, 22);
    EXPECT_EQ(title->text().style->color, ThemeData::light().colorScheme.onSurface);
    EXPECT_FALSE(tester.hasErrors());
}

TEST(Scaffold, FloatingButtonKeepsClearOfSystemPaddingAndBottomSheet)
{
    WidgetTester tester(Size(400, 800));
    tester.pumpWidget(app(Scaffold::make({.body = box("body", {}, {}),
                                          .floatingActionButton = box("fab", 56, 56)})));
    // No navigation bar: 16 plus the 20 of the home indicator.
    EXPECT_EQ(tester.rectOf(tester.findByKey(Key::value("fab"))).top(), 800 - 20 - 16 - 56);
    EXPECT_EQ(tester.rectOf(tester.findByKey(Key::value("body"))), Rect(0, 0, 400, 0));

    tester.pumpWidget(app(Scaffold::make({.body = box("body", {}, {}),
                                          .floatingActionButton = box("fab", 56, 56),
                                          .bottomSheet = box("sheet", 200, 300)})));
    EXPECT_EQ(tester.rectOf(tester.findByKey(Key::value("sheet"))), Rect(100, 500, 200, 300));
    EXPECT_EQ(tester.rectOf(tester.findByKey(Key::value("fab"))).top(), 500 - 28);
}

TEST(Scaffold, DrawerOpensOverAScrimAndTheAppBarShowsTheMenu)
{
    WidgetTester tester(Size(400, 800));
    tester.pumpWidget(app(Scaffold::make({.appBar = AppBar::make({.title = Text::make(QStringLiteral("T"))}),
                                          .body = SizedBox::expand(),
                                          .drawer = Drawer::make({.child = box("inside", {}, {})})})));
    EXPECT_EQ(tester.findElements<Drawer>().size(), 0u);
    // The implied leading menu moves the title to 56 + 16.
    EXPECT_EQ(WidgetTester::rectOf(tester.findRenderObject<RenderParagraph>(1)).left(), 72);
    auto *scaffold = static_cast<ScaffoldState *>(tester.findElement<Scaffold>()->stateOrNull());
    ASSERT_TRUE(scaffold && scaffold->hasDrawer());
    scaffold->openDrawer();
    tester.pump();
    ASSERT_EQ(tester.findElements<Drawer>().size(), 1u);
    EXPECT_EQ(tester.rectOf(tester.findElement<Drawer>()), Rect(0, 0, 360, 800));
    const QImage shot = tester.renderImage();
    // Right of the drawer the page is darkened by the scrim.
    EXPECT_LT(pixelAt(shot, 390, 400).lightness(), 128);
    scaffold->closeDrawer();
    tester.pump();
    EXPECT_EQ(tester.findElements<Drawer>().size(), 0u);
}

TEST(MaterialSurfaces, CardAvatarAndMaterialPaintTheirThemeColours)
{
    WidgetTester tester(Size(300, 300));
    const ColorScheme &scheme = ThemeData::light().colorScheme;
    tester.pumpWidget(app(Align::make({.alignment = Alignment::topLeft,
                                       .child = Card::make({.elevation = 0, .child = box("content", 100, 50)})})));
    EXPECT_EQ(tester.rectOf(tester.findByKey(Key::value("content"))), Rect(4, 4, 100, 50));
    QImage shot = tester.renderImage();
    EXPECT_EQ(Color::fromQColor(pixelAt(shot, 50, 30)), scheme.surfaceContainerLow);
    // Rounded corners (12): the very corner stays the page's colour.
    EXPECT_NE(Color::fromQColor(pixelAt(shot, 4, 4)), scheme.surfaceContainerLow);

    tester.pumpWidget(app(Align::make({.alignment = Alignment::topLeft, .child = CircleAvatar::make({})})));
    EXPECT_SIZE(tester.sizeOf(tester.findElement<CircleAvatar>()), 40, 40);
    shot = tester.renderImage();
    EXPECT_EQ(Color::fromQColor(pixelAt(shot, 20, 20)), scheme.primaryContainer);
    EXPECT_NE(Color::fromQColor(pixelAt(shot, 1, 1)), scheme.primaryContainer);

    tester.pumpWidget(app(Align::make({.alignment = Alignment::topLeft,
                                       .child = CircleAvatar::make({.child = Text::make(QStringLiteral("AB")),
                                                                    .radius = 30})})));
    EXPECT_SIZE(tester.sizeOf(tester.findElement<CircleAvatar>()), 60, 60);
    auto *initials = tester.findRenderObject<RenderParagraph>();
    EXPECT_EQ(initials->text().style->color, scheme.onPrimaryContainer);
    EXPECT_EQ(initials->text().style->fontSize, 16);
    EXPECT_NEAR(WidgetTester::rectOf(initials).center().x(), 30, 0.01);
    EXPECT_FALSE(tester.hasErrors());
}

TEST(MaterialSurfaces, TextTakesTheMaterialStyleAndTheAppPicksTheThemeMode)
{
    WidgetTester tester(Size(300, 300));
    // On a Material, body medium in on-surface; off it, the loud error style.
    tester.pumpWidget(app(Material::make({.child = Text::make(QStringLiteral("x"))})));
    const TextStyle &onMaterial = *tester.findRenderObject<RenderParagraph>()->text().style;
    EXPECT_EQ(onMaterial.fontSize, 14);
    EXPECT_EQ(onMaterial.color, ThemeData::light().colorScheme.onSurface);
    EXPECT_FALSE(onMaterial.decoration.has_value());
    tester.pumpWidget(app(Center::make({.child = Text::make(QStringLiteral("x"))})));
    EXPECT_EQ(tester.findRenderObject<RenderParagraph>()->text().style->fontSize, 48);

    const ThemeData dark = ThemeData::make({.brightness = Brightness::dark, .colorSchemeSeed = Color(0xFF2196F3)});
    struct Case {
        const char *name;
        ThemeMode mode;
        Brightness platform;
        bool expectDark;
    };
    const Case cases[] = {
        {"system dark", ThemeMode::system, Brightness::dark, true},
        {"system light", ThemeMode::system, Brightness::light, false},
        {"forced light", ThemeMode::light, Brightness::dark, false},
        {"forced dark", ThemeMode::dark, Brightness::light, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const MaterialApp materialApp({.darkTheme = dark, .themeMode = c.mode});
        EXPECT_EQ(materialApp.themeFor(c.platform).brightness == Brightness::dark, c.expectDark);
    }
    // Without a dark theme the light one is always used.
    EXPECT_EQ(MaterialApp({.themeMode = ThemeMode::dark}).themeFor(Brightness::dark).brightness, Brightness::light);
}

TEST(MaterialSurfaces, ElevationTintAndInkFeatures)
{
    EXPECT_EQ(Material::applySurfaceTint(Color::white, std::nullopt, 3), Color::white);
    EXPECT_EQ(Material::applySurfaceTint(Color::white, Color(0xFF0000FF), 0), Color::white);
    const Color tinted = Material::applySurfaceTint(Color::white, Color(0xFF0000FF), 3);
    EXPECT_EQ(tinted.blue(), 255);
    EXPECT_EQ(tinted.red(), 235); // 8% blue over white

    // Ink drawn on the surface shows above its colour.
    struct Splash : InkFeature {
        void paintFeature(Canvas &canvas, const Size &) override
        {
            Paint p;
            p.color = Color(0xFFFF0000);
            canvas.drawRect(Rect(0, 0, 10, 10), p);
        }
    } splash;
    WidgetTester tester(Size(100, 100));
    tester.pumpWidget(app(Material::make({.color = Color(0xFF00FF00), .child = Builder::make({
        .builder = [](BuildContext &) { return SizedBox::expand(); }})})));
    RenderMaterial *surface = tester.findRenderObject<RenderMaterial>();
    ASSERT_TRUE(surface);
    surface->addInkFeature(&splash);
    tester.pump();
    QImage shot = tester.renderImage();
    EXPECT_EQ(pixelAt(shot, 5, 5), QColor(255, 0, 0));
    EXPECT_EQ(pixelAt(shot, 50, 50), QColor(0, 255, 0));
    surface->removeInkFeature(&splash);
    tester.pump();
    EXPECT_EQ(pixelAt(tester.renderImage(), 5, 5), QColor(0, 255, 0));
}

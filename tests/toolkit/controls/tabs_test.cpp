#include "toolkit/controls/controls_test_support.h"
#include "toolkit/controls/tabs.h"
#include "toolkit/material/material.h"
#include "toolkit/material/theme.h"
#include "toolkit/services/focus_widgets.h"
#include "toolkit/toolkit_test_support.h"
#include "toolkit/widgets/flex.h"

using namespace brevane::toolkit;
using namespace std::chrono_literals;

namespace {

WidgetRef page(int i)
{
    return ColoredBox::make({.key = Key::value(QStringLiteral("page%1").arg(i)), .color = Color(0xFFFFFFFF)});
}

struct TabsFixture : ::testing::Test {
    InteractionTester tester;
    std::vector<int> taps;

    void pumpTabs(int length = 3)
    {
        WidgetList tabs, pages;
        for (int i = 0; i < length; ++i) {
            tabs.push_back(Tab::text(QString(QChar('A' + i))));
            pages.push_back(page(i));
        }
        tester.pumpWidget(MaterialApp::make({.home = Material::make({.child = DefaultTabController::make({
            .length = length,
            .child = Column::make({.children = {
                TabBar::make({.tabs = tabs, .onTap = [this](int i) { taps.push_back(i); }}),
                Expanded::make({.child = TabBarView::make({.children = pages})}),
            }}),
        })})}));
    }

    TabControllerRef controller() { return DefaultTabController::maybeOf(*findText(tester, QStringLiteral("A"))); }
    Rect label(const char *text) { return tester.rectOf(findText(tester, QString::fromLatin1(text))); }
    // True when the indicator's colour is under the given label's centre.
    bool indicatorUnder(const char *text)
    {
        const QImage shot = tester.renderImage();
        return pixelAt(shot, label(text).center().x(), 47.5) == QColor::fromRgba(ThemeData::light().colorScheme.primary.value());
    }
};

TEST_F(TabsFixture, TappingATabAnimatesTheIndicatorAndSlidesTheView)
{
    pumpTabs();
    ASSERT_TRUE(controller());
    EXPECT_TRUE(indicatorUnder("A"));
    EXPECT_EQ(tester.rectOf(tester.findByKey(Key::value(QStringLiteral("page0")))).left(), 0);

    tester.tap(findText(tester, QStringLiteral("C")));
    EXPECT_EQ(taps, std::vector<int>{2});
    EXPECT_EQ(controller()->index(), 2);
    EXPECT_TRUE(controller()->indexIsChanging());
    tester.pump();
    tester.pump(150ms);
    const double mid = controller()->animation()->value();
    EXPECT_GT(mid, 0.0);
    EXPECT_LT(mid, 2.0);
    EXPECT_FALSE(indicatorUnder("A"));
    tester.pumpAndSettle();
    EXPECT_FALSE(controller()->indexIsChanging());
    EXPECT_TRUE(indicatorUnder("C"));
    EXPECT_EQ(tester.findByKey(Key::value(QStringLiteral("page0"))), nullptr) << "pages out of view are not built";
    EXPECT_EQ(tester.rectOf(tester.findByKey(Key::value(QStringLiteral("page2")))), Rect(0, 49, 800, 600 - 49));
    EXPECT_FALSE(tester.hasErrors());
}

TEST_F(TabsFixture, TabsAreInkWellsThatTakeFocus)
{
    pumpTabs();
    auto *material = tester.findRenderObject<RenderMaterial>();
    ASSERT_NE(material, nullptr);
    EXPECT_FALSE(material->hasInkFeatures());
    {
        TestGesture press = tester.startGesture(label("B").center());
        tester.pump(50ms);
        EXPECT_TRUE(material->hasInkFeatures()) << "a press splashes";
        press.up();
    }
    EXPECT_EQ(taps, std::vector<int>{1});
    tester.pumpAndSettle();
    auto focusables = tester.findElements<Focus>();
    EXPECT_GE(focusables.size(), 3u) << "each tab has a focus node";
    EXPECT_FALSE(tester.hasErrors());
}

TEST_F(TabsFixture, SwipingPastHalfAPageMovesOnAShortSwipeSpringsBack)
{
    pumpTabs();
    tester.dragFrom(Offset(400, 300), Offset(-200, 0));
    tester.pumpAndSettle();
    EXPECT_EQ(controller()->index(), 0) << "a quarter page is not enough";
    EXPECT_EQ(controller()->animation()->value(), 0.0);

    tester.dragFrom(Offset(600, 300), Offset(-500, 0));
    tester.pumpAndSettle();
    EXPECT_EQ(controller()->index(), 1);
    EXPECT_TRUE(indicatorUnder("B"));
    EXPECT_EQ(tester.rectOf(tester.findByKey(Key::value(QStringLiteral("page1")))).left(), 0);

    tester.dragFrom(Offset(100, 300), Offset(500, 0));
    tester.pumpAndSettle();
    EXPECT_EQ(controller()->index(), 0);
}

TEST(TabController, BadIndicesAndUseAfterDisposeAreReportedAndIgnored)
{
    WidgetTester tester; // collects the reports
    auto controller = TabController::make({.length = 2, .initialIndex = 5});
    EXPECT_EQ(controller->index(), 0);
    controller->animateTo(-1);
    controller->setIndex(2);
    EXPECT_EQ(controller->index(), 0);
    controller->setIndex(1);
    EXPECT_EQ(controller->index(), 1);
    EXPECT_EQ(controller->previousIndex(), 0);
    EXPECT_EQ(controller->animation()->value(), 1.0);
    controller->dispose();
    controller->animateTo(0);
    EXPECT_EQ(controller->index(), 1);
    EXPECT_EQ(tester.takeErrors().size(), 4u);
}

TEST(TabBar, MissingOrMismatchedControllerShowsTheErrorDisplay)
{
    WidgetTester tester;
    tester.pumpWidget(MaterialApp::make({.home = Material::make({.child = TabBar::make({.tabs = {Tab::text("A")}})})}));
    auto errors = tester.takeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].message.startsWith(QStringLiteral("No TabController for TabBar.")));

    tester.pumpWidget(MaterialApp::make({.home = Material::make({.child = TabBar::make({
        .tabs = {Tab::text("A")}, .controller = TabController::make({.length = 2})})})}));
    errors = tester.takeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].message.contains(QStringLiteral("does not match the number of tabs (1)")));
}

} // namespace

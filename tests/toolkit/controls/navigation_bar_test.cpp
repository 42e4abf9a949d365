#include "toolkit/controls/controls_test_support.h"
#include "toolkit/controls/bottom_navigation_bar.h"
#include "toolkit/controls/navigation_bar.h"
#include "toolkit/controls/navigation_rail.h"
#include "toolkit/images/icon.h"
#include "toolkit/material/material.h"
#include "toolkit/material/theme.h"
#include "toolkit/toolkit_test_support.h"
#include "toolkit/widgets/flex.h"

using namespace brevane::toolkit;
using namespace std::chrono_literals;

namespace {

QColor qcolor(Color c)
{
    return QColor::fromRgba(c.value());
}

// A page whose bottom holds `bar`, rebuilt with the selection it reports.
struct Selection {
    int index = 0;
    std::vector<int> reported;
};

TEST(NavigationBar, TappingADestinationReportsItAndTheIndicatorGrowsIn)
{
    InteractionTester tester(Size(400, 600));
    Selection selection;
    auto pump = [&] {
        tester.pumpWidget(MaterialApp::make({.home = Column::make({.mainAxisAlignment = MainAxisAlignment::end, .children = {
            NavigationBar::make({
                .destinations = {NavigationDestination::make({.icon = Icon::make(Icons::add), .label = QStringLiteral("Add")}),
                                 NavigationDestination::make({.icon = Icon::make(Icons::person), .label = QStringLiteral("Me")}),
                                 NavigationDestination::make({.icon = Icon::make(Icons::menu), .label = QStringLiteral("More"),
                                                              .enabled = false})},
                .selectedIndex = selection.index,
                .onDestinationSelected = [&](int i) { selection.reported.push_back(i); selection.index = i; },
            })}})}));
    };
    pump();
    const Rect bar = tester.rectOf(tester.findElement<NavigationBar>());
    EXPECT_EQ(bar, Rect(0, 520, 400, 80));
    const Color pill = ThemeData::light().colorScheme.secondaryContainer;
    const Rect me = tester.rectOf(findText(tester, QStringLiteral("Me")));
    const Rect add = tester.rectOf(findText(tester, QStringLiteral("Add")));
    // The pill spans 64 around the icon: probe 28 to the side of its centre.
    auto pillAt = [&](const Rect &label) {
        return pixelAt(tester.renderImage(), label.center().x() + 28, label.top() - 4 - 16) == qcolor(pill);
    };
    EXPECT_TRUE(pillAt(add));
    EXPECT_FALSE(pillAt(me));

    tester.tap(findText(tester, QStringLiteral("More")));
    EXPECT_TRUE(selection.reported.empty()) << "disabled";
    tester.tap(findText(tester, QStringLiteral("Me")));
    EXPECT_EQ(selection.reported, std::vector<int>{1});
    pump();
    tester.pump(100ms);
    EXPECT_FALSE(pillAt(me)) << "still growing from the centre";
    tester.pumpAndSettle();
    EXPECT_TRUE(pillAt(me));
    EXPECT_FALSE(pillAt(add));
    EXPECT_FALSE(tester.hasErrors());
}

TEST(NavigationRail, SelectsDestinationsAndShowsLabelsByType)
{
    InteractionTester tester(Size(400, 600));
    Selection selection;
    auto pump = [&](NavigationRailLabelType labels) {
        tester.pumpWidget(MaterialApp::make({.home = Row::make({.crossAxisAlignment = CrossAxisAlignment::stretch, .children = {
            NavigationRail::make({
                .destinations = {{.icon = Icon::make(Icons::add), .label = Text::make(QStringLiteral("Add"))},
                                 {.icon = Icon::make(Icons::person), .label = Text::make(QStringLiteral("Me"))},
                                 {.icon = Icon::make(Icons::menu), .label = Text::make(QStringLiteral("Off")), .disabled = true}},
                .selectedIndex = selection.index,
                .onDestinationSelected = [&](int i) { selection.reported.push_back(i); selection.index = i; },
                .labelType = labels,
            }),
            Expanded::make({.child = SizedBox::expand()})}})}));
    };
    pump(NavigationRailLabelType::all);
    EXPECT_EQ(tester.rectOf(tester.findElement<NavigationRail>()).width(), 80);
    ASSERT_TRUE(findText(tester, QStringLiteral("Me")));
    const Rect add = tester.rectOf(findText(tester, QStringLiteral("Add")));
    const Rect me = tester.rectOf(findText(tester, QStringLiteral("Me")));
    EXPECT_GT(me.top(), add.bottom()) << "destinations stack from the top";
    tester.tap(findText(tester, QStringLiteral("Off")));
    tester.tap(findText(tester, QStringLiteral("Me")));
    EXPECT_EQ(selection.reported, std::vector<int>{1});

    pump(NavigationRailLabelType::selected);
    EXPECT_TRUE(findText(tester, QStringLiteral("Me")));
    EXPECT_FALSE(findText(tester, QStringLiteral("Add")));
    pump(NavigationRailLabelType::none);
    EXPECT_FALSE(findText(tester, QStringLiteral("Me")));
    tester.pumpAndSettle();
    EXPECT_FALSE(tester.hasErrors());
}

TEST(BottomNavigationBar, FixedAndShiftingLayoutsAndBadIndices)
{
    InteractionTester tester(Size(400, 600));
    std::vector<int> taps;
    auto items = [](int n) {
        std::vector<BottomNavigationBarItem> list;
        for (int i = 0; i < n; ++i)
            list.push_back({.icon = Icon::make(Icons::add), .label = QStringLiteral("L%1").arg(i),
                            .backgroundColor = Color(0xFF00FF00)});
        return list;
    };
    auto pump = [&](int n, int current) {
        tester.pumpWidget(MaterialApp::make({.home = Column::make({.mainAxisAlignment = MainAxisAlignment::end, .children = {
            BottomNavigationBar::make({.items = items(n), .onTap = [&](int i) { taps.push_back(i); },
                                       .currentIndex = current})}})}));
    };
    pump(3, 0);
    EXPECT_EQ(tester.rectOf(tester.findElement<BottomNavigationBar>()), Rect(0, 544, 400, 56));
    // Fixed: every label, the selected one larger.
    ASSERT_TRUE(findText(tester, QStringLiteral("L2")));
    EXPECT_GT(tester.rectOf(findText(tester, QStringLiteral("L0"))).height(),
              tester.rectOf(findText(tester, QStringLiteral("L1"))).height());
    tester.tap(findText(tester, QStringLiteral("L2")));
    EXPECT_EQ(taps, std::vector<int>{2});

    // Four items shift: only the selected label, on its colour, wider.
    pump(4, 1);
    EXPECT_TRUE(findText(tester, QStringLiteral("L1")));
    EXPECT_FALSE(findText(tester, QStringLiteral("L0")));
    EXPECT_EQ(pixelAt(tester.renderImage(), 2, 590), QColor(0, 255, 0));

    pump(1, 0);
    pump(3, 5);
    const auto errors = tester.takeErrors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].message, QStringLiteral("Every BottomNavigationBar must have at least two items."));
}

} // namespace

#include "toolkit/controls/controls_test_support.h"
#include "toolkit/controls/popup_menu.h"
#include "toolkit/material/material.h"
#include "toolkit/toolkit_test_support.h"

using namespace brevane::toolkit;
using namespace std::chrono_literals;

namespace {

struct PopupMenuFixture : ::testing::Test {
    InteractionTester tester;
    std::vector<int> selected;
    int cancelled = 0;
    int opened = 0;

    PopupMenuEntryList items()
    {
        return {PopupMenuItem::make({.value = 1, .child = Text::make(QStringLiteral("One"))}),
                PopupMenuItem::make({.value = 2, .enabled = false, .child = Text::make(QStringLiteral("Two"))}),
                PopupMenuDivider::make(),
                CheckedPopupMenuItem::make({.value = 3, .checked = true, .child = Text::make(QStringLiteral("Three"))})};
    }

    void pumpButton(MenuValue initialValue = {})
    {
        tester.pumpWidget(navigatorApp([this, initialValue](BuildContext &) {
            return Center::make({.child = PopupMenuButton::make({
                .key = Key::value("button"),
                .itemBuilder = [this](BuildContext &) { return items(); },
                .initialValue = initialValue,
                .onOpened = [this] { ++opened; },
                .onSelected = [this](const MenuValue &v) { selected.push_back(v.as<int>().value_or(-1)); },
                .onCanceled = [this] { ++cancelled; },
            })});
        }));
    }

    void open()
    {
        tester.tap(tester.findByKey(Key::value("button")));
        tester.pumpAndSettle();
    }
};

TEST_F(PopupMenuFixture, ArrowsSkipDisabledItemsAndEnterChoosesTheHighlightedOne)
{
    pumpButton();
    open();
    ASSERT_TRUE(findText(tester, QStringLiteral("Three")));
    EXPECT_EQ(opened, 1);
    tester.sendKeyEvent(Qt::Key_Down); // One
    tester.sendKeyEvent(Qt::Key_Down); // Two is disabled, the divider is not an item: Three
    tester.pump();
    tester.sendKeyEvent(Qt::Key_Return);
    EXPECT_EQ(selected, std::vector<int>{3});
    tester.pumpAndSettle();
    EXPECT_FALSE(findText(tester, QStringLiteral("Three")));

    open();
    tester.sendKeyEvent(Qt::Key_Up); // from nothing to the last item
    tester.sendKeyEvent(Qt::Key_Up); // wraps past the disabled one to One
    tester.sendKeyEvent(Qt::Key_Space);
    EXPECT_EQ(selected, (std::vector<int>{3, 1}));
    tester.pumpAndSettle();
    EXPECT_FALSE(tester.hasErrors());
}

TEST_F(PopupMenuFixture, TapsChooseEnabledItemsAndEscapeOrOutsideCancels)
{
    pumpButton();
    open();
    tester.tap(findText(tester, QStringLiteral("Two")));
    EXPECT_TRUE(selected.empty()) << "a disabled item does nothing";
    tester.tap(findText(tester, QStringLiteral("One")));
    tester.tap(findText(tester, QStringLiteral("One"))); // a second tap while closing is ignored
    EXPECT_EQ(selected, std::vector<int>{1});
    tester.pumpAndSettle();

    open();
    tester.sendKeyEvent(Qt::Key_Escape);
    tester.pumpAndSettle();
    EXPECT_EQ(cancelled, 1);
    open();
    tester.tapAt(Offset(5, 5));
    tester.pumpAndSettle();
    EXPECT_EQ(cancelled, 2);
    EXPECT_FALSE(findText(tester, QStringLiteral("One")));
    EXPECT_EQ(selected, std::vector<int>{1});
}

TEST_F(PopupMenuFixture, OpensOverTheButtonWithTheSelectedItemCentredOnIt)
{
    pumpButton(3);
    const Rect button = tester.rectOf(tester.findByKey(Key::value("button")));
    open();
    const Rect three = tester.rectOf(findText(tester, QStringLiteral("Three")));
    EXPECT_NEAR(three.center().y(), button.center().y(), 0.5);
    // Starts at the button's left edge; at least two width steps wide.
    const Rect menu = tester.rectOf(tester.findElement<Material>(0));
    EXPECT_EQ(menu.left(), button.left());
    EXPECT_GE(menu.width(), 112);
    EXPECT_EQ(std::fmod(menu.width(), 56.0), 0.0);
    // The item height is the 48 minimum; the divider 16.
    EXPECT_EQ(menu.height(), 8 + 48 * 3 + 16 + 8);
}

TEST(PopupMenu, ShowMenuReturnsTheValueAndStaysOnScreen)
{
    InteractionTester tester;
    BuildContext *home = nullptr;
    tester.pumpWidget(navigatorApp([&](BuildContext &c) {
        home = &c;
        return SizedBox::expand();
    }));
    RouteFuture result = showMenu(*home, RelativeRect::fromLTRB(780, 590, 0, 0),
                                  {PopupMenuItem::make({.value = QStringLiteral("copy"), .child = Text::make(QStringLiteral("Copy"))})});
    tester.pumpAndSettle();
    const Rect item = tester.rectOf(findText(tester, QStringLiteral("Copy")));
    EXPECT_LE(item.right(), 800 - 8);
    EXPECT_LE(item.bottom(), 600 - 8);
    tester.sendKeyEvent(Qt::Key_Down);
    tester.sendKeyEvent(Qt::Key_Return);
    EXPECT_EQ(result.valueAs<QString>(), QStringLiteral("copy"));
    tester.pumpAndSettle();

    RouteFuture empty = showMenu(*home, RelativeRect{}, {});
    EXPECT_TRUE(empty.isCompleted());
    EXPECT_EQ(tester.takeErrors().size(), 1u);
}

TEST(PopupMenu, AMenuTallerThanTheScreenScrolls)
{
    InteractionTester tester;
    BuildContext *home = nullptr;
    tester.pumpWidget(navigatorApp([&](BuildContext &c) {
        home = &c;
        return SizedBox::expand();
    }));
    PopupMenuEntryList items;
    for (int i = 0; i < 40; ++i)
        items.push_back(PopupMenuItem::make({.value = i, .child = Text::make(QStringLiteral("Item %1").arg(i))}));
    RouteFuture result = showMenu(*home, RelativeRect::fromLTRB(10, 10, 790, 590), items);
    tester.pumpAndSettle();
    const Rect menu = tester.rectOf(tester.findElement<Material>(0));
    EXPECT_GE(menu.top(), 8);
    EXPECT_LE(menu.bottom(), 600 - 8);
    EXPECT_EQ(menu.height(), 600 - 16) << "as tall as the screen allows";
    EXPECT_GE(menu.width(), 112);
    EXPECT_GT(tester.rectOf(findText(tester, QStringLiteral("Item 39"))).top(), 600.0);
    tester.dragFrom(menu.center(), Offset(0, -3000));
    tester.pumpAndSettle();
    const Rect last = tester.rectOf(findText(tester, QStringLiteral("Item 39")));
    EXPECT_LE(last.bottom(), menu.bottom());
    tester.tap(findText(tester, QStringLiteral("Item 39")));
    EXPECT_EQ(result.valueAs<int>(), 39);
    tester.pumpAndSettle();
    EXPECT_FALSE(tester.hasErrors());
}

} // namespace

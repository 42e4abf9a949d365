#include "toolkit/controls/controls_test_support.h"
#include "toolkit/controls/menu_anchor.h"
#include "toolkit/gestures/gesture_detector.h"
#include "toolkit/material/material.h"
#include "toolkit/toolkit_test_support.h"

using namespace brevane::toolkit;

namespace {

struct MenuAnchorFixture : ::testing::Test {
    InteractionTester tester;
    std::vector<QString> pressed;

    void pumpMenu(Alignment where = Alignment::topLeft)
    {
        auto item = [this](const char *label) {
            const QString text = QString::fromLatin1(label);
            return MenuItemButton::make({.onPressed = [this, text] { pressed.push_back(text); },
                                         .child = Text::make(text)});
        };
        tester.pumpWidget(navigatorApp([=](BuildContext &) {
            return Material::make({.child = Align::make({.alignment = where, .child = MenuAnchor::make({
                .menuChildren = {item("Open"),
                                 SubmenuButton::make({.menuChildren = {item("a.txt"), item("b.txt")},
                                                      .child = Text::make(QStringLiteral("Recent"))}),
                                 MenuItemButton::make({.child = Text::make(QStringLiteral("Disabled"))})},
                .builder = [](BuildContext &, MenuController &controller, const WidgetRef &) {
                    MenuController *c = &controller;
                    return GestureDetector::make({
                        .onTap = [c] { c->isOpen() ? c->close() : c->open(); },
                        .behavior = HitTestBehavior::opaque,
                        .child = SizedBox::make({.key = Key::value("anchor"), .width = 100, .height = 40}),
                    });
                },
            })})});
        }));
    }
    bool shows(const char *text) { return findText(tester, QString::fromLatin1(text)); }
    Rect rectOf(const char *text) { return tester.rectOf(findText(tester, QString::fromLatin1(text))); }
};

TEST_F(MenuAnchorFixture, MenusFlipToStayOnScreen)
{
    pumpMenu(Alignment::bottomRight);
    tester.tap(tester.findByKey(Key::value("anchor")));
    tester.pump();
    ASSERT_TRUE(shows("Disabled"));
    const Rect anchor = tester.rectOf(tester.findByKey(Key::value("anchor")));
    EXPECT_LE(rectOf("Disabled").bottom(), anchor.top()) << "above an anchor at the bottom";
    EXPECT_LE(rectOf("Open").right(), 800 - 8);
    tester.tap(findText(tester, QStringLiteral("Recent")));
    tester.pump();
    ASSERT_TRUE(shows("a.txt"));
    EXPECT_LE(rectOf("a.txt").right(), rectOf("Recent").left()) << "a submenu at the right edge opens to the left";
}

TEST_F(MenuAnchorFixture, SubmenuOpensBesideItsItemAtTheTopLeft)
{
    pumpMenu();
    tester.tap(tester.findByKey(Key::value("anchor")));
    tester.pump();
    ASSERT_TRUE(shows("Recent"));
    EXPECT_GE(rectOf("Open").top(), 40) << "below the anchor";
    tester.tap(findText(tester, QStringLiteral("Recent")));
    tester.pump();
    ASSERT_TRUE(shows("a.txt"));
    EXPECT_GE(rectOf("a.txt").left(), rectOf("Recent").right()) << "a submenu opens towards the end side";
    tester.tap(findText(tester, QStringLiteral("b.txt")));
    tester.pump();
    EXPECT_EQ(pressed, std::vector<QString>{QStringLiteral("b.txt")});
    EXPECT_FALSE(shows("Open")) << "an item closes the whole menu tree";
}

TEST_F(MenuAnchorFixture, KeyboardOpensAndLeavesASubmenu)
{
    pumpMenu();
    tester.tap(tester.findByKey(Key::value("anchor")));
    tester.pump();
    tester.sendKeyEvent(Qt::Key_Down); // Open
    tester.sendKeyEvent(Qt::Key_Down); // Recent
    tester.sendKeyEvent(Qt::Key_Right);
    tester.pump();
    ASSERT_TRUE(shows("a.txt"));
    tester.sendKeyEvent(Qt::Key_Left);
    tester.pump();
    EXPECT_FALSE(shows("a.txt"));
    EXPECT_TRUE(shows("Open")) << "Left closes only the submenu";
    tester.sendKeyEvent(Qt::Key_Right);
    tester.pump();
    tester.sendKeyEvent(Qt::Key_Return); // the submenu's first item has focus
    tester.pump();
    EXPECT_EQ(pressed, std::vector<QString>{QStringLiteral("a.txt")});
}

} // namespace

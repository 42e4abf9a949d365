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
    const Rect anchor = tester.rectOf(tester.findByKey(Key::value("anchor")));
    EXPECT_LE(rectOf("Disabled").bottom(), anchor.top()) << "above an anchor at the bottom";
    EXPECT_LE(rectOf("Open").right(), 800 - 8);
    tester.tap(findText(tester, QStringLiteral("Recent")));
    tester.pump();
    EXPECT_LE(rectOf("a.txt").right(), rectOf("Recent").left()) << "a submenu at the right edge opens to the left";
}

} // namespace

#include "toolkit/controls/controls_test_support.h"
#include "toolkit/controls/dropdown.h"
#include "toolkit/material/material.h"
#include "toolkit/toolkit_test_support.h"

using namespace brevane::toolkit;
using namespace std::chrono_literals;

namespace {

struct DropdownFixture : ::testing::Test {
    InteractionTester tester;
    MenuValue value;
    std::vector<QString> changes;
    bool enabled = true;

    void pump()
    {
        tester.pumpWidget(navigatorApp([this](BuildContext &) {
            DropdownItemList items;
            for (const char *name : {"Red", "Green", "Blue"})
                items.push_back(DropdownMenuItem::make({.value = QString::fromLatin1(name),
                                                        .enabled = QString::fromLatin1(name) != "Green",
                                                        .child = Text::make(QString::fromLatin1(name))}));
            std::function<void(const MenuValue &)> onChanged;
            if (enabled)
                onChanged = [this](const MenuValue &v) {
                    changes.push_back(v.as<QString>().value_or(QString()));
                    value = v;
                    pump();
                };
            return Material::make({.child = Center::make({.child = DropdownButton::make({
                .key = Key::value("dropdown"),
                .items = items,
                .value = value,
                .hint = Text::make(QStringLiteral("Pick a colour")),
                .disabledHint = Text::make(QStringLiteral("Locked")),
                .onChanged = onChanged,
            })})});
        }));
    }

    // The `index`th text showing `data` is on screen (0: the button's).
    bool shows(const char *data, int index = 0) { return findText(tester, QString::fromLatin1(data), index); }
};

TEST_F(DropdownFixture, ShowsTheHintThenTheSelectionAndChangesOnPick)
{
    pump();
    ASSERT_TRUE(shows("Pick a colour"));
    const Rect button = tester.rectOf(tester.findByKey(Key::value("dropdown")));
    // As wide as the widest choice, whichever is shown, plus the arrow.
    EXPECT_GE(button.width(), tester.rectOf(findText(tester, QStringLiteral("Pick a colour"))).width() + 24);
    EXPECT_EQ(button.height(), 48);

    tester.tap(tester.findByKey(Key::value("dropdown")));
    tester.pumpAndSettle();
    ASSERT_TRUE(shows("Blue", 1)) << "the menu lists the items";
    tester.tap(findText(tester, QStringLiteral("Green"), 1));
    EXPECT_TRUE(changes.empty()) << "a disabled item";
    tester.tap(findText(tester, QStringLiteral("Blue"), 1));
    tester.pumpAndSettle();
    EXPECT_EQ(changes, std::vector<QString>{QStringLiteral("Blue")});
    EXPECT_FALSE(shows("Blue", 1)) << "the menu closed";
    EXPECT_EQ(tester.rectOf(tester.findByKey(Key::value("dropdown"))), button) << "the size does not jump";
}

TEST_F(DropdownFixture, OpensWithTheSelectedItemOverTheButtonAndTakesKeys)
{
    value = QStringLiteral("Blue");
    pump();
    Element *shown = findText(tester, QStringLiteral("Blue"));
    const Rect inButton = tester.rectOf(shown);
    tester.tap(tester.findByKey(Key::value("dropdown")));
    tester.pumpAndSettle();
    const Rect inMenu = tester.rectOf(findText(tester, QStringLiteral("Blue"), 1));
    EXPECT_NEAR(inMenu.center().y(), inButton.center().y(), 0.5);
    EXPECT_NEAR(inMenu.left(), inButton.left(), 0.5);

    // The highlight starts on the selection; Up skips the disabled item.
    tester.sendKeyEvent(Qt::Key_Up);
    tester.sendKeyEvent(Qt::Key_Return);
    tester.pumpAndSettle();
    EXPECT_EQ(changes, std::vector<QString>{QStringLiteral("Red")});

    // Escape closes without a change.
    tester.tap(tester.findByKey(Key::value("dropdown")));
    tester.pumpAndSettle();
    tester.sendKeyEvent(Qt::Key_Escape);
    tester.pumpAndSettle();
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_FALSE(tester.hasErrors());
}

TEST_F(DropdownFixture, DisabledShowsItsHintAndAnUnknownValueIsReported)
{
    enabled = false;
    pump();
    EXPECT_TRUE(shows("Locked"));
    tester.tap(tester.findByKey(Key::value("dropdown")));
    tester.pumpAndSettle();
    EXPECT_FALSE(shows("Red", 1));

    enabled = true;
    value = QStringLiteral("Purple");
    pump();
    const auto errors = tester.takeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].message.startsWith(QStringLiteral("There should be exactly one item")));
}

TEST(DropdownButtonTest, MenuMaxHeightLimitsTheMenuWhichThenScrolls)
{
    InteractionTester tester;
    std::vector<int> changes;
    tester.pumpWidget(navigatorApp([&](BuildContext &) {
        DropdownItemList items;
        for (int i = 0; i < 20; ++i)
            items.push_back(DropdownMenuItem::make({.value = i, .child = Text::make(QStringLiteral("Item %1").arg(i))}));
        return Material::make({.child = Center::make({.child = DropdownButton::make({
            .key = Key::value("dropdown"),
            .items = items,
            .value = 0,
            .onChanged = [&](const MenuValue &v) { changes.push_back(v.as<int>().value_or(-1)); },
            .menuMaxHeight = 200,
        })})});
    }));
    tester.tap(tester.findByKey(Key::value("dropdown")));
    tester.pumpAndSettle();
    const Rect menu = tester.rectOf(tester.findElement<Material>(1));
    EXPECT_EQ(menu.height(), 200);
    // The button holds every item to size itself: the menu's are the second.
    ASSERT_TRUE(findText(tester, QStringLiteral("Item 19"), 1));
    EXPECT_GT(tester.rectOf(findText(tester, QStringLiteral("Item 19"), 1)).top(), menu.bottom());
    tester.dragFrom(menu.center(), Offset(0, -2000));
    tester.pumpAndSettle();
    EXPECT_LE(tester.rectOf(findText(tester, QStringLiteral("Item 19"), 1)).bottom(), menu.bottom());
    tester.tap(findText(tester, QStringLiteral("Item 19"), 1));
    tester.pumpAndSettle();
    EXPECT_EQ(changes, std::vector<int>{19});
    EXPECT_FALSE(tester.hasErrors());
}

} // namespace

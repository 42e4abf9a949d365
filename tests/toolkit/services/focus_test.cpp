#include "toolkit/services/focus_traversal.h"
#include "toolkit/services/focus_widgets.h"
#include "toolkit/services/interaction_tester.h"
#include "toolkit/services/shortcuts.h"
#include "toolkit/widgets/basic.h"
#include "toolkit/widgets/flex.h"

#include <gtest/gtest.h>

using namespace brevane::toolkit;

namespace {

// A focusable 50 x 50 box labelled `name`.
WidgetRef box(const QString &name, std::vector<QString> *changes = nullptr, bool autofocus = false)
{
    return Focus::make({
        .key = Key::value(name),
        .autofocus = autofocus,
        .onFocusChange = [changes, name](bool has) {
            if (changes)
                changes->push_back((has ? "+" : "-") + name);
        },
        .debugLabel = name,
        .child = SizedBox::make({.width = 50, .height = 50, .child = ColoredBox::make({.color = Color(0xFF888888)})}),
    });
}

QString focused(InteractionTester &tester)
{
    FocusNode *node = tester.binding().focusManager().primaryFocus();
    return node ? node->debugLabel : QString();
}

// Two rows, written bottom row first so widget order and reading order differ:
//   c d
//   a b      (a, b on the second row)
WidgetRef grid()
{
    return Column::make({.mainAxisSize = MainAxisSize::min, .children = {
        Row::make({.mainAxisSize = MainAxisSize::min, .children = {box("c"), box("d")}}),
        Row::make({.mainAxisSize = MainAxisSize::min, .children = {box("a"), box("b")}}),
    }});
}

TEST(FocusTraversalTest, TabVisitsInReadingOrderAndWrapsAround)
{
    InteractionTester tester;
    tester.pumpWidget(Center::make({.child = grid()}));
    QStringList order;
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(tester.sendKeyEvent(Qt::Key_Tab));
        order << focused(tester);
    }
    EXPECT_EQ(order, (QStringList{"c", "d", "a", "b", "c"}));
    tester.sendKeyEvent(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focused(tester), "b");
}

TEST(FocusTraversalTest, ArrowKeysMoveByDirectionAndGroupsCanUseWidgetOrder)
{
    InteractionTester tester;
    tester.pumpWidget(Center::make({.child = grid()}));
    tester.sendKeyEvent(Qt::Key_Tab); // c
    struct Step {
        int key;
        const char *expected;
    };
    for (const Step &s : {Step{Qt::Key_Right, "d"}, Step{Qt::Key_Down, "b"}, Step{Qt::Key_Left, "a"},
                          Step{Qt::Key_Up, "c"}}) {
        tester.sendKeyEvent(s.key);
        EXPECT_EQ(focused(tester), s.expected);
    }
    EXPECT_FALSE(tester.sendKeyEvent(Qt::Key_Up)) << "nothing above: the key is not handled";

    tester.pumpWidget(Center::make({.child = FocusTraversalGroup::make({
        .policy = std::make_shared<WidgetOrderTraversalPolicy>(),
        .child = Column::make({.mainAxisSize = MainAxisSize::min, .children = {
            Row::make({.mainAxisSize = MainAxisSize::min, .children = {box("c"), box("d")}}),
            Row::make({.mainAxisSize = MainAxisSize::min, .children = {box("b"), box("a")}}),
        }}),
    })}));
    QStringList order;
    for (int i = 0; i < 4; ++i) {
        tester.sendKeyEvent(Qt::Key_Tab);
        order << focused(tester);
    }
    EXPECT_EQ(order, (QStringList{"c", "d", "b", "a"}));
}

TEST(FocusTest, ChangesAreReportedAndARemovedFocusReturnsToTheScope)
{
    InteractionTester tester;
    std::vector<QString> changes;
    auto build = [&](bool withB) {
        WidgetList children{box("a", &changes, true)};
        if (withB)
            children.push_back(box("b", &changes));
        return Center::make({.child = FocusScope::make({.debugLabel = "scope",
                                                        .child = Row::make({.mainAxisSize = MainAxisSize::min,
                                                                            .children = children})})});
    };
    tester.pumpWidget(build(true));
    tester.pump();
    EXPECT_EQ(focused(tester), "a") << "autofocus after the first frame";
    tester.sendKeyEvent(Qt::Key_Tab);
    EXPECT_EQ(focused(tester), "b");
    EXPECT_EQ(changes, (std::vector<QString>{"+a", "-a", "+b"}));

    tester.pumpWidget(build(false));
    EXPECT_EQ(focused(tester), "a") << "the scope remembers a";
    EXPECT_FALSE(tester.hasErrors());

    FocusNode *a = tester.binding().focusManager().primaryFocus();
    a->unfocus();
    EXPECT_EQ(focused(tester), "scope");
    EXPECT_FALSE(a->hasFocus());
}

struct SaveIntent : Intent {};

TEST(ShortcutsTest, KeysBecomeIntentsHandledByTheNearestAction)
{
    InteractionTester tester;
    int saves = 0, activations = 0;
    tester.pumpWidget(Shortcuts::make({
        .shortcuts = {{SingleActivator::make(Qt::Key_S, {.control = true}), std::make_shared<SaveIntent>()}},
        .child = Actions::make({
            .actions = {Actions::bind<SaveIntent>([&](const SaveIntent &) { ++saves; return std::any(); }),
                        Actions::bind<ActivateIntent>([&](const ActivateIntent &) { ++activations; return std::any(); })},
            .child = Center::make({.child = box("field", nullptr, true)}),
        }),
    }));
    tester.pump();
    ASSERT_EQ(focused(tester), "field");
    EXPECT_TRUE(tester.sendKeyEvent(Qt::Key_S, Qt::ControlModifier));
    EXPECT_FALSE(tester.sendKeyEvent(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier))
        << "modifiers must match exactly";
    EXPECT_FALSE(tester.sendKeyEvent(Qt::Key_S));
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(tester.sendKeyEvent(Qt::Key_Return)) << "Enter activates through the default shortcuts";
    EXPECT_EQ(activations, 1);
}

} // namespace

#include "toolkit/controls/buttons.h"
#include "toolkit/images/icon.h"
#include "toolkit/material/material.h"
#include "toolkit/material/material_app.h"
#include "toolkit/material/media_query.h"
#include "toolkit/material/scaffold.h"
#include "toolkit/material/scaffold_messenger.h"
#include "toolkit/material/theme.h"
#include "toolkit/services/interaction_tester.h"
#include "toolkit/text/text.h"
#include "toolkit/widgets/basic.h"

#include <gtest/gtest.h>

using namespace brevane::toolkit;
using namespace std::chrono_literals;

namespace {

struct SnackBarFixture : ::testing::Test {
    InteractionTester tester{Size(400, 800)};
    BuildContext *page = nullptr;

    void show(WidgetRef fab = nullptr, WidgetRef nav = nullptr)
    {
        tester.pumpWidget(MediaQuery::make({.data = {.size = Size(400, 800)},
                                            .child = MaterialApp::make({.home = Scaffold::make({
                                                .body = Builder::make({.builder = [this](BuildContext &c) {
                                                    page = &c;
                                                    return SizedBox::expand();
                                                }}),
                                                .floatingActionButton = fab,
                                                .bottomNavigationBar = nav,
                                            })})}));
        ASSERT_NE(page, nullptr);
    }
    ScaffoldMessengerState &messenger() { return *ScaffoldMessenger::of(*page); }
    Element *textOf(const QString &s)
    {
        for (Element *e : tester.findElements<Text>())
            if (static_cast<const Text &>(e->widget()).args.data == s)
                return e;
        return nullptr;
    }
    static std::shared_ptr<const SnackBar> bar(const char *text, SnackBar::Args extra = {})
    {
        extra.content = Text::make(QString::fromUtf8(text));
        return SnackBar::make(std::move(extra));
    }
    std::optional<SnackBarClosedReason> reasonOf(const SnackBarController &c)
    {
        return c.closed.valueAs<SnackBarClosedReason>();
    }
};

} // namespace

TEST_F(SnackBarFixture, ShowsAtTheBottomForItsDurationThenCloses)
{
    show(nullptr, SizedBox::make({.height = 80}));
    SnackBarController c = messenger().showSnackBar(bar("Saved", {.duration = 2000ms}));
    // In over 250 ms; the duration counts from there.
    tester.pumpAndSettle();
    Element *text = textOf(QStringLiteral("Saved"));
    ASSERT_NE(text, nullptr) << tester.findElements<SnackBar>().size() << " snack bars, queue "
                             << messenger().queuedCount();
    const Rect snack = tester.rectOf(tester.findElement<SnackBar>());
    // Fixed: the full width, on top of the navigation bar.
    EXPECT_EQ(snack.left(), 0);
    EXPECT_EQ(snack.width(), 400);
    EXPECT_EQ(snack.bottom(), 800 - 80);
    EXPECT_EQ(snack.height(), 48);
    EXPECT_EQ(static_cast<const Text &>(text->widget()).args.data, QStringLiteral("Saved"));

    tester.pump(1900ms);
    EXPECT_FALSE(c.closed.isCompleted());
    tester.pump(200ms);
    tester.pumpAndSettle();
    ASSERT_TRUE(c.closed.isCompleted());
    EXPECT_EQ(reasonOf(c), SnackBarClosedReason::timeout);
    EXPECT_EQ(tester.findElement<SnackBar>(), nullptr);
    EXPECT_FALSE(tester.hasErrors());
}

TEST_F(SnackBarFixture, QueuedSnackBarsTakeTurnsAndTheActionCloses)
{
    show();
    int undone = 0;
    SnackBarController first = messenger().showSnackBar(bar("One", {
        .action = SnackBarAction::make({.label = QStringLiteral("UNDO"), .onPressed = [&] { ++undone; }}),
    }));
    SnackBarController second = messenger().showSnackBar(bar("Two"));
    EXPECT_EQ(messenger().queuedCount(), 2);
    tester.pumpAndSettle();
    EXPECT_NE(textOf(QStringLiteral("One")), nullptr);
    EXPECT_EQ(textOf(QStringLiteral("Two")), nullptr);

    tester.tap(textOf(QStringLiteral("UNDO")));
    EXPECT_EQ(undone, 1);
    tester.pumpAndSettle();
    EXPECT_EQ(reasonOf(first), SnackBarClosedReason::action);
    EXPECT_NE(textOf(QStringLiteral("Two")), nullptr);

    second.close();
    tester.pumpAndSettle();
    EXPECT_EQ(reasonOf(second), SnackBarClosedReason::hide);
    EXPECT_EQ(messenger().queuedCount(), 0);

    // Removal is immediate; clearing drops the queue.
    SnackBarController third = messenger().showSnackBar(bar("Three"));
    SnackBarController fourth = messenger().showSnackBar(bar("Four"));
    tester.pump();
    messenger().removeCurrentSnackBar();
    EXPECT_EQ(reasonOf(third), SnackBarClosedReason::remove);
    messenger().clearSnackBars();
    tester.pumpAndSettle();
    EXPECT_TRUE(fourth.closed.isCompleted());
    EXPECT_EQ(tester.findElement<SnackBar>(), nullptr);
    EXPECT_FALSE(tester.hasErrors());
}

TEST_F(SnackBarFixture, FloatingSitsAboveTheButtonAndFixedLiftsIt)
{
    show(SizedBox::make({.key = Key::value("fab"), .width = 56, .height = 56}));
    const double fabTop = tester.rectOf(tester.findByKey(Key::value("fab"))).top();
    EXPECT_EQ(fabTop, 800 - 16 - 56);

    messenger().showSnackBar(bar("Floating", {.behavior = SnackBarBehavior::floating}));
    tester.pumpAndSettle();
    const Rect floating = tester.rectOf(tester.findElement<SnackBar>());
    EXPECT_EQ(floating.bottom(), fabTop);
    // The margin keeps the surface off the edges.
    EXPECT_EQ(tester.rectOf(tester.findElement<Material>(1)).left(), 15);
    messenger().removeCurrentSnackBar();

    messenger().showSnackBar(bar("Fixed"));
    tester.pumpAndSettle();
    const Rect fixed = tester.rectOf(tester.findElement<SnackBar>());
    EXPECT_EQ(fixed.bottom(), 800);
    EXPECT_EQ(tester.rectOf(tester.findByKey(Key::value("fab"))).bottom(), fixed.top() - 16);
    EXPECT_FALSE(tester.hasErrors());
}

TEST(ScaffoldMessenger, MissingMessengerIsReported)
{
    InteractionTester tester;
    BuildContext *ctx = nullptr;
    tester.pumpWidget(Builder::make({.builder = [&](BuildContext &c) {
        ctx = &c;
        return SizedBox::shrink();
    }}));
    EXPECT_EQ(ScaffoldMessenger::of(*ctx), nullptr);
    EXPECT_EQ(tester.takeErrors().size(), 1u);
}

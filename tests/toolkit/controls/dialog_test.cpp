#include "toolkit/controls/controls_test_support.h"
#include "toolkit/controls/dialog.h"
#include "toolkit/gestures/gesture_detector.h"
#include "toolkit/material/material.h"
#include "toolkit/toolkit_test_support.h"

using namespace brevane::toolkit;
using namespace std::chrono_literals;

namespace {

WidgetRef action(const QString &label, std::function<void()> onTap)
{
    return GestureDetector::make({.onTap = std::move(onTap), .behavior = HitTestBehavior::opaque,
                                  .child = SizedBox::make({.width = 64, .height = 40, .child = Text::make(label)})});
}

TEST(AlertDialog, ReturnsTheChosenActionThroughShowDialog)
{
    InteractionTester tester;
    BuildContext *home = nullptr;
    tester.pumpWidget(navigatorApp([&](BuildContext &c) {
        home = &c;
        return SizedBox::expand();
    }));
    ASSERT_TRUE(home);
    auto open = [&] {
        return showDialog(*home, [](BuildContext &) {
            return Builder::make({.builder = [](BuildContext &c) {
                BuildContext *ctx = &c;
                return AlertDialog::make({
                    .title = Text::make(QStringLiteral("Delete page?")),
                    .content = Text::make(QStringLiteral("This cannot be undone.")),
                    .actions = {action(QStringLiteral("Cancel"), [ctx] { Navigator::pop(*ctx, std::any(false)); }),
                                action(QStringLiteral("Delete"), [ctx] { Navigator::pop(*ctx, std::any(true)); })},
                });
            }});
        });
    };
    RouteFuture result = open();
    tester.pumpAndSettle();
    ASSERT_TRUE(findText(tester, QStringLiteral("Delete")));
    tester.tap(findText(tester, QStringLiteral("Delete")));
    ASSERT_TRUE(result.isCompleted());
    EXPECT_EQ(result.valueAs<bool>(), true);
    tester.pumpAndSettle();
    EXPECT_FALSE(findText(tester, QStringLiteral("Delete")));

    RouteFuture cancelled = open();
    tester.pumpAndSettle();
    tester.tap(findText(tester, QStringLiteral("Cancel")));
    EXPECT_EQ(cancelled.valueAs<bool>(), false);
    tester.pumpAndSettle();
    EXPECT_FALSE(tester.hasErrors());
}

TEST(AlertDialog, LaysOutTitleContentAndActionsOnARoundedSurface)
{
    InteractionTester tester;
    tester.pumpWidget(MaterialApp::make({.home = AlertDialog::make({
        .title = SizedBox::make({.key = Key::value("title"), .width = 200, .height = 32}),
        .content = SizedBox::make({.key = Key::value("content"), .width = 100, .height = 40}),
        .actions = {SizedBox::make({.key = Key::value("a"), .width = 60, .height = 40}),
                    SizedBox::make({.key = Key::value("b"), .width = 80, .height = 40})},
    })}));
    // 24 + 200 + 24 wide is under the minimum of 280; heights 24+32, 16+40+24, 40+24.
    const Rect surface = tester.rectOf(tester.findElement<Material>());
    EXPECT_EQ(surface, Rect(400 - 140, 300 - 100, 280, 200));
    EXPECT_EQ(tester.rectOf(tester.findByKey(Key::value("title"))).topLeft(), surface.topLeft() + Offset(24, 24));
    EXPECT_EQ(tester.rectOf(tester.findByKey(Key::value("content"))).topLeft(), surface.topLeft() + Offset(24, 72));
    // Actions at the end, 8 apart, 24 from the edges.
    EXPECT_EQ(tester.rectOf(tester.findByKey(Key::value("b"))), Rect(surface.right() - 24 - 80, surface.bottom() - 64, 80, 40));
    EXPECT_EQ(tester.rectOf(tester.findByKey(Key::value("a"))).right(), surface.right() - 24 - 80 - 8);
    auto *material = tester.findRenderObject<RenderMaterial>();
    ASSERT_TRUE(material);
    EXPECT_EQ(material->shape(), ShapeBorder::rounded(BorderRadius::circular(28)));
    EXPECT_EQ(material->color(), ThemeData::light().colorScheme.surfaceContainerHigh);
}

TEST(OverflowBar, RowWhenItFitsElseAColumnInTheOverflowOrder)
{
    WidgetTester tester;
    auto bar = [](double width, VerticalDirection direction) {
        return Directionality::make({.child = Align::make({.alignment = Alignment::topLeft, .child = SizedBox::make({
            .width = width, .child = OverflowBar::make({
                .spacing = 10, .alignment = MainAxisAlignment::end, .overflowSpacing = 4,
                .overflowAlignment = MainAxisAlignment::end, .overflowDirection = direction,
                .children = {SizedBox::make({.key = Key::value("a"), .width = 50, .height = 20}),
                             SizedBox::make({.key = Key::value("b"), .width = 70, .height = 30})}})})})});
    };
    tester.pumpWidget(bar(200, VerticalDirection::down));
    EXPECT_EQ(tester.rectOf(tester.findByKey(Key::value("a"))), Rect(70, 5, 50, 20));
    EXPECT_EQ(tester.rectOf(tester.findByKey(Key::value("b"))), Rect(130, 0, 70, 30));
    tester.pumpWidget(bar(100, VerticalDirection::down));
    EXPECT_EQ(tester.rectOf(tester.findByKey(Key::value("a"))), Rect(50, 0, 50, 20));
    EXPECT_EQ(tester.rectOf(tester.findByKey(Key::value("b"))), Rect(30, 24, 70, 30));
    tester.pumpWidget(bar(100, VerticalDirection::up));
    EXPECT_EQ(tester.rectOf(tester.findByKey(Key::value("b"))), Rect(30, 0, 70, 30));
    EXPECT_EQ(tester.rectOf(tester.findByKey(Key::value("a"))), Rect(50, 34, 50, 20));
    EXPECT_FALSE(tester.hasErrors());
}

} // namespace

TEST(SimpleDialog, OptionsSplashOnTheDialogAndChoose)
{
    InteractionTester tester;
    BuildContext *home = nullptr;
    tester.pumpWidget(navigatorApp([&](BuildContext &c) {
        home = &c;
        return SizedBox::expand();
    }));
    ASSERT_TRUE(home);
    RouteFuture result = showDialog(*home, [](BuildContext &) {
        return Builder::make({.builder = [](BuildContext &c) {
            BuildContext *ctx = &c;
            return SimpleDialog::make({
                .title = Text::make(QStringLiteral("Theme")),
                .children = {SimpleDialogOption::make({.onPressed = [ctx] { Navigator::pop(*ctx, std::any(1)); },
                                                       .child = Text::make(QStringLiteral("Dark"))})},
            });
        }});
    });
    tester.pumpAndSettle();
    ASSERT_TRUE(findText(tester, QStringLiteral("Dark")));
    auto *surface = Material::of(*findText(tester, QStringLiteral("Dark")));
    ASSERT_NE(surface, nullptr);
    {
        TestGesture press = tester.startGesture(tester.centerOf(findText(tester, QStringLiteral("Dark"))));
        tester.pump(50ms);
        EXPECT_TRUE(surface->hasInkFeatures());
        press.up();
    }
    EXPECT_EQ(result.valueAs<int>(), 1);
    tester.pumpAndSettle();
    EXPECT_FALSE(tester.hasErrors());
}

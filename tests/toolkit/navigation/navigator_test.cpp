#include "toolkit/animation/transitions.h"
#include "toolkit/gestures/gesture_detector.h"
#include "toolkit/navigation/navigator.h"
#include "toolkit/rendering/proxy_box.h"
#include "toolkit/services/interaction_tester.h"
#include "toolkit/widgets/basic.h"

#include <gtest/gtest.h>

using namespace brevane::toolkit;
using namespace std::chrono_literals;

namespace {

struct NavigatorFixture : ::testing::Test {
    InteractionTester tester;
    BuildContext *home = nullptr;

    void SetUp() override
    {
        tester.pumpWidget(Navigator::make({.onGenerateRoute = [this](const RouteSettings &s) -> RouteRef {
            if (s.name == "/")
                return MaterialPageRoute::make({.settings = s, .builder = [this](BuildContext &) {
                    return Builder::make({.builder = [this](BuildContext &c) {
                        home = &c;
                        return ColoredBox::make({.key = Key::value("home"), .color = Color(0xFFFF0000)});
                    }});
                }});
            if (s.name == "/details")
                return MaterialPageRoute::make({.settings = s, .builder = [](BuildContext &) {
                    return ColoredBox::make({.key = Key::value("details"), .color = Color(0xFF00FF00)});
                }});
            return nullptr;
        }}));
        ASSERT_NE(home, nullptr);
    }

    NavigatorState &navigator() { return *Navigator::maybeOf(*home); }

    // A 100 x 100 dialog in the middle that pops `value` when tapped.
    RouteFuture openDialog(int value)
    {
        return showDialog(*home, [value](BuildContext &) {
            return Center::make({.child = SizedBox::make({.width = 100, .height = 100, .child = Builder::make({
                .builder = [value](BuildContext &context) {
                    BuildContext *ctx = &context;
                    return GestureDetector::make({
                        .onTap = [ctx, value] { Navigator::pop(*ctx, std::any(value)); },
                        .child = ColoredBox::make({.key = Key::value("dialog"), .color = Color(0xFF0000FF)}),
                    });
                }})})});
        });
    }
};

TEST_F(NavigatorFixture, ADialogReturnsWhatItPopsAndTheBarrierDismissesWithNothing)
{
    RouteFuture result = openDialog(42);
    tester.pumpAndSettle();
    ASSERT_NE(tester.findByKey(Key::value("dialog")), nullptr);
    EXPECT_NE(tester.findByKey(Key::value("home")), nullptr) << "a dialog keeps the page below";

    tester.tapAt(Offset(400, 300));
    ASSERT_TRUE(result.isCompleted());
    EXPECT_EQ(result.valueAs<int>(), 42);
    // A second tap while the dialog fades out pops nothing.
    tester.pump(50ms);
    tester.tapAt(Offset(400, 300));
    tester.pumpAndSettle();
    EXPECT_EQ(tester.findByKey(Key::value("dialog")), nullptr);
    EXPECT_EQ(navigator().history().size(), 1u);

    RouteFuture dismissed = openDialog(7);
    tester.pumpAndSettle();
    tester.tapAt(Offset(10, 10)); // on the barrier
    ASSERT_TRUE(dismissed.isCompleted());
    EXPECT_FALSE(dismissed.value().has_value());
    tester.pumpAndSettle();
    EXPECT_EQ(tester.findByKey(Key::value("dialog")), nullptr);
    EXPECT_FALSE(tester.hasErrors());
}

TEST_F(NavigatorFixture, PagesSlideInOverTheirDurationAndHideThePageBelow)
{
    RouteFuture future = navigator().pushNamed("/details");
    tester.pump();
    tester.pump(150ms);
    auto *route = dynamic_cast<ModalRoute *>(navigator().history().back().get());
    ASSERT_NE(route, nullptr);
    EXPECT_NEAR(route->animation()->value(), 0.5, 1e-9);
    EXPECT_NE(tester.findByKey(Key::value("home")), nullptr);
    tester.pumpAndSettle();
    EXPECT_EQ(tester.findByKey(Key::value("details"))->mounted(), true);
    // The opaque page covers the first, which is kept offstage.
    EXPECT_NE(tester.findByKey(Key::value("home")), nullptr);
    EXPECT_EQ(tester.renderImage().pixelColor(400, 300), QColor(0, 255, 0));

    EXPECT_TRUE(navigator().pop(std::any(QStringLiteral("done"))));
    EXPECT_EQ(future.valueAs<QString>(), QStringLiteral("done"));
    tester.pumpAndSettle();
    EXPECT_EQ(tester.findByKey(Key::value("details")), nullptr);
    EXPECT_EQ(tester.renderImage().pixelColor(400, 300), QColor(255, 0, 0));
}

TEST_F(NavigatorFixture, BadRequestsAreReportedAndChangeNothing)
{
    RouteFuture unknown = navigator().pushNamed("/nowhere");
    EXPECT_TRUE(unknown.isCompleted());
    EXPECT_FALSE(navigator().pop()) << "the first route stays";
    EXPECT_EQ(tester.takeErrors().size(), 2u);
    EXPECT_EQ(navigator().history().size(), 1u);

    auto route = MaterialPageRoute::make({.builder = [](BuildContext &) { return SizedBox::shrink(); }});
    navigator().push(route);
    navigator().removeRoute(route);
    navigator().removeRoute(route); // twice: ignored
    tester.pumpAndSettle();
    EXPECT_EQ(navigator().history().size(), 1u);
    EXPECT_FALSE(tester.hasErrors());
}

TEST(TransitionsTest, AnimatedOpacityMovesToItsNewValueOverItsDuration)
{
    InteractionTester tester;
    auto build = [](double opacity) {
        return AnimatedOpacity::make({.opacity = opacity, .duration = std::chrono::milliseconds(100),
                                      .child = ColoredBox::make({.color = Color(0xFF000000)})});
    };
    tester.pumpWidget(build(1.0));
    tester.pumpWidget(build(0.0));
    tester.pump(50ms);
    ASSERT_NE(tester.findRenderObject<RenderAnimatedOpacity>(), nullptr);
    EXPECT_NEAR(tester.findRenderObject<RenderAnimatedOpacity>()->opacity(), 0.5, 1e-9);
    tester.pumpAndSettle();
    EXPECT_EQ(tester.findRenderObject<RenderAnimatedOpacity>()->opacity(), 0.0);
}

} // namespace

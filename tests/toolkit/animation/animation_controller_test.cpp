#include "toolkit/animation/animation_controller.h"
#include "toolkit/services/interaction_tester.h"
#include "toolkit/widgets/basic.h"

#include <gtest/gtest.h>

using namespace brevane::toolkit;
using namespace std::chrono_literals;

namespace {

struct ControllerFixture : ::testing::Test {
    InteractionTester tester;
    void SetUp() override { tester.pumpWidget(SizedBox::shrink()); }
};

TEST(CurvesTest, StandardCurvesAreExactAtTheEndsAndMatchKnownMidpoints)
{
    const std::vector<CurveRef> all = {Curves::linear, Curves::decelerate, Curves::ease, Curves::easeIn,
                                       Curves::easeOut, Curves::easeInOut, Curves::fastOutSlowIn,
                                       Curves::bounceIn, Curves::bounceOut, Curves::elasticIn, Curves::elasticOut,
                                       Curves::easeInOutBack, Curves::fastEaseInToSlowEaseOut};
    for (const auto &curve : all) {
        EXPECT_EQ(curve->transform(0.0), 0.0);
        EXPECT_EQ(curve->transform(1.0), 1.0);
    }
    struct Row {
        const char *name;
        CurveRef curve;
        double t, expected;
    };
    const Row rows[] = {
        {"linear", Curves::linear, 0.25, 0.25},
        {"decelerate", Curves::decelerate, 0.5, 0.75},
        {"easeIn is slow first", Curves::easeIn, 0.5, 0.3153},
        {"easeOut mirrors easeIn", Curves::easeOut, 0.5, 0.6847},
        {"easeInOut symmetric", Curves::easeInOut, 0.5, 0.5},
        {"bounceOut", Curves::bounceOut, 0.5, 0.765625},
        {"interval before begin", std::make_shared<Interval>(0.5, 1.0), 0.25, 0.0},
        {"interval middle", std::make_shared<Interval>(0.5, 1.0), 0.75, 0.5},
        {"threshold", std::make_shared<Threshold>(0.5), 0.6, 1.0},
    };
    for (const Row &row : rows)
        EXPECT_NEAR(row.curve->transform(row.t), row.expected, 0.002) << row.name;
}

TEST_F(ControllerFixture, ForwardRunsOverItsDurationDrivenByTheFakeClock)
{
    auto controller = AnimationController::make({.duration = 100ms});
    std::vector<AnimationStatus> statuses;
    int notifications = 0;
    controller->addStatusListener([&](AnimationStatus s) { statuses.push_back(s); });
    controller->addListener([&] { ++notifications; });

    controller->forward();
    EXPECT_EQ(controller->status(), AnimationStatus::forward);
    tester.pump(); // first frame: elapsed time starts here
    EXPECT_DOUBLE_EQ(controller->value(), 0.0);
    tester.pump(25ms);
    EXPECT_NEAR(controller->value(), 0.25, 1e-9);
    tester.pump(50ms);
    EXPECT_NEAR(controller->value(), 0.75, 1e-9);
    tester.pump(50ms);
    EXPECT_DOUBLE_EQ(controller->value(), 1.0);
    EXPECT_EQ(controller->status(), AnimationStatus::completed);
    EXPECT_FALSE(controller->isAnimating());
    EXPECT_EQ(statuses, (std::vector<AnimationStatus>{AnimationStatus::forward, AnimationStatus::completed}));
    EXPECT_EQ(notifications, 4);
    EXPECT_EQ(tester.pumpAndSettle(), 0) << "a finished animation asks for no frames";
}

TEST_F(ControllerFixture, ReverseUsesReverseDurationAndCurvedAnimationFollowsTheCurve)
{
    auto controller = AnimationController::make({.value = 1.0, .duration = 100ms, .reverseDuration = 200ms});
    CurvedAnimation curved(controller, Curves::easeIn, Curves::easeOut);
    controller->reverse();
    tester.pump();
    tester.pump(100ms);
    EXPECT_NEAR(controller->value(), 0.5, 1e-9);
    EXPECT_NEAR(curved.value(), Curves::easeOut->transform(0.5), 1e-9);
    tester.pump(110ms);
    EXPECT_EQ(controller->status(), AnimationStatus::dismissed);

    // Part-way: a run from the middle takes the remaining share of the time.
    controller->setValue(0.5);
    controller->forward();
    tester.pump();
    tester.pump(60ms);
    EXPECT_EQ(controller->status(), AnimationStatus::completed);
}

TEST_F(ControllerFixture, RepeatWithReverseGoesBackAndForth)
{
    auto controller = AnimationController::make({.duration = 100ms});
    controller->repeat({}, {}, true);
    tester.pump();
    tester.pump(50ms);
    EXPECT_NEAR(controller->value(), 0.5, 1e-9);
    tester.pump(100ms);
    EXPECT_NEAR(controller->value(), 0.5, 1e-9);
    EXPECT_EQ(controller->status(), AnimationStatus::reverse);
    tester.pump(25ms);
    EXPECT_NEAR(controller->value(), 0.25, 1e-9);
    controller->stop();
    EXPECT_FALSE(controller->isAnimating());
}

TEST_F(ControllerFixture, MisuseIsReportedNeverFatal)
{
    auto noDuration = AnimationController::make({});
    noDuration->forward();
    auto errors = tester.takeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].message.contains(QStringLiteral("no default duration")));

    auto controller = AnimationController::make({.duration = 100ms});
    int ticks = 0;
    controller->addListener([&] { ++ticks; });
    controller->forward();
    tester.pump();
    tester.pump(10ms);
    controller->dispose(); // mid-run
    const int before = ticks;
    tester.pump(50ms);
    EXPECT_EQ(ticks, before);
    controller->forward();
    controller->setValue(0.3);
    errors = tester.takeErrors();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_TRUE(errors[0].message.contains(QStringLiteral("after AnimationController.dispose()")));
}

TEST(TweenTest, EndsAreExactAndValuesInterpolate)
{
    Tween<double> size(10, 20);
    EXPECT_DOUBLE_EQ(size.transform(0.5), 15);
    IntTween count(0, 3);
    EXPECT_EQ(count.transform(0.5), 2); // 1.5 rounds away from zero
    Tween<Color> color(Color(0xFF000000), Color(0xFFFFFFFF));
    EXPECT_EQ(color.transform(1.0), Color(0xFFFFFFFF));
    auto parent = std::make_shared<AlwaysStoppedAnimation<double>>(0.25);
    EXPECT_EQ(Tween<Offset>(Offset(0, 0), Offset(100, 40)).animate(parent)->value(), Offset(25, 10));
}

} // namespace

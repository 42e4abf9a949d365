#include "toolkit/animation/animated_switcher.h"
#include "toolkit/animation/implicit_animations.h"
#include "toolkit/animation/transitions.h"
#include "toolkit/services/interaction_tester.h"
#include "toolkit/text/default_text_style.h"
#include "toolkit/toolkit_test_support.h"
#include "toolkit/widgets/basic.h"
#include "toolkit/widgets/flex.h"

#include <gtest/gtest.h>

using namespace brevane::toolkit;
using namespace std::chrono_literals;

namespace {

WidgetRef container(double width, Color color, int *ends = nullptr)
{
    return Align::make({.alignment = Alignment::topLeft,
                        .child = AnimatedContainer::make({.key = Key::value("box"),
                                                          .color = color,
                                                          .width = width,
                                                          .height = 50,
                                                          .duration = 100ms,
                                                          .onEnd = [ends] {
                                                              if (ends)
                                                                  ++*ends;
                                                          }})});
}

TEST(AnimatedContainerTest, SizeAndColourMoveOverTheDurationAndRetargetFromWhereTheyAre)
{
    InteractionTester tester;
    int ends = 0;
    tester.pumpWidget(container(100, Color(0xFFFF0000), &ends));
    auto width = [&] { return tester.sizeOf(tester.findByKey(Key::value("box"))).width(); };
    EXPECT_EQ(width(), 100.0) << "the first values show at once";
    EXPECT_EQ(ends, 0);

    tester.pumpWidget(container(200, Color(0xFF0000FF), &ends));
    EXPECT_EQ(width(), 100.0);
    tester.pump(50ms);
    EXPECT_DOUBLE_EQ(width(), 150.0);
    const QColor half = pixelAt(tester.renderImage(), 10, 10);
    EXPECT_NEAR(half.red(), 128, 2);
    EXPECT_NEAR(half.blue(), 128, 2);

    // A new target mid-way starts from the value shown.
    tester.pumpWidget(container(100, Color(0xFF0000FF), &ends));
    tester.pump(50ms);
    EXPECT_DOUBLE_EQ(width(), 125.0);
    tester.pump(50ms);
    EXPECT_DOUBLE_EQ(width(), 100.0);
    tester.pumpAndSettle();
    EXPECT_EQ(ends, 1) << "only the run that completed ends";
    EXPECT_EQ(pixelAt(tester.renderImage(), 10, 10), QColor(0, 0, 255));
}

TEST(AnimatedContainerTest, CurvesPaddingAlignAndTextStyleFollowTheSameRules)
{
    InteractionTester tester;
    double fontSize = 0;
    auto sized = [](double size) {
        TextStyle style;
        style.fontSize = size;
        return style;
    };
    auto build = [&](double padding, Alignment alignment, double size) {
        return Column::make({.crossAxisAlignment = CrossAxisAlignment::start,
                             .children = {
                                 AnimatedPadding::make({.padding = EdgeInsets::all(padding),
                                                        .duration = 100ms,
                                                        .curve = Curves::easeIn,
                                                        .child = SizedBox::make({.key = Key::value("padded"), .width = 10, .height = 10})}),
                                 SizedBox::make({.width = 200, .height = 100,
                                                 .child = AnimatedAlign::make({.alignment = alignment,
                                                                               .duration = 100ms,
                                                                               .child = SizedBox::make({.key = Key::value("aligned"), .width = 20, .height = 20})})}),
                                 AnimatedDefaultTextStyle::make({.style = sized(size),
                                                                 .duration = 100ms,
                                                                 .child = Builder::make({.builder = [&fontSize](BuildContext &c) {
                                                                     fontSize = DefaultTextStyle::of(c).style.fontSize.value_or(0);
                                                                     return SizedBox::make({});
                                                                 }})}),
                             }});
    };
    tester.pumpWidget(build(0, Alignment::topLeft, 10));
    tester.pumpWidget(build(20, Alignment::bottomRight, 20));
    tester.pump(50ms);
    const double eased = Curves::easeIn->transform(0.5);
    EXPECT_NEAR(tester.rectOf(tester.findByKey(Key::value("padded"))).top(), 20 * eased, 1e-9);
    const Rect aligned = tester.rectOf(tester.findByKey(Key::value("aligned")));
    EXPECT_NEAR(aligned.left(), 90.0, 1e-9);
    EXPECT_NEAR(aligned.top() - (10 + 2 * 20 * eased), 40.0, 1e-9);
    EXPECT_NEAR(fontSize, 15.0, 1e-9);
    tester.pumpAndSettle();
    EXPECT_EQ(fontSize, 20.0);
    EXPECT_EQ(tester.rectOf(tester.findByKey(Key::value("padded"))).top(), 20.0);
}

TEST(AnimatedOpacityTest, UsesTheSharedBaseAndEndsOnce)
{
    InteractionTester tester;
    int ends = 0;
    auto build = [&](double opacity) {
        return AnimatedOpacity::make({.opacity = opacity, .duration = 100ms, .onEnd = [&ends] { ++ends; },
                                      .child = ColoredBox::make({.color = Color(0xFF000000)})});
    };
    tester.pumpWidget(build(0.2));
    EXPECT_NEAR(tester.findRenderObject<RenderAnimatedOpacity>()->opacity(), 0.2, 1e-9);
    tester.pumpWidget(build(1.0));
    tester.pump(25ms);
    EXPECT_NEAR(tester.findRenderObject<RenderAnimatedOpacity>()->opacity(), 0.4, 1e-9);
    tester.pumpAndSettle();
    EXPECT_EQ(ends, 1);
}

// ------------------------------------------------------------- switcher

WidgetRef labelled(const char *key, Color color)
{
    return SizedBox::make({.key = Key::value(key), .width = 100, .height = 100, .child = ColoredBox::make({.color = color})});
}

TEST(AnimatedSwitcherTest, CrossFadesANewChildAndDropsTheOldOne)
{
    InteractionTester tester;
    auto build = [](WidgetRef child) { return AnimatedSwitcher::make({.duration = 100ms, .child = std::move(child)}); };
    tester.pumpWidget(build(labelled("a", Color(0xFFFF0000))));
    ASSERT_EQ(tester.findRenderObjects<RenderAnimatedOpacity>().size(), 1u);
    EXPECT_EQ(tester.findRenderObject<RenderAnimatedOpacity>()->opacity(), 1.0) << "the first child shows at once";

    tester.pumpWidget(build(labelled("b", Color(0xFF0000FF))));
    tester.pump(50ms);
    auto fades = tester.findRenderObjects<RenderAnimatedOpacity>();
    ASSERT_EQ(fades.size(), 2u);
    EXPECT_NEAR(fades[0]->opacity(), 0.5, 1e-9) << "the old child fades out under the new";
    EXPECT_NEAR(fades[1]->opacity(), 0.5, 1e-9);
    EXPECT_NE(tester.findByKey(Key::value("a")), nullptr);
    EXPECT_EQ(tester.rectOf(tester.findByKey(Key::value("b"))), Rect(350, 250, 100, 100)) << "centred";

    tester.pumpAndSettle();
    EXPECT_EQ(tester.findByKey(Key::value("a")), nullptr);
    ASSERT_EQ(tester.findRenderObjects<RenderAnimatedOpacity>().size(), 1u);
    EXPECT_EQ(tester.findRenderObject<RenderAnimatedOpacity>()->opacity(), 1.0);
    EXPECT_EQ(pixelAt(tester.renderImage(), 400, 300), QColor(0, 0, 255));

    // Same class and key: updated in place, no transition.
    tester.pumpWidget(build(labelled("b", Color(0xFF00FF00))));
    EXPECT_EQ(tester.findRenderObjects<RenderAnimatedOpacity>().size(), 1u);
    EXPECT_EQ(pixelAt(tester.renderImage(), 400, 300), QColor(0, 255, 0));

    // Switching to nothing fades the child out; switching back mid-way
    // brings a new entry in.
    tester.pumpWidget(build(nullptr));
    tester.pump(50ms);
    tester.pumpWidget(build(labelled("c", Color(0xFF000000))));
    tester.pumpAndSettle();
    EXPECT_EQ(tester.findByKey(Key::value("b")), nullptr);
    EXPECT_NE(tester.findByKey(Key::value("c")), nullptr);
    EXPECT_FALSE(tester.hasErrors());
}

TEST(AnimatedSwitcherTest, CustomTransitionAndLayoutBuilders)
{
    InteractionTester tester;
    std::vector<double> seen;
    auto build = [&](WidgetRef child) {
        return AnimatedSwitcher::make(
            {.duration = 100ms,
             .transitionBuilder = [&seen](const WidgetRef &c, const std::shared_ptr<Animation<double>> &a) {
                 seen.push_back(a->value());
                 return ScaleTransition::make({.scale = a, .child = c});
             },
             .layoutBuilder = [](const WidgetRef &current, const WidgetList &previous) {
                 WidgetList all = previous;
                 if (current)
                     all.push_back(current);
                 return Column::make({.mainAxisSize = MainAxisSize::min, .children = all});
             },
             .child = std::move(child)});
    };
    tester.pumpWidget(Center::make({.child = build(labelled("a", Color(0xFF000000)))}));
    tester.pumpWidget(Center::make({.child = build(labelled("b", Color(0xFF000000)))}));
    tester.pump(50ms);
    EXPECT_EQ(tester.rectOf(tester.findByKey(Key::value("b"))).top() - tester.rectOf(tester.findByKey(Key::value("a"))).top(),
              100.0) << "the layout builder stacks old above new";
    EXPECT_FALSE(seen.empty());
}

// ----------------------------------------------------------------- size

TEST(AnimatedSizeTest, FollowsTheChildSizeOverTheDurationAndClips)
{
    InteractionTester tester;
    auto build = [](double height) {
        return Align::make({.alignment = Alignment::topLeft,
                            .child = AnimatedSize::make({.key = Key::value("size"),
                                                         .duration = 100ms,
                                                         .child = SizedBox::make({.width = 100, .height = height,
                                                                                  .child = ColoredBox::make({.color = Color(0xFF000000)})})})});
    };
    tester.pumpWidget(build(100));
    auto size = [&] { return tester.findRenderObject<RenderAnimatedSize>()->size(); };
    EXPECT_SIZE(size(), 100, 100);
    tester.pumpWidget(build(200));
    EXPECT_SIZE(size(), 100, 100);
    tester.pump(); // the size change was seen in layout: the run starts with this frame
    tester.pump(50ms);
    EXPECT_SIZE(size(), 100, 150);
    const QImage image = tester.renderImage();
    EXPECT_EQ(pixelAt(image, 50, 140), QColor(0, 0, 0));
    EXPECT_EQ(pixelAt(image, 50, 160), QColor(255, 255, 255)) << "the child is clipped to the animated size";
    tester.pumpAndSettle();
    EXPECT_SIZE(size(), 100, 200);
}

} // namespace

#include "toolkit/host/widget_tester.h"
#include "toolkit/rendering/proxy_box.h"
#include "toolkit/rendering/shifted_box.h"
#include "toolkit/toolkit_test_support.h"
#include "toolkit/widgets/basic.h"
#include "toolkit/widgets/flex.h"

#include <cmath>

using namespace brevane::toolkit;

namespace {

WidgetRef box(double w, double h, int key = 0) { return SizedBox::make({.key = Key::value(key), .width = w, .height = h}); }
WidgetRef topLeft(WidgetRef child) { return Align::make({.alignment = Alignment::topLeft, .child = std::move(child)}); }
Rect r(double x, double y, double w, double h) { return Rect(x, y, w, h); }

// A leaf whose intrinsic width is `width` and whose height follows its width.
class Intrinsic : public LeafRenderObjectWidget {
public:
    Intrinsic(Key key, double width) : LeafRenderObjectWidget(std::move(key)), width(width) {}
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &) const override
    {
        class R : public RenderBox {
        public:
            explicit R(double w) : w(w) {}
            QString typeName() const override { return QStringLiteral("Intrinsic"); }
            double computeMinIntrinsicWidth(double) override { return w / 2; }
            double computeMaxIntrinsicWidth(double) override { return w; }
            double computeMinIntrinsicHeight(double width) override { return 1000 / std::max(1.0, width); }
            double computeMaxIntrinsicHeight(double width) override { return 1000 / std::max(1.0, width); }
            Size computeDryLayout(const BoxConstraints &c) override { return c.constrain(Size(w, 10)); }
            double w;
        };
        return std::make_unique<R>(width);
    }
    double width;
};

struct Case {
    const char *name;
    WidgetRef tree; // on a 200x100 surface; child keyed 0 is measured
    Rect expected;
};

} // namespace

TEST(BoxLayout, GeometryFollowsTheToolkitRules)
{
    const Case cases[] = {
        {"sized box under tight constraints takes the parent's size", box(10, 10), r(0, 0, 200, 100)},
        {"sized box under loose constraints", topLeft(box(10, 20)), r(0, 0, 10, 20)},
        {"sized box expand", topLeft(SizedBox::expand(box(5, 5))), r(0, 0, 200, 100)},
        {"center", Center::make({.child = box(20, 10)}), r(90, 45, 20, 10)},
        {"center with factors sizes by the child", topLeft(Center::make({.widthFactor = 2, .heightFactor = 3,
                                                                         .child = box(20, 10)})), r(10, 10, 20, 10)},
        {"align bottom right", Align::make({.alignment = Alignment::bottomRight, .child = box(20, 10)}), r(180, 90, 20, 10)},
        {"align directional end right to left",
         Directionality::make({.textDirection = TextDirection::rtl,
                               .child = Align::make({.alignment = Alignment::centerEnd, .child = box(20, 10)})}),
         r(0, 45, 20, 10)},
        {"padding", topLeft(Padding::make({.padding = EdgeInsets::fromLTRB(1, 2, 3, 4), .child = box(20, 10)})),
         r(1, 2, 20, 10)},
        {"directional padding right to left",
         Directionality::make({.textDirection = TextDirection::rtl,
                               .child = topLeft(Padding::make({.padding = EdgeInsets::directional(8, 0, 2, 0), .child = box(20, 10)}))}),
         r(2, 0, 20, 10)},
        {"constrained box enforces into the parent's", topLeft(ConstrainedBox::make({.constraints = BoxConstraints(50, 500, 5, 5),
                                                                                    .child = box(10, 10)})), r(0, 0, 50, 5)},
        {"limited box caps only unbounded", topLeft(UnconstrainedBox::make({.child = LimitedBox::make({.maxWidth = 30, .maxHeight = 20,
                                                                                                       .child = SizedBox::expand(box(1, 1))})})),
         r(0, 0, 30, 20)},
        {"limited box leaves bounded alone", topLeft(LimitedBox::make({.maxWidth = 30, .child = SizedBox::expand(box(1, 1))})),
         r(0, 0, 200, 100)},
        {"unconstrained box lets the child size itself and centres it", UnconstrainedBox::make({.child = box(150, 10)}),
         r(25, 45, 150, 10)},
        {"unconstrained box constrained on one axis", UnconstrainedBox::make({.constrainedAxis = Axis::vertical, .child = box(40, 400)}),
         r(80, 0, 40, 100)},
        {"overflow box", topLeft(SizedBox::make({.width = 20, .height = 20, .child = OverflowBox::make({.maxWidth = 60, .maxHeight = 60,
                                                                                                          .child = box(60, 60)})})),
         r(-20, -20, 60, 60)},
        {"fractionally sized", FractionallySizedBox::make({.widthFactor = 0.5, .heightFactor = 0.25, .child = box(1, 1)}),
         r(50, 37.5, 100, 25)},
        {"fractionally sized on one axis", topLeft(FractionallySizedBox::make({.alignment = Alignment::topLeft, .widthFactor = 0.5,
                                                                               .child = box(10, 10)})), r(0, 0, 100, 10)},
        {"aspect ratio from the width", topLeft(AspectRatio::make({.aspectRatio = 4, .child = box(1, 1)})), r(0, 0, 200, 50)},
        {"aspect ratio limited by the height", topLeft(AspectRatio::make({.aspectRatio = 0.5, .child = box(1, 1)})), r(0, 0, 50, 100)},
        {"aspect ratio inside unbounded height", topLeft(Column::make({.children = {AspectRatio::make({.aspectRatio = 2, .child = box(1, 1)})}})),
         r(0, 0, 200, 100)},
        {"aspect ratio inside unbounded width", topLeft(SizedBox::make({.height = 30, .child = Row::make({.children = {
                                                                             AspectRatio::make({.aspectRatio = 2, .child = box(1, 1)})}})})),
         r(0, 0, 60, 30)},
        {"intrinsic width", topLeft(IntrinsicWidth::make({.child = std::make_shared<Intrinsic>(Key::value(0), 37)})), r(0, 0, 37, 10)},
        {"intrinsic width with step", topLeft(IntrinsicWidth::make({.stepWidth = 16, .child = std::make_shared<Intrinsic>(Key::value(0), 37)})),
         r(0, 0, 48, 10)},
        {"intrinsic height", topLeft(IntrinsicHeight::make({.child = SizedBox::make({.width = 50, .child = std::make_shared<Intrinsic>(Key::value(0), 37)})})),
         r(0, 0, 50, 5)},
        {"offstage takes no space", topLeft(Row::make({.mainAxisSize = MainAxisSize::min, .children = {
                                                           Offstage::make({.child = box(50, 50, 1)}), box(10, 10)}})),
         r(0, 0, 10, 10)},
        {"rotated box swaps the axes", topLeft(RotatedBox::make({.quarterTurns = 1, .child = box(30, 10, 0)})), r(0, 0, 10, 30)},
        {"fitted box scales the child to fit", topLeft(SizedBox::make({.width = 100, .height = 50, .child = FittedBox::make({.child = box(20, 20)})})),
         r(25, 0, 50, 50)},
        {"transform scale", Center::make({.child = Transform::scale(2, box(20, 10))}), r(80, 40, 40, 20)},
        {"transform translate", topLeft(Transform::translate(Offset(5, 7), box(20, 10))), r(5, 7, 20, 10)},
    };
    for (const Case &c : cases) {
        WidgetTester tester(Size(200, 100));
        tester.pumpWidget(c.tree);
        EXPECT_FALSE(tester.hasErrors()) << c.name << ": " << (tester.hasErrors() ? tester.takeErrors()[0].message.toStdString() : "");
        Element *child = tester.findByKey(Key::value(0));
        ASSERT_NE(child, nullptr) << c.name;
        const Rect got = tester.rectOf(child);
        EXPECT_NEAR(got.x(), c.expected.x(), 1e-9) << c.name;
        EXPECT_NEAR(got.y(), c.expected.y(), 1e-9) << c.name;
        EXPECT_NEAR(got.width(), c.expected.width(), 1e-9) << c.name;
        EXPECT_NEAR(got.height(), c.expected.height(), 1e-9) << c.name;
    }
}

TEST(BoxLayout, RotationAndRotatedBoxTransformHitTests)
{
    WidgetTester tester(Size(200, 100));
    int downs = 0;
    tester.pumpWidget(topLeft(RotatedBox::make({.quarterTurns = 1, .child = Listener::make({
        .onPointerDown = [&](const PointerEvent &e) {
            ++downs;
            // The box is 30 wide and 10 high before turning: a point near the
            // turned box's bottom left is near the child's top right... left.
            EXPECT_NEAR(e.localPosition.x(), 28, 1e-9);
            EXPECT_NEAR(e.localPosition.y(), 8, 1e-9);
        },
        .behavior = HitTestBehavior::opaque, .child = box(30, 10, 1)})})));
    tester.tapAt(Offset(2, 28));
    EXPECT_EQ(downs, 1);
    tester.tapAt(Offset(15, 5)); // outside the turned 10x30 box
    EXPECT_EQ(downs, 1);
}

TEST(BoxLayout, RuleBreakingInputIsReportedNotFatal)
{
    struct Row_ {
        const char *name;
        WidgetRef tree;
        const char *message;
    };
    const Row_ rows[] = {
        {"aspect ratio unbounded both ways", UnconstrainedBox::make({.child = AspectRatio::make({.aspectRatio = 2})}),
         "unbounded constraints on both axes"},
        {"zero aspect ratio", AspectRatio::make({.aspectRatio = 0}), "not positive and finite"},
        {"negative padding", Padding::make({.padding = EdgeInsets::all(-4), .child = box(1, 1)}), "negative padding"},
        {"fraction of unbounded", UnconstrainedBox::make({.child = FractionallySizedBox::make({.widthFactor = 0.5})}),
         "unbounded constraints on an axis with a factor"},
        {"negative align factor", Align::make({.widthFactor = -1, .child = box(1, 1)}), "negative widthFactor"},
        {"unconstrained overflow", SizedBox::make({.width = 50, .height = 50, .child = UnconstrainedBox::make({.child = box(80, 10)})}),
         "A RenderConstraintsTransformBox overflowed by 15 pixels on the left, and 15 pixels on the right."},
    };
    for (const Row_ &row : rows) {
        WidgetTester tester(Size(200, 100));
        tester.pumpWidget(Center::make({.child = row.tree}));
        tester.renderImage();
        auto errors = tester.takeErrors();
        ASSERT_FALSE(errors.empty()) << row.name;
        EXPECT_TRUE(errors[0].message.contains(QLatin1String(row.message))) << row.name << ": " << errors[0].message.toStdString();
    }
}

TEST(BoxLayout, VisibilityVariants)
{
    struct Row_ {
        const char *name;
        Visibility::Args args;
        double width;     // of the row holding it and a 10 wide box
        bool painted;
    };
    auto child = [] { return ColoredBox::make({.color = Color(0xFFFF0000), .child = box(50, 10, 1)}); };
    const Row_ rows[] = {
        {"visible", {.visible = true, .child = child()}, 60, true},
        {"hidden", {.visible = false, .child = child()}, 10, false},
        {"hidden, state kept", {.visible = false, .maintainState = true, .child = child()}, 10, false},
        {"hidden, size kept", {.visible = false, .maintainState = true, .maintainAnimation = true, .maintainSize = true, .child = child()}, 60, false},
    };
    for (const Row_ &row : rows) {
        WidgetTester tester(Size(200, 100));
        tester.pumpWidget(topLeft(Row::make({.mainAxisSize = MainAxisSize::min,
                                             .children = {Visibility::make(row.args), box(10, 10, 2)}})));
        EXPECT_DOUBLE_EQ(tester.findRenderObject<RenderFlex>()->size().width(), row.width) << row.name;
        const bool red = pixelAt(tester.renderImage(Qt::white), 5, 5) == QColor(255, 0, 0);
        EXPECT_EQ(red, row.painted) << row.name;
    }
}

TEST(BoxLayout, UnconstrainedBoxThatClipsReportsNoOverflow)
{
    // An 80 wide red child in a 50 wide hole: clipped, it is cut at the box's
    // edges and is no fault; unclipped it shows whole and is reported.
    for (const Clip clip : {Clip::hardEdge, Clip::none}) {
        WidgetTester tester(Size(200, 100));
        tester.pumpWidget(Center::make({.child = SizedBox::make({
            .width = 50, .height = 50,
            .child = UnconstrainedBox::make({.clipBehavior = clip,
                                             .child = ColoredBox::make({.color = Color(0xFFFF0000), .child = box(80, 10)})}),
        })}));
        const QImage image = tester.renderImage(Qt::white);
        auto *transform = tester.findRenderObject<RenderConstraintsTransformBox>();
        ASSERT_NE(transform, nullptr);
        EXPECT_TRUE(transform->hasOverflow());
        const bool clipped = clip != Clip::none;
        EXPECT_EQ(tester.takeErrors().size(), clipped ? 0u : 1u);
        EXPECT_EQ(pixelAt(image, 100, 50), QColor(255, 0, 0));
        EXPECT_EQ(pixelAt(image, 65, 50) == QColor(255, 0, 0), !clipped);
    }
}

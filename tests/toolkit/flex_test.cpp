#include "toolkit/host/widget_tester.h"
#include "toolkit/toolkit_test_support.h"
#include "toolkit/widgets/basic.h"
#include "toolkit/widgets/flex.h"

using namespace brevane::toolkit;

namespace {

WidgetRef box(double w, double h, int key)
{
    return SizedBox::make({.key = Key::value(key), .width = w, .height = h});
}

// A leaf with a baseline at a given distance from its top.
class BaselineBox : public LeafRenderObjectWidget {
public:
    BaselineBox(Key key, Size size, double baseline) : LeafRenderObjectWidget(std::move(key)), size(size), baseline(baseline) {}
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &) const override
    {
        class R : public RenderBox {
        public:
            R(Size s, double b) : s(s), b(b) {}
            QString typeName() const override { return QStringLiteral("BaselineBox"); }
            Size computeDryLayout(const BoxConstraints &c) override { return c.constrain(s); }
            double computeMinIntrinsicWidth(double) override { return s.width(); }
            double computeMaxIntrinsicWidth(double) override { return s.width(); }
            double computeMinIntrinsicHeight(double) override { return s.height(); }
            double computeMaxIntrinsicHeight(double) override { return s.height(); }
            std::optional<double> computeDistanceToActualBaseline(TextBaseline) override { return b; }
            std::optional<double> computeDryBaseline(const BoxConstraints &, TextBaseline) override { return b; }
            Size s;
            double b;
        };
        return std::make_unique<R>(size, baseline);
    }
    Size size;
    double baseline;
};

struct Case {
    const char *name;
    WidgetRef flex;                 // laid out at the top left of a 300x100 surface
    std::vector<Rect> expected;     // children keyed 0, 1, 2 ...
    Size flexSize;
};

Rect r(double x, double y, double w, double h) { return Rect(x, y, w, h); }

WidgetRef topLeft(WidgetRef child) { return Align::make({.alignment = Alignment::topLeft, .child = std::move(child)}); }

WidgetRef baselineBox(int key, double w, double h, double baseline)
{
    return std::make_shared<BaselineBox>(Key::value(key), Size(w, h), baseline);
}

// Unbounded on both axes, at the top left.
WidgetRef unbounded(WidgetRef child)
{
    return UnconstrainedBox::make({.alignment = Alignment::topLeft, .child = std::move(child)});
}

} // namespace

TEST(Flex, GeometryFollowsTheToolkitRules)
{
    auto two = [] { return WidgetList{box(50, 20, 0), box(100, 40, 1)}; };
    auto row = [&](MainAxisAlignment m) { return topLeft(Row::make({.mainAxisAlignment = m, .children = two()})); };
    const Case cases[] = {
        {"start", row(MainAxisAlignment::start), {r(0, 10, 50, 20), r(50, 0, 100, 40)}, Size(300, 40)},
        {"end", row(MainAxisAlignment::end), {r(150, 10, 50, 20), r(200, 0, 100, 40)}, Size(300, 40)},
        {"center", row(MainAxisAlignment::center), {r(75, 10, 50, 20), r(125, 0, 100, 40)}, Size(300, 40)},
        {"spaceBetween", row(MainAxisAlignment::spaceBetween), {r(0, 10, 50, 20), r(200, 0, 100, 40)}, Size(300, 40)},
        {"spaceAround", row(MainAxisAlignment::spaceAround), {r(37.5, 10, 50, 20), r(162.5, 0, 100, 40)}, Size(300, 40)},
        {"spaceEvenly", row(MainAxisAlignment::spaceEvenly), {r(50, 10, 50, 20), r(150, 0, 100, 40)}, Size(300, 40)},
        {"min size", topLeft(Row::make({.mainAxisSize = MainAxisSize::min, .children = two()})),
         {r(0, 10, 50, 20), r(50, 0, 100, 40)}, Size(150, 40)},
        {"spacing", topLeft(Row::make({.spacing = 10, .children = two()})), {r(0, 10, 50, 20), r(60, 0, 100, 40)}, Size(300, 40)},
        {"spacing with spaceBetween", topLeft(Row::make({.mainAxisAlignment = MainAxisAlignment::spaceBetween, .spacing = 10,
                                                         .children = {box(50, 20, 0), box(50, 20, 1), box(50, 20, 2)}})),
         {r(0, 0, 50, 20), r(125, 0, 50, 20), r(250, 0, 50, 20)}, Size(300, 20)},
        {"cross start", topLeft(Row::make({.crossAxisAlignment = CrossAxisAlignment::start, .children = two()})),
         {r(0, 0, 50, 20), r(50, 0, 100, 40)}, Size(300, 40)},
        {"cross end", topLeft(Row::make({.crossAxisAlignment = CrossAxisAlignment::end, .children = two()})),
         {r(0, 20, 50, 20), r(50, 0, 100, 40)}, Size(300, 40)},
        // Stretch forces the cross extent, even against a child's own height.
        {"stretch", topLeft(Row::make({.crossAxisAlignment = CrossAxisAlignment::stretch,
                                       .children = {SizedBox::make({.key = Key::value(0), .width = 50}), box(100, 40, 1)}})),
         {r(0, 0, 50, 100), r(50, 0, 100, 100)}, Size(300, 100)},
        {"right to left", topLeft(Row::make({.textDirection = TextDirection::rtl, .children = two()})),
         {r(250, 10, 50, 20), r(150, 0, 100, 40)}, Size(300, 40)},
        {"column upwards", topLeft(Column::make({.verticalDirection = VerticalDirection::up, .children = {box(50, 20, 0), box(100, 40, 1)}})),
         {r(25, 80, 50, 20), r(0, 40, 100, 40)}, Size(100, 100)},
        {"expanded shares by flex", topLeft(Row::make({.children = {box(60, 10, 0), Expanded::make({.child = box(5, 10, 1)}),
                                                                    Expanded::make({.flex = 2, .child = box(5, 10, 2)})}})),
         {r(0, 0, 60, 10), r(60, 0, 80, 10), r(140, 0, 160, 10)}, Size(300, 10)},
        {"flexible is loose", topLeft(Row::make({.children = {Flexible::make({.child = box(30, 10, 0)}), box(60, 10, 1)}})),
         {r(0, 0, 30, 10), r(30, 0, 60, 10)}, Size(300, 10)},
        {"flexible is capped by its share", topLeft(Row::make({.children = {Flexible::make({.child = box(500, 10, 0)}), box(60, 10, 1)}})),
         {r(0, 0, 240, 10), r(240, 0, 60, 10)}, Size(300, 10)},
        {"spacer", topLeft(Row::make({.children = {box(50, 10, 0), Spacer::make(), box(50, 10, 1)}})),
         {r(0, 0, 50, 10), r(250, 0, 50, 10)}, Size(300, 10)},
        {"expanded with min size still fills", topLeft(Row::make({.mainAxisSize = MainAxisSize::min,
                                                                  .children = {Expanded::make({.child = box(5, 10, 0)})}})),
         {r(0, 0, 300, 10)}, Size(300, 10)},
        {"baseline", topLeft(Row::make({.crossAxisAlignment = CrossAxisAlignment::baseline, .textBaseline = TextBaseline::alphabetic,
                                        .children = {std::make_shared<BaselineBox>(Key::value(0), Size(20, 30), 25),
                                                     std::make_shared<BaselineBox>(Key::value(1), Size(20, 20), 10)}})),
         {r(0, 0, 20, 30), r(20, 15, 20, 20)}, Size(300, 35)},
        // A child without a baseline sits at the top and counts by its height only.
        {"baseline beside a child without one",
         topLeft(Row::make({.crossAxisAlignment = CrossAxisAlignment::baseline, .textBaseline = TextBaseline::alphabetic,
                            .children = {baselineBox(0, 20, 30, 25), box(20, 40, 1), baselineBox(2, 20, 10, 5)}})),
         {r(0, 0, 20, 30), r(20, 0, 20, 40), r(40, 20, 20, 10)}, Size(300, 40)},
        {"baseline in a column is the top left",
         topLeft(Column::make({.crossAxisAlignment = CrossAxisAlignment::baseline, .textDirection = TextDirection::rtl,
                               .textBaseline = TextBaseline::alphabetic, .children = {box(50, 20, 0), box(100, 40, 1)}})),
         {r(0, 0, 50, 20), r(0, 20, 100, 40)}, Size(100, 100)},
        // A loose flexible child of a min-sized flex on an unbounded axis
        // takes its own size.
        {"flexible in an unbounded min row",
         unbounded(Row::make({.mainAxisSize = MainAxisSize::min,
                              .children = {Flexible::make({.child = box(30, 10, 0)}), box(60, 10, 1)}})),
         {r(0, 0, 30, 10), r(30, 0, 60, 10)}, Size(90, 10)},
        {"flexible in an unbounded min column",
         unbounded(Column::make({.mainAxisSize = MainAxisSize::min,
                                 .children = {box(10, 30, 0), Flexible::make({.flex = 3, .child = box(10, 50, 1)})}})),
         {r(0, 0, 10, 30), r(0, 30, 10, 50)}, Size(10, 80)},
        {"empty", topLeft(Row::make({})), {}, Size(300, 0)},
    };
    for (const Case &c : cases) {
        WidgetTester tester(Size(300, 100));
        tester.pumpWidget(c.flex);
        EXPECT_FALSE(tester.hasErrors()) << c.name;
        auto *flex = tester.findRenderObject<RenderFlex>();
        ASSERT_NE(flex, nullptr) << c.name;
        EXPECT_SIZE(flex->size(), c.flexSize.width(), c.flexSize.height());
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            Element *child = tester.findByKey(Key::value(int(i)));
            ASSERT_NE(child, nullptr) << c.name << " child " << i;
            EXPECT_EQ(tester.rectOf(child), c.expected[i]) << c.name << " child " << i;
        }
    }
}

TEST(Flex, OverflowIsMeasuredReportedAndMarkedNotThrown)
{
    WidgetTester tester(Size(300, 100));
    tester.pumpWidget(topLeft(Row::make({.children = {box(200, 20, 0), box(142, 20, 1)}})));
    auto *flex = tester.findRenderObject<RenderFlex>();
    EXPECT_DOUBLE_EQ(flex->overflow(), 42);
    EXPECT_EQ(tester.rectOf(tester.findByKey(Key::value(1))), r(200, 0, 142, 20));
    const QImage image = tester.renderImage(Qt::white);
    auto errors = tester.takeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].message, QStringLiteral("A RenderFlex overflowed by 42 pixels on the right."));
    // The marker sits on the right edge inside the box.
    const QColor marker = pixelAt(image, 295, 2);
    EXPECT_TRUE(marker != QColor(Qt::white)) << marker.name().toStdString();
    // Reported once, not on every frame.
    tester.findRenderObject<RenderFlex>()->markNeedsPaint();
    tester.renderImage();
    EXPECT_FALSE(tester.hasErrors());
}

TEST(Flex, UnboundedFlexAndMissingBaselineAreReportedErrors)
{
    struct Row_ {
        const char *name;
        WidgetRef tree;
        const char *message;
    };
    const Row_ rows[] = {
        {"expanded in an unbounded row",
         topLeft(Row::make({.children = {Row::make({.children = {Expanded::make({.child = box(5, 5, 0)})}})}})),
         "non-zero flex but incoming width constraints are unbounded"},
        {"flexible in an unbounded max row",
         topLeft(Row::make({.children = {Row::make({.children = {Flexible::make({.child = box(5, 5, 0)})}})}})),
         "non-zero flex but incoming width constraints are unbounded"},
        {"expanded in an unbounded min column",
         unbounded(Column::make({.mainAxisSize = MainAxisSize::min, .children = {Expanded::make({.child = box(5, 5, 0)})}})),
         "non-zero flex but incoming height constraints are unbounded"},
        {"baseline without textBaseline", Row::make({.crossAxisAlignment = CrossAxisAlignment::baseline, .children = {box(5, 5, 0)}}),
         "textBaseline"},
        {"expanded outside a flex", Center::make({.child = Expanded::make({.child = box(5, 5, 0)})}),
         "Incorrect use of ParentDataWidget"},
    };
    for (const Row_ &row : rows) {
        WidgetTester tester(Size(300, 100));
        tester.pumpWidget(row.tree);
        tester.renderImage();
        auto errors = tester.takeErrors();
        ASSERT_FALSE(errors.empty()) << row.name;
        EXPECT_TRUE(errors[0].message.contains(QLatin1String(row.message))) << row.name << ": " << errors[0].message.toStdString();
    }
}

TEST(Flex, IntrinsicsAndDryLayoutAgreeWithLayout)
{
    WidgetTester tester(Size(300, 100));
    tester.pumpWidget(topLeft(Row::make({.spacing = 4, .children = {box(60, 10, 0), Expanded::make({.child = box(30, 25, 1)}),
                                                                    Expanded::make({.flex = 2, .child = box(10, 10, 2)})}})));
    auto *flex = tester.findRenderObject<RenderFlex>();
    // Main axis: fixed + spacing + the largest per-flex share times total flex.
    EXPECT_DOUBLE_EQ(flex->getMaxIntrinsicWidth(kInfinity), 60 + 8 + 30 * 3);
    EXPECT_DOUBLE_EQ(flex->getMaxIntrinsicHeight(300), 25);
    const Size dry = flex->getDryLayout(BoxConstraints(0, 300, 0, 100));
    EXPECT_SIZE(dry, flex->size().width(), flex->size().height());
}

TEST(Flex, ChangingAChildParentDataRelaysOut)
{
    WidgetTester tester(Size(300, 100));
    auto tree = [](int flex) {
        return topLeft(Row::make({.children = {Expanded::make({.flex = flex, .child = box(5, 10, 0)}),
                                               Expanded::make({.child = box(5, 10, 1)})}}));
    };
    tester.pumpWidget(tree(1));
    EXPECT_DOUBLE_EQ(tester.sizeOf(tester.findByKey(Key::value(0))).width(), 150);
    tester.pumpWidget(tree(2));
    EXPECT_DOUBLE_EQ(tester.sizeOf(tester.findByKey(Key::value(0))).width(), 200);
}

TEST(Flex, BaselineIntrinsicsAndDryBaselinesAgreeWithLayout)
{
    const auto alphabetic = TextBaseline::alphabetic;
    struct Case {
        const char *name;
        WidgetRef flex;
        double baseline;
    };
    const Case cases[] = {
        {"baseline row with a flexible child",
         Row::make({.crossAxisAlignment = CrossAxisAlignment::baseline, .textBaseline = alphabetic,
                    .children = {baselineBox(0, 20, 30, 25), Expanded::make({.child = baselineBox(1, 20, 20, 2)}),
                                 box(10, 50, 2)}}),
         25},
        {"centred row", Row::make({.children = {baselineBox(0, 20, 30, 25), baselineBox(1, 20, 10, 4)}}), 10 + 4},
        {"spaced column from the end",
         Column::make({.mainAxisAlignment = MainAxisAlignment::end, .spacing = 6,
                       .children = {box(10, 10, 0), baselineBox(1, 20, 30, 12), Flexible::make({.child = box(10, 10, 2)})}}),
         38 + 10 + 6 + 12},
        {"upward column",
         Column::make({.verticalDirection = VerticalDirection::up, .children = {baselineBox(0, 20, 30, 12), box(10, 10, 1)}}),
         70 + 12},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WidgetTester tester(Size(300, 100));
        tester.pumpWidget(topLeft(c.flex));
        EXPECT_FALSE(tester.hasErrors());
        auto *flex = tester.findRenderObject<RenderFlex>();
        const BoxConstraints constraints = flex->constraints();
        ASSERT_EQ(flex->getDistanceToBaseline(alphabetic, true), std::optional<double>(c.baseline));
        EXPECT_EQ(flex->getDryBaseline(constraints, alphabetic), std::optional<double>(c.baseline));
        const Size dry = flex->getDryLayout(constraints);
        EXPECT_SIZE(dry, flex->size().width(), flex->size().height());
    }

    // The baseline row is as tall as its baselines need: 25 above, 18
    // below (the flexible child), beside a 50 high box without a baseline.
    WidgetTester tester(Size(300, 100));
    tester.pumpWidget(topLeft(cases[0].flex));
    auto *flex = tester.findRenderObject<RenderFlex>();
    EXPECT_DOUBLE_EQ(flex->size().height(), 50);
    EXPECT_DOUBLE_EQ(flex->getMaxIntrinsicHeight(300), 50);
    tester.pumpWidget(topLeft(Row::make({.crossAxisAlignment = CrossAxisAlignment::baseline, .textBaseline = alphabetic,
                                         .children = {baselineBox(0, 20, 30, 25),
                                                      Expanded::make({.child = baselineBox(1, 20, 20, 2)})}})));
    flex = tester.findRenderObject<RenderFlex>();
    EXPECT_DOUBLE_EQ(flex->size().height(), 43);
    EXPECT_DOUBLE_EQ(flex->getMinIntrinsicHeight(300), 43);
    EXPECT_DOUBLE_EQ(flex->getMaxIntrinsicHeight(300), 43);
}

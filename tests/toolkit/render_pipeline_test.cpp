#include "toolkit/host/widget_tester.h"
#include "toolkit/rendering/proxy_box.h"
#include "toolkit/rendering/shifted_box.h"
#include "toolkit/toolkit_test_support.h"
#include "toolkit/widgets/basic.h"

using namespace brevane::toolkit;

namespace {

// A leaf that counts its layouts and paints and can be resized from outside.
class CountingBox : public RenderBox {
public:
    QString typeName() const override { return QStringLiteral("CountingBox"); }
    void performLayout() override
    {
        ++layouts;
        if (throwInLayout)
            throw std::runtime_error("bad layout");
        setSize(constraints().constrain(wanted));
    }
    void paint(PaintingContext &context, const Offset &offset) override
    {
        ++paints;
        Paint p;
        p.color = color;
        context.canvas().drawRect(Rect(offset, size()), p);
    }
    bool hitTestSelf(const Offset &) override { return true; }
    void setWanted(const Size &s)
    {
        wanted = s;
        markNeedsLayout();
    }
    int layouts = 0, paints = 0;
    Size wanted{10, 10};
    Color color = Color(0xFF00FF00);
    bool throwInLayout = false;
};

class Counting : public LeafRenderObjectWidget {
public:
    explicit Counting(Key key = {}) : LeafRenderObjectWidget(std::move(key)) {}
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &) const override
    {
        return std::make_unique<CountingBox>();
    }
};

WidgetRef counting(Key key = {}) { return std::make_shared<Counting>(std::move(key)); }

} // namespace

TEST(RenderPipeline, TightConstraintsMakeARelayoutBoundary)
{
    WidgetTester tester;
    // Center loosens, so its child's size matters to it; SizedBox makes the
    // leaf's constraints tight, which stops dirtiness there.
    tester.pumpWidget(Center::make({.child = SizedBox::make({.width = 50, .height = 50, .child = counting()})}));
    auto *leaf = tester.findRenderObject<CountingBox>();
    auto *center = tester.findRenderObject<RenderPositionedBox>();
    ASSERT_TRUE(leaf && center);
    EXPECT_TRUE(leaf->isRelayoutBoundary());
    EXPECT_FALSE(tester.findRenderObject<RenderConstrainedBox>()->isRelayoutBoundary());

    leaf->setWanted(Size(30, 30));
    EXPECT_FALSE(center->needsLayout());
    tester.pump();
    EXPECT_EQ(leaf->layouts, 2);
    EXPECT_SIZE(leaf->size(), 50, 50);
}

TEST(RenderPipeline, LooseChildDirtiesItsParentAndLayoutRunsParentsFirst)
{
    WidgetTester tester;
    tester.pumpWidget(Center::make({.child = counting()}));
    auto *leaf = tester.findRenderObject<CountingBox>();
    auto *center = tester.findRenderObject<RenderPositionedBox>();
    EXPECT_FALSE(leaf->isRelayoutBoundary());
    leaf->setWanted(Size(100, 60));
    EXPECT_TRUE(center->needsLayout());
    tester.pump();
    EXPECT_EQ(leaf->layouts, 2); // once, through its parent
    EXPECT_EQ(tester.topLeftOf(tester.findElement<Counting>()), Offset(350, 270));
}

TEST(RenderPipeline, UnchangedConstraintsSkipLayout)
{
    WidgetTester tester;
    tester.pumpWidget(Center::make({.child = counting()}));
    tester.pumpWidget(Center::make({.child = counting()}));
    EXPECT_EQ(tester.findRenderObject<CountingBox>()->layouts, 1);
}

TEST(RenderPipeline, RepaintBoundaryReplaysItsCachedPicture)
{
    WidgetTester tester;
    tester.pumpWidget(ColoredBox::make({.color = Color(0xFFFFFFFF),
                                        .child = Center::make({.child = RepaintBoundary::make({.child = counting(Key::value("a"))})})}));
    // A sibling outside the boundary repaints; the boundary does not.
    auto *leaf = tester.findRenderObject<CountingBox>();
    QImage first = tester.renderImage();
    EXPECT_EQ(leaf->paints, 1);
    tester.findRenderObject<RenderColoredBox>()->setColor(Color(0xFF0000FF));
    QImage second = tester.renderImage();
    EXPECT_EQ(leaf->paints, 1);
    EXPECT_EQ(pixelAt(second, 400, 300), QColor(0, 255, 0));
    EXPECT_EQ(pixelAt(second, 10, 10), QColor(0, 0, 255));
    // A change inside repaints it.
    leaf->color = Color(0xFFFF0000);
    leaf->markNeedsPaint();
    QImage third = tester.renderImage();
    EXPECT_EQ(leaf->paints, 2);
    EXPECT_EQ(pixelAt(third, 400, 300), QColor(255, 0, 0));
}

TEST(RenderPipeline, RendersAtTheDevicePixelRatio)
{
    WidgetTester tester(Size(40, 30), 2.0);
    tester.pumpWidget(Align::make({.alignment = Alignment::topLeft,
                                   .child = SizedBox::make({.width = 10, .height = 10,
                                                            .child = ColoredBox::make({.color = Color(0xFF0000FF)})})}));
    const QImage image = tester.renderImage(Qt::white);
    EXPECT_EQ(image.size(), QSize(80, 60));
    EXPECT_EQ(QColor(image.pixel(19, 19)), QColor(0, 0, 255));
    EXPECT_EQ(QColor(image.pixel(20, 20)), QColor(255, 255, 255));
}

TEST(RenderPipeline, FailedLayoutIsReportedAndShownNotThrown)
{
    WidgetTester tester;
    tester.pumpWidget(Center::make({.child = counting()}));
    auto *leaf = tester.findRenderObject<CountingBox>();
    leaf->throwInLayout = true;
    leaf->setWanted(Size(20, 20));
    tester.pump();
    auto errors = tester.takeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].message, QStringLiteral("bad layout"));
    EXPECT_TRUE(errors[0].context.contains(QStringLiteral("performLayout")));
    EXPECT_TRUE(leaf->hasLayoutError());
    // Recovers on the next good layout.
    leaf->throwInLayout = false;
    leaf->setWanted(Size(21, 21));
    tester.pump();
    EXPECT_FALSE(leaf->hasLayoutError());
    EXPECT_SIZE(leaf->size(), 21, 21);
}

TEST(RenderPipeline, SizesBreakingTheRulesAreReplaced)
{
    struct Row {
        const char *name;
        Size wanted;
        Size expected;
        const char *message;
    };
    const Row rows[] = {
        {"infinite", Size(kInfinity, 10), Size(800, 10), "infinite size"},
        {"nan", Size(std::nan(""), 10), Size(0, 10), "infinite size"},
    };
    for (const Row &row : rows) {
        class Bad : public RenderBox {
        public:
            explicit Bad(Size s) : s(s) {}
            QString typeName() const override { return QStringLiteral("Bad"); }
            void performLayout() override { setSize(s); }
            Size s;
        };
        class BadWidget : public LeafRenderObjectWidget {
        public:
            explicit BadWidget(Size s) : s(s) {}
            std::unique_ptr<RenderObject> createRenderObject(BuildContext &) const override
            {
                return std::make_unique<Bad>(s);
            }
            Size s;
        };
        WidgetTester tester;
        tester.pumpWidget(Align::make({.alignment = Alignment::topLeft,
                                       .child = ConstrainedBox::make({.constraints = BoxConstraints(0, 800, 0, 600),
                                                                      .child = std::make_shared<BadWidget>(row.wanted)})}));
        auto *bad = tester.findRenderObject<Bad>();
        EXPECT_SIZE(bad->size(), row.expected.width(), row.expected.height());
        auto errors = tester.takeErrors();
        ASSERT_EQ(errors.size(), 1u) << row.name;
        EXPECT_TRUE(errors[0].message.contains(QLatin1String(row.message))) << row.name;
    }
}

TEST(RenderPipeline, HitTestReturnsThePathDeepestFirst)
{
    WidgetTester tester;
    tester.pumpWidget(Center::make({.child = Padding::make({.padding = EdgeInsets::all(5), .child = counting()})}));
    HitTestResult hit = tester.host().hitTest(Offset(400, 300));
    ASSERT_GE(hit.path().size(), 3u);
    EXPECT_NE(dynamic_cast<CountingBox *>(hit.path()[0].target), nullptr);
    EXPECT_EQ(hit.path()[0].localPosition, Offset(5, 5));
    EXPECT_NE(dynamic_cast<RenderView *>(hit.path().back().target), nullptr);
    // Outside the leaf only the root is hit.
    EXPECT_EQ(tester.host().hitTest(Offset(10, 10)).path().size(), 1u);
}

TEST(RenderPipeline, RenderWidgetToImage)
{
    const QImage image = renderWidgetToImage(ColoredBox::make({.color = Color(0xFF112233)}), Size(4, 3), 1.5);
    EXPECT_EQ(image.size(), QSize(6, 5));
    EXPECT_EQ(QColor(image.pixel(3, 2)), QColor(0x11, 0x22, 0x33));
}

#include "toolkit/host/widget_tester.h"
#include "toolkit/rendering/proxy_box.h"
#include "toolkit/widgets/basic.h"
#include "toolkit/widgets/error_widget.h"
#include "toolkit/rendering/error_box.h"

#include "toolkit/toolkit_test_support.h"

using namespace brevane::toolkit;

namespace {

// Counts lifecycle calls; its label shows which widget it was made for.
struct Log {
    int inits = 0, updates = 0, builds = 0, disposes = 0, dependencyChanges = 0;
};

class Probe : public StatefulWidget {
public:
    Probe(Key key, Log *log, int value = 0) : StatefulWidget(std::move(key)), log(log), value(value) {}
    static WidgetRef make(Key key, Log *log, int value = 0) { return std::make_shared<Probe>(std::move(key), log, value); }
    std::unique_ptr<State> createState() const override;
    Log *log;
    int value;
};

class ProbeState : public StateOf<Probe> {
public:
    void initState() override { ++widget().log->inits; }
    void didUpdateWidget(const Probe &old) override
    {
        ++widget().log->updates;
        lastOldValue = old.value;
    }
    void didChangeDependencies() override { ++widget().log->dependencyChanges; }
    void dispose() override { ++widget().log->disposes; }
    WidgetRef build(BuildContext &) override
    {
        ++widget().log->builds;
        return SizedBox::make({.width = double(10 + counter), .height = 10});
    }
    int counter = 0;
    int lastOldValue = -1;
};

std::unique_ptr<State> Probe::createState() const { return std::make_unique<ProbeState>(); }

class Scale : public InheritedWidget {
public:
    Scale(double factor, WidgetRef child) : InheritedWidget(Key(), std::move(child)), factor(factor) {}
    bool updateShouldNotify(const InheritedWidget &old) const override
    {
        return static_cast<const Scale &>(old).factor != factor;
    }
    double factor;
};

WidgetRef row(WidgetList children)
{
    // A plain multi-child parent for reconciliation tests.
    class Column : public MultiChildRenderObjectWidget {
    public:
        using MultiChildRenderObjectWidget::MultiChildRenderObjectWidget;
        std::unique_ptr<RenderObject> createRenderObject(BuildContext &) const override
        {
            class R : public RenderBoxContainer {
            public:
                QString typeName() const override { return QStringLiteral("R"); }
                void performLayout() override
                {
                    double y = 0;
                    for (RenderBox *c : children()) {
                        c->layout(constraints().loosen(), true);
                        setChildOffset(c, Offset(0, y));
                        y += c->size().height();
                    }
                    setSize(constraints().biggest());
                }
                void paint(PaintingContext &context, const Offset &offset) override { defaultPaint(context, offset); }
            };
            return std::make_unique<R>();
        }
    };
    return std::make_shared<Column>(Key(), std::move(children));
}

} // namespace

TEST(Framework, StateSurvivesRebuildAndSetStateRebuilds)
{
    WidgetTester tester;
    Log log;
    tester.pumpWidget(Center::make({.child = Probe::make(Key(), &log, 1)}));
    auto *state = dynamic_cast<ProbeState *>(tester.findElement<Probe>()->stateOrNull());
    ASSERT_NE(state, nullptr);
    EXPECT_EQ(log.inits, 1);
    EXPECT_EQ(tester.sizeOf(tester.findElement<Probe>()), Size(10, 10));

    state->setState([&] { state->counter = 5; });
    tester.pump();
    EXPECT_EQ(tester.sizeOf(tester.findElement<Probe>()), Size(15, 10));

    tester.pumpWidget(Center::make({.child = Probe::make(Key(), &log, 2)}));
    EXPECT_EQ(dynamic_cast<ProbeState *>(tester.findElement<Probe>()->stateOrNull()), state);
    EXPECT_EQ(log.updates, 1);
    EXPECT_EQ(state->lastOldValue, 1);
    EXPECT_EQ(log.inits, 1);

    // A different key means a different element: the old state is disposed.
    tester.pumpWidget(Center::make({.child = Probe::make(Key::value("other"), &log)}));
    EXPECT_EQ(log.disposes, 1);
    EXPECT_EQ(log.inits, 2);
    EXPECT_FALSE(tester.hasErrors());
}

TEST(Framework, KeyedChildrenKeepTheirStateWhenReordered)
{
    WidgetTester tester;
    Log log;
    auto probes = [&](std::vector<const char *> keys) {
        WidgetList list;
        for (const char *k : keys)
            list.push_back(Probe::make(Key::value(k), &log));
        return row(list);
    };
    tester.pumpWidget(probes({"a", "b", "c", "d"}));
    std::map<QString, State *> states;
    for (const char *k : {"a", "b", "c", "d"})
        states[QString::fromLatin1(k)] = tester.findByKey(Key::value(k))->stateOrNull();

    // Reverse, drop one, insert one: survivors keep their state and the
    // render children follow the new order.
    tester.pumpWidget(probes({"d", "e", "b", "a"}));
    EXPECT_EQ(log.inits, 5);
    EXPECT_EQ(log.disposes, 1);
    for (const char *k : {"a", "b", "d"})
        EXPECT_EQ(tester.findByKey(Key::value(k))->stateOrNull(), states[QString::fromLatin1(k)]) << k;
    EXPECT_EQ(tester.findByKey(Key::value("c")), nullptr);
    const double expectedY[] = {0, 10, 20, 30};
    const char *order[] = {"d", "e", "b", "a"};
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(tester.topLeftOf(tester.findByKey(Key::value(order[i]))).y(), expectedY[i]) << order[i];
}

TEST(Framework, UnkeyedChildrenMatchByPosition)
{
    WidgetTester tester;
    Log log;
    tester.pumpWidget(row({Probe::make(Key(), &log, 1), Probe::make(Key(), &log, 2)}));
    State *first = tester.findElement<Probe>(0)->stateOrNull();
    tester.pumpWidget(row({Probe::make(Key(), &log, 3)}));
    EXPECT_EQ(tester.findElement<Probe>(0)->stateOrNull(), first);
    EXPECT_EQ(log.disposes, 1);
    EXPECT_EQ(tester.findRenderObjects<RenderConstrainedBox>().size(), 1u);
}

TEST(Framework, InheritedWidgetNotifiesOnlyOnChange)
{
    WidgetTester tester;
    int builds = 0;
    double seen = 0;
    // One shared child widget: only the dependency can trigger its rebuild.
    auto child = Builder::make({.builder = [&](BuildContext &context) {
        ++builds;
        seen = context.dependOnInheritedWidgetOfExactType<Scale>()->factor;
        return SizedBox::make({});
    }});
    tester.pumpWidget(std::make_shared<Scale>(1.0, child));
    EXPECT_EQ(builds, 1);
    tester.pumpWidget(std::make_shared<Scale>(1.0, child));
    EXPECT_EQ(builds, 1);
    tester.pumpWidget(std::make_shared<Scale>(2.0, child));
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(seen, 2.0);
}

class Label : public InheritedWidget {
public:
    Label(QString text, WidgetRef child) : InheritedWidget(Key(), std::move(child)), text(std::move(text)) {}
    bool updateShouldNotify(const InheritedWidget &old) const override
    {
        return static_cast<const Label &>(old).text != text;
    }
    QString text;
};

TEST(Framework, NearestInheritedWidgetOfEachClassAndDependentsThatLeave)
{
    WidgetTester tester;
    int builds = 0;
    double factor = 0;
    QString label;
    auto child = Builder::make({.builder = [&](BuildContext &context) {
        ++builds;
        // Asked twice in one build: still one dependency, one rebuild.
        factor = context.dependOnInheritedWidgetOfExactType<Scale>()->factor;
        factor = context.dependOnInheritedWidgetOfExactType<Scale>()->factor;
        label = context.getInheritedWidgetOfExactType<Label>()->text;
        return SizedBox::make({});
    }});
    auto tree = [&](double outer, double inner, WidgetRef leaf) {
        return std::make_shared<Scale>(
            outer, std::make_shared<Label>(QStringLiteral("a"), std::make_shared<Scale>(inner, std::move(leaf))));
    };
    tester.pumpWidget(tree(1, 2, child));
    EXPECT_EQ(factor, 2.0);
    EXPECT_EQ(label, QStringLiteral("a"));
    tester.pumpWidget(tree(5, 2, child));
    EXPECT_EQ(builds, 1);
    tester.pumpWidget(tree(5, 3, child));
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(factor, 3.0);
    // The dependent leaves; later changes reach nobody.
    tester.pumpWidget(tree(5, 3, SizedBox::make({})));
    tester.pumpWidget(tree(5, 4, SizedBox::make({})));
    EXPECT_EQ(builds, 2);
    EXPECT_FALSE(tester.hasErrors());
}

TEST(Framework, FailingBuildShowsErrorWidgetAndReports)
{
    WidgetTester tester;
    tester.pumpWidget(Center::make({.child = SizedBox::make(
                                        {.width = 50, .height = 40, .child = Builder::make({.builder = [](BuildContext &) -> WidgetRef {
                                                                            throw std::runtime_error("boom");
                                                                        }})})}));
    auto errors = tester.takeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].message, QStringLiteral("boom"));
    auto *box = tester.findRenderObject<RenderErrorBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size(), Size(50, 40));
    // And the error display is painted.
    const QImage image = tester.renderImage();
    EXPECT_EQ(QColor(image.pixel(400, 300)).red(), 255);
}

namespace {
class LateSetter : public StatefulWidget {
public:
    std::unique_ptr<State> createState() const override
    {
        class S : public State {
            WidgetRef build(BuildContext &) override { return SizedBox::make({}); }
            void dispose() override { setState(); } // too late: must only report
        };
        return std::make_unique<S>();
    }
};
} // namespace

TEST(Framework, SetStateDuringDisposeOnlyReports)
{
    WidgetTester tester;
    tester.pumpWidget(std::make_shared<LateSetter>());
    tester.pumpWidget(SizedBox::make({}));
    tester.pump();
    const auto errors = tester.takeErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].message.startsWith(QStringLiteral("setState() called after dispose()")));
}

TEST(Framework, GlobalKeyFindsItsElement)
{
    WidgetTester tester;
    const Key key = Key::global();
    tester.pumpWidget(Center::make({.child = SizedBox::make({.key = key, .width = 3, .height = 4})}));
    ASSERT_NE(key.currentElement(), nullptr);
    EXPECT_EQ(key.currentElement()->size(), Size(3, 4));
    tester.pumpWidget(SizedBox::make({}));
    EXPECT_EQ(key.currentElement(), nullptr);
}

TEST(Framework, NullRootTakesTheTreeDownQuietly)
{
    Log log;
    WidgetTester tester;
    tester.pumpWidget(Probe::make(Key(), &log));
    tester.pumpWidget(nullptr);
    tester.pump();
    EXPECT_EQ(log.disposes, 1);
    EXPECT_TRUE(tester.takeErrors().empty());
}

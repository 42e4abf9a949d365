#include "toolkit/host/toolkit_view.h"
#include "toolkit/toolkit_test_support.h"
#include "toolkit/widgets/basic.h"

#include "support/test_support.h"

#include <QtTest/QTest>

using namespace brevane::toolkit;

namespace {

// Counts its builds and exposes setState to the test.
class Counter : public StatefulWidget {
public:
    std::unique_ptr<State> createState() const override;
};
class CounterState : public StateOf<Counter> {
public:
    WidgetRef build(BuildContext &) override
    {
        ++builds;
        return ColoredBox::make({.color = value == 0 ? Color(0xFFFF0000) : Color(0xFF0000FF)});
    }
    int builds = 0;
    int value = 0;
};
std::unique_ptr<State> Counter::createState() const { return std::make_unique<CounterState>(); }

} // namespace

TEST(ToolkitView, ShowsADeviceSizedSurfaceAndForwardsPointers)
{
    ToolkitView view;
    view.resize(300, 200);
    view.setDeviceSize(Size(100, 80));
    view.setDevicePixelRatioOverride(2.0);
    std::vector<PointerEvent> events;
    view.setRootWidget(Listener::make({
        .onPointerDown = [&](const PointerEvent &e) { events.push_back(e); },
        .onPointerUp = [&](const PointerEvent &e) { events.push_back(e); },
        .behavior = HitTestBehavior::opaque,
        .child = ColoredBox::make({.color = Color(0xFF00FF00)}),
    }));
    view.show();
    ASSERT_TRUE(brevane::testing::processEventsUntil([&] { return view.isVisible(); }));

    EXPECT_EQ(view.surfaceOrigin(), QPointF(100, 60));
    const QImage surface = view.grabSurface();
    EXPECT_EQ(surface.size(), QSize(200, 160));
    EXPECT_EQ(QColor(surface.pixel(100, 80)), QColor(0, 255, 0));

    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(110, 70));
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0].kind, PointerEventKind::down);
    EXPECT_EQ(events[0].localPosition, Offset(10, 10));
    EXPECT_EQ(events[1].kind, PointerEventKind::up);
    // Outside the device surface nothing is hit.
    QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_EQ(events.size(), 2u);
}

TEST(ToolkitView, SetStateSchedulesAFrame)
{
    ToolkitView view;
    view.resize(50, 50);
    view.setRootWidget(std::make_shared<Counter>());
    view.show();
    int frames = 0;
    QObject::connect(&view, &ToolkitView::frameDrawn, [&] { ++frames; });
    ASSERT_TRUE(brevane::testing::processEventsUntil([&] { return frames > 0; }));
    // Find the state through the element tree.
    CounterState *counter = nullptr;
    std::function<void(Element *)> find = [&](Element *e) {
        if (auto *s = dynamic_cast<CounterState *>(e->stateOrNull()))
            counter = s;
        e->visitChildren(find);
    };
    find(view.host().rootElement());
    ASSERT_NE(counter, nullptr);
    const int before = frames;
    counter->setState([&] { counter->value = 1; });
    ASSERT_TRUE(brevane::testing::processEventsUntil([&] { return frames > before; }));
    EXPECT_EQ(counter->builds, 2);
    EXPECT_EQ(QColor(view.grabSurface().pixel(25, 25)), QColor(0, 0, 255));
}

#include "toolkit/editing/editable_text.h"
#include "toolkit/services/focus_manager.h"

#include <QtGui/QInputMethodEvent>

TEST(ToolkitView, KeysAndInputMethodsReachTheFocusedField)
{
    TextEditingControllerRef controller = TextEditingController::make();
    FocusNode node;
    {
        ToolkitView view;
        view.resize(300, 100);
        TextStyle style;
        style.fontSize = 16;
        view.setRootWidget(Align::make({.alignment = Alignment::topLeft, .child = EditableText::make({
            .controller = controller, .focusNode = &node, .style = style})}));
        view.show();
        ASSERT_TRUE(brevane::testing::processEventsUntil([&] { return view.isVisible(); }));
        view.grabSurface();

        QTest::mouseClick(&view, Qt::LeftButton, {}, QPoint(5, 5));
        EXPECT_TRUE(node.hasFocus());
        QTest::keyClicks(&view, QStringLiteral("ab"));
        view.grabSurface();
        EXPECT_EQ(static_cast<QWidget &>(view).inputMethodQuery(Qt::ImEnabled).toBool(), true);
        EXPECT_EQ(static_cast<QWidget &>(view).inputMethodQuery(Qt::ImSurroundingText).toString(), "ab");

        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("c"));
        QCoreApplication::sendEvent(&view, &commit);
        EXPECT_EQ(controller->text(), "abc");
        QTest::keyClick(&view, Qt::Key_Backspace);
        EXPECT_EQ(controller->text(), "ab");
        // The caret rectangle is reported in the view's coordinates.
        view.grabSurface();
        EXPECT_GT(static_cast<QWidget &>(view).inputMethodQuery(Qt::ImCursorRectangle).toRectF().left(), 0);
    }
    EXPECT_FALSE(TextInput::hasClient()) << "the field went with the view";
}

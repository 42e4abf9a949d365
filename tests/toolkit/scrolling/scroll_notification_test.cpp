#include "toolkit/material/app_bar.h"
#include "toolkit/material/material.h"
#include "toolkit/material/material_app.h"
#include "toolkit/material/scaffold.h"
#include "toolkit/material/theme.h"
#include "toolkit/scrolling/list_view.h"
#include "toolkit/scrolling/scroll_notification.h"
#include "toolkit/services/interaction_tester.h"
#include "toolkit/text/text.h"
#include "toolkit/toolkit_test_support.h"
#include "toolkit/widgets/basic.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

using namespace brevane::toolkit;
using namespace std::chrono_literals;

namespace {

// The scroll notifications a listener heard, as short lines; consecutive
// updates of one scroll are summed.
struct Log {
    std::vector<std::string> lines;
    std::vector<int> depths;

    WidgetRef listen(WidgetRef child, bool stop = false)
    {
        return NotificationListener<ScrollNotification>::make({
            .onNotification =
                [this, stop](ScrollNotification &n) {
                    add(n);
                    return stop;
                },
            .child = std::move(child),
        });
    }
    void add(const ScrollNotification &n)
    {
        depths.push_back(n.depth());
        if (const auto *u = dynamic_cast<const ScrollUpdateNotification *>(&n)) {
            sum("update ", u->scrollDelta, u->dragDetails.has_value());
        } else if (const auto *s = dynamic_cast<const ScrollStartNotification *>(&n)) {
            lines.push_back(s->dragDetails ? "start drag" : "start");
        } else if (const auto *e = dynamic_cast<const ScrollEndNotification *>(&n)) {
            lines.push_back(e->dragDetails ? "end drag" : "end");
        } else if (const auto *o = dynamic_cast<const OverscrollNotification *>(&n)) {
            sum("overscroll ", o->overscroll, o->dragDetails.has_value());
        } else if (const auto *d = dynamic_cast<const UserScrollNotification *>(&n)) {
            lines.push_back(d->direction == ScrollDirection::idle      ? "user idle"
                            : d->direction == ScrollDirection::forward ? "user forward"
                                                                       : "user reverse");
        }
    }
    std::vector<std::string> take()
    {
        depths.clear();
        return std::exchange(lines, {});
    }

private:
    // Adds to the last line when it is of the same kind.
    void sum(const std::string &kind, double value, bool drag)
    {
        if (lines.empty() || lines.back().rfind(kind, 0) != 0) {
            m_sum = 0;
            lines.emplace_back();
        }
        m_sum += value;
        lines.back() = kind + std::to_string(std::lround(m_sum)) + (drag ? " drag" : "");
    }
    double m_sum = 0;
};

using Lines = std::vector<std::string>;

WidgetRef rows(int count, ScrollController *controller = nullptr, Axis axis = Axis::vertical)
{
    WidgetList children;
    for (int i = 0; i < count; ++i)
        children.push_back(SizedBox::make({.width = 100, .height = 100}));
    return ListView::make({.scrollDirection = axis, .controller = controller, .children = std::move(children)});
}

} // namespace

TEST(ScrollNotification, EachWayOfScrollingReportsStartUpdatesAndEnd)
{
    ScrollController controller; // outlives the tree that uses it
    InteractionTester tester;
    Log log;
    tester.pumpWidget(log.listen(rows(100, &controller)));
    EXPECT_TRUE(log.take().empty());

    // A drag, with its details; released without a fling.
    tester.dragFrom(Offset(400, 500), Offset(0, -300));
    EXPECT_EQ(log.take(), (Lines{"start drag", "user reverse", "update 300 drag", "end drag", "user idle"}));

    // Past the start the edge refuses the drag.
    controller.jumpTo(0);
    log.take();
    tester.dragFrom(Offset(400, 300), Offset(0, 100));
    EXPECT_EQ(log.take(), (Lines{"start drag", "user forward", "overscroll -100 drag", "end drag", "user idle"}));

    // The wheel and a jump are scrolls that start and end at once.
    tester.scrollAt(Offset(400, 300), Offset(0, 120));
    EXPECT_EQ(log.take(), (Lines{"user reverse", "start", "update 120", "end", "user idle"}));
    controller.jumpTo(500);
    EXPECT_EQ(log.take(), (Lines{"start", "update 380", "end"}));
    controller.jumpTo(500);
    EXPECT_TRUE(log.take().empty());

    // An animation runs from start to end over frames.
    controller.animateTo(1000, 200ms);
    tester.pumpAndSettle();
    EXPECT_EQ(log.take(), (Lines{"start", "update 500", "end"}));

    // A fling keeps the scroll going after the drag and ends on its own.
    tester.flingFrom(Offset(400, 500), Offset(0, -200), 2000);
    tester.pumpAndSettle();
    const Lines fling = log.take();
    ASSERT_EQ(fling.size(), 5u);
    EXPECT_EQ(fling[0], "start drag");
    EXPECT_EQ(fling[3], "end");
    EXPECT_GT(controller.offset(), 1200);
    EXPECT_FALSE(tester.hasErrors());
}

TEST(ScrollNotification, CountsTheScrollablesItLeavesAndStopsWhereAListenerSaysSo)
{
    for (const bool innerStops : {false, true}) {
        SCOPED_TRACE(innerStops ? "stopped" : "bubbling");
        InteractionTester tester;
        Log outer, inner;
        ScrollController innerController;
        WidgetList children{SizedBox::make(
            {.height = 100, .child = inner.listen(rows(20, &innerController, Axis::horizontal), innerStops)})};
        for (int i = 0; i < 20; ++i)
            children.push_back(SizedBox::make({.height = 100}));
        tester.pumpWidget(outer.listen(ListView::make({.children = std::move(children)})));

        // The horizontal drag wins over the vertical one past the slop.
        tester.dragFrom(Offset(400, 50), Offset(-200, 0));
        ASSERT_GT(innerController.offset(), 100);
        const std::string update = "update " + std::to_string(std::lround(innerController.offset())) + " drag";
        EXPECT_EQ(inner.lines, (Lines{"start drag", "user reverse", update, "end drag", "user idle"}));
        EXPECT_EQ(inner.depths, std::vector<int>(inner.depths.size(), 0));
        if (innerStops) {
            EXPECT_TRUE(outer.lines.empty());
        } else {
            EXPECT_EQ(outer.lines, inner.lines);
            EXPECT_EQ(outer.depths, std::vector<int>(inner.depths.size(), 1));
        }
        // The outer list's own scrolling is at depth 0 for it.
        outer.take();
        tester.dragFrom(Offset(400, 350), Offset(0, -100));
        EXPECT_EQ(outer.lines, (Lines{"start drag", "user reverse", "update 100 drag", "end drag", "user idle"}));
        EXPECT_EQ(outer.depths, std::vector<int>(outer.depths.size(), 0));
    }
}

TEST(ScrollNotification, MetricsAreReportedAfterTheFrameThatChangedThem)
{
    InteractionTester tester;
    std::vector<ScrollMetrics> heard;
    auto tree = [&](int count) {
        return NotificationListener<ScrollMetricsNotification>::make({
            .onNotification =
                [&](ScrollMetricsNotification &n) {
                    heard.push_back(n.metrics);
                    EXPECT_EQ(n.asScrollUpdate().scrollDelta, 0);
                    return false;
                },
            .child = rows(count),
        });
    };
    tester.pumpWidget(tree(10));
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].maxScrollExtent, 1000 - 600);
    EXPECT_EQ(heard[0].viewportDimension, 600);
    tester.pump();
    EXPECT_EQ(heard.size(), 1u);
    tester.pumpWidget(tree(20));
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(heard[1].extentAfter(), 2000 - 600);
}

namespace {

RenderMaterial *appBarSurface(InteractionTester &tester)
{
    return dynamic_cast<RenderMaterial *>(tester.findElement<AppBar>()->findRenderObject());
}

} // namespace

TEST(AppBar, TakesItsScrolledUnderLookWhileTheBodyIsScrolled)
{
    const ColorScheme &scheme = ThemeData::light().colorScheme;
    struct Case {
        const char *name;
        AppBar::Args bar;
        WidgetRef body;
        Offset drag;
        Color scrolledColor;
        double scrolledElevation;
    };
    WidgetList nested{SizedBox::make({.height = 100, .child = rows(20, nullptr, Axis::horizontal)})};
    for (int i = 0; i < 20; ++i)
        nested.push_back(SizedBox::make({.height = 100}));
    const Case cases[] = {
        {"defaults", {}, rows(50), Offset(0, -200), scheme.surfaceContainer, 3},
        {"own colour and elevation", {.scrolledUnderElevation = 1, .backgroundColor = Color(0xFFFF0000)}, rows(50),
         Offset(0, -200), Color(0xFFFF0000), 1},
        {"a horizontal body does not count", {}, rows(50, nullptr, Axis::horizontal), Offset(-200, 0), scheme.surface, 0},
        {"nor a list inside the body's list", {}, ListView::make({.children = nested}), Offset(-200, 0), scheme.surface, 0},
        {"nor what its predicate refuses", {.notificationPredicate = [](const ScrollNotification &) { return false; }},
         rows(50), Offset(0, -200), scheme.surface, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        InteractionTester tester(Size(400, 800));
        AppBar::Args bar = c.bar;
        bar.title = Text::make(QStringLiteral("Title"));
        tester.pumpWidget(MaterialApp::make({.home = Scaffold::make({.appBar = AppBar::make(std::move(bar)), .body = c.body})}));
        const Color resting = c.bar.backgroundColor.value_or(scheme.surface);
        EXPECT_EQ(appBarSurface(tester)->color(), resting);
        EXPECT_EQ(appBarSurface(tester)->elevation(), 0);

        tester.dragFrom(Offset(200, 150), c.drag);
        tester.pumpAndSettle();
        EXPECT_EQ(appBarSurface(tester)->color(), c.scrolledColor);
        EXPECT_EQ(appBarSurface(tester)->elevation(), c.scrolledElevation);

        tester.dragFrom(Offset(200, 150), -c.drag);
        tester.pumpAndSettle();
        EXPECT_EQ(appBarSurface(tester)->color(), resting);
        EXPECT_EQ(appBarSurface(tester)->elevation(), 0);
        EXPECT_FALSE(tester.hasErrors());
    }
}

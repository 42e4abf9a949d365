#include "toolkit/host/widget_tester.h"
#include "toolkit/material/media_query.h"
#include "toolkit/widgets/basic.h"
#include "toolkit/widgets/safe_area.h"

#include "toolkit/toolkit_test_support.h"

#include <gtest/gtest.h>

using namespace brevane::toolkit;

namespace {

TEST(SafeAreaTest, PadsByTheCoveredSidesOnce)
{
    struct Case {
        const char *name;
        SafeArea::Args args;
        Rect expected;
    };
    const std::vector<Case> cases = {
        {"all sides", {}, Rect(10, 24, 800 - 10 - 5, 600 - 24 - 30)},
        {"top left out", {.top = false}, Rect(10, 0, 785, 570)},
        {"nested: the inner one finds nothing left", {.child = SafeArea::make({.child = ColoredBox::make({.key = Key::value("inner")})})},
         Rect(10, 24, 785, 546)},
        {"minimum wins where larger", {.minimum = EdgeInsets::all(16)}, Rect(16, 24, 800 - 16 - 16, 600 - 24 - 30)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        WidgetTester tester;
        MediaQueryData data;
        data.padding = EdgeInsets::fromLTRB(10, 24, 5, 30);
        SafeArea::Args args = c.args;
        if (!args.child)
            args.child = ColoredBox::make({.key = Key::value("inner")});
        tester.pumpWidget(MediaQuery::make({.data = data, .child = SafeArea::make(args)}));
        EXPECT_EQ(tester.rectOf(tester.findByKey(Key::value("inner"))), c.expected);
    }
}

TEST(HostMediaQueryTest, TheTreeSeesTheSurface)
{
    WidgetTester tester(Size(400, 300), 2.0);
    MediaQueryData seen;
    tester.pumpWidget(Builder::make({.builder = [&](BuildContext &context) {
        seen = MediaQuery::of(context);
        return SizedBox::make({});
    }}));
    EXPECT_SIZE(seen.size, 400, 300);
    EXPECT_EQ(seen.devicePixelRatio, 2.0);

    tester.setSurfaceSize(Size(500, 200));
    MediaQueryData metrics;
    metrics.padding = EdgeInsets::only(0, 20);
    metrics.textScaleFactor = 1.5;
    tester.host().setWindowMetrics(metrics);
    tester.pump();
    EXPECT_SIZE(seen.size, 500, 200);
    EXPECT_EQ(seen.padding, EdgeInsets::only(0, 20));
    EXPECT_EQ(seen.textScaleFactor, 1.5);
}

} // namespace

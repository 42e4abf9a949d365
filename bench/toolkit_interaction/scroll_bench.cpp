#include <benchmark/benchmark.h>

#include "toolkit/host/widget_host.h"
#include "toolkit/scrolling/list_view.h"
#include "toolkit/scrolling/sliver_grid.h"
#include "toolkit/scrolling/viewport.h"
#include "toolkit/services/widgets_binding.h"
#include "toolkit/widgets/basic.h"
#include "toolkit/widgets/flex.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

using namespace brevane::toolkit;

namespace {

constexpr double kRow = 50.0;
const Size kSurface(800, 600);

WidgetRef row(int index)
{
    return SizedBox::make({.height = kRow,
                           .child = Padding::make({.padding = EdgeInsets::all(4),
                                                   .child = ColoredBox::make({.color = Color(index % 2 ? 0xFF3F51B5 : 0xFFE8EAF6)})})});
}

// Draws and paints one frame into an image, as the window would.
void drawAndPaint(WidgetHost &host, QImage &target)
{
    host.drawFrame();
    QPainter painter(&target);
    host.paint(painter);
}

// The rows one screen shows (12 rows of 50 px from `first`), stretched to
// the surface's width as the list stretches them.
WidgetRef visibleRows(int first)
{
    WidgetList rows;
    for (int i = 0; i < 12; ++i)
        rows.push_back(row(first + i));
    return Column::make({.crossAxisAlignment = CrossAxisAlignment::stretch, .children = rows});
}

WidgetRef list(ScrollController &controller, bool repaintBoundaries)
{
    return ListView::builder({.controller = &controller,
                              .itemCount = 10000,
                              .itemBuilder = [](BuildContext &, int index) { return row(index); },
                              .itemExtent = kRow,
                              .addRepaintBoundaries = repaintBoundaries});
}

// True when the baseline paints the same pixels as the list's first screen,
// so that the comparison is between equal work.
bool baselineMatchesList()
{
    QImage expected(800, 600, QImage::Format_ARGB32_Premultiplied), actual = expected;
    expected.fill(Qt::white);
    actual.fill(Qt::white);
    {
        WidgetHost host;
        host.setSurfaceSize(kSurface);
        host.setRootWidget(visibleRows(0));
        drawAndPaint(host, expected);
    }
    {
        WidgetHost host;
        host.setSurfaceSize(kSurface);
        ScrollController controller;
        host.setRootWidget(list(controller, true));
        drawAndPaint(host, actual);
    }
    return expected == actual && expected.pixel(400, 75) != QColor(Qt::white).rgba();
}

} // namespace

// Baseline: building, laying out and painting the rows one screen shows
// (12 rows of 50 px), from nothing.
static void BM_StaticRenderOfVisibleRows(benchmark::State &state)
{
    if (!baselineMatchesList()) {
        state.SkipWithError("the static render does not paint what the list shows");
        return;
    }
    QImage target(800, 600, QImage::Format_ARGB32_Premultiplied);
    int generation = 0;
    for (auto _ : state) {
        WidgetHost host;
        host.setSurfaceSize(kSurface);
        host.setRootWidget(visibleRows(generation++));
        drawAndPaint(host, target);
    }
}
BENCHMARK(BM_StaticRenderOfVisibleRows)->Unit(benchmark::kMicrosecond);

// One scrolled frame of a 10,000-row list: the offset moves 7 px (rows enter
// and leave every few frames), then build, layout and paint. Arguments: rows
// in repaint boundaries or not; painting into the window image or only
// recording.
static void BM_ScrolledFrameOf10000Rows(benchmark::State &state)
{
    WidgetHost host;
    WidgetsBinding binding(host, true);
    host.setSurfaceSize(kSurface);
    ScrollController controller;
    host.setRootWidget(list(controller, state.range(0) != 0));
    QImage target(800, 600, QImage::Format_ARGB32_Premultiplied);
    drawAndPaint(host, target);
    double offset = 0;
    for (auto _ : state) {
        offset += 7;
        if (offset > 10000 * kRow - 600)
            offset = 0;
        controller.jumpTo(offset);
        if (state.range(1))
            drawAndPaint(host, target);
        else
            host.drawFrame();
    }
    host.setRootWidget(nullptr);
}
BENCHMARK(BM_ScrolledFrameOf10000Rows)->Args({0, 1})->Args({1, 1})->Args({1, 0})->Unit(benchmark::kMicrosecond);

// The same scrolled frame through the sliver viewport: a fixed-extent sliver
// list (argument 0) or a grid of four tiles across (argument 1).
static void BM_ScrolledFrameOf10000Slivers(benchmark::State &state)
{
    WidgetHost host;
    WidgetsBinding binding(host, true);
    host.setSurfaceSize(kSurface);
    ScrollController controller;
    const bool grid = state.range(0) != 0;
    auto builder = [](BuildContext &, int index) { return row(index); };
    WidgetRef sliver = grid ? SliverGrid::make({.gridDelegate = SliverGridDelegateWithFixedCrossAxisCount::make(
                                                    {.crossAxisCount = 4, .childAspectRatio = 200.0 / kRow}),
                                                .delegate = SliverChildDelegate::fromBuilder(builder, 40000)})
                            : SliverFixedExtentList::make(
                                  {.itemExtent = kRow, .delegate = SliverChildDelegate::fromBuilder(builder, 10000)});
    host.setRootWidget(CustomScrollView::make({.controller = &controller, .slivers = {sliver}}));
    QImage target(800, 600, QImage::Format_ARGB32_Premultiplied);
    drawAndPaint(host, target);
    double offset = 0;
    for (auto _ : state) {
        offset += 7;
        if (offset > 10000 * kRow - 600)
            offset = 0;
        controller.jumpTo(offset);
        drawAndPaint(host, target);
    }
    host.setRootWidget(nullptr);
}
BENCHMARK(BM_ScrolledFrameOf10000Slivers)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

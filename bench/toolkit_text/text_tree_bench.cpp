#include <benchmark/benchmark.h>

#include "toolkit/host/widget_host.h"
#include "toolkit/text/render_paragraph.h"
#include "toolkit/text/text.h"
#include "toolkit/widgets/basic.h"
#include "toolkit/widgets/flex.h"

using namespace brevane::toolkit;

namespace {

// 100 rows of 10 text cells sharing each row's width: 1,000 paragraphs
// whose widths all follow the surface's.
WidgetRef textTree()
{
    TextStyle style;
    style.fontSize = 12;
    style.color = Color::black;
    WidgetList rows;
    for (int r = 0; r < 100; ++r) {
        WidgetList cells;
        for (int c = 0; c < 10; ++c)
            cells.push_back(Expanded::make(
                {.child = Text::make({.data = QStringLiteral("Item %1.%2 with words").arg(r).arg(c),
                                      .style = style, .overflow = TextOverflow::ellipsis, .maxLines = 2})}));
        rows.push_back(Row::make({.children = std::move(cells)}));
    }
    return Directionality::make({.child = Column::make({.mainAxisSize = MainAxisSize::min, .children = std::move(rows)})});
}

struct Fixture {
    WidgetHost host;
    Fixture()
    {
        host.setSurfaceSize(Size(1200, 4000));
        host.setRootWidget(textTree());
        host.drawFrame();
    }
    RenderParagraph *leaf(int index)
    {
        int i = 0;
        RenderParagraph *found = nullptr;
        std::function<void(RenderObject *)> visit = [&](RenderObject *node) {
            if (auto *p = dynamic_cast<RenderParagraph *>(node); p && i++ == index)
                found = p;
            node->visitChildren(visit);
        };
        visit(host.renderView());
        return found;
    }
};

} // namespace

// Every paragraph laid out again: the surface width changes each time.
static void BM_TextTreeFullLayout(benchmark::State &state)
{
    Fixture f;
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        f.host.setSurfaceSize(Size(wide ? 1100 : 1200, 4000));
        f.host.pipelineOwner().flushLayout();
    }
}
BENCHMARK(BM_TextTreeFullLayout)->Unit(benchmark::kMillisecond);

// The same with painting: a whole frame.
static void BM_TextTreeFullFrame(benchmark::State &state)
{
    Fixture f;
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        f.host.setSurfaceSize(Size(wide ? 1100 : 1200, 4000));
        f.host.drawFrame();
    }
}
BENCHMARK(BM_TextTreeFullFrame)->Unit(benchmark::kMillisecond);

// One leaf's text changes; layout must stay a small fraction of the above.
static void BM_TextTreeRelayoutOneLeaf(benchmark::State &state)
{
    Fixture f;
    RenderParagraph *leaf = f.leaf(555);
    TextSpan a = leaf->text(), b = leaf->text();
    b.text = QStringLiteral("Changed");
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        leaf->setText(flip ? b : a);
        f.host.pipelineOwner().flushLayout();
    }
}
BENCHMARK(BM_TextTreeRelayoutOneLeaf)->Unit(benchmark::kMillisecond);

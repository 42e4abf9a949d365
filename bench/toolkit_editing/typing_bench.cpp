#include <benchmark/benchmark.h>

#include "toolkit/editing/editable_text.h"
#include "toolkit/editing/render_editable.h"
#include "toolkit/host/widget_host.h"
#include "toolkit/text/text.h"
#include "toolkit/widgets/basic.h"

using namespace brevane::toolkit;

// Typing into a field holding 100 KB of text (2,000 lines of 50
// characters) that shows 30 lines, beside the static render of the same
// 30 lines as a Text.
namespace {

const Size kSurface(800, 700);
constexpr int kLines = 2000;
constexpr int kVisibleLines = 30;

QString hundredKilobytes()
{
    QStringList lines;
    for (int i = 0; i < kLines; ++i)
        lines << QStringLiteral("%1 the quick brown fox jumps over the lazy dog").arg(i, 5, 10, QLatin1Char('0'));
    return lines.join(QLatin1Char('\n'));
}

TextStyle style()
{
    TextStyle s;
    s.fontFamily = QStringLiteral("Roboto");
    s.fontSize = 16;
    s.color = Color::black;
    return s;
}

struct Field {
    WidgetHost host;
    TextEditingControllerRef controller = TextEditingController::make(hundredKilobytes());
    EditableTextState *state = nullptr;

    Field()
    {
        host.setSurfaceSize(kSurface);
        host.setRootWidget(Align::make({.alignment = Alignment::topLeft, .child = EditableText::make({
            .controller = controller, .style = style(), .maxLines = kVisibleLines})}));
        host.renderImage();
        std::function<void(Element *)> find = [&](Element *e) {
            if (auto *s = dynamic_cast<EditableTextState *>(e->stateOrNull()))
                state = s;
            e->visitChildren(find);
        };
        find(host.rootElement());
        // The caret in the middle of the text, in view.
        controller->setSelection(TextSelection::collapsed(int(controller->text().size() / 2)));
        host.renderImage();
    }
};

} // namespace

// One keystroke: the edit and its rebuild, then the layout work (timed).
static void BM_KeystrokeLayout(benchmark::State &state)
{
    Field f;
    bool insert = true;
    for (auto _ : state) {
        state.PauseTiming();
        if (insert)
            f.state->insertText(QStringLiteral("x"));
        else
            f.state->undo();
        insert = !insert;
        f.host.buildOwner().buildScope();
        state.ResumeTiming();
        f.host.pipelineOwner().flushLayout();
    }
    RenderEditable *editable = nullptr;
    std::function<void(RenderObject *)> visit = [&](RenderObject *node) {
        if (auto *r = dynamic_cast<RenderEditable *>(node))
            editable = r;
        node->visitChildren(visit);
    };
    visit(f.host.renderView());
    state.counters["paragraphs"] = editable ? editable->paragraphCount() : 0;
    state.counters["laid_out_per_key"] = editable ? editable->lastLaidOutParagraphs() : 0;
    state.counters["characters"] = double(f.controller->text().size());
}
BENCHMARK(BM_KeystrokeLayout)->Unit(benchmark::kMicrosecond);

// The whole keystroke: edit, rebuild, layout and paint of the frame.
static void BM_KeystrokeFrame(benchmark::State &state)
{
    Field f;
    bool insert = true;
    for (auto _ : state) {
        if (insert)
            f.state->insertText(QStringLiteral("x"));
        else
            f.state->undo();
        insert = !insert;
        benchmark::DoNotOptimize(f.host.renderImage());
    }
}
BENCHMARK(BM_KeystrokeFrame)->Unit(benchmark::kMicrosecond);

// What an edit would cost if every paragraph were laid out again (the
// width changes each time).
static void BM_FullTextLayout(benchmark::State &state)
{
    Field f;
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        f.host.setSurfaceSize(Size(kSurface.width() - (wide ? 1 : 0), kSurface.height()));
        f.host.pipelineOwner().flushLayout();
    }
}
BENCHMARK(BM_FullTextLayout)->Unit(benchmark::kMillisecond);

// The baseline: the 30 visible lines as a static Text, laid out and painted.
static void BM_StaticVisibleText(benchmark::State &state)
{
    const QString text = hundredKilobytes().section(QLatin1Char('\n'), kLines / 2, kLines / 2 + kVisibleLines - 1);
    WidgetHost host;
    host.setSurfaceSize(kSurface);
    bool wide = false;
    host.setRootWidget(Align::make({.alignment = Alignment::topLeft, .child = Text::make(text, style())}));
    host.renderImage();
    for (auto _ : state) {
        wide = !wide;
        host.setSurfaceSize(Size(kSurface.width() - (wide ? 1 : 0), kSurface.height()));
        benchmark::DoNotOptimize(host.renderImage());
    }
}
BENCHMARK(BM_StaticVisibleText)->Unit(benchmark::kMicrosecond);

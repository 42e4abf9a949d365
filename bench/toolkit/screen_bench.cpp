#include <benchmark/benchmark.h>

#include "toolkit/host/widget_host.h"
#include "toolkit/widgets/basic.h"
#include "toolkit/widgets/container.h"
#include "toolkit/widgets/flex.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

using namespace brevane::toolkit;

// A generated screen: a column of rows of decorated cards, each card a
// Container (colour, rounded border) holding a padded box. With the
// widgets each Container builds, the tree holds about 1,000 widgets.
namespace {

constexpr int kRows = 24;
constexpr int kCardsPerRow = 8;
const Size kSurface(800, 1200);

BoxDecoration cardDecoration(int i)
{
    BoxDecoration d;
    d.color = Color(0xFF000000 | ((i * 2654435761u) & 0xFFFFFF));
    d.borderRadius = BorderRadius::circular(6);
    d.border = Border::all(Color(0xFF333333), 1);
    return d;
}

// A leaf whose width can be changed from outside, to measure relayout.
class ResizableLeaf : public StatefulWidget {
public:
    std::unique_ptr<State> createState() const override;
};
class ResizableLeafState : public StateOf<ResizableLeaf> {
public:
    WidgetRef build(BuildContext &) override { return SizedBox::make({.width = width, .height = 12}); }
    double width = 20;
};
std::unique_ptr<State> ResizableLeaf::createState() const { return std::make_unique<ResizableLeafState>(); }

WidgetRef screen()
{
    WidgetList rows;
    for (int r = 0; r < kRows; ++r) {
        WidgetList cards;
        for (int c = 0; c < kCardsPerRow; ++c) {
            const int i = r * kCardsPerRow + c;
            WidgetRef leaf = (r == kRows / 2 && c == kCardsPerRow / 2) ? std::make_shared<ResizableLeaf>()
                                                                      : SizedBox::make({.width = 20, .height = 12});
            cards.push_back(Expanded::make({.child = Container::make({
                .padding = EdgeInsets::all(6),
                .decoration = cardDecoration(i),
                .margin = EdgeInsets::all(2),
                .child = Column::make({.mainAxisSize = MainAxisSize::min, .children = {leaf}}),
            })}));
        }
        rows.push_back(Row::make({.children = cards}));
    }
    return ColoredBox::make({.color = Color(0xFFFFFFFF), .child = Column::make({.children = rows})});
}

int countElements(Element *e)
{
    int n = 1;
    e->visitChildren([&n](Element *c) { n += countElements(c); });
    return n;
}

} // namespace

// The baseline: the same rounded cards painted straight with QPainter.
static void BM_DirectPainting(benchmark::State &state)
{
    QImage image(int(kSurface.width()), int(kSurface.height()), QImage::Format_ARGB32_Premultiplied);
    const double cardWidth = kSurface.width() / kCardsPerRow;
    for (auto _ : state) {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.fillRect(image.rect(), Qt::white);
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kCardsPerRow; ++c) {
                const QRectF card(c * cardWidth + 2, r * 30 + 2, cardWidth - 4, 26);
                p.setPen(Qt::NoPen);
                p.setBrush(cardDecoration(r * kCardsPerRow + c).color->toQColor());
                p.drawRoundedRect(card, 6, 6);
                p.setBrush(Qt::NoBrush);
                p.setPen(QPen(QColor(0x33, 0x33, 0x33), 1));
                p.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), 5.5, 5.5);
            }
        }
    }
    state.counters["cards"] = kRows * kCardsPerRow;
}
BENCHMARK(BM_DirectPainting)->Unit(benchmark::kMillisecond);

// Layout and paint of every render object: the surface width changes each
// iteration, so nothing is reused.
static void BM_LayoutAndPaint(benchmark::State &state)
{
    WidgetHost host;
    host.setSurfaceSize(kSurface);
    host.setRootWidget(screen());
    host.renderImage();
    state.counters["elements"] = countElements(host.rootElement());
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        host.setSurfaceSize(Size(kSurface.width() + (wide ? 1 : 0), kSurface.height()));
        benchmark::DoNotOptimize(host.renderImage());
    }
}
BENCHMARK(BM_LayoutAndPaint)->Unit(benchmark::kMillisecond);

// Build, layout and paint of a fresh tree.
static void BM_BuildLayoutAndPaint(benchmark::State &state)
{
    for (auto _ : state) {
        WidgetHost host;
        host.setSurfaceSize(kSurface);
        host.setRootWidget(screen());
        benchmark::DoNotOptimize(host.renderImage());
    }
}
BENCHMARK(BM_BuildLayoutAndPaint)->Unit(benchmark::kMillisecond);

// Layout alone after one leaf changed, against a full layout.
static void BM_RelayoutAfterOneLeafChanged(benchmark::State &state)
{
    WidgetHost host;
    host.setSurfaceSize(kSurface);
    host.setRootWidget(screen());
    host.renderImage();
    ResizableLeafState *leaf = nullptr;
    std::function<void(Element *)> find = [&](Element *e) {
        if (auto *s = dynamic_cast<ResizableLeafState *>(e->stateOrNull()))
            leaf = s;
        e->visitChildren(find);
    };
    find(host.rootElement());
    for (auto _ : state) {
        leaf->setState([leaf] { leaf->width = leaf->width == 20 ? 24 : 20; });
        host.buildOwner().buildScope();
        host.pipelineOwner().flushLayout();
    }
}
BENCHMARK(BM_RelayoutAfterOneLeafChanged)->Unit(benchmark::kMicrosecond);

static void BM_FullLayout(benchmark::State &state)
{
    WidgetHost host;
    host.setSurfaceSize(kSurface);
    host.setRootWidget(screen());
    host.renderImage();
    bool wide = false;
    for (auto _ : state) {
        wide = !wide;
        host.setSurfaceSize(Size(kSurface.width() + (wide ? 1 : 0), kSurface.height()));
        host.pipelineOwner().flushLayout();
    }
}
BENCHMARK(BM_FullLayout)->Unit(benchmark::kMicrosecond);

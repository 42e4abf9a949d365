#include <benchmark/benchmark.h>

#include "toolkit/host/widget_host.h"
#include "toolkit/text/text.h"
#include "toolkit/widgets/basic.h"
#include "toolkit/widgets/container.h"
#include "toolkit/widgets/flex.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>

using namespace brevane::toolkit;

// A screen of decorated boxes with text leaves: 25 rows of 8 cards, each a
// Container (colour, rounded border, padding) holding a line of text; with
// what the Containers and Texts build, about 1,000 widgets. Laid out and
// painted by the toolkit, beside QPainter drawing the same boxes and text.
namespace {

constexpr int kRows = 25;
constexpr int kCardsPerRow = 8;
constexpr double kRowHeight = 40;
const Size kSurface(800, kRows * kRowHeight);

Color cardColor(int i) { return Color(0xFF000000 | ((i * 2654435761u) & 0x7F7F7F) | 0x808080); }

TextStyle cardStyle()
{
    TextStyle s;
    s.fontFamily = QStringLiteral("Roboto");
    s.fontSize = 12;
    s.color = Color::black;
    return s;
}

QString label(int i) { return QStringLiteral("Card %1").arg(i); }

WidgetRef screen()
{
    WidgetList rows;
    for (int r = 0; r < kRows; ++r) {
        WidgetList cards;
        for (int c = 0; c < kCardsPerRow; ++c) {
            const int i = r * kCardsPerRow + c;
            BoxDecoration d;
            d.color = cardColor(i);
            d.borderRadius = BorderRadius::circular(6);
            d.border = Border::all(Color(0xFF333333), 1);
            cards.push_back(Expanded::make({.child = Container::make({
                .padding = EdgeInsets::symmetric(6, 8),
                .decoration = d,
                .margin = EdgeInsets::all(2),
                .child = Text::make({.data = label(i), .style = cardStyle(), .maxLines = 1}),
            })}));
        }
        rows.push_back(Row::make({.children = cards}));
    }
    return Directionality::make({.child = ColoredBox::make({.color = Color::white,
                                                            .child = Column::make({.children = rows})})});
}

int countElements(Element *e)
{
    int n = 1;
    e->visitChildren([&n](Element *c) { n += countElements(c); });
    return n;
}

} // namespace

// The baseline: the same cards and labels painted straight with QPainter.
static void BM_BoxTextDirectPainting(benchmark::State &state)
{
    QImage image(int(kSurface.width()), int(kSurface.height()), QImage::Format_ARGB32_Premultiplied);
    const double cardWidth = kSurface.width() / kCardsPerRow;
    QFont font(QStringLiteral("Roboto"));
    font.setPixelSize(12);
    for (auto _ : state) {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.fillRect(image.rect(), Qt::white);
        p.setFont(font);
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kCardsPerRow; ++c) {
                const int i = r * kCardsPerRow + c;
                const QRectF card(c * cardWidth + 2, r * kRowHeight + 2, cardWidth - 4, kRowHeight - 4);
                p.setPen(Qt::NoPen);
                p.setBrush(cardColor(i).toQColor());
                p.drawRoundedRect(card, 6, 6);
                p.setBrush(Qt::NoBrush);
                p.setPen(QPen(QColor(0x33, 0x33, 0x33), 1));
                p.drawRoundedRect(card.adjusted(0.5, 0.5, -0.5, -0.5), 5.5, 5.5);
                p.setPen(Qt::black);
                p.drawText(card.adjusted(6, 8, -6, -8), Qt::AlignLeft | Qt::AlignTop, label(i));
            }
        }
    }
    state.counters["cards"] = kRows * kCardsPerRow;
}
BENCHMARK(BM_BoxTextDirectPainting)->Unit(benchmark::kMillisecond);

// Layout and paint of the whole tree: the surface width changes each
// iteration, so every box and paragraph is laid out again.
static void BM_BoxTextLayoutAndPaint(benchmark::State &state)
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
BENCHMARK(BM_BoxTextLayoutAndPaint)->Unit(benchmark::kMillisecond);

// Paint alone (layout clean): what a frame costs when only paint changed.
static void BM_BoxTextPaintOnly(benchmark::State &state)
{
    WidgetHost host;
    host.setSurfaceSize(kSurface);
    host.setRootWidget(screen());
    host.renderImage();
    for (auto _ : state) {
        host.renderView()->markNeedsPaint();
        benchmark::DoNotOptimize(host.renderImage());
    }
}
BENCHMARK(BM_BoxTextPaintOnly)->Unit(benchmark::kMillisecond);

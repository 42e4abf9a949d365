#include "parameter/standard/loading_indicator.h"

#include "toolkit/animation/animation_controller.h"
#include "toolkit/material/theme.h"
#include "toolkit/painting/border_radius.h"
#include "toolkit/painting/canvas.h"
#include "toolkit/rendering/proxy_box.h"
#include "toolkit/scheduler/ticker.h"
#include "toolkit/widgets/basic.h"

#include <QtGui/QPainterPath>

#include <algorithm>
#include <cmath>

namespace brevane {

using namespace toolkit;

namespace {

constexpr double kTau = 2 * M_PI;

struct StyleRow {
    IndicatorStyle style;
    const char *name;
    int periodMs;
};

const StyleRow kStyles[] = {
    {IndicatorStyle::ballPulse, "ballPulse", 750},
    {IndicatorStyle::ballGridPulse, "ballGridPulse", 1200},
    {IndicatorStyle::ballClipRotate, "ballClipRotate", 750},
    {IndicatorStyle::squareSpin, "squareSpin", 3000},
    {IndicatorStyle::ballClipRotatePulse, "ballClipRotatePulse", 1000},
    {IndicatorStyle::ballClipRotateMultiple, "ballClipRotateMultiple", 750},
    {IndicatorStyle::ballPulseRise, "ballPulseRise", 1000},
    {IndicatorStyle::ballRotate, "ballRotate", 1000},
    {IndicatorStyle::cubeTransition, "cubeTransition", 1600},
    {IndicatorStyle::ballZigZag, "ballZigZag", 700},
    {IndicatorStyle::ballZigZagDeflect, "ballZigZagDeflect", 1500},
    {IndicatorStyle::ballTrianglePath, "ballTrianglePath", 2000},
    {IndicatorStyle::ballTrianglePathColored, "ballTrianglePathColored", 2000},
    {IndicatorStyle::ballTrianglePathColoredFilled, "ballTrianglePathColoredFilled", 2000},
    {IndicatorStyle::ballScale, "ballScale", 1000},
    {IndicatorStyle::lineScale, "lineScale", 1000},
    {IndicatorStyle::lineScaleParty, "lineScaleParty", 1000},
    {IndicatorStyle::ballScaleMultiple, "ballScaleMultiple", 1000},
    {IndicatorStyle::ballPulseSync, "ballPulseSync", 600},
    {IndicatorStyle::ballBeat, "ballBeat", 700},
    {IndicatorStyle::lineScalePulseOut, "lineScalePulseOut", 900},
    {IndicatorStyle::lineScalePulseOutRapid, "lineScalePulseOutRapid", 900},
    {IndicatorStyle::ballScaleRipple, "ballScaleRipple", 1000},
    {IndicatorStyle::ballScaleRippleMultiple, "ballScaleRippleMultiple", 1250},
    {IndicatorStyle::ballSpinFadeLoader, "ballSpinFadeLoader", 1000},
    {IndicatorStyle::lineSpinFadeLoader, "lineSpinFadeLoader", 1200},
    {IndicatorStyle::triangleSkewSpin, "triangleSkewSpin", 3000},
    {IndicatorStyle::pacman, "pacman", 500},
    {IndicatorStyle::ballGridBeat, "ballGridBeat", 1500},
    {IndicatorStyle::semiCircleSpin, "semiCircleSpin", 600},
    {IndicatorStyle::ballRotateChase, "ballRotateChase", 1500},
    {IndicatorStyle::orbit, "orbit", 1900},
    {IndicatorStyle::audioEqualizer, "audioEqualizer", 1400},
    {IndicatorStyle::circleStrokeSpin, "circleStrokeSpin", 1333},
};

// 0 -> 1 -> 0 over one period, shifted by `offset` periods.
double wave(double phase, double offset = 0)
{
    return 0.5 - 0.5 * std::cos(kTau * (phase + offset));
}

double frac(double x)
{
    return x - std::floor(x);
}

void ball(Canvas &canvas, Offset center, double radius, Color color, double opacity = 1)
{
    if (radius <= 0)
        return;
    Paint paint;
    paint.color = color.withOpacity(std::clamp(opacity, 0.0, 1.0) * color.opacity());
    canvas.drawCircle(center, radius, paint);
}

void ring(Canvas &canvas, Offset center, double radius, Color color, double width, double opacity = 1)
{
    if (radius <= 0)
        return;
    Paint paint;
    paint.color = color.withOpacity(std::clamp(opacity, 0.0, 1.0) * color.opacity());
    paint.style = PaintingStyle::stroke;
    paint.strokeWidth = width;
    canvas.drawCircle(center, radius, paint);
}

void arc(Canvas &canvas, Offset center, double radius, double start, double sweep, Color color, double width)
{
    Paint paint;
    paint.color = color;
    paint.style = PaintingStyle::stroke;
    paint.strokeWidth = width;
    paint.strokeCap = StrokeCap::round;
    canvas.drawArc(Rect(center.x() - radius, center.y() - radius, 2 * radius, 2 * radius), start, sweep, false,
                   paint);
}

void bar(Canvas &canvas, double x, double centerY, double width, double height, Color color, double opacity = 1)
{
    Paint paint;
    paint.color = color.withOpacity(std::clamp(opacity, 0.0, 1.0) * color.opacity());
    canvas.drawRRect(RRect::fromRectXY(Rect(x, centerY - height / 2, width, height), width / 2, width / 2), paint);
}

// A point along the closed path through `corners` at fraction t.
Offset along(const std::vector<Offset> &corners, double t)
{
    const double scaled = frac(t) * double(corners.size());
    const size_t i = size_t(scaled) % corners.size();
    const double f = scaled - std::floor(scaled);
    const Offset a = corners[i], b = corners[(i + 1) % corners.size()];
    return a + (b - a) * f;
}

} // namespace

const std::vector<std::string> &loadingIndicatorStyles()
{
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const auto &row : kStyles)
            n.emplace_back(row.name);
        return n;
    }();
    return names;
}

std::optional<IndicatorStyle> indicatorStyleFromName(std::string_view name)
{
    for (const auto &row : kStyles)
        if (name == row.name)
            return row.style;
    return std::nullopt;
}

std::chrono::milliseconds indicatorPeriod(IndicatorStyle style)
{
    return std::chrono::milliseconds(kStyles[size_t(style)].periodMs);
}

void paintLoadingIndicator(Canvas &canvas, const Size &size, IndicatorStyle style, double phase,
                           const std::vector<Color> &colors, double strokeWidth)
{
    const double s = std::min(size.width(), size.height());
    if (!(s > 0) || !std::isfinite(s))
        return;
    const auto color = [&](size_t i) { return colors.empty() ? Color(0xFF2C44AB) : colors[i % colors.size()]; };
    const Color c = color(0);
    const double t = frac(phase);
    canvas.save();
    // Every style draws in a centred square of side s.
    canvas.translate((size.width() - s) / 2, (size.height() - s) / 2);
    const Offset mid(s / 2, s / 2);
    const double w = std::max(strokeWidth, s / 30);

    switch (style) {
    case IndicatorStyle::ballPulse:
    case IndicatorStyle::ballBeat:
    case IndicatorStyle::ballPulseSync: {
        const double r = s / 8;
        for (int i = 0; i < 3; ++i) {
            const Offset at(s / 2 + (i - 1) * s / 3, s / 2);
            if (style == IndicatorStyle::ballPulse)
                ball(canvas, at, r * (0.3 + 0.7 * wave(t, -0.12 * i)), c);
            else if (style == IndicatorStyle::ballBeat)
                ball(canvas, at, r * (i == 1 ? 1 - 0.25 * wave(t) : 0.75 + 0.25 * wave(t)),
                     c, i == 1 ? 1 - 0.8 * wave(t) : 0.2 + 0.8 * wave(t));
            else
                ball(canvas, at + Offset(0, -s / 6 * (wave(t, -0.14 * i) - 0.5)), r, c);
        }
        break;
    }
    case IndicatorStyle::ballGridPulse:
    case IndicatorStyle::ballGridBeat: {
        static const double offsets[9] = {0.1, 0.45, 0.8, 0.3, 0.6, 0.05, 0.7, 0.2, 0.55};
        for (int i = 0; i < 9; ++i) {
            const Offset at(s / 6 + (i % 3) * s / 3, s / 6 + (i / 3) * s / 3);
            const double k = wave(t * (style == IndicatorStyle::ballGridBeat ? 1 + (i % 3) * 0.25 : 1), offsets[i]);
            if (style == IndicatorStyle::ballGridPulse)
                ball(canvas, at, s / 8 * (0.5 + 0.5 * k), c, 0.5 + 0.5 * k);
            else
                ball(canvas, at, s / 8, c, 0.3 + 0.7 * k);
        }
        break;
    }
    case IndicatorStyle::ballClipRotate:
        arc(canvas, mid, s / 2 - w, kTau * t, 1.5 * M_PI, c, w);
        break;
    case IndicatorStyle::squareSpin: {
        canvas.translate(mid.x(), mid.y());
        // A flip about one axis, then the other.
        const double flip = std::cos(kTau * t);
        canvas.scale(t < 0.5 ? flip : 1, t < 0.5 ? 1 : flip);
        Paint paint;
        paint.color = c;
        canvas.drawRect(Rect(-s / 3, -s / 3, 2 * s / 3, 2 * s / 3), paint);
        break;
    }
    case IndicatorStyle::ballClipRotatePulse:
        ball(canvas, mid, s / 6 * (0.3 + 0.7 * wave(t)), c);
        arc(canvas, mid, s / 2 - w, -kTau * t, M_PI / 2, color(1), w);
        arc(canvas, mid, s / 2 - w, -kTau * t + M_PI, M_PI / 2, color(1), w);
        break;
    case IndicatorStyle::ballClipRotateMultiple:
        arc(canvas, mid, s / 2 - w, kTau * t, M_PI / 2, c, w);
        arc(canvas, mid, s / 2 - w, kTau * t + M_PI, M_PI / 2, c, w);
        arc(canvas, mid, s / 4, -kTau * t + M_PI / 2, M_PI / 2, color(1), w);
        arc(canvas, mid, s / 4, -kTau * t + 1.5 * M_PI, M_PI / 2, color(1), w);
        break;
    case IndicatorStyle::ballPulseRise:
        for (int i = 0; i < 5; ++i) {
            const double k = wave(t, i % 2 ? 0.5 : 0);
            ball(canvas, Offset(s / 10 + i * s / 5, s / 2 + (k - 0.5) * s / 4), s / 12 * (0.6 + 0.4 * k), c);
        }
        break;
    case IndicatorStyle::ballRotate:
        canvas.translate(mid.x(), mid.y());
        canvas.rotate(kTau * t);
        for (int i = -1; i <= 1; ++i)
            ball(canvas, Offset(i * s / 3, 0), s / 9, c, i == 0 ? 1 : 0.8);
        break;
    case IndicatorStyle::cubeTransition: {
        const std::vector<Offset> corners{{s / 5, s / 5}, {4 * s / 5, s / 5}, {4 * s / 5, 4 * s / 5}, {s / 5, 4 * s / 5}};
        for (int i = 0; i < 2; ++i) {
            const Offset at = along(corners, t + 0.5 * i);
            canvas.save();
            canvas.translate(at.x(), at.y());
            canvas.rotate(-M_PI * 2 * t);
            const double side = s / 5 * (0.6 + 0.4 * wave(2 * t));
            Paint paint;
            paint.color = color(i);
            canvas.drawRect(Rect(-side / 2, -side / 2, side, side), paint);
            canvas.restore();
        }
        break;
    }
    case IndicatorStyle::ballZigZag:
    case IndicatorStyle::ballZigZagDeflect: {
        const std::vector<Offset> path{{s / 2, s / 2}, {s / 4, s / 4}, {3 * s / 4, s / 4}};
        const double u = style == IndicatorStyle::ballZigZag ? t : 0.5 - std::abs(t - 0.5);
        ball(canvas, along(path, u), s / 8, c);
        const std::vector<Offset> mirrored{{s / 2, s / 2}, {3 * s / 4, 3 * s / 4}, {s / 4, 3 * s / 4}};
        ball(canvas, along(mirrored, u), s / 8, color(1));
        break;
    }
    case IndicatorStyle::ballTrianglePath:
    case IndicatorStyle::ballTrianglePathColored:
    case IndicatorStyle::ballTrianglePathColoredFilled: {
        const std::vector<Offset> corners{{s / 2, s / 6}, {5 * s / 6, 5 * s / 6}, {s / 6, 5 * s / 6}};
        for (int i = 0; i < 3; ++i) {
            const Offset at = along(corners, t + i / 3.0);
            const Color ci = style == IndicatorStyle::ballTrianglePath ? c : color(size_t(i));
            if (style == IndicatorStyle::ballTrianglePathColoredFilled)
                ball(canvas, at, s / 8, ci);
            else
                ring(canvas, at, s / 8 - w / 2, ci, w);
        }
        break;
    }
    case IndicatorStyle::ballScale:
        ball(canvas, mid, s / 2 * t, c, 1 - t);
        break;
    case IndicatorStyle::ballScaleMultiple:
        for (int i = 0; i < 3; ++i) {
            const double u = frac(t + i / 3.0);
            ball(canvas, mid, s / 2 * u, c, 1 - u);
        }
        break;
    case IndicatorStyle::ballScaleRipple:
        ring(canvas, mid, (s / 2 - w) * (0.1 + 0.9 * t), c, w, 1 - t);
        break;
    case IndicatorStyle::ballScaleRippleMultiple:
        for (int i = 0; i < 3; ++i) {
            const double u = frac(t + i / 3.0);
            ring(canvas, mid, (s / 2 - w) * (0.1 + 0.9 * u), c, w, 1 - u);
        }
        break;
    case IndicatorStyle::lineScale:
    case IndicatorStyle::lineScaleParty:
    case IndicatorStyle::lineScalePulseOut:
    case IndicatorStyle::lineScalePulseOutRapid:
    case IndicatorStyle::audioEqualizer: {
        const int count = style == IndicatorStyle::lineScaleParty || style == IndicatorStyle::audioEqualizer ? 4 : 5;
        const double slot = s / count;
        for (int i = 0; i < count; ++i) {
            double k = 0;
            switch (style) {
            case IndicatorStyle::lineScale: k = wave(t, -0.1 * i); break;
            case IndicatorStyle::lineScaleParty: k = wave(t * (1 + 0.3 * i), 0.17 * i); break;
            case IndicatorStyle::lineScalePulseOut: k = wave(t, -0.2 * std::abs(i - 2)); break;
            case IndicatorStyle::lineScalePulseOutRapid: k = std::pow(wave(t, -0.15 * std::abs(i - 2)), 3); break;
            default: k = 0.5 + 0.5 * std::sin(kTau * t * (i + 1) + i); break;
            }
            const double height = s * (0.3 + 0.6 * k);
            const double x = i * slot + slot * 0.25;
            if (style == IndicatorStyle::audioEqualizer)
                bar(canvas, x, s - height / 2, slot / 2, height, color(size_t(i)));
            else
                bar(canvas, x, s / 2, slot / 2, height, c);
        }
        break;
    }
    case IndicatorStyle::ballSpinFadeLoader:
    case IndicatorStyle::lineSpinFadeLoader:
        for (int i = 0; i < 8; ++i) {
            const double angle = kTau * i / 8;
            const double k = frac(t - i / 8.0);
            const Offset dir(std::cos(angle), std::sin(angle));
            if (style == IndicatorStyle::ballSpinFadeLoader) {
                ball(canvas, mid + dir * (s / 2 - s / 10), s / 10 * (0.4 + 0.6 * (1 - k)), c, 1 - 0.7 * k);
            } else {
                Paint paint;
                paint.color = c.withOpacity(1 - 0.7 * k);
                paint.strokeWidth = s / 12;
                paint.strokeCap = StrokeCap::round;
                canvas.drawLine(mid + dir * (s / 4), mid + dir * (s / 2 - s / 24), paint);
            }
        }
        break;
    case IndicatorStyle::triangleSkewSpin: {
        canvas.translate(mid.x(), mid.y());
        const double flip = std::cos(kTau * t);
        canvas.scale(t < 0.5 ? flip : 1, t < 0.5 ? 1 : flip);
        QPainterPath path;
        path.moveTo(0, -s / 3);
        path.lineTo(s / 3, s / 4);
        path.lineTo(-s / 3, s / 4);
        path.closeSubpath();
        Paint paint;
        paint.color = c;
        canvas.drawPath(path, paint);
        break;
    }
    case IndicatorStyle::pacman: {
        const double mouth = M_PI / 4 * wave(t);
        const double r = s / 3;
        Paint paint;
        paint.color = c;
        canvas.drawArc(Rect(s / 3 - r, s / 2 - r, 2 * r, 2 * r), mouth, kTau - 2 * mouth, true, paint);
        // Pellets moving into the mouth.
        for (int i = 0; i < 2; ++i)
            ball(canvas, Offset(s / 3 + (2 * s / 3) * (1 - frac(t + i * 0.5)), s / 2), s / 14, color(1),
                 1 - frac(t + i * 0.5) * 0.5);
        break;
    }
    case IndicatorStyle::semiCircleSpin: {
        canvas.translate(mid.x(), mid.y());
        canvas.rotate(kTau * t);
        Paint paint;
        paint.color = c;
        canvas.drawArc(Rect(-s / 2, -s / 2, s, s), 0, M_PI, true, paint);
        break;
    }
    case IndicatorStyle::ballRotateChase:
        for (int i = 0; i < 5; ++i) {
            // Leading balls run ahead; followers shrink.
            const double u = frac(t) * (1 - 0.1 * i);
            const double eased = 0.5 - 0.5 * std::cos(M_PI * u);
            const double angle = kTau * eased - M_PI / 2;
            ball(canvas, mid + Offset(std::cos(angle), std::sin(angle)) * (s / 2 - s / 10), s / 10 * (1 - 0.15 * i),
                 c);
        }
        break;
    case IndicatorStyle::orbit: {
        ball(canvas, mid, s / 5, c);
        ring(canvas, mid, s / 5 + (s / 4) * t, c, w, 1 - t);
        const double angle = kTau * t;
        ball(canvas, mid + Offset(std::cos(angle), std::sin(angle)) * (s / 2 - s / 10), s / 10, color(1));
        break;
    }
    case IndicatorStyle::circleStrokeSpin: {
        // The arc grows and shrinks while the whole turns.
        const double sweep = 0.1 * M_PI + 1.4 * M_PI * wave(t);
        arc(canvas, mid, s / 2 - w, kTau * t * 1.5 - sweep / 2, sweep, c, w);
        break;
    }
    }
    canvas.restore();
}

namespace {

class IndicatorPainter : public CustomPainter {
public:
    IndicatorPainter(IndicatorStyle style, double phase, std::vector<Color> colors, double strokeWidth)
        : style(style), phase(phase), colors(std::move(colors)), strokeWidth(strokeWidth) {}
    void paint(Canvas &canvas, const Size &size) const override
    {
        paintLoadingIndicator(canvas, size, style, phase, colors, strokeWidth);
    }
    bool shouldRepaint(const CustomPainter &old) const override
    {
        auto *o = dynamic_cast<const IndicatorPainter *>(&old);
        return !o || o->style != style || o->phase != phase || o->colors != colors || o->strokeWidth != strokeWidth;
    }
    const IndicatorStyle style;
    const double phase;
    const std::vector<Color> colors;
    const double strokeWidth;
};

class LoadingIndicatorState : public StateOf<LoadingIndicator>, public TickerProviderMixin {
public:
    void initState() override
    {
        m_controller = AnimationController::make({.duration = indicatorPeriod(widget().args.style), .vsync = this});
        m_controller->addListener([this] { setState(); });
        if (!widget().args.pause)
            m_controller->repeat();
    }
    void didUpdateWidget(const LoadingIndicator &) override
    {
        const auto &a = widget().args;
        m_controller->duration = indicatorPeriod(a.style);
        if (a.pause)
            m_controller->stop();
        else if (!m_controller->isAnimating())
            m_controller->repeat();
    }
    void dispose() override { m_controller->dispose(); }

    WidgetRef build(BuildContext &context) override
    {
        const auto &a = widget().args;
        std::vector<Color> colors = a.colors;
        if (colors.empty())
            colors.push_back(Theme::of(context).colorScheme.primary);
        return CustomPaint::make(
            {.painter = std::make_shared<IndicatorPainter>(a.style, m_controller->value(), std::move(colors),
                                                           a.strokeWidth),
             .child = SizedBox::expand()});
    }

private:
    AnimationControllerRef m_controller;
};

} // namespace

WidgetRef loadingIndicatorClue(const std::string &name)
{
    const auto style = indicatorStyleFromName(name);
    return SizedBox::make(
        {.width = 60.0,
         .height = 60.0,
         .child = style ? LoadingIndicator::make({.style = *style, .colors = {Color(0xFF2C44AB), Color(0xFF607D8B)}})
                        : WidgetRef()});
}

std::unique_ptr<State> LoadingIndicator::createState() const
{
    return std::make_unique<LoadingIndicatorState>();
}

} // namespace brevane

#include "toolkit/painting/decoration.h"

#include "toolkit/foundation/diagnostics.h"

#include <QtGui/QConicalGradient>
#include <QtGui/QLinearGradient>
#include <QtGui/QRadialGradient>

#include <algorithm>
#include <cmath>

namespace brevane::toolkit {

// ------------------------------------------------------------------ borders

Border Border::all(Color color, double width, BorderStyle style, double strokeAlign)
{
    return fromBorderSide(BorderSide{color, width, style, strokeAlign});
}

Border Border::only(std::optional<BorderSide> top, std::optional<BorderSide> right, std::optional<BorderSide> bottom,
                    std::optional<BorderSide> left)
{
    return Border(top.value_or(BorderSide::none()), right.value_or(BorderSide::none()),
                  bottom.value_or(BorderSide::none()), left.value_or(BorderSide::none()));
}

EdgeInsets Border::dimensions() const
{
    auto inset = [](const BorderSide &s) { return s.style == BorderStyle::none ? 0.0 : s.strokeInset(); };
    return EdgeInsets::fromLTRB(inset(left), inset(top), inset(right), inset(bottom));
}

bool Border::isUniform() const
{
    return top == right && top == bottom && top == left;
}

namespace {

Paint sidePaint(const BorderSide &side)
{
    Paint p;
    p.color = side.color;
    p.style = PaintingStyle::stroke;
    p.strokeWidth = side.width;
    return p;
}

Radius shrink(Radius r, double dx, double dy)
{
    return Radius{std::max(0.0, r.x - dx), std::max(0.0, r.y - dy)};
}

Radius grow(Radius r, double dx, double dy)
{
    return r.isZero() ? r : Radius{r.x + dx, r.y + dy};
}

} // namespace

void paintBorder(Canvas &canvas, const Rect &rect, const BorderSide &top, const BorderSide &right,
                 const BorderSide &bottom, const BorderSide &left)
{
    // Each side is a trapezoid meeting its neighbours on the diagonal; a
    // zero-width side is a hairline.
    auto paintSide = [&](const BorderSide &side, const QPointF &a, const QPointF &b, const QPointF &c, const QPointF &d) {
        if (side.style == BorderStyle::none)
            return;
        Paint p;
        p.color = side.color;
        p.isAntiAlias = false;
        QPainterPath path;
        if (side.width == 0) {
            p.style = PaintingStyle::stroke;
            p.strokeWidth = 0;
            path.moveTo(a);
            path.lineTo(b);
        } else {
            path.moveTo(a);
            path.lineTo(b);
            path.lineTo(c);
            path.lineTo(d);
            path.closeSubpath();
        }
        canvas.drawPath(path, p);
    };
    const double l = rect.left(), t = rect.top(), r = rect.right(), b = rect.bottom();
    paintSide(top, {l, t}, {r, t}, {r - right.width, t + top.width}, {l + left.width, t + top.width});
    paintSide(right, {r, t}, {r, b}, {r - right.width, b - bottom.width}, {r - right.width, t + top.width});
    paintSide(bottom, {r, b}, {l, b}, {l + left.width, b - bottom.width}, {r - right.width, b - bottom.width});
    paintSide(left, {l, b}, {l, t}, {l + left.width, t + top.width}, {l + left.width, b - bottom.width});
}

void Border::paint(Canvas &canvas, const Rect &rect, BoxShape shape, const std::optional<BorderRadius> &radius) const
{
    const bool rounded = shape == BoxShape::circle || (radius && !radius->isZero());
    if (isUniform()) {
        if (top.style == BorderStyle::none)
            return;
        if (shape == BoxShape::circle) {
            const double r = (std::min(rect.width(), rect.height()) + top.width * top.strokeAlign) / 2;
            canvas.drawCircle(rect.center(), std::max(0.0, r), sidePaint(top));
            return;
        }
        if (rounded) {
            const RRect outer = radius->toRRect(rect).inflate(top.strokeOutset());
            const RRect inner = radius->toRRect(rect).deflate(top.strokeInset());
            Paint p;
            p.color = top.color;
            canvas.drawDRRect(outer, inner, p);
            return;
        }
        const double inflate = top.width * top.strokeAlign / 2;
        canvas.drawRect(rect.adjusted(-inflate, -inflate, inflate, inflate), sidePaint(top));
        return;
    }
    if (rounded) {
        // Different widths with rounded corners need one colour.
        Color colour = Color::transparent;
        bool uniformColour = true, first = true;
        for (const BorderSide *s : {&top, &right, &bottom, &left}) {
            if (s->style == BorderStyle::none || s->width == 0)
                continue;
            if (first)
                colour = s->color;
            else if (s->color != colour)
                uniformColour = false;
            first = false;
        }
        if (!uniformColour) {
            FrameworkError::report(FrameworkErrorDetails{
                QStringLiteral("A borderRadius can only be given on borders with uniform colors."),
                QStringLiteral("painting library"), QStringLiteral("while painting a border")});
            paintBorder(canvas, rect, top, right, bottom, left);
            return;
        }
        RRect outline;
        if (shape == BoxShape::circle) {
            const double r = std::min(rect.width(), rect.height()) / 2;
            outline = RRect::fromRectXY(Rect(rect.center().x() - r, rect.center().y() - r, 2 * r, 2 * r), r, r);
        } else {
            outline = radius->toRRect(rect);
        }
        auto w = [](const BorderSide &s, bool inset) {
            if (s.style == BorderStyle::none)
                return 0.0;
            return inset ? s.strokeInset() : s.strokeOutset();
        };
        const RRect s = outline.scaledRadii();
        const Rect &o = s.outerRect();
        const double il = w(left, true), it = w(top, true), ir = w(right, true), ib = w(bottom, true);
        const double ol = w(left, false), ot = w(top, false), orr = w(right, false), ob = w(bottom, false);
        const RRect inner(o.adjusted(il, it, -ir, -ib), shrink(s.topLeft(), il, it), shrink(s.topRight(), ir, it),
                          shrink(s.bottomRight(), ir, ib), shrink(s.bottomLeft(), il, ib));
        const RRect outer(o.adjusted(-ol, -ot, orr, ob), grow(s.topLeft(), ol, ot), grow(s.topRight(), orr, ot),
                          grow(s.bottomRight(), orr, ob), grow(s.bottomLeft(), ol, ob));
        Paint p;
        p.color = colour;
        canvas.drawDRRect(outer, inner, p);
        return;
    }
    paintBorder(canvas, rect, top, right, bottom, left);
}

// ---------------------------------------------------------------- gradients

Gradient Gradient::linear(std::vector<Color> colors, std::vector<double> stops, Alignment begin, Alignment end,
                          TileMode tileMode)
{
    Gradient g;
    g.m_kind = Kind::linear;
    g.m_colors = std::move(colors);
    g.m_stops = std::move(stops);
    g.m_begin = begin;
    g.m_end = end;
    g.m_tileMode = tileMode;
    return g;
}

Gradient Gradient::radial(std::vector<Color> colors, std::vector<double> stops, Alignment center, double radius,
                          TileMode tileMode, std::optional<Alignment> focal, double focalRadius)
{
    Gradient g;
    g.m_kind = Kind::radial;
    g.m_colors = std::move(colors);
    g.m_stops = std::move(stops);
    g.m_center = center;
    g.m_radius = radius;
    g.m_tileMode = tileMode;
    g.m_focal = focal;
    g.m_focalRadius = focalRadius;
    return g;
}

Gradient Gradient::sweep(std::vector<Color> colors, std::vector<double> stops, Alignment center, double startAngle,
                         double endAngle, TileMode tileMode)
{
    Gradient g;
    g.m_kind = Kind::sweep;
    g.m_colors = std::move(colors);
    g.m_stops = std::move(stops);
    g.m_center = center;
    g.m_startAngle = startAngle;
    g.m_endAngle = endAngle;
    g.m_tileMode = tileMode;
    return g;
}

Gradient Gradient::withRotation(double radians) const
{
    Gradient g = *this;
    g.m_rotation = radians;
    return g;
}

std::vector<double> Gradient::effectiveStops() const
{
    // Stops that do not match the colours are ignored, as a bad document must
    // not break painting.
    if (m_stops.size() == m_colors.size() && !m_stops.empty())
        return m_stops;
    std::vector<double> stops;
    const std::size_t n = m_colors.size();
    for (std::size_t i = 0; i < n; ++i)
        stops.push_back(n > 1 ? double(i) / double(n - 1) : 0.0);
    return stops;
}

Color Gradient::colorAt(double t) const
{
    if (m_colors.empty())
        return Color::transparent;
    const std::vector<double> stops = effectiveStops();
    if (t <= stops.front())
        return m_colors.front();
    for (std::size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i]) {
            const double span = stops[i] - stops[i - 1];
            return Color::lerp(m_colors[i - 1], m_colors[i], span > 0 ? (t - stops[i - 1]) / span : 1.0);
        }
    }
    return m_colors.back();
}

QBrush Gradient::createShader(const Rect &rect, TextDirection direction) const
{
    if (m_colors.empty())
        return QBrush(Qt::transparent);
    if (m_colors.size() == 1)
        return QBrush(m_colors.front().toQColor());
    const std::vector<double> stops = effectiveStops();
    QGradientStops qstops;
    for (std::size_t i = 0; i < m_colors.size(); ++i)
        qstops.push_back({std::clamp(stops[i], 0.0, 1.0), m_colors[i].toQColor()});
    const QGradient::Spread spread = m_tileMode == TileMode::repeated ? QGradient::RepeatSpread
                                     : m_tileMode == TileMode::mirror ? QGradient::ReflectSpread
                                                                      : QGradient::PadSpread;
    QBrush brush;
    switch (m_kind) {
    case Kind::linear: {
        QLinearGradient g(m_begin.resolve(direction).withinRect(rect), m_end.resolve(direction).withinRect(rect));
        g.setStops(qstops);
        g.setSpread(spread);
        brush = QBrush(g);
        break;
    }
    case Kind::radial: {
        const double shortest = std::min(rect.width(), rect.height());
        const QPointF center = m_center.resolve(direction).withinRect(rect);
        const QPointF focal = m_focal ? m_focal->resolve(direction).withinRect(rect) : center;
        QRadialGradient g(center, m_radius * shortest, focal, m_focalRadius * shortest);
        g.setStops(qstops);
        g.setSpread(spread);
        brush = QBrush(g);
        break;
    }
    case Kind::sweep: {
        // Qt turns counter-clockwise from 3 o'clock; sample our clockwise
        // sweep into its stops so partial sweeps and tiling come out right.
        QConicalGradient g(m_center.resolve(direction).withinRect(rect), 0);
        QGradientStops sampled;
        const int samples = 256;
        const double span = m_endAngle - m_startAngle;
        for (int i = 0; i <= samples; ++i) {
            const double p = double(i) / samples;
            const double angle = (1.0 - p) * 2 * M_PI; // clockwise from 3 o'clock
            double t = span != 0 ? (angle - m_startAngle) / span : 0;
            if (m_tileMode == TileMode::repeated)
                t = t - std::floor(t);
            else if (m_tileMode == TileMode::mirror) {
                const double m = std::fmod(std::abs(t), 2.0);
                t = m > 1 ? 2 - m : m;
            } else if (m_tileMode == TileMode::decal && (t < 0 || t > 1)) {
                sampled.push_back({p, Qt::transparent});
                continue;
            }
            sampled.push_back({p, colorAt(std::clamp(t, 0.0, 1.0)).toQColor()});
        }
        g.setStops(sampled);
        brush = QBrush(g);
        break;
    }
    }
    if (m_rotation != 0) {
        QTransform t = QTransform::fromTranslate(-rect.center().x(), -rect.center().y());
        QTransform r;
        r.rotateRadians(m_rotation);
        brush.setTransform(t * r * QTransform::fromTranslate(rect.center().x(), rect.center().y()));
    }
    return brush;
}

// --------------------------------------------------------------- decoration

bool BoxDecoration::operator==(const BoxDecoration &o) const
{
    const bool sameImage = image == o.image || (image && o.image && image->equals(*o.image));
    return color == o.color && sameImage && border == o.border && borderRadius == o.borderRadius
           && boxShadow == o.boxShadow && gradient == o.gradient && backgroundBlendMode == o.backgroundBlendMode
           && shape == o.shape;
}

QPainterPath BoxDecoration::clipPath(const Rect &rect, TextDirection direction) const
{
    QPainterPath path;
    if (shape == BoxShape::circle) {
        const double r = std::min(rect.width(), rect.height()) / 2;
        path.addEllipse(rect.center(), r, r);
    } else if (borderRadius && !borderRadius->isZero()) {
        path = borderRadius->resolve(direction).toRRect(rect).toPath();
    } else {
        path.addRect(rect);
    }
    return path;
}

bool BoxDecoration::hitTest(const Size &size, const Offset &position, TextDirection direction) const
{
    if (shape == BoxShape::circle) {
        const Offset center(size.width() / 2, size.height() / 2);
        const Offset d = position - center;
        const double r = std::min(size.width(), size.height()) / 2;
        return d.x() * d.x() + d.y() * d.y() <= r * r;
    }
    if (borderRadius && !borderRadius->isZero())
        return borderRadius->resolve(direction).toRRect(Rect(Offset(), size)).contains(position);
    return true;
}

void BoxDecoration::paint(Canvas &canvas, const Rect &rect, TextDirection direction,
                          const std::function<void()> &onImageChanged) const
{
    const std::optional<BorderRadius> radius =
        borderRadius ? std::optional<BorderRadius>(borderRadius->resolve(direction)) : std::nullopt;
    auto drawShape = [&](const Rect &r, const Paint &paint) {
        if (shape == BoxShape::circle) {
            const double radiusPx = std::min(r.width(), r.height()) / 2;
            canvas.drawCircle(r.center(), radiusPx, paint);
        } else if (radius && !radius->isZero()) {
            canvas.drawRRect(radius->toRRect(r), paint);
        } else {
            canvas.drawRect(r, paint);
        }
    };
    // 1. Shadows, each its box moved by its offset and grown by its spread.
    for (const BoxShadow &shadow : boxShadow) {
        Paint p;
        p.color = shadow.color;
        p.maskBlurSigma = BoxShadow::convertRadiusToSigma(shadow.blurRadius);
        const Rect bounds = rect.translated(shadow.offset)
                                .adjusted(-shadow.spreadRadius, -shadow.spreadRadius, shadow.spreadRadius,
                                          shadow.spreadRadius);
        drawShape(bounds, p);
    }
    // 2. Colour, or the gradient over it.
    if (color || gradient) {
        Paint p;
        p.color = color.value_or(Color::black);
        if (gradient)
            p.shader = gradient->createShader(rect, direction);
        if (backgroundBlendMode)
            p.blendMode = *backgroundBlendMode;
        p.isAntiAlias = shape == BoxShape::circle || (radius && !radius->isZero());
        drawShape(rect, p);
    }
    // 3. The image, clipped to the shape.
    if (image) {
        const bool clip = shape == BoxShape::circle || (radius && !radius->isZero());
        const QPainterPath path = clipPath(rect, direction);
        image->paint(canvas, rect, clip ? &path : nullptr, direction, onImageChanged);
    }
    // 4. The border.
    if (border)
        border->paint(canvas, rect, shape, radius);
}

} // namespace brevane::toolkit

#include "toolkit/painting/canvas.h"

#include <QtGui/QPaintDevice>

#include <algorithm>
#include <cmath>

namespace brevane::toolkit {

ColorFilter ColorFilter::mode(Color color, BlendMode blendMode)
{
    ColorFilter f;
    f.m_kind = Kind::mode;
    f.m_color = color;
    f.m_blendMode = blendMode;
    return f;
}

ColorFilter ColorFilter::matrix(const std::array<double, 20> &values)
{
    ColorFilter f;
    f.m_kind = Kind::matrix;
    f.m_matrix = values;
    return f;
}

void ColorFilter::apply(QImage &image) const
{
    if (m_kind == Kind::none || image.isNull())
        return;
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (m_kind == Kind::mode) {
        // The content is the destination, the filter colour the source.
        QImage result = image.copy();
        {
            QPainter p(&result);
            p.setCompositionMode(toCompositionMode(m_blendMode));
            p.fillRect(QRect(QPoint(0, 0), image.size()), m_color.toQColor());
        }
        image = std::move(result);
        return;
    }
    const auto &m = m_matrix;
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb px = line[x];
            const int a = qAlpha(px);
            double r = 0, g = 0, b = 0;
            if (a > 0) {
                r = qRed(px) * 255.0 / a;
                g = qGreen(px) * 255.0 / a;
                b = qBlue(px) * 255.0 / a;
            }
            auto row = [&](int i) {
                return std::clamp(m[i] * r + m[i + 1] * g + m[i + 2] * b + m[i + 3] * a + m[i + 4], 0.0, 255.0);
            };
            const double nr = row(0), ng = row(5), nb = row(10), na = row(15);
            const double f = na / 255.0;
            line[x] = qRgba(int(nr * f + 0.5), int(ng * f + 0.5), int(nb * f + 0.5), int(na + 0.5));
        }
    }
}

QPainter::CompositionMode toCompositionMode(BlendMode mode)
{
    switch (mode) {
    case BlendMode::clear: return QPainter::CompositionMode_Clear;
    case BlendMode::src: return QPainter::CompositionMode_Source;
    case BlendMode::dst: return QPainter::CompositionMode_Destination;
    case BlendMode::srcOver: return QPainter::CompositionMode_SourceOver;
    case BlendMode::dstOver: return QPainter::CompositionMode_DestinationOver;
    case BlendMode::srcIn: return QPainter::CompositionMode_SourceIn;
    case BlendMode::dstIn: return QPainter::CompositionMode_DestinationIn;
    case BlendMode::srcOut: return QPainter::CompositionMode_SourceOut;
    case BlendMode::dstOut: return QPainter::CompositionMode_DestinationOut;
    case BlendMode::srcATop: return QPainter::CompositionMode_SourceAtop;
    case BlendMode::dstATop: return QPainter::CompositionMode_DestinationAtop;
    case BlendMode::xor_: return QPainter::CompositionMode_Xor;
    case BlendMode::plus: return QPainter::CompositionMode_Plus;
    case BlendMode::modulate: return QPainter::CompositionMode_Multiply;
    case BlendMode::screen: return QPainter::CompositionMode_Screen;
    case BlendMode::overlay: return QPainter::CompositionMode_Overlay;
    case BlendMode::darken: return QPainter::CompositionMode_Darken;
    case BlendMode::lighten: return QPainter::CompositionMode_Lighten;
    case BlendMode::colorDodge: return QPainter::CompositionMode_ColorDodge;
    case BlendMode::colorBurn: return QPainter::CompositionMode_ColorBurn;
    case BlendMode::hardLight: return QPainter::CompositionMode_HardLight;
    case BlendMode::softLight: return QPainter::CompositionMode_SoftLight;
    case BlendMode::difference: return QPainter::CompositionMode_Difference;
    case BlendMode::exclusion: return QPainter::CompositionMode_Exclusion;
    case BlendMode::multiply: return QPainter::CompositionMode_Multiply;
    // Qt has no separable-hue modes; source-over is the closest safe choice.
    case BlendMode::hue:
    case BlendMode::saturation:
    case BlendMode::color:
    case BlendMode::luminosity: return QPainter::CompositionMode_SourceOver;
    }
    return QPainter::CompositionMode_SourceOver;
}

namespace {

// One horizontal box-blur pass of radius r over premultiplied pixels.
void boxBlurRows(QImage &img, int r)
{
    if (r <= 0)
        return;
    const int w = img.width(), h = img.height();
    std::vector<QRgb> row(w);
    const int window = 2 * r + 1;
    for (int y = 0; y < h; ++y) {
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        std::copy(line, line + w, row.begin());
        long sa = 0, sr = 0, sg = 0, sb = 0;
        auto px = [&](int x) { return (x < 0 || x >= w) ? QRgb(0) : row[x]; };
        for (int x = -r; x <= r; ++x) {
            const QRgb p = px(x);
            sa += qAlpha(p); sr += qRed(p); sg += qGreen(p); sb += qBlue(p);
        }
        for (int x = 0; x < w; ++x) {
            line[x] = qRgba(int(sr / window), int(sg / window), int(sb / window), int(sa / window));
            const QRgb out = px(x - r), in = px(x + r + 1);
            sa += qAlpha(in) - qAlpha(out); sr += qRed(in) - qRed(out);
            sg += qGreen(in) - qGreen(out); sb += qBlue(in) - qBlue(out);
        }
    }
}

QImage transposed(const QImage &img)
{
    QImage t(img.height(), img.width(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < img.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            reinterpret_cast<QRgb *>(t.scanLine(x))[y] = line[x];
    }
    return t;
}

int boxRadius(double sigma)
{
    // Three box passes of this radius approximate a Gaussian of `sigma`.
    if (!(sigma > 0) || !std::isfinite(sigma))
        return 0;
    return std::max(1, int(std::lround(std::sqrt(4.0 * sigma * sigma + 1.0) / 2.0 - 0.5 + 0.5)));
}

} // namespace

void blurImage(QImage &image, double sigmaX, double sigmaY)
{
    if (image.isNull())
        return;
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const qreal dpr = image.devicePixelRatio();
    const int rx = boxRadius(sigmaX * dpr), ry = boxRadius(sigmaY * dpr);
    for (int i = 0; i < 3; ++i)
        boxBlurRows(image, rx);
    if (ry > 0) {
        QImage t = transposed(image);
        for (int i = 0; i < 3; ++i)
            boxBlurRows(t, ry);
        image = transposed(t);
        image.setDevicePixelRatio(dpr);
    }
}

Canvas::Canvas(QPainter *painter) : m_painter(painter) {}

Canvas::~Canvas()
{
    restoreToCount(1);
}

void Canvas::save()
{
    m_painter->save();
    m_stack.push_back(Entry{});
}

void Canvas::saveLayer(const std::optional<Rect> &bounds, const Paint &paint)
{
    ++m_costlyDraws;
    const QTransform world = m_painter->worldTransform();
    QRectF deviceBounds = bounds ? world.mapRect(*bounds) : QRectF();
    QPaintDevice *device = m_painter->device();
    const bool deviceHasSize = device && device->devType() != QInternal::Picture && device->width() > 0;
    if (deviceHasSize) {
        const QRectF deviceRect(0, 0, device->width(),
                                device->height());
        deviceBounds = bounds ? deviceBounds.intersected(deviceRect) : deviceRect;
    }
    if (m_painter->hasClipping()) {
        const QRectF clip = m_painter->clipBoundingRect();
        if (!clip.isEmpty() || deviceBounds.isEmpty())
            deviceBounds = deviceBounds.isEmpty() ? world.mapRect(clip) : deviceBounds.intersected(world.mapRect(clip));
    }
    // Layers are raster images: keep them to a sane size whatever is asked.
    constexpr int kMaxLayerExtent = 8192;
    QRect rect = deviceBounds.toAlignedRect();
    rect.setWidth(std::min(rect.width(), kMaxLayerExtent));
    rect.setHeight(std::min(rect.height(), kMaxLayerExtent));
    auto layer = std::make_unique<Layer>();
    layer->previous = m_painter;
    layer->deviceRect = rect;
    layer->paint = paint;
    // Recorded pictures are replayed at the device pixel ratio later, so
    // their layers are rasterised at that scale.
    const double s = deviceHasSize ? 1.0 : m_layerScale;
    layer->image = std::make_unique<QImage>(std::clamp(int(std::ceil(rect.width() * s)), 1, kMaxLayerExtent),
                                            std::clamp(int(std::ceil(rect.height() * s)), 1, kMaxLayerExtent),
                                            QImage::Format_ARGB32_Premultiplied);
    layer->image->fill(Qt::transparent);
    layer->painter = std::make_unique<QPainter>(layer->image.get());
    layer->painter->setRenderHints(m_painter->renderHints());
    layer->painter->setWorldTransform(world * QTransform::fromTranslate(-rect.left(), -rect.top())
                                      * QTransform::fromScale(s, s));
    m_painter->save(); // keeps the save count aligned with QPainter's
    m_painter = layer->painter.get();
    m_stack.push_back(Entry{std::move(layer)});
}

void Canvas::restore()
{
    if (m_stack.empty())
        return;
    Entry entry = std::move(m_stack.back());
    m_stack.pop_back();
    if (!entry.layer) {
        m_painter->restore();
        return;
    }
    Layer &layer = *entry.layer;
    layer.painter->end();
    m_painter = layer.previous;
    m_painter->restore();
    layer.paint.colorFilter.apply(*layer.image);
    if (layer.paint.maskBlurSigma > 0)
        blurImage(*layer.image, layer.paint.maskBlurSigma, layer.paint.maskBlurSigma);
    m_painter->save();
    m_painter->resetTransform();
    m_painter->setOpacity(m_painter->opacity() * layer.paint.color.opacity());
    m_painter->setCompositionMode(toCompositionMode(layer.paint.blendMode));
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    m_painter->drawImage(QRectF(layer.deviceRect), *layer.image);
    m_painter->restore();
}

void Canvas::restoreToCount(int count)
{
    while (saveCount() > std::max(1, count))
        restore();
}

void Canvas::translate(double dx, double dy) { m_painter->translate(dx, dy); }
void Canvas::scale(double sx, double sy) { m_painter->scale(sx, sy); }
void Canvas::rotate(double radians) { m_painter->rotate(radians * 180.0 / M_PI); }
void Canvas::transform(const QTransform &matrix) { m_painter->setWorldTransform(matrix, true); }
QTransform Canvas::currentTransform() const { return m_painter->worldTransform(); }

void Canvas::clipRect(const Rect &rect, bool antiAlias)
{
    if (antiAlias) {
        QPainterPath path;
        path.addRect(rect);
        m_painter->setRenderHint(QPainter::Antialiasing, true);
        m_painter->setClipPath(path, Qt::IntersectClip);
        return;
    }
    m_painter->setClipRect(rect, Qt::IntersectClip);
}

void Canvas::clipRRect(const RRect &rrect, bool antiAlias)
{
    if (rrect.isRect()) {
        clipRect(rrect.outerRect(), antiAlias);
        return;
    }
    clipPath(rrect.toPath(), antiAlias);
}

void Canvas::clipPath(const QPainterPath &path, bool antiAlias)
{
    m_painter->setRenderHint(QPainter::Antialiasing, antiAlias);
    m_painter->setClipPath(path, Qt::IntersectClip);
}

void Canvas::applyPaint(QPainter *painter, const Paint &paint) const
{
    painter->setRenderHint(QPainter::Antialiasing, paint.isAntiAlias);
    painter->setCompositionMode(toCompositionMode(paint.blendMode));
    const QBrush brush = paint.shader ? *paint.shader : QBrush(paint.color.toQColor());
    if (paint.style == PaintingStyle::fill) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(brush);
    } else {
        QPen pen(brush, paint.strokeWidth); // width 0 is a hairline
        pen.setCapStyle(paint.strokeCap == StrokeCap::round    ? Qt::RoundCap
                        : paint.strokeCap == StrokeCap::square ? Qt::SquareCap
                                                               : Qt::FlatCap);
        pen.setJoinStyle(paint.strokeJoin == StrokeJoin::round   ? Qt::RoundJoin
                         : paint.strokeJoin == StrokeJoin::bevel ? Qt::BevelJoin
                                                                 : Qt::MiterJoin);
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
    }
    if (paint.shader)
        painter->setBrushOrigin(0, 0);
}

void Canvas::drawBlurred(const QPainterPath &path, const Paint &paint)
{
    ++m_costlyDraws;
    QPainterPath shape = path;
    if (paint.style == PaintingStyle::stroke) {
        QPainterPathStroker stroker;
        stroker.setWidth(std::max(1.0, paint.strokeWidth));
        shape = stroker.createStroke(path);
    }
    const double pad = paint.maskBlurSigma * 3;
    Paint layerPaint;
    layerPaint.maskBlurSigma = paint.maskBlurSigma;
    layerPaint.blendMode = paint.blendMode;
    saveLayer(shape.boundingRect().adjusted(-pad, -pad, pad, pad), layerPaint);
    Paint fill = paint;
    fill.style = PaintingStyle::fill;
    fill.maskBlurSigma = 0;
    fill.blendMode = BlendMode::srcOver;
    applyPaint(m_painter, fill);
    m_painter->drawPath(shape);
    restore();
}

template<typename Draw>
void Canvas::draw(const Paint &paint, const QPainterPath &shape, Draw &&drawFn)
{
    if (paint.maskBlurSigma > 0) {
        drawBlurred(shape, paint);
        return;
    }
    m_painter->save();
    applyPaint(m_painter, paint);
    drawFn(m_painter);
    m_painter->restore();
}

void Canvas::drawColor(Color color, BlendMode mode)
{
    Paint p;
    p.color = color;
    p.blendMode = mode;
    drawPaint(p);
}

void Canvas::drawPaint(const Paint &paint)
{
    const Rect bounds = localClipBounds();
    Paint fill = paint;
    fill.style = PaintingStyle::fill;
    drawRect(bounds, fill);
}

namespace {
bool wholePixel(double v) { return std::abs(v - std::round(v)) < 1e-6; }
} // namespace

void Canvas::drawRect(const Rect &rect, const Paint &paint)
{
    // A plain fill that covers whole device pixels looks the same without
    // anti-aliasing and then takes the raster engine's direct fill, which
    // is what most backgrounds and list rows are. Pictures are replayed at
    // offsets not known here, so they keep the general path.
    if (paint.style == PaintingStyle::fill && !paint.shader && paint.maskBlurSigma <= 0
        && paint.blendMode == BlendMode::srcOver && m_painter->compositionMode() == QPainter::CompositionMode_SourceOver
        && m_painter->device()->devType() != QInternal::Picture) {
        const QTransform &transform = m_painter->deviceTransform();
        const QRectF device = transform.mapRect(rect);
        if (transform.type() <= QTransform::TxScale && wholePixel(device.left()) && wholePixel(device.top())
            && wholePixel(device.right()) && wholePixel(device.bottom())) {
            const bool antiAlias = m_painter->testRenderHint(QPainter::Antialiasing);
            m_painter->setRenderHint(QPainter::Antialiasing, false);
            m_painter->fillRect(rect, paint.color.toQColor());
            m_painter->setRenderHint(QPainter::Antialiasing, antiAlias);
            return;
        }
    }
    QPainterPath path;
    if (paint.maskBlurSigma > 0)
        path.addRect(rect);
    draw(paint, path, [&](QPainter *p) { p->drawRect(rect); });
}

namespace {
// The one radius of an RRect whose corners are all the same circle, if so.
std::optional<double> uniformCircularRadius(const RRect &r)
{
    const RRect s = r.scaledRadii();
    const Radius c = s.topLeft();
    if (c.x != c.y || !(s.topRight() == c) || !(s.bottomRight() == c) || !(s.bottomLeft() == c))
        return std::nullopt;
    return c.x;
}
} // namespace

void Canvas::drawRRect(const RRect &rrect, const Paint &paint)
{
    if (rrect.isRect()) {
        drawRect(rrect.outerRect(), paint);
        return;
    }
    if (paint.maskBlurSigma <= 0) {
        if (auto radius = uniformCircularRadius(rrect)) {
            draw(paint, QPainterPath(), [&](QPainter *p) { p->drawRoundedRect(rrect.outerRect(), *radius, *radius); });
            return;
        }
    }
    const QPainterPath path = rrect.toPath();
    draw(paint, path, [&](QPainter *p) { p->drawPath(path); });
}

void Canvas::drawDRRect(const RRect &outer, const RRect &inner, const Paint &paint)
{
    // A ring of even width around equal circular corners is a stroked
    // rounded rectangle, which rasterises much faster than the path.
    const auto ro = uniformCircularRadius(outer), ri = uniformCircularRadius(inner);
    const double w = inner.outerRect().left() - outer.outerRect().left();
    if (paint.maskBlurSigma <= 0 && paint.style == PaintingStyle::fill && ro && ri && w > 0 && *ri > 0
        && nearEqual(*ro - *ri, w, 1e-9)
        && nearEqual(outer.outerRect().right() - inner.outerRect().right(), w, 1e-9)
        && nearEqual(inner.outerRect().top() - outer.outerRect().top(), w, 1e-9)
        && nearEqual(outer.outerRect().bottom() - inner.outerRect().bottom(), w, 1e-9)) {
        Paint stroke = paint;
        stroke.style = PaintingStyle::stroke;
        stroke.strokeWidth = w;
        const Rect mid = outer.outerRect().adjusted(w / 2, w / 2, -w / 2, -w / 2);
        const double r = *ro - w / 2;
        draw(stroke, QPainterPath(), [&](QPainter *p) { p->drawRoundedRect(mid, r, r); });
        return;
    }
    QPainterPath path = outer.toPath();
    path.addPath(inner.toPath());
    path.setFillRule(Qt::OddEvenFill);
    draw(paint, path, [&](QPainter *p) { p->drawPath(path); });
}

void Canvas::drawCircle(const Offset &center, double radius, const Paint &paint)
{
    drawOval(Rect(center.x() - radius, center.y() - radius, 2 * radius, 2 * radius), paint);
}

void Canvas::drawOval(const Rect &rect, const Paint &paint)
{
    QPainterPath path;
    path.addEllipse(rect);
    draw(paint, path, [&](QPainter *p) { p->drawEllipse(rect); });
}

void Canvas::drawArc(const Rect &rect, double startAngle, double sweepAngle, bool useCenter, const Paint &paint)
{
    // Angles are clockwise radians from the positive x axis; Qt counts
    // counter-clockwise degrees.
    const double start = -startAngle * 180.0 / M_PI, sweep = -sweepAngle * 180.0 / M_PI;
    QPainterPath path;
    if (useCenter) {
        path.moveTo(rect.center());
        path.arcTo(rect, start, sweep);
        path.closeSubpath();
    } else {
        path.arcMoveTo(rect, start);
        path.arcTo(rect, start, sweep);
        if (paint.style == PaintingStyle::fill)
            path.closeSubpath();
    }
    draw(paint, path, [&](QPainter *p) { p->drawPath(path); });
}

void Canvas::drawLine(const Offset &p1, const Offset &p2, const Paint &paint)
{
    Paint stroke = paint;
    stroke.style = PaintingStyle::stroke;
    QPainterPath path;
    path.moveTo(p1);
    path.lineTo(p2);
    draw(stroke, path, [&](QPainter *p) { p->drawLine(p1, p2); });
}

void Canvas::drawPath(const QPainterPath &path, const Paint &paint)
{
    draw(paint, path, [&](QPainter *p) { p->drawPath(path); });
}

void Canvas::drawPoints(const std::vector<Offset> &points, const Paint &paint)
{
    Paint stroke = paint;
    stroke.style = PaintingStyle::stroke;
    draw(stroke, QPainterPath(), [&](QPainter *p) { p->drawPoints(points.data(), int(points.size())); });
}

void Canvas::drawImage(const QImage &image, const Offset &offset, const Paint &paint)
{
    m_painter->save();
    m_painter->setCompositionMode(toCompositionMode(paint.blendMode));
    m_painter->setOpacity(m_painter->opacity() * paint.color.opacity());
    m_painter->drawImage(offset, image);
    m_painter->restore();
}

void Canvas::drawImageRect(const QImage &image, const Rect &src, const Rect &dst, const Paint &paint)
{
    m_painter->save();
    m_painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    m_painter->setCompositionMode(toCompositionMode(paint.blendMode));
    m_painter->setOpacity(m_painter->opacity() * paint.color.opacity());
    m_painter->drawImage(dst, image, src);
    m_painter->restore();
}

void Canvas::drawShadow(const QPainterPath &path, Color color, double elevation, bool transparentOccluder)
{
    if (elevation <= 0 || color.isTransparent())
        return;
    ++m_costlyDraws;
    // A key shadow offset downwards plus a soft ambient one, close to how the
    // toolkit's material surfaces look.
    Paint ambient;
    ambient.color = color.withAlpha(int(color.alpha() * 0.2));
    ambient.maskBlurSigma = elevation * 0.5;
    drawPath(path, ambient);
    Paint key;
    key.color = color.withAlpha(int(color.alpha() * 0.3));
    key.maskBlurSigma = elevation * 0.6;
    save();
    translate(0, elevation * 0.5);
    drawPath(path, key);
    restore();
}

Rect Canvas::localClipBounds() const
{
    const QTransform inverse = m_painter->worldTransform().inverted();
    if (m_painter->hasClipping())
        return m_painter->clipBoundingRect();
    QPaintDevice *device = m_painter->device();
    if (device && device->devType() != QInternal::Picture && device->width() > 0)
        return inverse.mapRect(QRectF(0, 0, device->width(),
                                      device->height()));
    return Rect(-1e6, -1e6, 2e6, 2e6);
}

} // namespace brevane::toolkit

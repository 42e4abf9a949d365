#pragma once

#include "toolkit/painting/basic_types.h"
#include "toolkit/painting/border_radius.h"
#include "toolkit/painting/color.h"

#include <QtGui/QBrush>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QTransform>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace brevane::toolkit {

enum class PaintingStyle { fill, stroke };
enum class StrokeCap { butt, round, square };
enum class StrokeJoin { miter, round, bevel };

// A colour transformation applied to everything painted under it: either
// the colour blended with a mode, or a 4x5 matrix over RGBA (0-255 offsets).
class ColorFilter {
public:
    enum class Kind { none, mode, matrix };

    ColorFilter() = default;
    static ColorFilter mode(Color color, BlendMode blendMode);
    static ColorFilter matrix(const std::array<double, 20> &values);

    Kind kind() const { return m_kind; }
    bool isNone() const { return m_kind == Kind::none; }
    Color color() const { return m_color; }
    BlendMode blendMode() const { return m_blendMode; }
    const std::array<double, 20> &values() const { return m_matrix; }

    // Filters a premultiplied ARGB image in place.
    void apply(QImage &image) const;

    bool operator==(const ColorFilter &) const = default;

private:
    Kind m_kind = Kind::none;
    Color m_color;
    BlendMode m_blendMode = BlendMode::srcOver;
    std::array<double, 20> m_matrix{};
};

// How to paint: colour or shader, fill or stroke, blend mode, blur mask.
struct Paint {
    Color color = Color::black;
    PaintingStyle style = PaintingStyle::fill;
    double strokeWidth = 0;
    StrokeCap strokeCap = StrokeCap::butt;
    StrokeJoin strokeJoin = StrokeJoin::miter;
    bool isAntiAlias = true;
    BlendMode blendMode = BlendMode::srcOver;
    std::optional<QBrush> shader;    // a gradient or image brush, overrides colour
    double maskBlurSigma = 0;        // a normal blur of what is drawn
    ColorFilter colorFilter;         // used by saveLayer
};

QPainter::CompositionMode toCompositionMode(BlendMode mode);

// Blurs a premultiplied ARGB image with an approximate Gaussian of the given
// sigmas (three box passes).
void blurImage(QImage &image, double sigmaX, double sigmaY);

// The drawing surface handed to paint code: a thin layer over QPainter in the
// toolkit's terms. saveLayer paints into an offscreen image that restore()
// composites with the layer paint's opacity, blend mode and colour filter.
class Canvas {
public:
    explicit Canvas(QPainter *painter);
    ~Canvas();
    Canvas(const Canvas &) = delete;
    Canvas &operator=(const Canvas &) = delete;

    // The painter currently drawn into (an offscreen one inside saveLayer).
    QPainter *painter() const { return m_painter; }

    void save();
    void saveLayer(const std::optional<Rect> &bounds, const Paint &paint);
    void restore();
    int saveCount() const { return int(m_stack.size()) + 1; }
    void restoreToCount(int count);

    void translate(double dx, double dy);
    void scale(double sx, double sy);
    void rotate(double radians);
    void transform(const QTransform &matrix);
    QTransform currentTransform() const;

    void clipRect(const Rect &rect, bool antiAlias = false);
    void clipRRect(const RRect &rrect, bool antiAlias = true);
    void clipPath(const QPainterPath &path, bool antiAlias = true);

    void drawColor(Color color, BlendMode mode = BlendMode::srcOver);
    void drawPaint(const Paint &paint);
    void drawRect(const Rect &rect, const Paint &paint);
    void drawRRect(const RRect &rrect, const Paint &paint);
    void drawDRRect(const RRect &outer, const RRect &inner, const Paint &paint);
    void drawCircle(const Offset &center, double radius, const Paint &paint);
    void drawOval(const Rect &rect, const Paint &paint);
    void drawArc(const Rect &rect, double startAngle, double sweepAngle, bool useCenter, const Paint &paint);
    void drawLine(const Offset &p1, const Offset &p2, const Paint &paint);
    void drawPath(const QPainterPath &path, const Paint &paint);
    void drawPoints(const std::vector<Offset> &points, const Paint &paint);
    void drawImage(const QImage &image, const Offset &offset, const Paint &paint);
    void drawImageRect(const QImage &image, const Rect &src, const Rect &dst, const Paint &paint);
    // A blurred shadow of the path, as the toolkit draws elevation.
    void drawShadow(const QPainterPath &path, Color color, double elevation, bool transparentOccluder);

    // The whole visible area in local coordinates (the device when known).
    Rect localClipBounds() const;

    // Resolution factor for layers while recording into a picture.
    void setLayerScale(double scale) { m_layerScale = scale; }
    // How many costly operations (offscreen layers, blurs, shadows) were
    // drawn so far: what a cached picture saves when replayed.
    int costlyDraws() const { return m_costlyDraws; }

private:
    struct Layer {
        QPainter *previous = nullptr;
        std::unique_ptr<QImage> image;
        std::unique_ptr<QPainter> painter;
        QRect deviceRect;
        Paint paint;
    };
    struct Entry {
        std::unique_ptr<Layer> layer; // null for a plain save
    };

    void applyPaint(QPainter *painter, const Paint &paint) const;
    // Draws `path` with the mask blur of `paint` (the path already carries
    // the shape; strokes are stroked first).
    void drawBlurred(const QPainterPath &path, const Paint &paint);
    template<typename Draw>
    void draw(const Paint &paint, const QPainterPath &shape, Draw &&drawFn);

    QPainter *m_painter;
    std::vector<Entry> m_stack;
    double m_layerScale = 1.0;
    int m_costlyDraws = 0;
};

} // namespace brevane::toolkit

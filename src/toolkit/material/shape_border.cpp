#include "toolkit/material/shape_border.h"

#include "toolkit/painting/canvas.h"

namespace brevane::toolkit {

QPainterPath ShapeBorder::outerPath(const Rect &rect, TextDirection direction) const
{
    QPainterPath path;
    switch (kind) {
    case Kind::circle: {
        const double r = std::min(rect.width(), rect.height()) / 2;
        path.addEllipse(rect.center(), r, r);
        break;
    }
    case Kind::stadium: {
        const double r = std::min(rect.width(), rect.height()) / 2;
        path = RRect::fromRectXY(rect, r, r).toPath();
        break;
    }
    case Kind::roundedRectangle:
        if (borderRadius.isZero())
            path.addRect(rect);
        else
            path = borderRadius.resolve(direction).toRRect(rect).scaledRadii().toPath();
        break;
    }
    return path;
}

void ShapeBorder::paintSide(Canvas &canvas, const Rect &rect, TextDirection direction) const
{
    if (side.width <= 0 || side.color.isTransparent())
        return;
    // The side lies inside the shape's edge.
    const double half = side.width / 2;
    Paint paint;
    paint.color = side.color;
    paint.style = PaintingStyle::stroke;
    paint.strokeWidth = side.width;
    ShapeBorder inner = *this;
    if (kind == Kind::roundedRectangle && !borderRadius.isZero()) {
        const RRect rr = borderRadius.resolve(direction).toRRect(rect).scaledRadii().deflate(half);
        canvas.drawRRect(rr, paint);
        return;
    }
    canvas.drawPath(inner.outerPath(rect.adjusted(half, half, -half, -half), direction), paint);
}

} // namespace brevane::toolkit

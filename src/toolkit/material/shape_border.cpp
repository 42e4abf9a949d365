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
    if (!side.isVisible())
        return;
    // The stroke's centre line: half a width inside the edge for an inside
    // side, on it when centred, half a width outside for an outside one.
    const double inset = -side.strokeAlign * side.width / 2;
    Paint paint;
    paint.color = side.color;
    paint.style = PaintingStyle::stroke;
    paint.strokeWidth = side.width;
    if (kind == Kind::roundedRectangle && !borderRadius.isZero()) {
        const RRect rr = borderRadius.resolve(direction).toRRect(rect).scaledRadii().deflate(inset);
        canvas.drawRRect(rr, paint);
        return;
    }
    canvas.drawPath(outerPath(rect.adjusted(inset, inset, -inset, -inset), direction), paint);
}

} // namespace brevane::toolkit

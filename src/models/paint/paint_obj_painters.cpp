#include "models/paint/paint_obj_painters.h"

#include "toolkit/painting/canvas.h"
#include "toolkit/text/text_painter.h"
#include "toolkit/text/text_span.h"

#include <QtGui/QPainterPath>
#include <QtGui/QTransform>

#include <numbers>

namespace brevane {

using toolkit::Canvas;
using toolkit::Size;

namespace {

// Turns a path built in box coordinates about the box's centre.
QPainterPath turned(const QPainterPath &path, const ShapePaint &shape)
{
    QTransform transform;
    transform.translate(shape.width / 2, shape.height / 2);
    transform.rotate(shape.rotation);
    transform.translate(-shape.width / 2, -shape.height / 2);
    return transform.map(path);
}

void drawShape(Canvas &canvas, const QPainterPath &path, const ShapePaint &shape)
{
    toolkit::Paint paint;
    paint.color = shape.color;
    paint.style = shape.fill ? toolkit::PaintingStyle::fill : toolkit::PaintingStyle::stroke;
    paint.strokeWidth = shape.strokeWidth;
    canvas.drawPath(turned(path, shape), paint);
}

template<class P>
const P *sameKind(const toolkit::CustomPainter &other)
{
    return dynamic_cast<const P *>(&other);
}

} // namespace

void RectPainter::paint(Canvas &canvas, const Size &) const
{
    QPainterPath path;
    const QRectF box(0, 0, shape.width, shape.height);
    if (borderRadius > 0)
        path.addRoundedRect(box, borderRadius, borderRadius);
    else
        path.addRect(box);
    drawShape(canvas, path, shape);
}

bool RectPainter::shouldRepaint(const toolkit::CustomPainter &oldDelegate) const
{
    const auto *old = sameKind<RectPainter>(oldDelegate);
    return !old || !(old->shape == shape) || !(old->borderRadius == borderRadius);
}

void CirclePainter::paint(Canvas &canvas, const Size &) const
{
    // Angles run counter-clockwise here: the half disc sweeps from the
    // rightmost point through the top to the leftmost one.
    const QRectF oval(0, 0, shape.width, halfDisc ? 2 * shape.height : shape.height);
    QPainterPath path;
    path.arcMoveTo(oval, 0);
    path.arcTo(oval, 0, halfDisc ? 180 : -360);
    path.closeSubpath();
    drawShape(canvas, path, shape);
}

bool CirclePainter::shouldRepaint(const toolkit::CustomPainter &oldDelegate) const
{
    const auto *old = sameKind<CirclePainter>(oldDelegate);
    return !old || !(old->shape == shape);
}

void TrianglePainter::paint(Canvas &canvas, const Size &size) const
{
    QPainterPath path;
    path.moveTo(size.width() / 2, 0);
    path.lineTo(size.width(), size.height());
    path.lineTo(0, size.height());
    path.closeSubpath();
    drawShape(canvas, path, shape);
}

bool TrianglePainter::shouldRepaint(const toolkit::CustomPainter &oldDelegate) const
{
    const auto *old = sameKind<TrianglePainter>(oldDelegate);
    return !old || !(old->shape == shape);
}

toolkit::Offset VykTextPainter::getOffset(toolkit::TextAlign align, const Size &size, const Size &textSize)
{
    using toolkit::TextAlign;
    switch (align) {
    case TextAlign::right:
    case TextAlign::end:
        return {size.width() - textSize.width(), 0};
    case TextAlign::center:
    case TextAlign::justify:
        return {(size.width() - textSize.width()) / 2, 0};
    case TextAlign::left:
    case TextAlign::start:
        break;
    }
    return {0, 0};
}

void VykTextPainter::paint(Canvas &canvas, const Size &size) const
{
    canvas.save();
    toolkit::TextStyle style;
    style.color = text.fontColor;
    style.fontSize = text.fontSize;
    style.fontWeight = text.bold ? toolkit::kFontWeightBold : toolkit::kFontWeightNormal;
    style.fontStyle = text.italic ? toolkit::FontStyle::italic : toolkit::FontStyle::normal;
    toolkit::TextPainter painter;
    painter.setText(toolkit::TextSpan{.text = QString::fromStdString(text.text), .style = style});
    painter.setTextAlign(text.textAlign);
    painter.setTextDirection(toolkit::TextDirection::ltr);
    painter.layout(0, std::max(0.0, text.width));
    // The text turns about its own centre, not the box's.
    const toolkit::Offset pivot(painter.width() / 2, painter.height() / 2);
    canvas.translate(pivot.x(), pivot.y());
    canvas.rotate(text.rotation * std::numbers::pi / 180);
    canvas.translate(-pivot.x(), -pivot.y());
    if (text.fill) {
        toolkit::Paint background;
        background.color = text.color;
        background.style = toolkit::PaintingStyle::fill;
        QPainterPath path;
        path.addRoundedRect(QRectF(0, 0, text.width, text.height), text.backgroundRadius, text.backgroundRadius);
        canvas.drawPath(path, background);
    }
    painter.paint(canvas, getOffset(text.textAlign, size, painter.size()));
    canvas.restore();
}

bool VykTextPainter::shouldRepaint(const toolkit::CustomPainter &oldDelegate) const
{
    const auto *old = sameKind<VykTextPainter>(oldDelegate);
    return !old || !(old->text == text);
}

} // namespace brevane

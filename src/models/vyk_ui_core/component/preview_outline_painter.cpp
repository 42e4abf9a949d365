#include "models/vyk_ui_core/component/preview_outline_painter.h"

#include "toolkit/painting/canvas.h"

namespace brevane {

void PreviewComponentOutlinePainter::paint(toolkit::Canvas &canvas, const toolkit::Size &size) const
{
    toolkit::Paint paint;
    paint.color = color;
    paint.style = toolkit::PaintingStyle::stroke;
    paint.strokeWidth = strokeWidth;
    canvas.drawRect(toolkit::Rect(0, 0, size.width(), size.height()), paint);
}

bool PreviewComponentOutlinePainter::shouldRepaint(const toolkit::CustomPainter &oldDelegate) const
{
    const auto *old = dynamic_cast<const PreviewComponentOutlinePainter *>(&oldDelegate);
    return !old || old->color != color;
}

} // namespace brevane

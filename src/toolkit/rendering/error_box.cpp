#include "toolkit/rendering/error_box.h"

namespace brevane::toolkit {

void RenderErrorBox::paint(PaintingContext &context, const Offset &offset)
{
    const Rect bounds(offset, size());
    Paint background;
    background.color = Color(0xD0FF0000);
    context.canvas().drawRect(bounds, background);
    if (m_message.isEmpty() || size().width() < 8 || size().height() < 8)
        return;
    QPainter *painter = context.canvas().painter();
    painter->save();
    painter->setClipRect(bounds, Qt::IntersectClip);
    QFont font(QStringLiteral("monospace"));
    font.setStyleHint(QFont::Monospace);
    font.setPixelSize(12);
    painter->setFont(font);
    painter->setPen(QColor(0xFF, 0xFF, 0x66));
    const double padding = std::min(64.0, bounds.width() / 8);
    painter->drawText(bounds.adjusted(padding, padding, -padding, -padding),
                      Qt::AlignLeft | Qt::AlignTop | Qt::TextWrapAnywhere, m_message);
    painter->restore();
}

} // namespace brevane::toolkit

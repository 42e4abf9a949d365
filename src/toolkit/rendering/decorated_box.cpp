#include "toolkit/rendering/decorated_box.h"

namespace brevane::toolkit {

void RenderDecoratedBox::setDecoration(const BoxDecoration &value)
{
    if (value == m_decoration)
        return;
    m_decoration = value;
    markNeedsPaint();
}

void RenderDecoratedBox::setPosition(DecorationPosition value)
{
    if (value == m_position)
        return;
    m_position = value;
    markNeedsPaint();
}

void RenderDecoratedBox::setTextDirection(TextDirection value)
{
    if (value == m_direction)
        return;
    m_direction = value;
    markNeedsPaint();
}

void RenderDecoratedBox::paintDecoration(PaintingContext &context, const Offset &offset)
{
    if (size().isEmpty() && m_decoration.boxShadow.empty())
        return;
    m_decoration.paint(context.canvas(), Rect(offset, size()), m_direction, [this] {
        if (attached())
            markNeedsPaint();
    });
}

void RenderDecoratedBox::paint(PaintingContext &context, const Offset &offset)
{
    if (m_position == DecorationPosition::background)
        paintDecoration(context, offset);
    RenderProxyBox::paint(context, offset);
    if (m_position == DecorationPosition::foreground)
        paintDecoration(context, offset);
}

bool RenderDecoratedBox::hitTestSelf(const Offset &position)
{
    return m_decoration.hitTest(size(), position, m_direction);
}

} // namespace brevane::toolkit

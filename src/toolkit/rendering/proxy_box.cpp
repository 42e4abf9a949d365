#include "toolkit/rendering/proxy_box.h"

#include "toolkit/foundation/diagnostics.h"

#include <algorithm>

namespace brevane::toolkit {

// ------------------------------------------------------ RenderConstrainedBox

RenderConstrainedBox::RenderConstrainedBox(BoxConstraints additionalConstraints)
    : m_additional(additionalConstraints.normalize())
{
}

void RenderConstrainedBox::setAdditionalConstraints(const BoxConstraints &value)
{
    const BoxConstraints normalized = value.normalize();
    if (normalized == m_additional)
        return;
    m_additional = normalized;
    markNeedsLayout();
}

Size RenderConstrainedBox::computeSize(const BoxConstraints &constraints, bool dry)
{
    // 1. The child gets the additional constraints clamped into ours.
    // 2. Without a child the box is as small as those allow.
    const BoxConstraints enforced = m_additional.enforce(constraints);
    if (RenderBox *c = child()) {
        if (dry)
            return c->getDryLayout(enforced);
        c->layout(enforced, true);
        return c->size();
    }
    return enforced.constrain(Size(0, 0));
}

void RenderConstrainedBox::performLayout()
{
    setSize(computeSize(constraints(), false));
}

Size RenderConstrainedBox::computeDryLayout(const BoxConstraints &constraints)
{
    return computeSize(constraints, true);
}

double RenderConstrainedBox::computeMinIntrinsicWidth(double height)
{
    if (m_additional.hasBoundedWidth() && m_additional.hasTightWidth())
        return m_additional.minWidth();
    const double w = RenderProxyBox::computeMinIntrinsicWidth(height);
    return m_additional.hasInfiniteWidth() ? w : m_additional.constrainWidth(w);
}

double RenderConstrainedBox::computeMaxIntrinsicWidth(double height)
{
    if (m_additional.hasBoundedWidth() && m_additional.hasTightWidth())
        return m_additional.minWidth();
    const double w = RenderProxyBox::computeMaxIntrinsicWidth(height);
    return m_additional.hasInfiniteWidth() ? w : m_additional.constrainWidth(w);
}

double RenderConstrainedBox::computeMinIntrinsicHeight(double width)
{
    if (m_additional.hasBoundedHeight() && m_additional.hasTightHeight())
        return m_additional.minHeight();
    const double h = RenderProxyBox::computeMinIntrinsicHeight(width);
    return m_additional.hasInfiniteHeight() ? h : m_additional.constrainHeight(h);
}

double RenderConstrainedBox::computeMaxIntrinsicHeight(double width)
{
    if (m_additional.hasBoundedHeight() && m_additional.hasTightHeight())
        return m_additional.minHeight();
    const double h = RenderProxyBox::computeMaxIntrinsicHeight(width);
    return m_additional.hasInfiniteHeight() ? h : m_additional.constrainHeight(h);
}

// ---------------------------------------------------------- RenderLimitedBox

RenderLimitedBox::RenderLimitedBox(double maxWidth, double maxHeight)
    : m_maxWidth(std::max(0.0, maxWidth)), m_maxHeight(std::max(0.0, maxHeight))
{
}

void RenderLimitedBox::setMaxWidth(double value)
{
    value = std::max(0.0, value);
    if (value == m_maxWidth)
        return;
    m_maxWidth = value;
    markNeedsLayout();
}

void RenderLimitedBox::setMaxHeight(double value)
{
    value = std::max(0.0, value);
    if (value == m_maxHeight)
        return;
    m_maxHeight = value;
    markNeedsLayout();
}

BoxConstraints RenderLimitedBox::limitConstraints(const BoxConstraints &c) const
{
    return BoxConstraints(c.minWidth(), c.hasBoundedWidth() ? c.maxWidth() : c.constrainWidth(m_maxWidth),
                          c.minHeight(), c.hasBoundedHeight() ? c.maxHeight() : c.constrainHeight(m_maxHeight));
}

Size RenderLimitedBox::computeSize(const BoxConstraints &constraints, bool dry)
{
    // 1. Unbounded maxima become the limits; 2. the child sizes under those;
    // 3. without a child the box takes the smallest allowed size.
    const BoxConstraints limited = limitConstraints(constraints);
    if (RenderBox *c = child()) {
        if (dry)
            return constraints.constrain(c->getDryLayout(limited));
        c->layout(limited, true);
        return constraints.constrain(c->size());
    }
    return limited.constrain(Size(0, 0));
}

void RenderLimitedBox::performLayout()
{
    setSize(computeSize(constraints(), false));
}

Size RenderLimitedBox::computeDryLayout(const BoxConstraints &constraints)
{
    return computeSize(constraints, true);
}

// ---------------------------------------------------------- RenderColoredBox

void RenderColoredBox::setColor(Color value)
{
    if (value == m_color)
        return;
    m_color = value;
    markNeedsPaint();
}

void RenderColoredBox::paint(PaintingContext &context, const Offset &offset)
{
    if (size().width() > 0 && size().height() > 0 && !m_color.isTransparent()) {
        Paint paint;
        paint.color = m_color;
        paint.isAntiAlias = false;
        context.canvas().drawRect(Rect(offset, size()), paint);
    }
    RenderProxyBox::paint(context, offset);
}

} // namespace brevane::toolkit

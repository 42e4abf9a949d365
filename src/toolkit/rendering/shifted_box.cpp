#include "toolkit/rendering/shifted_box.h"

#include "toolkit/foundation/diagnostics.h"

#include <algorithm>

namespace brevane::toolkit {

// ------------------------------------------------------------- RenderPadding

RenderPadding::RenderPadding(EdgeInsets padding, TextDirection direction) : m_padding(padding), m_direction(direction) {}

void RenderPadding::setPadding(const EdgeInsets &value)
{
    if (value == m_padding)
        return;
    m_padding = value;
    markNeedsLayout();
}

void RenderPadding::setTextDirection(TextDirection value)
{
    if (value == m_direction)
        return;
    m_direction = value;
    markNeedsLayout();
}

EdgeInsets RenderPadding::resolved() const
{
    return m_padding.resolve(m_direction);
}

Size RenderPadding::computeSize(const BoxConstraints &constraints, bool dry)
{
    // 1. Negative padding breaks the box rules: reported, never laid out.
    // 2. The child gets our constraints deflated by the padding.
    // 3. We are the child's size plus the padding, constrained.
    const EdgeInsets p = resolved();
    FrameworkError::check(p.isNonNegative(), QStringLiteral("RenderPadding was given a negative padding."));
    RenderBox *c = child();
    if (!c)
        return constraints.constrain(Size(p.horizontal(), p.vertical()));
    const BoxConstraints inner = constraints.deflate(p);
    Size childSize;
    if (dry) {
        childSize = c->getDryLayout(inner);
    } else {
        c->layout(inner, true);
        childSize = c->size();
        setChildOffset(c, p.topLeft());
    }
    return constraints.constrain(Size(p.horizontal() + childSize.width(), p.vertical() + childSize.height()));
}

void RenderPadding::performLayout()
{
    setSize(computeSize(constraints(), false));
}

Size RenderPadding::computeDryLayout(const BoxConstraints &constraints)
{
    if (!resolved().isNonNegative())
        return constraints.smallest();
    return computeSize(constraints, true);
}

std::optional<double> RenderPadding::computeDryBaseline(const BoxConstraints &constraints, TextBaseline baseline)
{
    RenderBox *c = child();
    if (!c)
        return std::nullopt;
    const EdgeInsets p = resolved();
    return offsetBaseline(c->getDryBaseline(constraints.deflate(p), baseline), p.top());
}

double RenderPadding::computeMinIntrinsicWidth(double height)
{
    const EdgeInsets p = resolved();
    RenderBox *c = child();
    return p.horizontal() + (c ? c->getMinIntrinsicWidth(std::max(0.0, height - p.vertical())) : 0);
}

double RenderPadding::computeMaxIntrinsicWidth(double height)
{
    const EdgeInsets p = resolved();
    RenderBox *c = child();
    return p.horizontal() + (c ? c->getMaxIntrinsicWidth(std::max(0.0, height - p.vertical())) : 0);
}

double RenderPadding::computeMinIntrinsicHeight(double width)
{
    const EdgeInsets p = resolved();
    RenderBox *c = child();
    return p.vertical() + (c ? c->getMinIntrinsicHeight(std::max(0.0, width - p.horizontal())) : 0);
}

double RenderPadding::computeMaxIntrinsicHeight(double width)
{
    const EdgeInsets p = resolved();
    RenderBox *c = child();
    return p.vertical() + (c ? c->getMaxIntrinsicHeight(std::max(0.0, width - p.horizontal())) : 0);
}

// -------------------------------------------------- RenderAligningShiftedBox

RenderAligningShiftedBox::RenderAligningShiftedBox(Alignment alignment, TextDirection direction)
    : m_alignment(alignment), m_direction(direction)
{
}

void RenderAligningShiftedBox::setAlignment(Alignment value)
{
    if (value == m_alignment)
        return;
    m_alignment = value;
    markNeedsLayout();
}

void RenderAligningShiftedBox::setTextDirection(TextDirection value)
{
    if (value == m_direction)
        return;
    m_direction = value;
    markNeedsLayout();
}

void RenderAligningShiftedBox::alignChild()
{
    RenderBox *c = child();
    if (!c)
        return;
    const Offset free(size().width() - c->size().width(), size().height() - c->size().height());
    setChildOffset(c, resolvedAlignment().alongOffset(free));
}

// ------------------------------------------------------- RenderPositionedBox

RenderPositionedBox::RenderPositionedBox(Alignment alignment, std::optional<double> widthFactor,
                                         std::optional<double> heightFactor, TextDirection direction)
    : RenderAligningShiftedBox(alignment, direction), m_widthFactor(widthFactor), m_heightFactor(heightFactor)
{
}

void RenderPositionedBox::setWidthFactor(std::optional<double> value)
{
    if (value == m_widthFactor)
        return;
    m_widthFactor = value;
    markNeedsLayout();
}

void RenderPositionedBox::setHeightFactor(std::optional<double> value)
{
    if (value == m_heightFactor)
        return;
    m_heightFactor = value;
    markNeedsLayout();
}

Size RenderPositionedBox::computeSize(const BoxConstraints &constraints, bool dry)
{
    // 1. Factors must be non-negative.
    // 2. Shrink-wrap an axis when it has a factor or is unbounded; else expand.
    // 3. The child is laid out loosely and aligned in the remaining space.
    FrameworkError::check((!m_widthFactor || *m_widthFactor >= 0) && (!m_heightFactor || *m_heightFactor >= 0),
                          QStringLiteral("Align was given a negative widthFactor or heightFactor."));
    const bool shrinkWrapWidth = m_widthFactor.has_value() || !constraints.hasBoundedWidth();
    const bool shrinkWrapHeight = m_heightFactor.has_value() || !constraints.hasBoundedHeight();
    RenderBox *c = child();
    if (!c)
        return constraints.constrain(Size(shrinkWrapWidth ? 0 : kInfinity, shrinkWrapHeight ? 0 : kInfinity));
    Size childSize;
    if (dry) {
        childSize = c->getDryLayout(constraints.loosen());
    } else {
        c->layout(constraints.loosen(), true);
        childSize = c->size();
    }
    const Size result = constraints.constrain(
        Size(shrinkWrapWidth ? childSize.width() * m_widthFactor.value_or(1.0) : kInfinity,
             shrinkWrapHeight ? childSize.height() * m_heightFactor.value_or(1.0) : kInfinity));
    return result;
}

void RenderPositionedBox::performLayout()
{
    setSize(computeSize(constraints(), false));
    alignChild();
}

Size RenderPositionedBox::computeDryLayout(const BoxConstraints &constraints)
{
    return computeSize(constraints, true);
}

} // namespace brevane::toolkit

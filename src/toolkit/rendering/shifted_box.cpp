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

// ---------------------------------------------- RenderConstrainedOverflowBox

void RenderConstrainedOverflowBox::setLimits(std::optional<double> minWidth, std::optional<double> maxWidth,
                                             std::optional<double> minHeight, std::optional<double> maxHeight)
{
    if (minWidth == m_minWidth && maxWidth == m_maxWidth && minHeight == m_minHeight && maxHeight == m_maxHeight)
        return;
    m_minWidth = minWidth;
    m_maxWidth = maxWidth;
    m_minHeight = minHeight;
    m_maxHeight = maxHeight;
    markNeedsLayout();
}

void RenderConstrainedOverflowBox::setFit(OverflowBoxFit fit)
{
    if (fit == m_fit)
        return;
    m_fit = fit;
    markNeedsLayout();
}

BoxConstraints RenderConstrainedOverflowBox::innerConstraints(const BoxConstraints &c) const
{
    return BoxConstraints(m_minWidth.value_or(c.minWidth()), m_maxWidth.value_or(c.maxWidth()),
                          m_minHeight.value_or(c.minHeight()), m_maxHeight.value_or(c.maxHeight()));
}

Size RenderConstrainedOverflowBox::computeDryLayout(const BoxConstraints &constraints)
{
    if (m_fit == OverflowBoxFit::max)
        return constraints.biggest();
    RenderBox *c = child();
    return c ? constraints.constrain(c->getDryLayout(innerConstraints(constraints))) : constraints.smallest();
}

void RenderConstrainedOverflowBox::performLayout()
{
    // 1. The size is the biggest allowed (fit max) or follows the child.
    // 2. The child gets the overriding constraints and is aligned.
    RenderBox *c = child();
    if (c) {
        c->layout(innerConstraints(constraints()), true);
        if (m_fit == OverflowBoxFit::deferToChild)
            setSize(constraints().constrain(c->size()));
        alignChild();
    } else if (m_fit == OverflowBoxFit::deferToChild) {
        setSize(constraints().smallest());
    }
    if (m_fit == OverflowBoxFit::max)
        FrameworkError::check(isFiniteSize(size()),
                              QStringLiteral("OverflowBox was given unbounded constraints: %1.").arg(constraints().toString()));
}

// --------------------------------------------- RenderConstraintsTransformBox

void RenderConstraintsTransformBox::setTransform(Transform transform, int identity)
{
    m_transform = std::move(transform);
    if (identity == m_identity)
        return;
    m_identity = identity;
    markNeedsLayout();
}

void RenderConstraintsTransformBox::setClipBehavior(Clip clip)
{
    if (clip == m_clip)
        return;
    m_clip = clip;
    markNeedsPaint();
}

Size RenderConstraintsTransformBox::computeDryLayout(const BoxConstraints &constraints)
{
    RenderBox *c = child();
    return c ? constraints.constrain(c->getDryLayout(m_transform(constraints))) : constraints.smallest();
}

void RenderConstraintsTransformBox::performLayout()
{
    RenderBox *c = child();
    if (!c) {
        setSize(constraints().smallest());
        m_overflow = false;
        return;
    }
    c->layout(m_transform(constraints()), true);
    setSize(constraints().constrain(c->size()));
    alignChild();
    const Rect childRect(childOffset(c), c->size());
    const Rect container(Offset(), size());
    m_overflow = !container.contains(childRect) && !childRect.isEmpty();
}

void RenderConstraintsTransformBox::paint(PaintingContext &context, const Offset &offset)
{
    RenderBox *c = child();
    if (!c || size().isEmpty())
        return;
    if (!m_overflow) {
        m_indicator.reset();
        RenderShiftedBox::paint(context, offset);
        return;
    }
    context.pushClipRect(offset, Rect(Offset(), size()),
                         [this](PaintingContext &ctx, const Offset &o) { RenderShiftedBox::paint(ctx, o); }, m_clip);
    // Clipping is the chosen treatment of the overflow, not a fault to mark.
    if (m_clip == Clip::none)
        m_indicator.paint(context, offset, Rect(offset, size()), Rect(offset + childOffset(c), c->size()), *this);
    else
        m_indicator.reset();
}

// ---------------------------------------- RenderFractionallySizedOverflowBox

void RenderFractionallySizedOverflowBox::setFactors(std::optional<double> widthFactor, std::optional<double> heightFactor)
{
    if (widthFactor == m_widthFactor && heightFactor == m_heightFactor)
        return;
    m_widthFactor = widthFactor;
    m_heightFactor = heightFactor;
    markNeedsLayout();
}

BoxConstraints RenderFractionallySizedOverflowBox::innerConstraints(const BoxConstraints &c) const
{
    double minWidth = c.minWidth(), maxWidth = c.maxWidth(), minHeight = c.minHeight(), maxHeight = c.maxHeight();
    if (m_widthFactor) {
        const double width = maxWidth * *m_widthFactor;
        minWidth = maxWidth = width;
    }
    if (m_heightFactor) {
        const double height = maxHeight * *m_heightFactor;
        minHeight = maxHeight = height;
    }
    return BoxConstraints(minWidth, maxWidth, minHeight, maxHeight);
}

Size RenderFractionallySizedOverflowBox::computeSize(const BoxConstraints &constraints, bool dry)
{
    // 1. Factors must be non-negative and need a bounded axis.
    // 2. The child is made the fraction of the maximum, tight, and aligned.
    FrameworkError::check((!m_widthFactor || *m_widthFactor >= 0) && (!m_heightFactor || *m_heightFactor >= 0),
                          QStringLiteral("FractionallySizedBox was given a negative factor."));
    FrameworkError::check((!m_widthFactor || constraints.hasBoundedWidth())
                              && (!m_heightFactor || constraints.hasBoundedHeight()),
                          QStringLiteral("FractionallySizedBox was given unbounded constraints on an axis with a "
                                         "factor: %1.")
                              .arg(constraints.toString()));
    const BoxConstraints inner = innerConstraints(constraints);
    RenderBox *c = child();
    if (!c)
        return constraints.constrain(inner.constrain(Size(0, 0)));
    if (dry)
        return constraints.constrain(c->getDryLayout(inner));
    c->layout(inner, true);
    return constraints.constrain(c->size());
}

void RenderFractionallySizedOverflowBox::performLayout()
{
    setSize(computeSize(constraints(), false));
    alignChild();
}

Size RenderFractionallySizedOverflowBox::computeDryLayout(const BoxConstraints &constraints)
{
    return computeSize(constraints, true);
}

double RenderFractionallySizedOverflowBox::computeMinIntrinsicWidth(double height)
{
    const double result = child() ? child()->getMinIntrinsicWidth(height * m_heightFactor.value_or(1)) : 0;
    return result / m_widthFactor.value_or(1);
}
double RenderFractionallySizedOverflowBox::computeMaxIntrinsicWidth(double height)
{
    const double result = child() ? child()->getMaxIntrinsicWidth(height * m_heightFactor.value_or(1)) : 0;
    return result / m_widthFactor.value_or(1);
}
double RenderFractionallySizedOverflowBox::computeMinIntrinsicHeight(double width)
{
    const double result = child() ? child()->getMinIntrinsicHeight(width * m_widthFactor.value_or(1)) : 0;
    return result / m_heightFactor.value_or(1);
}
double RenderFractionallySizedOverflowBox::computeMaxIntrinsicHeight(double width)
{
    const double result = child() ? child()->getMaxIntrinsicHeight(width * m_widthFactor.value_or(1)) : 0;
    return result / m_heightFactor.value_or(1);
}

} // namespace brevane::toolkit

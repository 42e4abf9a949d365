#include "toolkit/rendering/flex.h"

#include "toolkit/foundation/diagnostics.h"

#include <algorithm>
#include <cmath>

namespace brevane::toolkit {

void RenderFlex::setClipBehavior(Clip v)
{
    if (v == m_clipBehavior)
        return;
    m_clipBehavior = v;
    markNeedsPaint();
}

void RenderFlex::setupParentData(RenderObject *child)
{
    if (!child->parentDataAs<FlexParentData>())
        setParentDataOf(child, std::make_unique<FlexParentData>());
}

int RenderFlex::flexOf(const RenderBox *child)
{
    auto *d = child->parentDataAs<FlexParentData>();
    return d ? std::max(0, d->flex) : 0;
}

FlexFit RenderFlex::fitOf(const RenderBox *child)
{
    auto *d = child->parentDataAs<FlexParentData>();
    return d ? d->fit : FlexFit::tight;
}

bool RenderFlex::flipMainAxis() const
{
    return m_direction == Axis::horizontal ? m_textDirection == TextDirection::rtl
                                           : m_verticalDirection == VerticalDirection::up;
}

bool RenderFlex::flipCrossAxis() const
{
    return m_direction == Axis::horizontal ? m_verticalDirection == VerticalDirection::up
                                           : m_textDirection == TextDirection::rtl;
}

void RenderFlex::checkConstraints(const BoxConstraints &constraints) const
{
    FrameworkError::check(std::isfinite(m_spacing) && m_spacing >= 0,
                          QStringLiteral("RenderFlex was given a negative or infinite spacing."));
    const Axis axis = m_direction;
    const double maxCrossSize = axis == Axis::horizontal ? constraints.maxHeight() : constraints.maxWidth();
    if (m_crossAxisAlignment == CrossAxisAlignment::stretch && !std::isfinite(maxCrossSize))
        FrameworkError::fail(QStringLiteral("A RenderFlex with CrossAxisAlignment.stretch was given unbounded %1 "
                                            "constraints.")
                                 .arg(axis == Axis::horizontal ? QStringLiteral("height") : QStringLiteral("width")));
    const double maxMainSize = axis == Axis::horizontal ? constraints.maxWidth() : constraints.maxHeight();
    if (std::isfinite(maxMainSize))
        return;
    // A loose child of a flex that shrink-wraps simply takes its own size.
    for (RenderBox *child : children()) {
        if (flexOf(child) > 0 && (m_mainAxisSize == MainAxisSize::max || fitOf(child) == FlexFit::tight))
            FrameworkError::fail(
                QStringLiteral("RenderFlex children have non-zero flex but incoming %1 constraints are unbounded.")
                    .arg(axis == Axis::horizontal ? QStringLiteral("width") : QStringLiteral("height")));
    }
}

BoxConstraints RenderFlex::nonFlexChildConstraints(const BoxConstraints &constraints) const
{
    const bool fill = m_crossAxisAlignment == CrossAxisAlignment::stretch;
    if (m_direction == Axis::horizontal)
        return BoxConstraints(0, kInfinity, fill ? constraints.maxHeight() : 0, constraints.maxHeight());
    return BoxConstraints(fill ? constraints.maxWidth() : 0, constraints.maxWidth(), 0, kInfinity);
}

BoxConstraints RenderFlex::flexChildConstraints(const RenderBox *child, const BoxConstraints &constraints,
                                                double maxExtent) const
{
    const double minExtent = fitOf(child) == FlexFit::tight ? maxExtent : 0.0;
    const bool fill = m_crossAxisAlignment == CrossAxisAlignment::stretch;
    if (m_direction == Axis::horizontal)
        return BoxConstraints(minExtent, maxExtent, fill ? constraints.maxHeight() : 0, constraints.maxHeight());
    return BoxConstraints(fill ? constraints.maxWidth() : 0, constraints.maxWidth(), minExtent, maxExtent);
}

BoxConstraints RenderFlex::constraintsForChild(const RenderBox *child, const BoxConstraints &constraints,
                                               const Sizes &s) const
{
    const int flex = flexOf(child);
    return s.spacePerFlex && flex > 0 ? flexChildConstraints(child, constraints, *s.spacePerFlex * flex)
                                      : nonFlexChildConstraints(constraints);
}

RenderFlex::Sizes RenderFlex::computeSizes(const BoxConstraints &constraints, const LayoutChild &layoutChild,
                                           const ChildBaseline &baselineOf)
{
    const Axis axis = m_direction;
    const double maxMainSize = mainExtent(constraints.biggest(), axis);
    const bool canFlex = std::isfinite(maxMainSize);
    const bool byBaseline = isBaselineAligned();
    if (byBaseline)
        FrameworkError::check(m_textBaseline.has_value(),
                              QStringLiteral("To use CrossAxisAlignment.baseline, you must also specify which "
                                             "baseline to use using the \"textBaseline\" argument."));
    const BoxConstraints nonFlexConstraints = nonFlexChildConstraints(constraints);

    const auto &kids = children();
    double allocated = kids.empty() ? 0 : m_spacing * double(kids.size() - 1);
    double crossSize = 0;
    // The largest extents above and below the common baseline, once a child has one.
    std::optional<std::pair<double, double>> ascentDescent;
    auto account = [&](RenderBox *child, const Size &childSize, const BoxConstraints &c) {
        allocated += mainExtent(childSize, axis);
        const double cross = crossExtent(childSize, axis);
        crossSize = std::max(crossSize, cross);
        if (!byBaseline)
            return;
        const std::optional<double> b = baselineOf(child, c, *m_textBaseline);
        if (!b)
            return;
        if (!ascentDescent)
            ascentDescent.emplace(*b, cross - *b);
        else
            ascentDescent.emplace(std::max(ascentDescent->first, *b), std::max(ascentDescent->second, cross - *b));
    };

    // 1.
    int totalFlex = 0;
    for (RenderBox *child : kids) {
        if (canFlex && flexOf(child) > 0) {
            totalFlex += flexOf(child);
            continue;
        }
        account(child, layoutChild(child, nonFlexConstraints), nonFlexConstraints);
    }
    // 2.
    Sizes s;
    if (totalFlex > 0) {
        const double spacePerFlex = std::max(0.0, maxMainSize - allocated) / totalFlex;
        s.spacePerFlex = spacePerFlex;
        for (RenderBox *child : kids) {
            const int flex = flexOf(child);
            if (flex <= 0)
                continue;
            const BoxConstraints c = flexChildConstraints(child, constraints, spacePerFlex * flex);
            account(child, layoutChild(child, c), c);
        }
    }
    // 3.
    if (ascentDescent) {
        s.baselineOffset = ascentDescent->first;
        crossSize = std::max(crossSize, ascentDescent->first + ascentDescent->second);
    }
    // 4.
    const double idealMain = canFlex && m_mainAxisSize == MainAxisSize::max ? maxMainSize : allocated;
    const Size constrained = constraints.constrain(sizeOnAxis(axis, idealMain, crossSize));
    s.mainSize = mainExtent(constrained, axis);
    s.crossSize = crossExtent(constrained, axis);
    s.freeSpace = s.mainSize - allocated;
    return s;
}

RenderFlex::Sizes RenderFlex::computeDrySizes(const BoxConstraints &constraints)
{
    return computeSizes(
        constraints, [](RenderBox *child, const BoxConstraints &c) { return child->getDryLayout(c); },
        [](RenderBox *child, const BoxConstraints &c, TextBaseline b) { return child->getDryBaseline(c, b); });
}

Size RenderFlex::computeDryLayout(const BoxConstraints &constraints)
{
    checkConstraints(constraints);
    const Sizes s = computeDrySizes(constraints);
    return sizeOnAxis(m_direction, s.mainSize, s.crossSize);
}

std::vector<double> RenderFlex::mainPositions(const std::vector<double> &extents, double freeSpace) const
{
    const int count = int(extents.size());
    const bool flip = count > 0 && flipMainAxis();
    const double remaining = std::max(0.0, freeSpace);
    // Leading space from the top left, as if unflipped when the end is there.
    MainAxisAlignment alignment = m_mainAxisAlignment;
    if ((alignment == MainAxisAlignment::spaceBetween && count < 2)
        || (alignment == MainAxisAlignment::spaceAround && count == 0))
        alignment = MainAxisAlignment::start;
    double leading = 0, between = 0;
    switch (alignment) {
    case MainAxisAlignment::start:
        leading = flip ? remaining : 0;
        break;
    case MainAxisAlignment::end:
        leading = flip ? 0 : remaining;
        break;
    case MainAxisAlignment::center:
        leading = remaining / 2;
        break;
    case MainAxisAlignment::spaceBetween:
        between = remaining / (count - 1);
        break;
    case MainAxisAlignment::spaceAround:
        between = remaining / count;
        leading = between / 2;
        break;
    case MainAxisAlignment::spaceEvenly:
        between = remaining / (count + 1);
        leading = between;
        break;
    }
    between += m_spacing;
    // 5. Placed in visual order, from the top left.
    std::vector<double> positions(extents.size());
    double position = leading;
    for (int k = 0; k < count; ++k) {
        const int i = flip ? count - 1 - k : k;
        positions[std::size_t(i)] = position;
        position += extents[std::size_t(i)] + between;
    }
    return positions;
}

double RenderFlex::crossPosition(double freeCrossSpace) const
{
    const bool flip = !children().empty() && flipCrossAxis();
    switch (m_crossAxisAlignment) {
    case CrossAxisAlignment::stretch:
    case CrossAxisAlignment::baseline:
        return 0;
    case CrossAxisAlignment::start:
        return flip ? freeCrossSpace : 0;
    case CrossAxisAlignment::end:
        return flip ? 0 : freeCrossSpace;
    case CrossAxisAlignment::center:
        return freeCrossSpace / 2;
    }
    return 0;
}

void RenderFlex::performLayout()
{
    const Axis axis = m_direction;
    checkConstraints(constraints());
    const Sizes s = computeSizes(
        constraints(),
        [](RenderBox *child, const BoxConstraints &c) {
            child->layout(c, true);
            return child->size();
        },
        [](RenderBox *child, const BoxConstraints &, TextBaseline b) { return child->getDistanceToBaseline(b, true); });
    setSize(sizeOnAxis(axis, s.mainSize, s.crossSize));
    m_overflow = std::max(0.0, -s.freeSpace);

    std::vector<double> extents;
    extents.reserve(children().size());
    for (RenderBox *child : children())
        extents.push_back(mainExtent(child->size(), axis));
    const std::vector<double> positions = mainPositions(extents, s.freeSpace);
    std::size_t i = 0;
    for (RenderBox *child : children()) {
        std::optional<double> childBaseline;
        if (s.baselineOffset)
            childBaseline = child->getDistanceToBaseline(*m_textBaseline, true);
        const double cross = childBaseline ? *s.baselineOffset - *childBaseline
                                           : crossPosition(s.crossSize - crossExtent(child->size(), axis));
        setChildOffset(child, offsetOnAxis(axis, positions[i++], cross));
    }
}

std::optional<double> RenderFlex::computeDryBaseline(const BoxConstraints &constraints, TextBaseline baseline)
{
    const Sizes s = computeDrySizes(constraints);
    if (isBaselineAligned())
        return s.baselineOffset;
    const Axis axis = m_direction;
    if (axis == Axis::horizontal) {
        // The highest baseline of the children where they will sit.
        std::optional<double> result;
        for (RenderBox *child : children()) {
            const BoxConstraints c = constraintsForChild(child, constraints, s);
            const std::optional<double> d = child->getDryBaseline(c, baseline);
            if (!d)
                continue;
            const double y = *d + crossPosition(s.crossSize - child->getDryLayout(c).height());
            result = result ? std::min(*result, y) : y;
        }
        return result;
    }
    // A column's baseline is its first child's that has one.
    std::vector<double> extents;
    std::vector<BoxConstraints> childConstraints;
    for (RenderBox *child : children()) {
        childConstraints.push_back(constraintsForChild(child, constraints, s));
        extents.push_back(child->getDryLayout(childConstraints.back()).height());
    }
    const std::vector<double> positions = mainPositions(extents, s.freeSpace);
    std::size_t i = 0;
    for (RenderBox *child : children()) {
        if (const std::optional<double> d = child->getDryBaseline(childConstraints[i], baseline))
            return *d + positions[i];
        ++i;
    }
    return std::nullopt;
}

void RenderFlex::paint(PaintingContext &context, const Offset &offset)
{
    if (!hasOverflow()) {
        m_indicator.reset();
        defaultPaint(context, offset);
        return;
    }
    if (size().isEmpty())
        return;
    // 6.
    context.pushClipRect(offset, Rect(Offset(), size()),
                         [this](PaintingContext &c, const Offset &o) { defaultPaint(c, o); }, m_clipBehavior);
    Rect childRect;
    for (RenderBox *child : children())
        childRect = childRect.united(Rect(childOffset(child), child->size()));
    m_indicator.paint(context, offset, Rect(offset, size()), childRect.translated(offset), *this);
}

std::optional<double> RenderFlex::computeDistanceToActualBaseline(TextBaseline baseline)
{
    return m_direction == Axis::horizontal ? defaultComputeDistanceToHighestActualBaseline(baseline)
                                           : defaultComputeDistanceToFirstActualBaseline(baseline);
}

double RenderFlex::intrinsicSize(Axis sizingDirection, double extent, IntrinsicDimension dimension)
{
    auto childSize = [dimension](RenderBox *child, double e) {
        switch (dimension) {
        case IntrinsicDimension::minWidth: return child->getMinIntrinsicWidth(e);
        case IntrinsicDimension::maxWidth: return child->getMaxIntrinsicWidth(e);
        case IntrinsicDimension::minHeight: return child->getMinIntrinsicHeight(e);
        case IntrinsicDimension::maxHeight: return child->getMaxIntrinsicHeight(e);
        }
        return 0.0;
    };
    const auto &kids = children();
    if (sizingDirection == m_direction) {
        // Main axis: flexible children need room for their largest share.
        int totalFlex = 0;
        double inflexible = kids.empty() ? 0 : m_spacing * double(kids.size() - 1), maxFlexFraction = 0;
        for (RenderBox *child : kids) {
            const int flex = flexOf(child);
            totalFlex += flex;
            const double s = childSize(child, extent);
            if (flex > 0)
                maxFlexFraction = std::max(maxFlexFraction, s / flex);
            else
                inflexible += s;
        }
        return maxFlexFraction * totalFlex + inflexible;
    }
    // Cross axis: the layout itself, with each child as long as its share
    // (flexible) or its max intrinsic extent (the others), so baseline
    // alignment counts as it will in layout.
    const bool horizontal = m_direction == Axis::horizontal;
    auto layoutChild = [&](RenderBox *child, const BoxConstraints &c) {
        const double fromConstraints = horizontal ? c.maxWidth() : c.maxHeight();
        const double main = std::isfinite(fromConstraints)
            ? fromConstraints
            : (horizontal ? child->getMaxIntrinsicWidth(kInfinity) : child->getMaxIntrinsicHeight(kInfinity));
        return sizeOnAxis(m_direction, main, childSize(child, main));
    };
    auto baselineOf = [](RenderBox *child, const BoxConstraints &c, TextBaseline b) { return child->getDryBaseline(c, b); };
    const BoxConstraints c = horizontal ? BoxConstraints(0, extent, 0, kInfinity) : BoxConstraints(0, kInfinity, 0, extent);
    return computeSizes(c, layoutChild, baselineOf).crossSize;
}

double RenderFlex::computeMinIntrinsicWidth(double height)
{
    return intrinsicSize(Axis::horizontal, height, IntrinsicDimension::minWidth);
}
double RenderFlex::computeMaxIntrinsicWidth(double height)
{
    return intrinsicSize(Axis::horizontal, height, IntrinsicDimension::maxWidth);
}
double RenderFlex::computeMinIntrinsicHeight(double width)
{
    return intrinsicSize(Axis::vertical, width, IntrinsicDimension::minHeight);
}
double RenderFlex::computeMaxIntrinsicHeight(double width)
{
    return intrinsicSize(Axis::vertical, width, IntrinsicDimension::maxHeight);
}

} // namespace brevane::toolkit

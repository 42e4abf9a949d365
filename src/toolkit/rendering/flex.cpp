#include "toolkit/rendering/flex.h"

#include "toolkit/foundation/diagnostics.h"

#include <algorithm>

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

RenderFlex::Sizes RenderFlex::computeSizes(const BoxConstraints &constraints, bool dry)
{
    FrameworkError::check(std::isfinite(m_spacing) && m_spacing >= 0,
                          QStringLiteral("RenderFlex was given a negative or infinite spacing."));
    const Axis axis = m_direction;
    const double maxMainSize = axis == Axis::horizontal ? constraints.maxWidth() : constraints.maxHeight();
    const double maxCrossSize = axis == Axis::horizontal ? constraints.maxHeight() : constraints.maxWidth();
    const bool canFlex = maxMainSize < kInfinity;
    const bool stretch = m_crossAxisAlignment == CrossAxisAlignment::stretch;
    const bool byBaseline = m_crossAxisAlignment == CrossAxisAlignment::baseline && axis == Axis::horizontal;
    if (byBaseline)
        FrameworkError::check(m_textBaseline.has_value(),
                              QStringLiteral("To use CrossAxisAlignment.baseline, you must also specify which "
                                             "baseline to use using the \"textBaseline\" argument."));
    if (stretch && !std::isfinite(maxCrossSize))
        FrameworkError::fail(QStringLiteral("A RenderFlex with CrossAxisAlignment.stretch was given unbounded %1 "
                                            "constraints.")
                                 .arg(axis == Axis::horizontal ? QStringLiteral("height") : QStringLiteral("width")));

    auto crossConstraints = [&](double minMain, double maxMain) {
        const double minCross = stretch ? maxCrossSize : 0;
        return axis == Axis::horizontal ? BoxConstraints(minMain, maxMain, minCross, maxCrossSize)
                                        : BoxConstraints(minCross, maxCrossSize, minMain, maxMain);
    };
    auto layoutChild = [&](RenderBox *child, const BoxConstraints &c) {
        if (dry)
            return child->getDryLayout(c);
        child->layout(c, true);
        return child->size();
    };

    Sizes s;
    const auto &kids = children();
    s.allocatedSize = kids.empty() ? 0 : m_spacing * double(kids.size() - 1);
    int totalFlex = 0;
    RenderBox *lastFlexChild = nullptr;
    double maxAscent = 0, maxDescent = 0;
    auto accountBaseline = [&](RenderBox *child, const Size &childSize, const BoxConstraints &c) {
        if (!byBaseline)
            return;
        std::optional<double> d = dry ? child->getDryBaseline(c, *m_textBaseline)
                                      : child->getDistanceToBaseline(*m_textBaseline, true);
        const double ascent = d.value_or(childSize.height());
        maxAscent = std::max(maxAscent, ascent);
        maxDescent = std::max(maxDescent, childSize.height() - ascent);
    };

    // 1.
    for (RenderBox *child : kids) {
        const int flex = flexOf(child);
        if (flex > 0) {
            totalFlex += flex;
            lastFlexChild = child;
            continue;
        }
        const BoxConstraints c = crossConstraints(0, kInfinity);
        const Size childSize = layoutChild(child, c);
        s.allocatedSize += mainExtent(childSize, axis);
        s.crossSize = std::max(s.crossSize, crossExtent(childSize, axis));
        accountBaseline(child, childSize, c);
    }
    // 2.
    if (totalFlex > 0) {
        if (!canFlex)
            FrameworkError::fail(
                QStringLiteral("RenderFlex children have non-zero flex but incoming %1 constraints are unbounded.")
                    .arg(axis == Axis::horizontal ? QStringLiteral("width") : QStringLiteral("height")));
        const double freeSpace = std::max(0.0, maxMainSize - s.allocatedSize);
        const double spacePerFlex = freeSpace / totalFlex;
        double allocatedFlexSpace = 0;
        for (RenderBox *child : kids) {
            const int flex = flexOf(child);
            if (flex <= 0)
                continue;
            const double maxChildExtent =
                child == lastFlexChild ? freeSpace - allocatedFlexSpace : spacePerFlex * flex;
            const double minChildExtent = fitOf(child) == FlexFit::tight ? maxChildExtent : 0;
            const BoxConstraints c = crossConstraints(minChildExtent, maxChildExtent);
            const Size childSize = layoutChild(child, c);
            const double childMain = mainExtent(childSize, axis);
            s.allocatedSize += childMain;
            allocatedFlexSpace += maxChildExtent;
            s.crossSize = std::max(s.crossSize, crossExtent(childSize, axis));
            accountBaseline(child, childSize, c);
        }
    }
    // 3.
    if (byBaseline) {
        s.maxBaseline = maxAscent;
        s.crossSize = std::max(s.crossSize, maxAscent + maxDescent);
    }
    // 4.
    const double idealMain = canFlex && m_mainAxisSize == MainAxisSize::max ? maxMainSize : s.allocatedSize;
    const Size constrained = constraints.constrain(sizeOnAxis(axis, idealMain, s.crossSize));
    s.mainSize = mainExtent(constrained, axis);
    s.crossSize = crossExtent(constrained, axis);
    return s;
}

Size RenderFlex::computeDryLayout(const BoxConstraints &constraints)
{
    const Sizes s = computeSizes(constraints, true);
    return sizeOnAxis(m_direction, s.mainSize, s.crossSize);
}

void RenderFlex::performLayout()
{
    const Axis axis = m_direction;
    const Sizes s = computeSizes(constraints(), false);
    setSize(sizeOnAxis(axis, s.mainSize, s.crossSize));
    const double actualSizeDelta = s.mainSize - s.allocatedSize;
    m_overflow = std::max(0.0, -actualSizeDelta);
    const double remaining = std::max(0.0, actualSizeDelta);
    const int count = childCount();

    // 5.
    double leading = 0, between = 0;
    switch (m_mainAxisAlignment) {
    case MainAxisAlignment::start:
        break;
    case MainAxisAlignment::end:
        leading = remaining;
        break;
    case MainAxisAlignment::center:
        leading = remaining / 2;
        break;
    case MainAxisAlignment::spaceBetween:
        between = count > 1 ? remaining / (count - 1) : 0;
        break;
    case MainAxisAlignment::spaceAround:
        between = count > 0 ? remaining / count : 0;
        leading = between / 2;
        break;
    case MainAxisAlignment::spaceEvenly:
        between = count > 0 ? remaining / (count + 1) : 0;
        leading = between;
        break;
    }
    between += m_spacing;
    const bool flipMain = flipMainAxis();
    const bool flipCross = flipCrossAxis();
    double position = flipMain ? s.mainSize - leading : leading;
    for (RenderBox *child : children()) {
        const double childMain = mainExtent(child->size(), axis);
        const double childCross = crossExtent(child->size(), axis);
        double cross = 0;
        switch (m_crossAxisAlignment) {
        case CrossAxisAlignment::start:
        case CrossAxisAlignment::end: {
            const bool atEnd = (m_crossAxisAlignment == CrossAxisAlignment::end) != flipCross;
            cross = atEnd ? s.crossSize - childCross : 0;
            break;
        }
        case CrossAxisAlignment::center:
            cross = (s.crossSize - childCross) / 2;
            break;
        case CrossAxisAlignment::stretch:
            cross = 0;
            break;
        case CrossAxisAlignment::baseline:
            if (axis == Axis::horizontal && m_textBaseline) {
                if (auto d = child->getDistanceToBaseline(*m_textBaseline, true))
                    cross = s.maxBaseline - *d;
            } else {
                cross = flipCross ? s.crossSize - childCross : 0;
            }
            break;
        }
        if (flipMain)
            position -= childMain;
        setChildOffset(child, offsetOnAxis(axis, position, cross));
        position = flipMain ? position - between : position + childMain + between;
    }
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
    const double totalSpacing = kids.empty() ? 0 : m_spacing * double(kids.size() - 1);
    if (sizingDirection == m_direction) {
        // Main axis: flexible children need room for their largest share.
        int totalFlex = 0;
        double inflexible = totalSpacing, maxFlexFraction = 0;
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
    // Cross axis: inflexible children at their max main extent, flexible ones
    // at their share of what is left of `extent`.
    int totalFlex = 0;
    double inflexible = totalSpacing, maxCross = 0;
    for (RenderBox *child : kids) {
        const int flex = flexOf(child);
        totalFlex += flex;
        if (flex > 0)
            continue;
        const double main = m_direction == Axis::horizontal ? child->getMaxIntrinsicWidth(kInfinity)
                                                            : child->getMaxIntrinsicHeight(kInfinity);
        inflexible += main;
        maxCross = std::max(maxCross, childSize(child, main));
    }
    const double spacePerFlex = totalFlex > 0 ? std::max(0.0, (extent - inflexible) / totalFlex) : 0;
    for (RenderBox *child : kids) {
        const int flex = flexOf(child);
        if (flex > 0)
            maxCross = std::max(maxCross, childSize(child, spacePerFlex * flex));
    }
    return maxCross;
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

#include "toolkit/overlay/popup_layout.h"

#include <algorithm>

namespace brevane::toolkit {

void RenderCustomSingleChildLayoutBox::setDelegate(LayoutDelegateRef value)
{
    if (value == m_delegate)
        return;
    const bool relayout = !value || !m_delegate || typeid(*value) != typeid(*m_delegate)
        || value->shouldRelayout(*m_delegate);
    m_delegate = std::move(value);
    if (relayout)
        markNeedsLayout();
}

Size RenderCustomSingleChildLayoutBox::sizeFor(const BoxConstraints &constraints) const
{
    return constraints.constrain(m_delegate ? m_delegate->getSize(constraints) : constraints.biggest());
}

Size RenderCustomSingleChildLayoutBox::computeDryLayout(const BoxConstraints &constraints)
{
    return sizeFor(constraints);
}

// The size does not depend on the child, so intrinsics come from the
// delegate's size for tight or unbounded constraints.
double RenderCustomSingleChildLayoutBox::computeMinIntrinsicWidth(double height)
{
    const double w = sizeFor(BoxConstraints::tightForFinite(kInfinity, height)).width();
    return std::isfinite(w) ? w : 0;
}

double RenderCustomSingleChildLayoutBox::computeMaxIntrinsicWidth(double height)
{
    return computeMinIntrinsicWidth(height);
}

double RenderCustomSingleChildLayoutBox::computeMinIntrinsicHeight(double width)
{
    const double h = sizeFor(BoxConstraints::tightForFinite(width, kInfinity)).height();
    return std::isfinite(h) ? h : 0;
}

double RenderCustomSingleChildLayoutBox::computeMaxIntrinsicHeight(double width)
{
    return computeMinIntrinsicHeight(width);
}

void RenderCustomSingleChildLayoutBox::performLayout()
{
    // 1. Own size from the delegate.
    setSize(sizeFor(constraints()));
    RenderBox *c = child();
    if (!c)
        return;
    // 2. The child under the delegate's constraints.
    const BoxConstraints childConstraints = m_delegate ? m_delegate->getConstraintsForChild(constraints()) : constraints();
    c->layout(childConstraints.normalize(), !childConstraints.isTight());
    // 3. Its place.
    setChildOffset(c, m_delegate ? m_delegate->getPositionForChild(size(), c->size()) : Offset());
}

std::unique_ptr<RenderObject> CustomSingleChildLayout::createRenderObject(BuildContext &) const
{
    return std::make_unique<RenderCustomSingleChildLayoutBox>(args.delegate);
}

void CustomSingleChildLayout::updateRenderObject(BuildContext &, RenderObject &renderObject) const
{
    static_cast<RenderCustomSingleChildLayoutBox &>(renderObject).setDelegate(args.delegate);
}

// ------------------------------------------------------------- placement

Offset positionDependentBox(const Size &size, const Size &childSize, const Offset &target, bool preferBelow,
                            double verticalOffset, double margin)
{
    // Vertically: the preferred side unless only the other one has room.
    const bool fitsBelow = target.y() + verticalOffset + childSize.height() <= size.height() - margin;
    const bool fitsAbove = target.y() - verticalOffset - childSize.height() >= margin;
    const bool below = fitsAbove == fitsBelow ? preferBelow : fitsBelow;
    const double y = below ? std::min(target.y() + verticalOffset, size.height() - margin)
                           : std::max(target.y() - verticalOffset - childSize.height(), margin);
    // Horizontally: centred on the target, within the margins when possible.
    const double flexibleSpace = size.width() - childSize.width();
    const double x = flexibleSpace <= 2 * margin
        ? flexibleSpace / 2.0
        : std::clamp(target.x() - childSize.width() / 2.0, margin, flexibleSpace - margin);
    return Offset(x, y);
}

namespace {

// Moves [start, start + extent) inside [low, high); when it cannot fit it
// starts at `low`.
double slideInto(double start, double extent, double low, double high)
{
    if (start + extent > high)
        start = high - extent;
    return std::max(start, low);
}

} // namespace

Offset PopupPlacement::position() const
{
    const EdgeInsets pad = padding.isDirectional() && textDirection == TextDirection::rtl
        ? EdgeInsets::only(padding.right(), padding.top(), padding.left(), padding.bottom())
        : padding;
    const Rect area(bounds.left() + pad.left(), bounds.top() + pad.top(),
                    std::max(0.0, bounds.width() - pad.horizontal()), std::max(0.0, bounds.height() - pad.vertical()));
    const double w = childSize.width(), h = childSize.height();
    const bool ltr = textDirection == TextDirection::ltr;
    const double dx = ltr ? alignmentOffset.x() : -alignmentOffset.x();
    const double dy = alignmentOffset.y();

    double x = 0, y = 0;
    switch (side) {
    case PopupSide::below:
    case PopupSide::above: {
        x = (ltr ? anchor.left() : anchor.right() - w) + dx;
        const double belowY = anchor.bottom() + dy;
        const double aboveY = anchor.top() - h - dy;
        const bool fitsBelow = belowY + h <= area.bottom();
        const bool fitsAbove = aboveY >= area.top();
        if (side == PopupSide::below)
            y = !fitsBelow && fitsAbove ? aboveY : belowY;
        else
            y = !fitsAbove && fitsBelow ? belowY : aboveY;
        break;
    }
    case PopupSide::end:
    case PopupSide::start: {
        y = anchor.top() + dy;
        const double rightX = anchor.right() + std::abs(alignmentOffset.x());
        const double leftX = anchor.left() - w - std::abs(alignmentOffset.x());
        const bool fitsRight = rightX + w <= area.right();
        const bool fitsLeft = leftX >= area.left();
        const bool wantsRight = (side == PopupSide::end) == ltr;
        if (wantsRight)
            x = !fitsRight && fitsLeft ? leftX : rightX;
        else
            x = !fitsLeft && fitsRight ? rightX : leftX;
        break;
    }
    }
    return Offset(slideInto(x, w, area.left(), area.right()), slideInto(y, h, area.top(), area.bottom()));
}

} // namespace brevane::toolkit

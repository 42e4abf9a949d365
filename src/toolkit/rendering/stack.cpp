#include "toolkit/rendering/stack.h"

#include "toolkit/foundation/diagnostics.h"

#include <algorithm>

namespace brevane::toolkit {

BoxConstraints StackParentData::positionedChildConstraints(const Size &stackSize) const
{
    std::optional<double> w, h;
    if (left && right)
        w = std::max(0.0, stackSize.width() - *right - *left);
    else if (width)
        w = std::max(0.0, *width);
    if (top && bottom)
        h = std::max(0.0, stackSize.height() - *bottom - *top);
    else if (height)
        h = std::max(0.0, *height);
    return BoxConstraints().tighten(w, h);
}

void RenderStack::setAlignment(Alignment v)
{
    if (v == m_alignment)
        return;
    m_alignment = v;
    markNeedsLayout();
}

void RenderStack::setTextDirection(TextDirection v)
{
    if (v == m_textDirection)
        return;
    m_textDirection = v;
    markNeedsLayout();
}

void RenderStack::setFit(StackFit v)
{
    if (v == m_fit)
        return;
    m_fit = v;
    markNeedsLayout();
}

void RenderStack::setClipBehavior(Clip v)
{
    if (v == m_clip)
        return;
    m_clip = v;
    markNeedsPaint();
}

void RenderStack::setupParentData(RenderObject *child)
{
    if (!child->parentDataAs<StackParentData>())
        setParentDataOf(child, std::make_unique<StackParentData>());
}

static StackParentData *stackData(const RenderBox *child)
{
    return child->parentDataAs<StackParentData>();
}

Size RenderStack::computeSize(const BoxConstraints &constraints, bool dry)
{
    // 1.
    if (children().empty())
        return isFiniteSize(constraints.biggest()) ? constraints.biggest() : constraints.smallest();
    // 2.
    BoxConstraints nonPositioned;
    switch (m_fit) {
    case StackFit::loose: nonPositioned = constraints.loosen(); break;
    case StackFit::expand: nonPositioned = BoxConstraints::tight(constraints.biggest()); break;
    case StackFit::passthrough: nonPositioned = constraints; break;
    }
    double width = constraints.minWidth(), height = constraints.minHeight();
    bool hasNonPositioned = false;
    for (RenderBox *child : children()) {
        auto *data = stackData(child);
        if (data && data->isPositioned())
            continue;
        hasNonPositioned = true;
        Size childSize;
        if (dry) {
            childSize = child->getDryLayout(nonPositioned);
        } else {
            child->layout(nonPositioned, true);
            childSize = child->size();
        }
        width = std::max(width, childSize.width());
        height = std::max(height, childSize.height());
    }
    if (hasNonPositioned)
        return Size(width, height);
    const Size biggest = constraints.biggest();
    FrameworkError::check(isFiniteSize(biggest),
                          QStringLiteral("A RenderStack with only positioned children was given unbounded "
                                         "constraints: %1.")
                              .arg(constraints.toString()));
    return biggest;
}

Size RenderStack::computeDryLayout(const BoxConstraints &constraints)
{
    return computeSize(constraints, true);
}

void RenderStack::performLayout()
{
    setSize(computeSize(constraints(), false));
    m_hasVisualOverflow = false;
    const Alignment alignment = resolvedAlignment();
    const Size stackSize = size();
    for (RenderBox *child : children()) {
        auto *data = stackData(child);
        if (!data)
            continue;
        if (!data->isPositioned()) {
            // 3.
            data->offset = alignment.alongOffset(
                Offset(stackSize.width() - child->size().width(), stackSize.height() - child->size().height()));
            continue;
        }
        // 4.
        FrameworkError::check(!(data->left && data->right && data->width) && !(data->top && data->bottom && data->height),
                              QStringLiteral("A Positioned widget cannot set all three of left, right and width, "
                                             "or of top, bottom and height."));
        child->layout(data->positionedChildConstraints(stackSize), true);
        const Size childSize = child->size();
        const Offset aligned = alignment.alongOffset(
            Offset(stackSize.width() - childSize.width(), stackSize.height() - childSize.height()));
        const double x = data->left    ? *data->left
                         : data->right ? stackSize.width() - *data->right - childSize.width()
                                       : aligned.x();
        const double y = data->top      ? *data->top
                         : data->bottom ? stackSize.height() - *data->bottom - childSize.height()
                                        : aligned.y();
        if (x < 0 || x + childSize.width() > stackSize.width() || y < 0 || y + childSize.height() > stackSize.height())
            m_hasVisualOverflow = true;
        data->offset = Offset(x, y);
    }
}

void RenderStack::paint(PaintingContext &context, const Offset &offset)
{
    // 5.
    if (m_clip != Clip::none && m_hasVisualOverflow) {
        context.pushClipRect(offset, Rect(Offset(), size()),
                             [this](PaintingContext &c, const Offset &o) { paintStack(c, o); }, m_clip);
        return;
    }
    paintStack(context, offset);
}

bool RenderStack::hitTestChildren(HitTestResult &result, const Offset &position)
{
    return defaultHitTestChildren(result, position);
}

double RenderStack::maxNonPositioned(const std::function<double(RenderBox *)> &measure) const
{
    double result = 0;
    for (RenderBox *child : children()) {
        auto *data = stackData(child);
        if (!data || !data->isPositioned())
            result = std::max(result, measure(child));
    }
    return result;
}

double RenderStack::computeMinIntrinsicWidth(double h) { return maxNonPositioned([h](RenderBox *c) { return c->getMinIntrinsicWidth(h); }); }
double RenderStack::computeMaxIntrinsicWidth(double h) { return maxNonPositioned([h](RenderBox *c) { return c->getMaxIntrinsicWidth(h); }); }
double RenderStack::computeMinIntrinsicHeight(double w) { return maxNonPositioned([w](RenderBox *c) { return c->getMinIntrinsicHeight(w); }); }
double RenderStack::computeMaxIntrinsicHeight(double w) { return maxNonPositioned([w](RenderBox *c) { return c->getMaxIntrinsicHeight(w); }); }

std::optional<double> RenderStack::computeDistanceToActualBaseline(TextBaseline baseline)
{
    return defaultComputeDistanceToHighestActualBaseline(baseline);
}

// -------------------------------------------------------- RenderIndexedStack

void RenderIndexedStack::setIndex(std::optional<int> v)
{
    if (v == m_index)
        return;
    m_index = v;
    markNeedsPaint();
}

RenderBox *RenderIndexedStack::displayedChild() const
{
    if (!m_index || *m_index < 0 || *m_index >= childCount())
        return nullptr;
    return children()[std::size_t(*m_index)];
}

void RenderIndexedStack::paintStack(PaintingContext &context, const Offset &offset)
{
    if (RenderBox *child = displayedChild())
        context.paintChild(child, offset + childOffset(child));
}

bool RenderIndexedStack::hitTestChildren(HitTestResult &result, const Offset &position)
{
    RenderBox *child = displayedChild();
    if (!child)
        return false;
    return result.addWithPaintOffset(childOffset(child), position,
                                     [child](HitTestResult &r, const Offset &p) { return child->hitTest(r, p); });
}

} // namespace brevane::toolkit

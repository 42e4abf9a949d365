#include "toolkit/rendering/rotated_box.h"

#include <cmath>

namespace brevane::toolkit {

void RenderRotatedBox::setQuarterTurns(int value)
{
    if (value == m_quarterTurns)
        return;
    m_quarterTurns = value;
    markNeedsLayout();
}

Size RenderRotatedBox::computeDryLayout(const BoxConstraints &constraints)
{
    RenderBox *c = child();
    if (!c)
        return constraints.smallest();
    const Size s = c->getDryLayout(isVertical() ? constraints.flipped() : constraints);
    return isVertical() ? Size(s.height(), s.width()) : s;
}

void RenderRotatedBox::performLayout()
{
    RenderBox *c = child();
    if (!c) {
        setSize(constraints().smallest());
        return;
    }
    c->layout(isVertical() ? constraints().flipped() : constraints(), true);
    const Size s = c->size();
    setSize(isVertical() ? Size(s.height(), s.width()) : s);
}

QTransform RenderRotatedBox::paintTransform() const
{
    RenderBox *c = child();
    const int turns = ((m_quarterTurns % 4) + 4) % 4;
    QTransform t;
    const Size cs = c ? c->size() : Size(0, 0);
    // Child centre to origin, rotate, origin to our centre.
    t = QTransform::fromTranslate(-cs.width() / 2, -cs.height() / 2);
    QTransform r;
    r.rotate(90.0 * turns);
    return t * r * QTransform::fromTranslate(size().width() / 2, size().height() / 2);
}

void RenderRotatedBox::paint(PaintingContext &context, const Offset &offset)
{
    RenderBox *c = child();
    if (!c)
        return;
    context.pushTransform(offset, paintTransform(), [c](PaintingContext &ctx, const Offset &o) { ctx.paintChild(c, o); });
}

bool RenderRotatedBox::hitTestChildren(HitTestResult &result, const Offset &position)
{
    RenderBox *c = child();
    if (!c)
        return false;
    return result.addWithPaintTransform(paintTransform(), position,
                                        [c](HitTestResult &r, const Offset &p) { return c->hitTest(r, p); });
}

void RenderRotatedBox::applyPaintTransform(RenderObject *, QTransform &transform) const
{
    transform = transform * paintTransform();
}

double RenderRotatedBox::computeMinIntrinsicWidth(double h)
{
    RenderBox *c = child();
    return !c ? 0 : isVertical() ? c->getMinIntrinsicHeight(h) : c->getMinIntrinsicWidth(h);
}
double RenderRotatedBox::computeMaxIntrinsicWidth(double h)
{
    RenderBox *c = child();
    return !c ? 0 : isVertical() ? c->getMaxIntrinsicHeight(h) : c->getMaxIntrinsicWidth(h);
}
double RenderRotatedBox::computeMinIntrinsicHeight(double w)
{
    RenderBox *c = child();
    return !c ? 0 : isVertical() ? c->getMinIntrinsicWidth(w) : c->getMinIntrinsicHeight(w);
}
double RenderRotatedBox::computeMaxIntrinsicHeight(double w)
{
    RenderBox *c = child();
    return !c ? 0 : isVertical() ? c->getMaxIntrinsicWidth(w) : c->getMaxIntrinsicHeight(w);
}

} // namespace brevane::toolkit

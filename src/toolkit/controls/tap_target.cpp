#include "toolkit/controls/tap_target.h"

#include "toolkit/rendering/render_box.h"

#include <algorithm>

namespace brevane::toolkit {

BoxConstraints densityConstraints(const VisualDensity &density, const BoxConstraints &constraints)
{
    const Offset adjust = densityAdjustment(density);
    return BoxConstraints(std::clamp(constraints.minWidth() + adjust.x(), 0.0, constraints.maxWidth()),
                          constraints.maxWidth(),
                          std::clamp(constraints.minHeight() + adjust.y(), 0.0, constraints.maxHeight()),
                          constraints.maxHeight());
}

namespace {

class RenderInputPadding : public RenderShiftedBox {
public:
    QString typeName() const override { return QStringLiteral("RenderInputPadding"); }
    void setMinSize(const Size &value)
    {
        if (value == m_minSize)
            return;
        m_minSize = value;
        markNeedsLayout();
    }
    void performLayout() override
    {
        setSize(computeSize(constraints(), false));
        if (RenderBox *c = child())
            setChildOffset(c, Offset((size().width() - c->size().width()) / 2,
                                     (size().height() - c->size().height()) / 2));
    }
    bool hitTest(HitTestResult &result, const Offset &position) override
    {
        if (RenderShiftedBox::hitTest(result, position))
            return true;
        RenderBox *c = child();
        if (!c || !Rect(Offset(), size()).contains(position))
            return false;
        // A touch in the padding counts as one on the child's centre.
        const Offset center(c->size().width() / 2, c->size().height() / 2);
        return result.addWithPaintOffset(Offset(), center, [c](HitTestResult &r, const Offset &p) {
            return c->hitTest(r, p);
        });
    }

protected:
    Size computeDryLayout(const BoxConstraints &constraints) override { return computeSize(constraints, true); }
    double computeMinIntrinsicWidth(double height) override
    {
        return std::max(child() ? child()->getMinIntrinsicWidth(height) : 0.0, m_minSize.width());
    }
    double computeMaxIntrinsicWidth(double height) override
    {
        return std::max(child() ? child()->getMaxIntrinsicWidth(height) : 0.0, m_minSize.width());
    }
    double computeMinIntrinsicHeight(double width) override
    {
        return std::max(child() ? child()->getMinIntrinsicHeight(width) : 0.0, m_minSize.height());
    }
    double computeMaxIntrinsicHeight(double width) override
    {
        return std::max(child() ? child()->getMaxIntrinsicHeight(width) : 0.0, m_minSize.height());
    }

private:
    Size computeSize(const BoxConstraints &constraints, bool dry)
    {
        RenderBox *c = child();
        if (!c)
            return constraints.smallest();
        Size childSize;
        if (dry) {
            childSize = c->getDryLayout(constraints);
        } else {
            c->layout(constraints, true);
            childSize = c->size();
        }
        return constraints.constrain(
            Size(std::max(childSize.width(), m_minSize.width()), std::max(childSize.height(), m_minSize.height())));
    }
    Size m_minSize;
};

} // namespace

std::unique_ptr<RenderObject> InputPadding::createRenderObject(BuildContext &context) const
{
    auto r = std::make_unique<RenderInputPadding>();
    updateRenderObject(context, *r);
    return r;
}

void InputPadding::updateRenderObject(BuildContext &, RenderObject &renderObject) const
{
    static_cast<RenderInputPadding &>(renderObject).setMinSize(minSize);
}

} // namespace brevane::toolkit

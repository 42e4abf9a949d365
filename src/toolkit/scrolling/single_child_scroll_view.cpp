#include "toolkit/scrolling/single_child_scroll_view.h"

#include "toolkit/scrolling/list_view.h"

#include <algorithm>

namespace brevane::toolkit {

RenderSingleChildViewport::~RenderSingleChildViewport()
{
    setController(nullptr);
}

void RenderSingleChildViewport::setController(ScrollController *controller)
{
    // Scrolling moves the child without laying it out again.
    if (m_link.set(controller, [this] { markNeedsPaint(); }))
        markNeedsLayout();
}

// The child is unbounded along the axis and fills the cross axis as the
// parent allows.
BoxConstraints RenderSingleChildViewport::innerConstraints(const BoxConstraints &c) const
{
    return axis == Axis::vertical ? BoxConstraints(c.minWidth(), c.maxWidth(), 0, kInfinity)
                                  : BoxConstraints(0, kInfinity, c.minHeight(), c.maxHeight());
}

Size RenderSingleChildViewport::computeDryLayout(const BoxConstraints &constraints)
{
    if (!child())
        return constraints.smallest();
    return constraints.constrain(child()->getDryLayout(innerConstraints(constraints)));
}

double RenderSingleChildViewport::computeMinIntrinsicWidth(double height)
{
    return child() ? child()->getMinIntrinsicWidth(height) : 0.0;
}

double RenderSingleChildViewport::computeMaxIntrinsicWidth(double height)
{
    return child() ? child()->getMaxIntrinsicWidth(height) : 0.0;
}

double RenderSingleChildViewport::computeMinIntrinsicHeight(double width)
{
    return child() ? child()->getMinIntrinsicHeight(width) : 0.0;
}

double RenderSingleChildViewport::computeMaxIntrinsicHeight(double width)
{
    return child() ? child()->getMaxIntrinsicHeight(width) : 0.0;
}

void RenderSingleChildViewport::performLayout()
{
    const BoxConstraints c = constraints();
    if (!child()) {
        setSize(c.smallest());
        return;
    }
    child()->layout(innerConstraints(c), true);
    setSize(c.constrain(child()->size()));
    const bool vertical = axis == Axis::vertical;
    const double viewport = vertical ? m_size.height() : m_size.width();
    const double content = vertical ? child()->size().height() : child()->size().width();
    if (m_link.get())
        m_link.get()->applyContentDimensions(0.0, std::max(0.0, content - viewport), viewport);
}

Offset RenderSingleChildViewport::paintOffset() const
{
    const double pixels = m_link.get() ? m_link.get()->offset() : 0.0;
    return axis == Axis::vertical ? Offset(0, -pixels) : Offset(-pixels, 0);
}

void RenderSingleChildViewport::paint(PaintingContext &context, const Offset &offset)
{
    if (!child())
        return;
    context.pushClipRect(offset, Rect(Offset(), m_size), [this](PaintingContext &c, const Offset &o) {
        c.paintChild(child(), o + paintOffset());
    });
}

bool RenderSingleChildViewport::hitTestChildren(HitTestResult &result, const Offset &position)
{
    if (!child())
        return false;
    return result.addWithPaintOffset(paintOffset(), position,
                                     [this](HitTestResult &r, const Offset &p) { return child()->hitTest(r, p); });
}

void RenderSingleChildViewport::applyPaintTransform(RenderObject *, QTransform &transform) const
{
    const Offset o = paintOffset();
    transform = QTransform::fromTranslate(o.x(), o.y()) * transform;
}

namespace {

class SingleChildViewport : public SingleChildRenderObjectWidget {
public:
    SingleChildViewport(Axis axis, ScrollController *controller, WidgetRef child)
        : SingleChildRenderObjectWidget(Key(), std::move(child)), axis(axis), controller(controller) {}
    QString typeName() const override { return QStringLiteral("SingleChildViewport"); }
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override
    {
        auto r = std::make_unique<RenderSingleChildViewport>();
        updateRenderObject(context, *r);
        return r;
    }
    void updateRenderObject(BuildContext &, RenderObject &renderObject) const override
    {
        auto &r = static_cast<RenderSingleChildViewport &>(renderObject);
        if (r.axis != axis) {
            r.axis = axis;
            r.markNeedsLayout();
        }
        r.setController(controller);
    }
    const Axis axis;
    ScrollController *const controller;
};

class SingleChildScrollViewState : public StateOf<SingleChildScrollView> {
public:
    void initState() override { syncPhysics(); }
    void didUpdateWidget(const SingleChildScrollView &) override { syncPhysics(); }
    WidgetRef build(BuildContext &) override
    {
        const auto &a = widget().args;
        return buildScrollable(controller(), a.scrollDirection,
                               std::make_shared<SingleChildViewport>(a.scrollDirection, controller(), a.child));
    }

private:
    ScrollController *controller() { return widget().args.controller ? widget().args.controller : &m_own; }
    void syncPhysics()
    {
        if (widget().args.physics)
            controller()->physics = widget().args.physics;
    }
    ScrollController m_own;
};

} // namespace

std::unique_ptr<State> SingleChildScrollView::createState() const
{
    return std::make_unique<SingleChildScrollViewState>();
}

} // namespace brevane::toolkit

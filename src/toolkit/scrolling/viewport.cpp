#include "toolkit/scrolling/viewport.h"

#include "toolkit/foundation/diagnostics.h"
#include "toolkit/scrolling/list_view.h"

#include <algorithm>
#include <cmath>

namespace brevane::toolkit {

// ------------------------------------------------------------ RenderViewport

namespace {
// Just after `after`, or at the front when it is null.
std::vector<RenderSliver *>::iterator positionAfter(std::vector<RenderSliver *> &list, RenderSliver *after)
{
    if (!after)
        return list.begin();
    auto at = std::find(list.begin(), list.end(), after);
    return at == list.end() ? at : at + 1;
}
} // namespace

RenderViewport::~RenderViewport()
{
    m_link.set(nullptr, {});
    for (RenderSliver *child : m_slivers)
        orphanChild(child);
}

void RenderViewport::setController(ScrollController *controller)
{
    if (m_link.set(controller, [this] { markNeedsLayout(); }))
        markNeedsLayout();
}

void RenderViewport::insert(RenderSliver *child, RenderSliver *after)
{
    m_slivers.insert(positionAfter(m_slivers, after), child);
    adoptChild(child);
}

void RenderViewport::remove(RenderSliver *child)
{
    if (std::erase(m_slivers, child))
        dropChild(child);
}

void RenderViewport::move(RenderSliver *child, RenderSliver *after)
{
    std::erase(m_slivers, child);
    m_slivers.insert(positionAfter(m_slivers, after), child);
    markNeedsLayout();
}

void RenderViewport::forgetChild(RenderObject *child)
{
    std::erase(m_slivers, static_cast<RenderSliver *>(child));
}

void RenderViewport::visitChildren(const std::function<void(RenderObject *)> &visitor) const
{
    for (RenderSliver *child : m_slivers)
        visitor(child);
}

void RenderViewport::setupParentData(RenderObject *child)
{
    if (!child->parentDataAs<SliverPhysicalParentData>())
        setParentDataOf(child, std::make_unique<SliverPhysicalParentData>());
}

Offset RenderViewport::paintOffsetOf(const RenderSliver *child) const
{
    auto *data = child->parentDataAs<SliverPhysicalParentData>();
    return data ? data->paintOffset : Offset();
}

void RenderViewport::applyPaintTransform(RenderObject *child, QTransform &transform) const
{
    const Offset offset = paintOffsetOf(static_cast<RenderSliver *>(child));
    transform = transform * QTransform::fromTranslate(offset.x(), offset.y());
}

void RenderViewport::performResize()
{
    const BoxConstraints c = constraints();
    const bool vertical = axis == Axis::vertical;
    if (!std::isfinite(vertical ? c.maxHeight() : c.maxWidth())) {
        FrameworkError::fail(vertical ? QStringLiteral("Vertical viewport was given unbounded height. Viewports "
                                                       "expand in the scrolling direction to fill their container.")
                                      : QStringLiteral("Horizontal viewport was given unbounded width. Viewports "
                                                       "expand in the scrolling direction to fill their container."));
    }
    if (!std::isfinite(vertical ? c.maxWidth() : c.maxHeight())) {
        FrameworkError::fail(vertical ? QStringLiteral("Vertical viewport was given unbounded width. Viewports "
                                                       "expand in the cross axis to fill their container.")
                                      : QStringLiteral("Horizontal viewport was given unbounded height. Viewports "
                                                       "expand in the cross axis to fill their container."));
    }
    setSize(c.biggest());
}

void RenderViewport::performLayout()
{
    const double viewportExtent = axis == Axis::vertical ? m_size.height() : m_size.width();
    ScrollController *controller = m_link.get();
    for (int attempt = 0; attempt < 10; ++attempt) {
        const double pixels = controller ? controller->offset() : 0.0;
        const double correction = layoutSlivers(pixels);
        if (correction != 0 && controller) {
            controller->correctBy(correction);
            continue;
        }
        if (!controller)
            return;
        const double before = controller->offset();
        controller->applyContentDimensions(0.0, std::max(0.0, m_scrollExtent - viewportExtent), viewportExtent);
        if (controller->offset() == before)
            return;
    }
}

double RenderViewport::layoutSlivers(double pixels)
{
    const bool vertical = axis == Axis::vertical;
    const double mainExtent = vertical ? m_size.height() : m_size.width();
    const double crossExtent = vertical ? m_size.width() : m_size.height();
    const double cache = std::max(0.0, cacheExtent);

    // The anchor is the start of the first sliver; a negative offset
    // (overscroll at the start) moves it down into the viewport.
    const double centerOffset = -pixels;
    double scrollOffset = std::max(0.0, -centerOffset);
    const double initialLayoutOffset = std::clamp(centerOffset, 0.0, mainExtent);
    double layoutOffset = initialLayoutOffset;
    const double remainingPaintExtent = std::clamp(mainExtent - centerOffset, 0.0, mainExtent);
    const double fullCacheExtent = mainExtent + 2 * cache;
    const double centerCacheOffset = centerOffset + cache;
    double remainingCacheExtent = std::clamp(fullCacheExtent - centerCacheOffset, 0.0, fullCacheExtent)
                                  + std::clamp(centerCacheOffset, 0.0, fullCacheExtent);
    double cacheOrigin = std::clamp(centerOffset - cache, -cache, 0.0);
    double maxPaintOffset = layoutOffset;
    double precedingScrollExtent = 0;
    m_scrollExtent = 0;
    m_overflows = false;

    for (RenderSliver *child : m_slivers) {
        const double sliverScrollOffset = std::max(0.0, scrollOffset);
        const double correctedCacheOrigin = std::max(cacheOrigin, -sliverScrollOffset);
        const double cacheExtentCorrection = cacheOrigin - correctedCacheOrigin;
        SliverConstraints c;
        c.axis = axis;
        c.scrollOffset = sliverScrollOffset;
        c.precedingScrollExtent = precedingScrollExtent;
        c.overlap = maxPaintOffset - layoutOffset;
        c.remainingPaintExtent = std::max(0.0, remainingPaintExtent - layoutOffset + initialLayoutOffset);
        c.crossAxisExtent = crossExtent;
        c.viewportMainAxisExtent = mainExtent;
        c.remainingCacheExtent = std::max(0.0, remainingCacheExtent + cacheExtentCorrection);
        c.cacheOrigin = correctedCacheOrigin;
        child->layout(c);
        const SliverGeometry &g = child->geometry();
        if (g.scrollOffsetCorrection != 0)
            return g.scrollOffsetCorrection;

        const double effectiveLayoutOffset = layoutOffset + g.paintOrigin;
        const double at = (g.visible || scrollOffset > 0) ? effectiveLayoutOffset : -scrollOffset + initialLayoutOffset;
        if (auto *data = child->parentDataAs<SliverPhysicalParentData>())
            data->paintOffset = vertical ? Offset(0, at) : Offset(at, 0);
        maxPaintOffset = std::max(effectiveLayoutOffset + g.paintExtent, maxPaintOffset);
        scrollOffset -= g.scrollExtent;
        precedingScrollExtent += g.scrollExtent;
        layoutOffset += g.layoutExtent;
        if (g.cacheExtent != 0) {
            remainingCacheExtent -= g.cacheExtent - cacheExtentCorrection;
            cacheOrigin = std::min(correctedCacheOrigin + g.cacheExtent, 0.0);
        }
        m_scrollExtent += g.scrollExtent;
        m_overflows = m_overflows || g.hasVisualOverflow;
    }
    return 0;
}

void RenderViewport::paint(PaintingContext &context, const Offset &offset)
{
    auto paintSlivers = [this](PaintingContext &c, const Offset &o) {
        for (auto it = m_slivers.rbegin(); it != m_slivers.rend(); ++it)
            if ((*it)->geometry().visible)
                c.paintChild(*it, o + paintOffsetOf(*it));
    };
    if (m_overflows && clipBehavior != Clip::none)
        context.pushClipRect(offset, Rect(Offset(), m_size), paintSlivers, clipBehavior);
    else
        paintSlivers(context, offset);
}

bool RenderViewport::hitTestChildren(HitTestResult &result, const Offset &position)
{
    for (RenderSliver *child : m_slivers) {
        if (!child->geometry().visible)
            continue;
        const bool hit = result.addWithPaintOffset(paintOffsetOf(child), position,
                                                   [child](HitTestResult &r, const Offset &p) { return child->hitTest(r, p); });
        if (hit)
            return true;
    }
    return false;
}

// ------------------------------------------------------------------ elements

namespace {

class ViewportElement : public MultiChildRenderObjectElement {
public:
    using MultiChildRenderObjectElement::MultiChildRenderObjectElement;

    void insertRenderObjectChild(RenderObject *child, Slot slot) override
    {
        if (auto *sliver = dynamic_cast<RenderSliver *>(child))
            viewport()->insert(sliver, previousOf(slot));
    }
    void moveRenderObjectChild(RenderObject *child, Slot, Slot newSlot) override
    {
        if (auto *sliver = dynamic_cast<RenderSliver *>(child))
            viewport()->move(sliver, previousOf(newSlot));
    }
    void removeRenderObjectChild(RenderObject *child, Slot) override
    {
        if (auto *sliver = dynamic_cast<RenderSliver *>(child))
            viewport()->remove(sliver);
    }

private:
    RenderViewport *viewport() const { return static_cast<RenderViewport *>(renderObject()); }
    static RenderSliver *previousOf(const Slot &slot)
    {
        return slot.previous ? dynamic_cast<RenderSliver *>(slot.previous->findRenderObject()) : nullptr;
    }
};

} // namespace

std::unique_ptr<Element> Viewport::createElement() const
{
    return std::make_unique<ViewportElement>(ref());
}

std::unique_ptr<RenderObject> Viewport::createRenderObject(BuildContext &context) const
{
    auto r = std::make_unique<RenderViewport>();
    updateRenderObject(context, *r);
    return r;
}

void Viewport::updateRenderObject(BuildContext &, RenderObject &renderObject) const
{
    auto &r = static_cast<RenderViewport &>(renderObject);
    if (r.axis != args.axis || r.cacheExtent != args.cacheExtent) {
        r.axis = args.axis;
        r.cacheExtent = args.cacheExtent;
        r.markNeedsLayout();
    }
    if (r.clipBehavior != args.clipBehavior) {
        r.clipBehavior = args.clipBehavior;
        r.markNeedsPaint();
    }
    r.setController(args.controller);
}

std::unique_ptr<Element> SliverToBoxAdapter::createElement() const
{
    return std::make_unique<SliverChildElement<RenderSliverToBoxAdapter, RenderBox>>(ref());
}

std::unique_ptr<RenderObject> SliverToBoxAdapter::createRenderObject(BuildContext &) const
{
    return std::make_unique<RenderSliverToBoxAdapter>();
}

std::unique_ptr<Element> SliverPadding::createElement() const
{
    return std::make_unique<SliverChildElement<RenderSliverPadding, RenderSliver>>(ref());
}

std::unique_ptr<RenderObject> SliverPadding::createRenderObject(BuildContext &context) const
{
    auto r = std::make_unique<RenderSliverPadding>();
    updateRenderObject(context, *r);
    return r;
}

void SliverPadding::updateRenderObject(BuildContext &, RenderObject &renderObject) const
{
    auto &r = static_cast<RenderSliverPadding &>(renderObject);
    if (r.padding != args.padding) {
        r.padding = args.padding;
        r.markNeedsLayout();
    }
}

// ---------------------------------------------------------- CustomScrollView

namespace {

class CustomScrollViewState : public StateOf<CustomScrollView> {
public:
    void initState() override { syncPhysics(); }
    void didUpdateWidget(const CustomScrollView &) override { syncPhysics(); }
    WidgetRef build(BuildContext &) override
    {
        const auto &a = widget().args;
        ScrollController *c = controller();
        return buildScrollable(c, a.scrollDirection,
                               Viewport::make({.axis = a.scrollDirection,
                                               .controller = c,
                                               .cacheExtent = a.cacheExtent,
                                               .clipBehavior = a.clipBehavior,
                                               .slivers = a.slivers}));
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

std::unique_ptr<State> CustomScrollView::createState() const
{
    return std::make_unique<CustomScrollViewState>();
}

} // namespace brevane::toolkit

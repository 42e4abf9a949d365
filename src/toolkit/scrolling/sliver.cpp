#include "toolkit/scrolling/sliver.h"

#include <algorithm>
#include <cmath>

namespace brevane::toolkit {

BoxConstraints SliverConstraints::asBoxConstraints(double minExtent, double maxExtent) const
{
    const double cross = std::max(0.0, crossAxisExtent);
    return axis == Axis::vertical ? BoxConstraints(cross, cross, minExtent, maxExtent)
                                  : BoxConstraints(minExtent, maxExtent, cross, cross);
}

SliverGeometry SliverGeometry::make(double scrollExtent, double paintExtent, double maxPaintExtent,
                                    double cacheExtent, bool hasVisualOverflow)
{
    SliverGeometry g;
    g.scrollExtent = scrollExtent;
    g.paintExtent = paintExtent;
    g.layoutExtent = paintExtent;
    g.maxPaintExtent = maxPaintExtent;
    g.hitTestExtent = paintExtent;
    g.visible = paintExtent > 0;
    g.cacheExtent = cacheExtent;
    g.hasVisualOverflow = hasVisualOverflow;
    return g;
}

// ------------------------------------------------------------ RenderSliver

void RenderSliver::layout(const SliverConstraints &constraints)
{
    // A sliver's geometry always matters to its viewport: never a boundary.
    m_isRelayoutBoundary = false;
    if (!m_needsLayout && m_hasConstraints && constraints == m_constraints)
        return;
    m_constraints = constraints;
    m_hasConstraints = true;
    m_hasLayoutError = false;
    // Children built and adopted during layout must not dirty the viewport again.
    m_needsLayout = true;
    guardLayout(QStringLiteral("during performLayout()"), [this] { performLayout(); });
    // Geometry that breaks the protocol is repaired rather than kept.
    auto finite = [](double v) { return std::isfinite(v) ? v : 0.0; };
    m_geometry.paintExtent = std::clamp(finite(m_geometry.paintExtent), 0.0, std::max(0.0, constraints.remainingPaintExtent));
    m_geometry.layoutExtent = std::clamp(finite(m_geometry.layoutExtent), 0.0, m_geometry.paintExtent);
    m_geometry.hitTestExtent = std::clamp(finite(m_geometry.hitTestExtent), 0.0, m_geometry.paintExtent);
    if (std::isnan(m_geometry.scrollExtent) || m_geometry.scrollExtent < 0)
        m_geometry.scrollExtent = 0;
    m_needsLayout = false;
    markNeedsPaint();
}

void RenderSliver::setupParentData(RenderObject *child)
{
    if (!child->parentDataAs<SliverBoxParentData>() && dynamic_cast<RenderBox *>(child))
        setParentDataOf(child, std::make_unique<SliverBoxParentData>());
    else if (!child->parentDataAs<SliverPhysicalParentData>() && dynamic_cast<RenderSliver *>(child))
        setParentDataOf(child, std::make_unique<SliverPhysicalParentData>());
}

Rect RenderSliver::paintBounds() const
{
    const Offset size = physical(m_geometry.paintExtent, m_constraints.crossAxisExtent);
    return Rect(0, 0, size.x(), size.y());
}

bool RenderSliver::hitTest(HitTestResult &result, const Offset &position)
{
    const double main = mainOf(position), cross = crossOf(position);
    if (main < 0 || main >= m_geometry.hitTestExtent || cross < 0 || cross >= m_constraints.crossAxisExtent)
        return false;
    if (hitTestChildren(result, position)) {
        result.add(this, position);
        return true;
    }
    return false;
}

void RenderSliver::applyPaintTransform(RenderObject *child, QTransform &transform) const
{
    Offset offset;
    if (auto *box = dynamic_cast<RenderBox *>(child))
        offset = boxChildOffset(box);
    else if (auto *data = child->parentDataAs<SliverPhysicalParentData>())
        offset = data->paintOffset;
    transform = transform * QTransform::fromTranslate(offset.x(), offset.y());
}

double RenderSliver::calculatePaintOffset(double from, double to) const
{
    const double a = m_constraints.scrollOffset;
    const double b = m_constraints.scrollOffset + m_constraints.remainingPaintExtent;
    return std::clamp(std::clamp(to, a, b) - std::clamp(from, a, b), 0.0,
                      std::max(0.0, m_constraints.remainingPaintExtent));
}

double RenderSliver::calculateCacheOffset(double from, double to) const
{
    const double a = m_constraints.scrollOffset + m_constraints.cacheOrigin;
    const double b = m_constraints.scrollOffset + m_constraints.remainingCacheExtent;
    return std::clamp(std::clamp(to, a, b) - std::clamp(from, a, b), 0.0,
                      std::max(0.0, m_constraints.remainingCacheExtent));
}

Offset RenderSliver::boxChildOffset(const RenderBox *child)
{
    auto *data = child->parentDataAs<BoxParentData>();
    return data ? data->offset : Offset();
}

void RenderSliver::setBoxChildOffset(RenderBox *child, const Offset &offset)
{
    if (auto *data = child->parentDataAs<BoxParentData>())
        data->offset = offset;
}

bool RenderSliver::hitTestBoxChild(HitTestResult &result, RenderBox *child, const Offset &position)
{
    return result.addWithPaintOffset(boxChildOffset(child), position,
                                     [child](HitTestResult &r, const Offset &p) { return child->hitTest(r, p); });
}

// ------------------------------------------------- RenderSliverToBoxAdapter

void RenderSliverToBoxAdapter::performLayout()
{
    if (!m_child) {
        m_geometry = SliverGeometry();
        return;
    }
    const SliverConstraints &c = constraints();
    m_child->layout(c.asBoxConstraints(), true);
    const double extent = mainOf(m_child->size());
    const double painted = calculatePaintOffset(0, extent);
    m_geometry = SliverGeometry::make(extent, painted, extent, calculateCacheOffset(0, extent),
                                      extent > c.remainingPaintExtent || c.scrollOffset > 0);
    setBoxChildOffset(m_child, physical(-c.scrollOffset, 0));
}

void RenderSliverToBoxAdapter::paint(PaintingContext &context, const Offset &offset)
{
    if (m_child && m_geometry.visible)
        context.paintChild(m_child, offset + boxChildOffset(m_child));
}

bool RenderSliverToBoxAdapter::hitTestChildren(HitTestResult &result, const Offset &position)
{
    return m_child && hitTestBoxChild(result, m_child, position);
}

// ------------------------------------------------------- RenderSliverPadding

void RenderSliverPadding::performLayout()
{
    const SliverConstraints &c = constraints();
    const bool vertical = c.axis == Axis::vertical;
    const double mainBefore = vertical ? padding.top() : padding.left();
    const double crossBefore = vertical ? padding.left() : padding.top();
    const double mainPadding = padding.along(c.axis);
    const double crossPadding = padding.along(vertical ? Axis::horizontal : Axis::vertical);
    if (!m_child) {
        const double painted = calculatePaintOffset(0, mainPadding);
        m_geometry = SliverGeometry::make(mainPadding, painted, mainPadding, calculateCacheOffset(0, mainPadding));
        return;
    }
    const double beforePainted = calculatePaintOffset(0, mainBefore);
    const double beforeCached = calculateCacheOffset(0, mainBefore);
    SliverConstraints inner = c;
    inner.scrollOffset = std::max(0.0, c.scrollOffset - mainBefore);
    inner.cacheOrigin = std::min(0.0, c.cacheOrigin + mainBefore);
    inner.overlap = std::max(0.0, c.overlap - beforePainted);
    inner.remainingPaintExtent = std::max(0.0, c.remainingPaintExtent - beforePainted);
    inner.remainingCacheExtent = std::max(0.0, c.remainingCacheExtent - beforeCached);
    inner.crossAxisExtent = std::max(0.0, c.crossAxisExtent - crossPadding);
    inner.precedingScrollExtent = c.precedingScrollExtent + mainBefore;
    m_child->layout(inner);
    const SliverGeometry &g = m_child->geometry();
    if (g.scrollOffsetCorrection != 0) {
        m_geometry = SliverGeometry();
        m_geometry.scrollOffsetCorrection = g.scrollOffsetCorrection;
        return;
    }
    const double afterPainted = calculatePaintOffset(mainBefore + g.scrollExtent, mainPadding + g.scrollExtent);
    const double afterCached = calculateCacheOffset(mainBefore + g.scrollExtent, mainPadding + g.scrollExtent);
    const double paintExtent = std::min(beforePainted + std::max(g.paintExtent, g.layoutExtent + afterPainted),
                                        c.remainingPaintExtent);
    m_geometry = SliverGeometry();
    m_geometry.scrollExtent = mainPadding + g.scrollExtent;
    m_geometry.paintExtent = paintExtent;
    m_geometry.layoutExtent = std::min(beforePainted + g.layoutExtent + afterPainted, paintExtent);
    m_geometry.cacheExtent = std::min(beforeCached + g.cacheExtent + afterCached, c.remainingCacheExtent);
    m_geometry.maxPaintExtent = mainPadding + g.maxPaintExtent;
    m_geometry.hitTestExtent = std::max(mainPadding + g.paintExtent, beforePainted + g.hitTestExtent);
    m_geometry.visible = paintExtent > 0;
    m_geometry.hasVisualOverflow = g.hasVisualOverflow;
    if (auto *data = m_child->parentDataAs<SliverPhysicalParentData>())
        data->paintOffset = physical(beforePainted, crossBefore);
}

void RenderSliverPadding::paint(PaintingContext &context, const Offset &offset)
{
    if (!m_child || !m_child->geometry().visible)
        return;
    auto *data = m_child->parentDataAs<SliverPhysicalParentData>();
    context.paintChild(m_child, offset + (data ? data->paintOffset : Offset()));
}

bool RenderSliverPadding::hitTestChildren(HitTestResult &result, const Offset &position)
{
    if (!m_child || !m_child->geometry().visible)
        return false;
    auto *data = m_child->parentDataAs<SliverPhysicalParentData>();
    const Offset at = data ? data->paintOffset : Offset();
    RenderSliver *child = m_child;
    return result.addWithPaintOffset(at, position,
                                     [child](HitTestResult &r, const Offset &p) { return child->hitTest(r, p); });
}

} // namespace brevane::toolkit

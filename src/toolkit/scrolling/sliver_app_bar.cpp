#include "toolkit/scrolling/sliver_app_bar.h"

#include "toolkit/foundation/diagnostics.h"
#include "toolkit/material/app_bar.h"
#include "toolkit/material/material.h"
#include "toolkit/material/media_query.h"
#include "toolkit/material/theme.h"
#include "toolkit/scrolling/viewport.h"
#include "toolkit/widgets/basic.h"
#include "toolkit/widgets/stack.h"

#include <algorithm>
#include <cmath>

namespace brevane::toolkit {

double RenderSliverPersistentHeader::childExtent() const
{
    return m_child ? mainOf(m_child->size()) : 0.0;
}

void RenderSliverPersistentHeader::layoutChild(double scrollOffset)
{
    const double maxE = std::max(minExtent, maxExtent);
    m_shrinkOffset = std::clamp(scrollOffset, 0.0, maxE);
    if (m_child)
        m_child->layout(constraints().asBoxConstraints(0.0, std::max(minExtent, maxE - m_shrinkOffset)), true);
}

void RenderSliverPersistentHeader::performLayout()
{
    const SliverConstraints &c = constraints();
    if (!(minExtent >= 0) || !(maxExtent >= 0) || !std::isfinite(minExtent) || !std::isfinite(maxExtent))
        FrameworkError::fail(QStringLiteral("A persistent header needs finite extents of 0 or more."));
    const double maxE = std::max(minExtent, maxExtent);

    if (floating) {
        // How far the header is scrolled away follows the user's direction:
        // scrolling towards the start brings it back at once.
        if (m_lastScrollOffset && (c.scrollOffset < *m_lastScrollOffset || m_effectiveScrollOffset < maxE)) {
            const double delta = *m_lastScrollOffset - c.scrollOffset;
            if (delta > 0)
                m_effectiveScrollOffset = std::min(m_effectiveScrollOffset, maxE);
            m_effectiveScrollOffset = std::clamp(m_effectiveScrollOffset - delta, 0.0, c.scrollOffset);
        } else {
            m_effectiveScrollOffset = c.scrollOffset;
        }
        m_lastScrollOffset = c.scrollOffset;
    } else {
        m_effectiveScrollOffset = c.scrollOffset;
        m_lastScrollOffset.reset();
    }

    layoutChild(m_effectiveScrollOffset);
    const double extent = childExtent();
    double childPosition = 0;
    m_geometry = SliverGeometry();
    m_geometry.scrollExtent = maxE;
    m_geometry.maxPaintExtent = maxE;
    m_geometry.hasVisualOverflow = true;
    if (pinned && floating) {
        const double minAllowed = std::min(minExtent, c.remainingPaintExtent);
        const double paint = std::clamp(maxE - m_effectiveScrollOffset, minAllowed, std::max(minAllowed, c.remainingPaintExtent));
        m_geometry.paintOrigin = std::min(c.overlap, 0.0);
        m_geometry.paintExtent = paint;
        m_geometry.layoutExtent = std::clamp(maxE - c.scrollOffset, 0.0, paint);
    } else if (pinned) {
        const double remaining = std::max(0.0, c.remainingPaintExtent - c.overlap);
        const double layoutExtent = std::clamp(maxE - c.scrollOffset, 0.0, remaining);
        m_geometry.paintOrigin = c.overlap;
        m_geometry.paintExtent = std::min(extent, remaining);
        m_geometry.layoutExtent = layoutExtent;
        m_geometry.cacheExtent = layoutExtent > 0 ? -c.cacheOrigin + layoutExtent : layoutExtent;
    } else {
        // Scrolling or floating: the child slides out once it cannot shrink.
        const double paint = maxE - m_effectiveScrollOffset;
        m_geometry.paintOrigin = std::min(c.overlap, 0.0);
        m_geometry.paintExtent = std::clamp(paint, 0.0, std::max(0.0, c.remainingPaintExtent));
        m_geometry.layoutExtent = std::clamp(maxE - c.scrollOffset, 0.0, std::max(0.0, c.remainingPaintExtent));
        childPosition = std::min(0.0, paint - extent);
    }
    m_geometry.layoutExtent = std::min(m_geometry.layoutExtent, m_geometry.paintExtent);
    m_geometry.hitTestExtent = m_geometry.paintExtent;
    m_geometry.visible = m_geometry.paintExtent > 0;
    if (m_child)
        setBoxChildOffset(m_child, physical(childPosition, 0));
}

void RenderSliverPersistentHeader::paint(PaintingContext &context, const Offset &offset)
{
    if (m_child && m_geometry.visible)
        context.paintChild(m_child, offset + boxChildOffset(m_child));
}

bool RenderSliverPersistentHeader::hitTestChildren(HitTestResult &result, const Offset &position)
{
    return m_child && hitTestBoxChild(result, m_child, position);
}

std::unique_ptr<Element> SliverPersistentHeader::createElement() const
{
    return std::make_unique<SliverChildElement<RenderSliverPersistentHeader, RenderBox>>(ref());
}

std::unique_ptr<RenderObject> SliverPersistentHeader::createRenderObject(BuildContext &context) const
{
    auto r = std::make_unique<RenderSliverPersistentHeader>();
    updateRenderObject(context, *r);
    return r;
}

void SliverPersistentHeader::updateRenderObject(BuildContext &, RenderObject &renderObject) const
{
    auto &r = static_cast<RenderSliverPersistentHeader &>(renderObject);
    r.minExtent = args.minExtent;
    r.maxExtent = args.maxExtent;
    r.pinned = args.pinned;
    r.floating = args.floating;
    r.markNeedsLayout();
}

// --------------------------------------------------------------- SliverAppBar

WidgetRef SliverAppBar::build(BuildContext &context) const
{
    const ThemeData &theme = Theme::of(context);
    const double topPadding = args.primary ? MediaQuery::of(context).padding.top() : 0.0;
    const double toolbarHeight = args.toolbarHeight.value_or(theme.appBarTheme.toolbarHeight.value_or(64.0));
    const double collapsed = args.collapsedHeight.value_or(toolbarHeight) + topPadding;
    const double expanded = std::max(collapsed, args.expandedHeight.value_or(toolbarHeight) + topPadding);
    const Color background =
        args.backgroundColor.value_or(theme.appBarTheme.backgroundColor.value_or(theme.colorScheme.surface));

    // The toolbar stays at the top; the flexible space fills the bar behind it.
    WidgetRef toolbar = AppBar::make({.leading = args.leading,
                                      .automaticallyImplyLeading = args.automaticallyImplyLeading,
                                      .title = args.title,
                                      .actions = args.actions,
                                      .elevation = 0.0,
                                      // The sliver's own Material shows the elevation.
                                      .scrolledUnderElevation = 0.0,
                                      .backgroundColor = Color::transparent,
                                      .foregroundColor = args.foregroundColor,
                                      .primary = args.primary,
                                      .centerTitle = args.centerTitle,
                                      .toolbarHeight = toolbarHeight});
    WidgetList layers;
    if (args.flexibleSpace)
        layers.push_back(Positioned::fill(args.flexibleSpace));
    layers.push_back(Positioned::make({.left = 0.0, .top = 0.0, .right = 0.0, .child = toolbar}));
    WidgetRef bar = Material::make({.type = MaterialType::canvas,
                                    .elevation = args.elevation.value_or(theme.appBarTheme.elevation.value_or(0.0)),
                                    .color = background,
                                    .child = ClipRect::make({.child = Stack::make({.fit = StackFit::expand,
                                                                                  .children = std::move(layers)})})});
    return SliverPersistentHeader::make(
        {.minExtent = collapsed, .maxExtent = expanded, .pinned = args.pinned, .floating = args.floating, .child = bar});
}

} // namespace brevane::toolkit

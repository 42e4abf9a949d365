#include "toolkit/scrolling/sliver_grid.h"

#include "toolkit/foundation/diagnostics.h"
#include "toolkit/scrolling/viewport.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace brevane::toolkit {

int SliverGridLayout::minChildIndexForScrollOffset(double scrollOffset) const
{
    return mainAxisStride > 0 ? crossAxisCount * int(std::max(0.0, scrollOffset) / mainAxisStride) : 0;
}

int SliverGridLayout::maxChildIndexForScrollOffset(double scrollOffset) const
{
    if (!(mainAxisStride > 0))
        return 0;
    const double rows = std::ceil(scrollOffset / mainAxisStride);
    if (rows * crossAxisCount >= double(INT_MAX))
        return INT_MAX - 1;
    return std::max(0, crossAxisCount * int(rows) - 1);
}

double SliverGridLayout::computeMaxScrollOffset(int childCount) const
{
    if (childCount <= 0)
        return 0;
    const int rows = (childCount - 1) / crossAxisCount + 1;
    const double spacing = mainAxisStride - childMainAxisExtent;
    return std::max(0.0, mainAxisStride * rows - spacing);
}

namespace {

void checkSpacing(double mainAxisSpacing, double crossAxisSpacing, double childAspectRatio,
                  const std::optional<double> &mainAxisExtent)
{
    if (!(mainAxisSpacing >= 0) || !(crossAxisSpacing >= 0) || !std::isfinite(mainAxisSpacing)
        || !std::isfinite(crossAxisSpacing))
        FrameworkError::fail(QStringLiteral("Grid spacing must be a finite number of 0 or more."));
    if (!(childAspectRatio > 0) || !std::isfinite(childAspectRatio))
        FrameworkError::fail(QStringLiteral("The childAspectRatio of a grid must be greater than 0."));
    if (mainAxisExtent && (!(*mainAxisExtent >= 0) || !std::isfinite(*mainAxisExtent)))
        FrameworkError::fail(QStringLiteral("The mainAxisExtent of a grid must be a finite number of 0 or more."));
}

SliverGridLayout regularLayout(const SliverConstraints &c, int count, double mainAxisSpacing, double crossAxisSpacing,
                               double childAspectRatio, const std::optional<double> &mainAxisExtent)
{
    const double usable = std::max(0.0, c.crossAxisExtent - crossAxisSpacing * (count - 1));
    SliverGridLayout layout;
    layout.crossAxisCount = count;
    layout.childCrossAxisExtent = usable / count;
    layout.childMainAxisExtent = mainAxisExtent ? *mainAxisExtent : layout.childCrossAxisExtent / childAspectRatio;
    layout.mainAxisStride = layout.childMainAxisExtent + mainAxisSpacing;
    layout.crossAxisStride = layout.childCrossAxisExtent + crossAxisSpacing;
    return layout;
}

} // namespace

SliverGridLayout SliverGridDelegateWithFixedCrossAxisCount::getLayout(const SliverConstraints &c) const
{
    if (args.crossAxisCount <= 0)
        FrameworkError::fail(QStringLiteral("The crossAxisCount of a grid must be greater than 0."));
    checkSpacing(args.mainAxisSpacing, args.crossAxisSpacing, args.childAspectRatio, args.mainAxisExtent);
    return regularLayout(c, args.crossAxisCount, args.mainAxisSpacing, args.crossAxisSpacing, args.childAspectRatio,
                         args.mainAxisExtent);
}

SliverGridLayout SliverGridDelegateWithMaxCrossAxisExtent::getLayout(const SliverConstraints &c) const
{
    if (!(args.maxCrossAxisExtent > 0) || !std::isfinite(args.maxCrossAxisExtent))
        FrameworkError::fail(QStringLiteral("The maxCrossAxisExtent of a grid must be greater than 0."));
    checkSpacing(args.mainAxisSpacing, args.crossAxisSpacing, args.childAspectRatio, args.mainAxisExtent);
    const int count = std::max(1, int(std::ceil(c.crossAxisExtent / (args.maxCrossAxisExtent + args.crossAxisSpacing))));
    return regularLayout(c, count, args.mainAxisSpacing, args.crossAxisSpacing, args.childAspectRatio,
                         args.mainAxisExtent);
}

// --------------------------------------------------------- RenderSliverGrid

void RenderSliverGrid::performLayout()
{
    const SliverConstraints &c = constraints();
    if (!gridDelegate)
        FrameworkError::fail(QStringLiteral("A grid needs a gridDelegate."));
    const SliverGridLayout layout = gridDelegate->getLayout(c);
    if (knownCount() == 0) {
        collectGarbage(0, -1);
        m_geometry = SliverGeometry();
        return;
    }
    const double from = c.scrollOffset + c.cacheOrigin;
    const double to = from + c.remainingCacheExtent;
    int first = layout.minChildIndexForScrollOffset(from);
    int last = std::isfinite(to) ? layout.maxChildIndexForScrollOffset(to) : INT_MAX - 1;
    first = std::min(first, knownCount() - 1);
    last = std::min(last, knownCount() - 1);
    collectGarbage(first, last);

    const BoxConstraints tile =
        c.axis == Axis::vertical ? BoxConstraints::tightFor(layout.childCrossAxisExtent, layout.childMainAxisExtent)
                                 : BoxConstraints::tightFor(layout.childMainAxisExtent, layout.childCrossAxisExtent);
    int built = first - 1;
    double trailing = 0;
    for (int index = first; index <= last && ensureChild(index); ++index) {
        RenderBox *child = m_byIndex[index];
        child->layout(tile, true);
        placeChild(child, layout.scrollOffsetOf(index), layout.crossAxisOffsetOf(index));
        trailing = std::max(trailing, layout.scrollOffsetOf(index) + layout.childMainAxisExtent);
        built = index;
    }
    collectGarbage(first, built);
    const double leading = layout.scrollOffsetOf(first);
    if (built < first)
        trailing = leading;
    const int total = knownCount();
    const double scrollExtent =
        total == INT_MAX ? std::numeric_limits<double>::infinity() : layout.computeMaxScrollOffset(total);
    const double paintExtent = calculatePaintOffset(std::min(c.scrollOffset, leading), trailing);
    m_geometry = SliverGeometry::make(scrollExtent, paintExtent, scrollExtent, calculateCacheOffset(leading, trailing),
                                      scrollExtent > c.scrollOffset + c.remainingPaintExtent || c.scrollOffset > 0);
}

std::unique_ptr<RenderObject> SliverGrid::createRenderObject(BuildContext &context) const
{
    auto r = std::make_unique<RenderSliverGrid>();
    updateRenderObject(context, *r);
    return r;
}

void SliverGrid::updateRenderObject(BuildContext &context, RenderObject &renderObject) const
{
    SliverMultiBoxAdaptorWidget::updateRenderObject(context, renderObject);
    static_cast<RenderSliverGrid &>(renderObject).gridDelegate = gridDelegate;
}

// ------------------------------------------------------------------ GridView

WidgetRef GridView::make(Args a)
{
    auto children = std::make_shared<WidgetList>(std::move(a.children));
    a.itemCount = int(children->size());
    a.itemBuilder = [children](BuildContext &, int index) { return (*children)[std::size_t(index)]; };
    return std::make_shared<GridView>(std::move(a));
}

WidgetRef GridView::count(CountArgs a)
{
    return make({.key = a.key,
                 .scrollDirection = a.scrollDirection,
                 .controller = a.controller,
                 .physics = a.physics,
                 .padding = a.padding,
                 .gridDelegate = SliverGridDelegateWithFixedCrossAxisCount::make({.crossAxisCount = a.crossAxisCount,
                                                                                  .mainAxisSpacing = a.mainAxisSpacing,
                                                                                  .crossAxisSpacing = a.crossAxisSpacing,
                                                                                  .childAspectRatio = a.childAspectRatio}),
                 .children = std::move(a.children)});
}

WidgetRef GridView::extent(ExtentArgs a)
{
    return make({.key = a.key,
                 .scrollDirection = a.scrollDirection,
                 .controller = a.controller,
                 .physics = a.physics,
                 .padding = a.padding,
                 .gridDelegate = SliverGridDelegateWithMaxCrossAxisExtent::make({.maxCrossAxisExtent = a.maxCrossAxisExtent,
                                                                                 .mainAxisSpacing = a.mainAxisSpacing,
                                                                                 .crossAxisSpacing = a.crossAxisSpacing,
                                                                                 .childAspectRatio = a.childAspectRatio}),
                 .children = std::move(a.children)});
}

WidgetRef GridView::build(BuildContext &) const
{
    WidgetRef grid = SliverGrid::make(
        {.gridDelegate = args.gridDelegate,
         .delegate = SliverChildDelegate::fromBuilder(args.itemBuilder, args.itemCount, args.addRepaintBoundaries)});
    if (args.padding != EdgeInsets())
        grid = SliverPadding::make({.padding = args.padding, .sliver = grid});
    return CustomScrollView::make({.scrollDirection = args.scrollDirection,
                                   .controller = args.controller,
                                   .physics = args.physics,
                                   .cacheExtent = args.cacheExtent,
                                   .clipBehavior = args.clipBehavior,
                                   .slivers = {grid}});
}

} // namespace brevane::toolkit

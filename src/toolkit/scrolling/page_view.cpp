#include "toolkit/scrolling/page_view.h"

#include "toolkit/scrolling/list_view.h"
#include "toolkit/scrolling/viewport.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace brevane::toolkit {

// ------------------------------------------------------------ PageController

PageController::PageController(Args a)
    : m_initialPage(std::max(0, a.initialPage)),
      m_viewportFraction(a.viewportFraction > 0 && std::isfinite(a.viewportFraction) ? a.viewportFraction : 1.0)
{
}

double PageController::page() const
{
    if (!m_laidOut || !(pageExtent() > 0))
        return m_initialPage;
    return offset() / pageExtent();
}

void PageController::jumpToPage(int page)
{
    if (!m_laidOut || !(pageExtent() > 0)) {
        m_initialPage = std::max(0, page);
        return;
    }
    jumpTo(page * pageExtent());
}

void PageController::animateToPage(int page, Duration duration, CurveRef curve)
{
    if (!m_laidOut || !(pageExtent() > 0)) {
        jumpToPage(page);
        return;
    }
    animateTo(page * pageExtent(), duration, std::move(curve));
}

void PageController::nextPage(Duration duration, CurveRef curve)
{
    animateToPage(int(std::lround(page())) + 1, duration, std::move(curve));
}

void PageController::previousPage(Duration duration, CurveRef curve)
{
    animateToPage(int(std::lround(page())) - 1, duration, std::move(curve));
}

void PageController::applyContentDimensions(double minExtent, double maxExtent, double viewport)
{
    const double oldPageExtent = pageExtent();
    const double newPageExtent = viewport * m_viewportFraction;
    // First layout, or a resize: stay on the same page (the base clamps).
    if ((!m_laidOut || newPageExtent != oldPageExtent) && newPageExtent > 0 && !isScrolling()) {
        const double shownPage = m_laidOut && oldPageExtent > 0 ? offset() / oldPageExtent : double(m_initialPage);
        mutableMetrics().pixels = shownPage * newPageExtent;
    }
    ScrollController::applyContentDimensions(minExtent, maxExtent, viewport);
    if (newPageExtent > 0)
        m_laidOut = true;
}

// ---------------------------------------------------------- PageScrollPhysics

std::unique_ptr<Simulation> PageScrollPhysics::createBallisticSimulation(const ScrollMetrics &m, double velocity) const
{
    const double pageExtent = m.viewportDimension * viewportFraction;
    if (m.outOfRange() || !(pageExtent > 0))
        return ClampingScrollPhysics::createBallisticSimulation(m, velocity);
    double page = m.pixels / pageExtent;
    if (velocity < -velocityTolerance)
        page -= 0.5;
    else if (velocity > velocityTolerance)
        page += 0.5;
    const double target = std::clamp(std::round(page) * pageExtent, m.minScrollExtent, m.maxScrollExtent);
    if (std::abs(target - m.pixels) < 0.01)
        return nullptr;
    Tolerance tolerance;
    tolerance.distance = 0.01;
    tolerance.velocity = velocityTolerance;
    return std::make_unique<SpringSimulation>(SpringSimulation::Description::withDampingRatio(0.5, 100.0, 1.1),
                                              m.pixels, target, velocity, tolerance);
}

// ------------------------------------------------- RenderSliverFillViewport

void RenderSliverFillViewport::performLayout()
{
    const SliverConstraints &c = constraints();
    const double extent = c.viewportMainAxisExtent * viewportFraction;
    if (knownCount() == 0 || !(extent > 0)) {
        collectGarbage(0, -1);
        m_geometry = SliverGeometry();
        return;
    }
    const double from = c.scrollOffset + c.cacheOrigin;
    const double to = c.scrollOffset + c.remainingCacheExtent;
    const int first = std::min(std::max(0, int(std::floor(std::max(from, 0.0) / extent))), knownCount() - 1);
    const int last = std::min(std::isfinite(to) ? std::max(0, int(std::ceil(to / extent)) - 1) : INT_MAX - 1,
                              knownCount() - 1);
    collectGarbage(first, last);
    int built = first - 1;
    for (int index = first; index <= last && ensureChild(index); ++index) {
        RenderBox *child = m_byIndex[index];
        child->layout(c.asBoxConstraints(extent, extent), true);
        placeChild(child, index * extent, 0);
        built = index;
    }
    collectGarbage(first, built);
    const int total = knownCount();
    const double scrollExtent = total == INT_MAX ? std::numeric_limits<double>::infinity() : total * extent;
    const double leading = first * extent, trailing = (built + 1) * extent;
    const double paintExtent = calculatePaintOffset(std::min(c.scrollOffset, leading), trailing);
    m_geometry = SliverGeometry::make(scrollExtent, paintExtent, scrollExtent, calculateCacheOffset(leading, trailing),
                                      scrollExtent > c.scrollOffset + c.remainingPaintExtent || c.scrollOffset > 0);
}

std::unique_ptr<RenderObject> SliverFillViewport::createRenderObject(BuildContext &context) const
{
    auto r = std::make_unique<RenderSliverFillViewport>();
    updateRenderObject(context, *r);
    return r;
}

void SliverFillViewport::updateRenderObject(BuildContext &context, RenderObject &renderObject) const
{
    SliverMultiBoxAdaptorWidget::updateRenderObject(context, renderObject);
    static_cast<RenderSliverFillViewport &>(renderObject).viewportFraction =
        viewportFraction > 0 && std::isfinite(viewportFraction) ? viewportFraction : 1.0;
}

// ------------------------------------------------------------------ PageView

namespace {

class PageViewState : public StateOf<PageView> {
public:
    void initState() override
    {
        syncPhysics();
        listen();
    }
    void didUpdateWidget(const PageView &old) override
    {
        if (old.args.controller != widget().args.controller) {
            unlisten();
            listen();
        }
        syncPhysics();
    }
    void dispose() override { unlisten(); }

    WidgetRef build(BuildContext &) override
    {
        const auto &a = widget().args;
        PageController *c = controller();
        // Pages beyond those shown are not built ahead.
        return buildScrollable(c, a.scrollDirection,
                               Viewport::make({.axis = a.scrollDirection,
                                               .controller = c,
                                               .cacheExtent = 0.0,
                                               .slivers = {SliverFillViewport::make(
                                                   {.viewportFraction = c->viewportFraction(),
                                                    .delegate = SliverChildDelegate::fromBuilder(a.itemBuilder, a.itemCount)})}}));
    }

private:
    PageController *controller() { return widget().args.controller ? widget().args.controller : &m_own; }
    void syncPhysics()
    {
        const auto &a = widget().args;
        PageController *c = controller();
        if (a.physics)
            c->physics = a.physics;
        else if (a.pageSnapping)
            c->physics = std::make_shared<PageScrollPhysics>(c->viewportFraction());
        else
            c->physics = std::make_shared<ClampingScrollPhysics>();
    }
    void listen()
    {
        PageController *c = controller();
        m_lastPage = int(std::lround(c->page()));
        // A link, not a bare listener: the controller may go before this state.
        m_link.set(c, [this] {
            const int page = int(std::lround(controller()->page()));
            if (page != m_lastPage) {
                m_lastPage = page;
                if (widget().args.onPageChanged)
                    widget().args.onPageChanged(page);
            }
        });
    }
    void unlisten() { m_link.set(nullptr, {}); }

    PageController m_own;
    ScrollControllerLink m_link;
    int m_lastPage = 0;
};

} // namespace

std::unique_ptr<State> PageView::createState() const
{
    return std::make_unique<PageViewState>();
}

WidgetRef PageView::make(Args a)
{
    auto children = std::make_shared<WidgetList>(std::move(a.children));
    a.itemCount = int(children->size());
    a.itemBuilder = [children](BuildContext &, int index) { return (*children)[std::size_t(index)]; };
    return std::make_shared<PageView>(std::move(a));
}

} // namespace brevane::toolkit

#include "toolkit/scrolling/sliver_list.h"

#include "toolkit/foundation/diagnostics.h"
#include "toolkit/widgets/basic.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace brevane::toolkit {

SliverChildDelegate SliverChildDelegate::fromBuilder(IndexedWidgetBuilder builder, std::optional<int> childCount,
                                                     bool addRepaintBoundaries)
{
    return {std::move(builder), childCount, addRepaintBoundaries};
}

SliverChildDelegate SliverChildDelegate::fromList(WidgetList children, bool addRepaintBoundaries)
{
    auto shared = std::make_shared<WidgetList>(std::move(children));
    return {[shared](BuildContext &, int index) { return (*shared)[std::size_t(index)]; }, int(shared->size()),
            addRepaintBoundaries};
}

// ------------------------------------------------ RenderSliverMultiBoxAdaptor

RenderSliverMultiBoxAdaptor::~RenderSliverMultiBoxAdaptor()
{
    for (const auto &[index, child] : m_byIndex)
        orphanChild(child);
}

void RenderSliverMultiBoxAdaptor::insertIndexed(int index, RenderBox *child)
{
    m_byIndex[index] = child;
    adoptChild(child);
    if (auto *data = child->parentDataAs<SliverBoxParentData>())
        data->index = index;
}

void RenderSliverMultiBoxAdaptor::removeIndexed(RenderBox *child)
{
    if (std::erase_if(m_byIndex, [child](const auto &entry) { return entry.second == child; }))
        dropChild(child);
}

void RenderSliverMultiBoxAdaptor::forgetChild(RenderObject *child)
{
    std::erase_if(m_byIndex, [child](const auto &entry) { return entry.second == child; });
}

void RenderSliverMultiBoxAdaptor::visitChildren(const std::function<void(RenderObject *)> &visitor) const
{
    for (const auto &[index, child] : m_byIndex)
        visitor(child);
}

double RenderSliverMultiBoxAdaptor::childScrollOffset(const RenderBox *child) const
{
    auto *data = child->parentDataAs<SliverBoxParentData>();
    return data ? data->layoutOffset : 0.0;
}

bool RenderSliverMultiBoxAdaptor::ensureChild(int index)
{
    if (m_byIndex.count(index))
        return true;
    if (index >= knownCount() || !manager)
        return false;
    if (!manager->createChild(index) || !m_byIndex.count(index)) {
        m_end = index;
        return false;
    }
    return true;
}

void RenderSliverMultiBoxAdaptor::collectGarbage(int first, int last)
{
    std::vector<int> stale;
    for (const auto &[index, child] : m_byIndex)
        if (index < first || index > last)
            stale.push_back(index);
    for (int index : stale) {
        if (manager)
            manager->removeChild(index);
    }
}

int RenderSliverMultiBoxAdaptor::knownCount() const
{
    int count = childCount ? std::max(0, *childCount) : INT_MAX;
    if (m_end)
        count = std::min(count, *m_end);
    return count;
}

void RenderSliverMultiBoxAdaptor::placeChild(RenderBox *child, double layoutOffset, double crossAxisOffset)
{
    if (auto *data = child->parentDataAs<SliverBoxParentData>()) {
        data->layoutOffset = layoutOffset;
        data->crossAxisOffset = crossAxisOffset;
        data->offset = physical(layoutOffset - constraints().scrollOffset, crossAxisOffset);
    }
}

void RenderSliverMultiBoxAdaptor::paint(PaintingContext &context, const Offset &offset)
{
    for (const auto &[index, child] : m_byIndex) {
        // Children in the cache area outside the viewport are not painted.
        const double start = childScrollOffset(child) - constraints().scrollOffset;
        if (start >= m_geometry.paintExtent || start + mainOf(child->size()) <= 0)
            continue;
        context.paintChild(child, offset + boxChildOffset(child));
    }
}

bool RenderSliverMultiBoxAdaptor::hitTestChildren(HitTestResult &result, const Offset &position)
{
    for (auto it = m_byIndex.rbegin(); it != m_byIndex.rend(); ++it)
        if (hitTestBoxChild(result, it->second, position))
            return true;
    return false;
}

// --------------------------------------------------------- RenderSliverList

double RenderSliverList::extentOf(int index) const
{
    if (auto it = m_measured.find(index); it != m_measured.end())
        return it->second;
    return m_measured.empty() ? 50.0 : m_measuredSum / double(m_measured.size());
}

void RenderSliverList::measure(int index, double extent)
{
    auto [it, inserted] = m_measured.try_emplace(index, extent);
    if (!inserted) {
        m_measuredSum -= it->second;
        it->second = extent;
    }
    m_measuredSum += extent;
}

void RenderSliverList::performLayout()
{
    const SliverConstraints &c = constraints();
    const double from = c.scrollOffset + c.cacheOrigin;
    const double to = c.scrollOffset + c.remainingCacheExtent;
    const int count = knownCount();

    // The first child that reaches into the cache area.
    int first = 0;
    double firstOffset = 0;
    while (first < count - 1 && firstOffset + extentOf(first) <= from) {
        firstOffset += extentOf(first);
        ++first;
    }
    // Children that left the range go before new ones are built.
    collectGarbage(first, INT_MAX);
    int last = first - 1;
    double position = firstOffset;
    for (int index = first; position < to && ensureChild(index); ++index) {
        RenderBox *child = m_byIndex[index];
        child->layout(c.asBoxConstraints(), true);
        const double extent = mainOf(child->size());
        measure(index, extent);
        placeChild(child, position, 0);
        position += extent;
        last = index;
    }
    collectGarbage(first, last);

    const int total = knownCount();
    double scrollExtent;
    if (total == INT_MAX) {
        scrollExtent = std::numeric_limits<double>::infinity();
    } else if (last >= total - 1) {
        scrollExtent = last >= first ? position : firstOffset;
    } else {
        scrollExtent = position;
        for (int index = last + 1; index < total; ++index)
            scrollExtent += extentOf(index);
    }
    if (total == 0) {
        m_geometry = SliverGeometry();
        return;
    }
    const double leading = last >= first ? firstOffset : 0.0;
    const double trailing = last >= first ? position : 0.0;
    const double paintExtent = calculatePaintOffset(std::min(c.scrollOffset, leading), trailing);
    m_geometry = SliverGeometry::make(scrollExtent, paintExtent, scrollExtent, calculateCacheOffset(leading, trailing),
                                      scrollExtent > c.scrollOffset + c.remainingPaintExtent || c.scrollOffset > 0);
}

// ------------------------------------------------ RenderSliverFixedExtentList

void RenderSliverFixedExtentList::performLayout()
{
    const SliverConstraints &c = constraints();
    if (!(itemExtent >= 0) || !std::isfinite(itemExtent))
        FrameworkError::fail(QStringLiteral("The itemExtent of a fixed-extent list must be a finite number of 0 or more."));
    if (knownCount() == 0 || itemExtent == 0) {
        collectGarbage(0, -1);
        m_geometry = SliverGeometry();
        return;
    }
    const double from = c.scrollOffset + c.cacheOrigin;
    const double to = c.scrollOffset + c.remainingCacheExtent;
    int first = std::max(0, int(std::floor(std::max(from, 0.0) / itemExtent)));
    int last = std::isfinite(to) ? std::max(0, int(std::ceil(to / itemExtent)) - 1) : INT_MAX - 1;
    first = std::min(first, knownCount() - 1);
    last = std::min(last, knownCount() - 1);
    collectGarbage(first, last);
    int built = first - 1;
    for (int index = first; index <= last && ensureChild(index); ++index) {
        RenderBox *child = m_byIndex[index];
        child->layout(c.asBoxConstraints(itemExtent, itemExtent), true);
        placeChild(child, index * itemExtent, 0);
        built = index;
    }
    collectGarbage(first, built);
    const int total = knownCount();
    const double scrollExtent = total == INT_MAX ? std::numeric_limits<double>::infinity() : total * itemExtent;
    const double leading = first * itemExtent, trailing = (built + 1) * itemExtent;
    const double paintExtent = calculatePaintOffset(std::min(c.scrollOffset, leading), trailing);
    m_geometry = SliverGeometry::make(scrollExtent, paintExtent, scrollExtent, calculateCacheOffset(leading, trailing),
                                      scrollExtent > c.scrollOffset + c.remainingPaintExtent || c.scrollOffset > 0);
}

// ------------------------------------------------------------------- widgets

std::unique_ptr<Element> SliverMultiBoxAdaptorWidget::createElement() const
{
    return std::make_unique<SliverMultiBoxAdaptorElement>(ref());
}

void SliverMultiBoxAdaptorWidget::updateRenderObject(BuildContext &, RenderObject &renderObject) const
{
    auto &r = static_cast<RenderSliverMultiBoxAdaptor &>(renderObject);
    r.childCount = delegate.childCount;
    r.resetEnd();
    r.markNeedsLayout();
}

std::unique_ptr<RenderObject> SliverList::createRenderObject(BuildContext &context) const
{
    auto r = std::make_unique<RenderSliverList>();
    updateRenderObject(context, *r);
    return r;
}

std::unique_ptr<RenderObject> SliverFixedExtentList::createRenderObject(BuildContext &context) const
{
    auto r = std::make_unique<RenderSliverFixedExtentList>();
    updateRenderObject(context, *r);
    return r;
}

void SliverFixedExtentList::updateRenderObject(BuildContext &context, RenderObject &renderObject) const
{
    SliverMultiBoxAdaptorWidget::updateRenderObject(context, renderObject);
    static_cast<RenderSliverFixedExtentList &>(renderObject).itemExtent = itemExtent;
}

IndexedChildElement::ItemSource SliverMultiBoxAdaptorElement::itemSource() const
{
    const SliverChildDelegate &delegate = static_cast<const SliverMultiBoxAdaptorWidget &>(widget()).delegate;
    return {delegate.builder, delegate.childCount, delegate.addRepaintBoundaries};
}

IndexedChildHost &SliverMultiBoxAdaptorElement::host() const
{
    return *static_cast<RenderSliverMultiBoxAdaptor *>(renderObject());
}

} // namespace brevane::toolkit

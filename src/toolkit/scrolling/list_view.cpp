#include "toolkit/scrolling/list_view.h"

#include "toolkit/foundation/diagnostics.h"
#include "toolkit/gestures/gesture_detector.h"
#include "toolkit/scrolling/scrollable.h"
#include "toolkit/widgets/basic.h"

#include <algorithm>
#include <cmath>

namespace brevane::toolkit {

// ------------------------------------------------------------ render object

RenderLazyList::~RenderLazyList()
{
    setController(nullptr);
}

void RenderLazyList::setController(ScrollController *controller)
{
    if (m_link.set(controller, [this] { markNeedsLayout(); }))
        markNeedsLayout();
}

void RenderLazyList::insertIndexed(int index, RenderBox *child)
{
    add(child);
    m_byIndex[index] = child;
}

void RenderLazyList::removeIndexed(RenderBox *child)
{
    std::erase_if(m_byIndex, [child](const auto &entry) { return entry.second == child; });
    remove(child);
}

void RenderLazyList::forgetChild(RenderObject *child)
{
    std::erase_if(m_byIndex, [child](const auto &entry) { return entry.second == child; });
    RenderBoxContainer::forgetChild(child);
}

double RenderLazyList::extentOf(int index) const
{
    if (itemExtent)
        return *itemExtent;
    if (auto it = m_measured.find(index); it != m_measured.end())
        return it->second;
    if (m_measured.empty())
        return 50.0;
    double sum = 0;
    for (const auto &[i, e] : m_measured)
        sum += e;
    return sum / double(m_measured.size());
}

double RenderLazyList::itemOffset(int index) const
{
    if (itemExtent)
        return *itemExtent * index;
    double offset = 0;
    for (int i = 0; i < index; ++i)
        offset += extentOf(i);
    return offset;
}

void RenderLazyList::performLayout()
{
    const BoxConstraints c = constraints();
    const double mainMax = axis == Axis::vertical ? c.maxHeight() : c.maxWidth();
    if (!std::isfinite(mainMax)) {
        FrameworkError::fail(QStringLiteral("Vertical viewport was given unbounded height. Viewports expand in the "
                                            "scrolling direction to fill their container."));
    }
    // Through setSize: a size assigned behind layout's back is replaced by
    // the smallest allowed (nothing, under loose constraints).
    setSize(c.biggest());
    bool moved = false;
    layoutOnce(moved);
    if (moved) {
        bool again = false;
        layoutOnce(again);
    }
}

void RenderLazyList::layoutOnce(bool &offsetMoved)
{
    const bool vertical = axis == Axis::vertical;
    const double viewport = vertical ? m_size.height() : m_size.width();
    const double cross = vertical ? m_size.width() : m_size.height();
    const double pixels = m_link.get() ? m_link.get()->offset() : 0.0;
    const double from = pixels - cacheExtent, to = pixels + viewport + cacheExtent;
    const int count = itemCount.value_or(std::numeric_limits<int>::max());

    // 2. The range of indices that meet [from, to).
    int first = 0;
    double firstOffset = 0;
    if (itemExtent && *itemExtent > 0) {
        first = std::clamp(int(std::floor(std::max(from, 0.0) / *itemExtent)), 0, std::max(count - 1, 0));
        firstOffset = first * *itemExtent;
    } else {
        while (first < count - 1 && firstOffset + extentOf(first) <= from) {
            firstOffset += extentOf(first);
            ++first;
        }
    }
    // 3. Drop what left the range before building what entered it.
    std::vector<int> stale;
    for (const auto &[index, child] : m_byIndex)
        if (index < first)
            stale.push_back(index);
    for (int index : stale)
        manager->removeChild(index);

    int last = first - 1;
    double position = firstOffset;
    int builtEnd = count; // the builder may end the list early
    for (int index = first; index < count && position < to; ++index) {
        if (!m_byIndex.count(index) && !manager->createChild(index)) {
            builtEnd = index;
            break;
        }
        RenderBox *child = m_byIndex[index];
        const BoxConstraints childConstraints =
            itemExtent ? (vertical ? BoxConstraints::tightFor(cross, *itemExtent) : BoxConstraints::tightFor(*itemExtent, cross))
                       : (vertical ? BoxConstraints(cross, cross, 0, kInfinity) : BoxConstraints(0, kInfinity, cross, cross));
        child->layout(childConstraints, true);
        const double extent = vertical ? child->size().height() : child->size().width();
        if (!itemExtent)
            m_measured[index] = extent;
        setChildOffset(child, vertical ? Offset(0, position - pixels) : Offset(position - pixels, 0));
        position += extent;
        last = index;
    }
    stale.clear();
    for (const auto &[index, child] : m_byIndex)
        if (index > last)
            stale.push_back(index);
    for (int index : stale)
        manager->removeChild(index);

    // 4. The content extent: exact with a fixed extent, else estimated.
    double total;
    if (builtEnd < count || itemCount) {
        const int n = std::min(builtEnd, count);
        total = itemExtent ? *itemExtent * n : (last >= n - 1 ? position : position + (n - 1 - last) * extentOf(last + 1));
    } else {
        total = kInfinity;
    }
    if (m_link.get()) {
        const double before = m_link.get()->offset();
        m_link.get()->applyContentDimensions(0.0, std::isfinite(total) ? std::max(0.0, total - viewport) : kInfinity,
                                             viewport);
        offsetMoved = m_link.get()->offset() != before;
    }
}

void RenderLazyList::paint(PaintingContext &context, const Offset &offset)
{
    const bool vertical = axis == Axis::vertical;
    const double extent = vertical ? m_size.height() : m_size.width();
    context.pushClipRect(offset, Rect(Offset(), m_size), [this, vertical, extent](PaintingContext &c, const Offset &o) {
        for (const auto &[index, child] : m_byIndex) {
            // Children built for the cache area outside the viewport are not drawn.
            const Offset at = childOffset(child);
            const double start = vertical ? at.y() : at.x();
            const double end = start + (vertical ? child->size().height() : child->size().width());
            if (end <= 0 || start >= extent)
                continue;
            c.paintChild(child, o + at);
        }
    });
}

bool RenderLazyList::hitTestChildren(HitTestResult &result, const Offset &position)
{
    for (auto it = m_byIndex.rbegin(); it != m_byIndex.rend(); ++it) {
        RenderBox *child = it->second;
        const bool hit = result.addWithPaintOffset(childOffset(child), position,
                                                   [child](HitTestResult &r, const Offset &p) { return child->hitTest(r, p); });
        if (hit)
            return true;
    }
    return false;
}

// ------------------------------------------------------------------ widgets

std::unique_ptr<Element> LazyListViewport::createElement() const
{
    return std::make_unique<LazyListElement>(ref());
}

std::unique_ptr<RenderObject> LazyListViewport::createRenderObject(BuildContext &context) const
{
    auto r = std::make_unique<RenderLazyList>();
    updateRenderObject(context, *r);
    return r;
}

void LazyListViewport::updateRenderObject(BuildContext &, RenderObject &renderObject) const
{
    auto &r = static_cast<RenderLazyList &>(renderObject);
    r.axis = args.axis;
    r.itemExtent = args.itemExtent;
    r.cacheExtent = args.cacheExtent;
    r.itemCount = args.itemCount;
    r.setController(args.controller);
    r.markNeedsLayout();
}

IndexedChildElement::ItemSource LazyListElement::itemSource() const
{
    const auto &args = static_cast<const LazyListViewport &>(widget()).args;
    return {args.itemBuilder, args.itemCount, args.addRepaintBoundaries};
}

IndexedChildHost &LazyListElement::host() const
{
    return *static_cast<RenderLazyList *>(renderObject());
}

WidgetRef buildScrollable(ScrollController *c, Axis axis, WidgetRef viewport)
{
    return Scrollable::make({.controller = c,
                             .axisDirection = axis == Axis::vertical ? AxisDirection::down : AxisDirection::right,
                             .viewport = std::move(viewport)});
}

namespace {

class ListViewState : public StateOf<ListView> {
public:
    void initState() override { syncPhysics(); }
    void didUpdateWidget(const ListView &) override { syncPhysics(); }

    WidgetRef build(BuildContext &) override
    {
        const auto &a = widget().args;
        ScrollController *c = controller();
        auto viewport = std::make_shared<LazyListViewport>(LazyListViewport::Args{
            .axis = a.scrollDirection, .controller = c, .itemCount = a.itemCount, .itemBuilder = a.itemBuilder,
            .itemExtent = a.itemExtent, .cacheExtent = a.cacheExtent, .addRepaintBoundaries = a.addRepaintBoundaries});
        return buildScrollable(c, a.scrollDirection, viewport);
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

std::unique_ptr<State> ListView::createState() const
{
    return std::make_unique<ListViewState>();
}

WidgetRef ListView::make(Args a)
{
    auto children = std::make_shared<WidgetList>(std::move(a.children));
    a.itemCount = int(children->size());
    a.itemBuilder = [children](BuildContext &, int index) { return (*children)[std::size_t(index)]; };
    return std::make_shared<ListView>(std::move(a));
}

} // namespace brevane::toolkit

#pragma once

#include "toolkit/painting/edge_insets.h"
#include "toolkit/rendering/render_box.h"

#include <limits>

namespace brevane::toolkit {

// What a viewport tells a sliver: how far the viewport has scrolled into it,
// how much of the viewport is left to paint and how much to build ahead of
// time. Slivers grow forward (down or right) from their start.
struct SliverConstraints {
    Axis axis = Axis::vertical;
    // How far the sliver's start is scrolled past the viewport's leading edge.
    double scrollOffset = 0;
    // The scroll extents of the slivers before this one.
    double precedingScrollExtent = 0;
    // How far earlier slivers (a pinned header) paint over this one's start.
    double overlap = 0;
    double remainingPaintExtent = 0;
    double crossAxisExtent = 0;
    double viewportMainAxisExtent = 0;
    // Where the area to build starts, relative to scrollOffset (<= 0).
    double cacheOrigin = 0;
    double remainingCacheExtent = 0;

    bool operator==(const SliverConstraints &) const = default;
    // Box constraints for a child that spans the cross axis.
    BoxConstraints asBoxConstraints(double minExtent = 0, double maxExtent = std::numeric_limits<double>::infinity()) const;
};

// What a sliver reports after layout.
struct SliverGeometry {
    // How much the sliver adds to the content's scroll range.
    double scrollExtent = 0;
    // Where painting starts relative to the sliver's layout position.
    double paintOrigin = 0;
    double paintExtent = 0;
    // How far the next sliver starts after this one.
    double layoutExtent = 0;
    double maxPaintExtent = 0;
    double hitTestExtent = 0;
    bool visible = false;
    bool hasVisualOverflow = false;
    // How much of the cache area the sliver used.
    double cacheExtent = 0;
    // Non-zero: the viewport must move its offset by this much and lay out again.
    double scrollOffsetCorrection = 0;

    // Fills the derived fields the way a sliver that only sets the main ones expects.
    static SliverGeometry make(double scrollExtent, double paintExtent, double maxPaintExtent, double cacheExtent,
                               bool hasVisualOverflow = false);
};

// Where a viewport paints a sliver, in its own coordinates.
class SliverPhysicalParentData : public ParentData {
public:
    Offset paintOffset;
};

// Parent data of a box inside a sliver: its index and its place along both
// axes relative to the sliver's start.
class SliverBoxParentData : public BoxParentData {
public:
    int index = 0;
    double layoutOffset = 0;
    double crossAxisOffset = 0;
};

// A render object laid out under SliverConstraints inside a viewport. Its
// own coordinates start at its paint position: (cross, main) for vertical
// slivers, (main, cross) for horizontal ones.
class RenderSliver : public RenderObject {
public:
    const SliverConstraints &constraints() const { return m_constraints; }
    const SliverGeometry &geometry() const { return m_geometry; }
    Axis axis() const { return m_constraints.axis; }

    void layout(const SliverConstraints &constraints);
    void setupParentData(RenderObject *child) override;
    Rect paintBounds() const override;

    // Position in the sliver's own coordinates; true when something was hit.
    virtual bool hitTest(HitTestResult &result, const Offset &position);
    virtual bool hitTestChildren(HitTestResult &result, const Offset &position) { return false; }
    void applyPaintTransform(RenderObject *child, QTransform &transform) const override;

    // The painted part of the range [from, to) of this sliver's scroll extent.
    double calculatePaintOffset(double from, double to) const;
    // The part of [from, to) inside the area to build.
    double calculateCacheOffset(double from, double to) const;

    // A point (main, cross) turned into this sliver's physical coordinates.
    Offset physical(double main, double cross) const
    {
        return axis() == Axis::vertical ? Offset(cross, main) : Offset(main, cross);
    }
    double mainOf(const Size &size) const { return axis() == Axis::vertical ? size.height() : size.width(); }
    double mainOf(const Offset &offset) const { return axis() == Axis::vertical ? offset.y() : offset.x(); }
    double crossOf(const Offset &offset) const { return axis() == Axis::vertical ? offset.x() : offset.y(); }

protected:
    void recoverFromLayoutError() override { m_geometry = SliverGeometry(); }
    // Offset of a box child (from its parent data).
    static Offset boxChildOffset(const RenderBox *child);
    static void setBoxChildOffset(RenderBox *child, const Offset &offset);
    bool hitTestBoxChild(HitTestResult &result, RenderBox *child, const Offset &position);

    SliverGeometry m_geometry;

private:
    SliverConstraints m_constraints;
    bool m_hasConstraints = false;
};

// A sliver with one child of type ChildT, which it adopts, drops and
// forgets.
template<typename ChildT>
class RenderSliverWithChild : public RenderSliver {
public:
    ~RenderSliverWithChild() override { orphanChild(m_child); }
    ChildT *child() const { return m_child; }
    void setChild(ChildT *child)
    {
        if (child == m_child)
            return;
        if (m_child)
            dropChild(m_child);
        m_child = child;
        if (m_child)
            adoptChild(m_child);
    }
    void visitChildren(const std::function<void(RenderObject *)> &visitor) const override
    {
        if (m_child)
            visitor(m_child);
    }

protected:
    void forgetChild(RenderObject *child) override
    {
        if (child == m_child)
            m_child = nullptr;
    }

    ChildT *m_child = nullptr;
};

// A sliver showing one box: scrolls it by the sliver's scroll offset.
class RenderSliverToBoxAdapter : public RenderSliverWithChild<RenderBox> {
public:
    QString typeName() const override { return QStringLiteral("RenderSliverToBoxAdapter"); }
    void performLayout() override;
    void paint(PaintingContext &context, const Offset &offset) override;
    bool hitTestChildren(HitTestResult &result, const Offset &position) override;
};

// Insets its sliver child by padding along both axes.
class RenderSliverPadding : public RenderSliverWithChild<RenderSliver> {
public:
    QString typeName() const override { return QStringLiteral("RenderSliverPadding"); }
    EdgeInsets padding;
    void performLayout() override;
    void paint(PaintingContext &context, const Offset &offset) override;
    bool hitTestChildren(HitTestResult &result, const Offset &position) override;
};

} // namespace brevane::toolkit

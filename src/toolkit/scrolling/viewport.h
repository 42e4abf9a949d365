#pragma once

#include "toolkit/scrolling/scroll_controller.h"
#include "toolkit/scrolling/sliver.h"
#include "toolkit/widgets/framework.h"

#include <memory>
#include <vector>

namespace brevane::toolkit {

// A box that shows a run of slivers scrolled by its controller's offset.
//
// Layout:
// 1. Take the size from the constraints (both axes must be bounded).
// 2. Lay the slivers out in order; each gets the part of the scroll offset
//    that reaches into it, the paint extent left and the cache area
//    (cacheExtent before and after the visible part).
// 3. A sliver that asks for a scroll offset correction moves the offset and
//    the layout starts again (a few times at most).
// 4. Report the content extent (the sum of the scroll extents) to the
//    controller; when that moves the offset, lay out once more.
// Slivers paint last to first, so an earlier one (a pinned header) stays on
// top of those scrolling under it; hit tests go first to last.
class RenderViewport : public RenderBox {
public:
    ~RenderViewport() override;
    QString typeName() const override { return QStringLiteral("RenderViewport"); }

    Axis axis = Axis::vertical;
    double cacheExtent = 250.0;
    Clip clipBehavior = Clip::hardEdge;
    void setController(ScrollController *controller);
    ScrollController *controller() const { return m_link.get(); }

    const std::vector<RenderSliver *> &slivers() const { return m_slivers; }
    void insert(RenderSliver *child, RenderSliver *after);
    void remove(RenderSliver *child);
    void move(RenderSliver *child, RenderSliver *after);
    void visitChildren(const std::function<void(RenderObject *)> &visitor) const override;
    void setupParentData(RenderObject *child) override;
    // Where `child` is painted in this box.
    Offset paintOffsetOf(const RenderSliver *child) const;
    // The content's total scroll extent after the last layout.
    double scrollExtent() const { return m_scrollExtent; }

    bool sizedByParent() const override { return true; }
    void performResize() override;
    void performLayout() override;
    void paint(PaintingContext &context, const Offset &offset) override;
    bool hitTestChildren(HitTestResult &result, const Offset &position) override;
    void applyPaintTransform(RenderObject *child, QTransform &transform) const override;

protected:
    void forgetChild(RenderObject *child) override;
    Size computeDryLayout(const BoxConstraints &constraints) override { return constraints.biggest(); }

private:
    // Lays the slivers out once at `pixels`; returns a correction or 0.
    double layoutSlivers(double pixels);

    std::vector<RenderSliver *> m_slivers;
    ScrollControllerLink m_link;
    double m_scrollExtent = 0;
    bool m_overflows = false;
};

// The element of a one-child sliver widget whose render object (Parent) has
// setChild() for a child of class Child.
template<class Parent, class Child>
class SliverChildElement : public SingleChildRenderObjectElement {
public:
    using SingleChildRenderObjectElement::SingleChildRenderObjectElement;
    void insertRenderObjectChild(RenderObject *child, Slot) override
    {
        if (auto *typed = dynamic_cast<Child *>(child))
            static_cast<Parent *>(renderObject())->setChild(typed);
    }
    void removeRenderObjectChild(RenderObject *child, Slot) override
    {
        auto *parent = static_cast<Parent *>(renderObject());
        if (parent->child() == child)
            parent->setChild(nullptr);
    }
};

// The slivers of a scroll view on a RenderViewport.
class Viewport : public MultiChildRenderObjectWidget {
public:
    struct Args {
        Key key{};
        Axis axis = Axis::vertical;
        ScrollController *controller = nullptr;
        double cacheExtent = 250.0;
        Clip clipBehavior = Clip::hardEdge;
        WidgetList slivers{};
    };
    explicit Viewport(Args a) : MultiChildRenderObjectWidget(a.key, a.slivers), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<Viewport>(std::move(a)); }
    std::unique_ptr<Element> createElement() const override;
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override;
    void updateRenderObject(BuildContext &context, RenderObject &renderObject) const override;
    const Args args;
};

// A sliver showing one box widget.
class SliverToBoxAdapter : public SingleChildRenderObjectWidget {
public:
    struct Args {
        Key key{};
        WidgetRef child{};
    };
    explicit SliverToBoxAdapter(Args a) : SingleChildRenderObjectWidget(a.key, std::move(a.child)) {}
    static WidgetRef make(Args a) { return std::make_shared<SliverToBoxAdapter>(std::move(a)); }
    std::unique_ptr<Element> createElement() const override;
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override;
};

// Pads a sliver.
class SliverPadding : public SingleChildRenderObjectWidget {
public:
    struct Args {
        Key key{};
        EdgeInsets padding{};
        WidgetRef sliver{};
    };
    explicit SliverPadding(Args a) : SingleChildRenderObjectWidget(a.key, a.sliver), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<SliverPadding>(std::move(a)); }
    std::unique_ptr<Element> createElement() const override;
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override;
    void updateRenderObject(BuildContext &context, RenderObject &renderObject) const override;
    const Args args;
};

// A scroll view of the given slivers, with drag, fling and wheel scrolling.
class CustomScrollView : public StatefulWidget {
public:
    struct Args {
        Key key{};
        Axis scrollDirection = Axis::vertical;
        ScrollController *controller = nullptr;
        std::shared_ptr<ScrollPhysics> physics{};
        double cacheExtent = 250.0;
        Clip clipBehavior = Clip::hardEdge;
        WidgetList slivers{};
    };
    explicit CustomScrollView(Args a) : StatefulWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<CustomScrollView>(std::move(a)); }
    std::unique_ptr<State> createState() const override;
    const Args args;
};

} // namespace brevane::toolkit

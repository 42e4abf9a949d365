#pragma once

#include "toolkit/rendering/render_box.h"
#include "toolkit/scrolling/indexed_child_element.h"
#include "toolkit/scrolling/scroll_controller.h"
#include "toolkit/widgets/framework.h"

#include <functional>
#include <map>
#include <optional>

namespace brevane::toolkit {

// A scrolling list that builds only the children it shows (plus a cache
// extent before and after). Children have itemExtent when given; otherwise
// each child's extent is measured when built, and unbuilt children are
// estimated from the average of those measured.
//
// Layout:
// 1. Take the viewport extent from the constraints (it must be bounded).
// 2. Find the first and last index whose extents meet the visible range
//    [offset - cacheExtent, offset + viewport + cacheExtent].
// 3. Drop children outside that range, build the missing ones, lay each out
//    with the cross extent tight and its main extent (tight or free).
// 4. Report the content extent to the controller; when that moves the
//    offset (the content shrank), lay out once more.
class RenderLazyList : public RenderBoxContainer, public IndexedChildHost {
public:
    QString typeName() const override { return QStringLiteral("RenderLazyList"); }

    Axis axis = Axis::vertical;
    std::optional<double> itemExtent;
    double cacheExtent = 250.0;
    std::optional<int> itemCount;
    void setController(ScrollController *controller);
    ScrollController *controller() const { return m_link.get(); }

    void performLayout() override;
    void paint(PaintingContext &context, const Offset &offset) override;
    bool hitTestChildren(HitTestResult &result, const Offset &position) override;
    bool hitTestSelf(const Offset &) override { return true; }
    ~RenderLazyList() override;

    // Children by index (only those built).
    const std::map<int, RenderBox *> &childrenByIndex() const { return m_byIndex; }
    void insertIndexed(int index, RenderBox *child) override;
    void removeIndexed(RenderBox *child) override;
    // Where item `index` starts along the main axis, in content coordinates.
    double itemOffset(int index) const;

protected:
    void forgetChild(RenderObject *child) override;

private:
    void layoutOnce(bool &offsetMoved);
    double extentOf(int index) const;

    std::map<int, RenderBox *> m_byIndex;
    std::map<int, double> m_measured;
    ScrollControllerLink m_link;
};

// The list's viewport; ListView puts it inside the scrolling gestures.
class LazyListViewport : public RenderObjectWidget {
public:
    struct Args {
        Key key{};
        Axis axis = Axis::vertical;
        ScrollController *controller = nullptr;
        std::optional<int> itemCount{};
        IndexedWidgetBuilder itemBuilder{};
        std::optional<double> itemExtent{};
        double cacheExtent = 250.0;
        bool addRepaintBoundaries = true;
    };
    explicit LazyListViewport(Args a) : RenderObjectWidget(a.key), args(std::move(a)) {}
    std::unique_ptr<Element> createElement() const override;
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override;
    void updateRenderObject(BuildContext &context, RenderObject &renderObject) const override;
    const Args args;
};

// Builds and removes the list's children while the list lays out.
class LazyListElement : public IndexedChildElement {
public:
    using IndexedChildElement::IndexedChildElement;

protected:
    ItemSource itemSource() const override;
    IndexedChildHost &host() const override;
};

// Wraps a viewport in a Scrollable: drags (with a fling on release) and the
// mouse wheel move `controller` along `axis`, and its motion goes up the
// tree as scroll notifications.
WidgetRef buildScrollable(ScrollController *controller, Axis axis, WidgetRef viewport);

// A scrollable list. ListView::builder builds items lazily by index.
class ListView : public StatefulWidget {
public:
    struct Args {
        Key key{};
        Axis scrollDirection = Axis::vertical;
        ScrollController *controller = nullptr;
        std::shared_ptr<ScrollPhysics> physics{};
        std::optional<int> itemCount{};
        IndexedWidgetBuilder itemBuilder{};
        std::optional<double> itemExtent{};
        double cacheExtent = 250.0;
        bool addRepaintBoundaries = true;
        WidgetList children{};
    };
    explicit ListView(Args a) : StatefulWidget(a.key), args(std::move(a)) {}
    static WidgetRef builder(Args a) { return std::make_shared<ListView>(std::move(a)); }
    // A list of the given children (still laid out lazily).
    static WidgetRef make(Args a);
    std::unique_ptr<State> createState() const override;
    const Args args;
};

} // namespace brevane::toolkit

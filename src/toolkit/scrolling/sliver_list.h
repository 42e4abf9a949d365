#pragma once

#include "toolkit/scrolling/indexed_child_element.h"
#include "toolkit/scrolling/sliver.h"
#include "toolkit/widgets/framework.h"

#include <functional>
#include <map>
#include <optional>

namespace brevane::toolkit {

// Where the children of a sliver list or grid come from: a builder called
// by index (the list ends at childCount, or where the builder gives null),
// each built child wrapped in a repaint boundary unless turned off.
struct SliverChildDelegate {
    IndexedWidgetBuilder builder{};
    std::optional<int> childCount{};
    bool addRepaintBoundaries = true;

    static SliverChildDelegate fromBuilder(IndexedWidgetBuilder builder, std::optional<int> childCount = std::nullopt,
                                           bool addRepaintBoundaries = true);
    static SliverChildDelegate fromList(WidgetList children, bool addRepaintBoundaries = true);
};

// A sliver of box children by index, built only while they are inside the
// cache area. Subclasses place them (a list, a fixed-extent list, a grid).
class RenderSliverMultiBoxAdaptor : public RenderSliver, public IndexedChildHost {
public:
    ~RenderSliverMultiBoxAdaptor() override;
    // The count given by the delegate (none: the builder decides).
    std::optional<int> childCount;
    // Forgets where the builder ended the list (its widget changed).
    void resetEnd() { m_end.reset(); }

    const std::map<int, RenderBox *> &childrenByIndex() const { return m_byIndex; }
    void insertIndexed(int index, RenderBox *child) override;
    void removeIndexed(RenderBox *child) override;
    void visitChildren(const std::function<void(RenderObject *)> &visitor) const override;
    void paint(PaintingContext &context, const Offset &offset) override;
    bool hitTestChildren(HitTestResult &result, const Offset &position) override;
    // Where child `index` starts along the main axis (it must be built).
    double childScrollOffset(const RenderBox *child) const;

protected:
    void forgetChild(RenderObject *child) override;
    // Builds `index` when missing; false at the end of the list.
    bool ensureChild(int index);
    // Drops built children before `first` and after `last`.
    void collectGarbage(int first, int last);
    // The number of children as far as known (INT_MAX when open-ended).
    int knownCount() const;
    // Places a laid-out child at (main, cross) of this sliver's content.
    void placeChild(RenderBox *child, double layoutOffset, double crossAxisOffset);

    std::map<int, RenderBox *> m_byIndex;
    std::optional<int> m_end;
};

// A list whose children size themselves along the main axis; children not
// built yet are estimated from the average of those measured.
class RenderSliverList : public RenderSliverMultiBoxAdaptor {
public:
    QString typeName() const override { return QStringLiteral("RenderSliverList"); }
    void performLayout() override;

private:
    double extentOf(int index) const;
    void measure(int index, double extent);
    std::map<int, double> m_measured;
    double m_measuredSum = 0;
};

// A list whose children all have itemExtent along the main axis.
class RenderSliverFixedExtentList : public RenderSliverMultiBoxAdaptor {
public:
    QString typeName() const override { return QStringLiteral("RenderSliverFixedExtentList"); }
    double itemExtent = 50.0;
    void performLayout() override;
};

// Shared widget part of the lazy slivers.
class SliverMultiBoxAdaptorWidget : public RenderObjectWidget {
public:
    SliverMultiBoxAdaptorWidget(Key key, SliverChildDelegate delegate)
        : RenderObjectWidget(std::move(key)), delegate(std::move(delegate)) {}
    std::unique_ptr<Element> createElement() const override;
    void updateRenderObject(BuildContext &context, RenderObject &renderObject) const override;
    const SliverChildDelegate delegate;
};

class SliverList : public SliverMultiBoxAdaptorWidget {
public:
    struct Args {
        Key key{};
        SliverChildDelegate delegate{};
    };
    explicit SliverList(Args a) : SliverMultiBoxAdaptorWidget(a.key, std::move(a.delegate)) {}
    static WidgetRef make(Args a) { return std::make_shared<SliverList>(std::move(a)); }
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override;
};

class SliverFixedExtentList : public SliverMultiBoxAdaptorWidget {
public:
    struct Args {
        Key key{};
        double itemExtent = 50.0;
        SliverChildDelegate delegate{};
    };
    explicit SliverFixedExtentList(Args a)
        : SliverMultiBoxAdaptorWidget(a.key, std::move(a.delegate)), itemExtent(a.itemExtent) {}
    static WidgetRef make(Args a) { return std::make_shared<SliverFixedExtentList>(std::move(a)); }
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override;
    void updateRenderObject(BuildContext &context, RenderObject &renderObject) const override;
    const double itemExtent;
};

// Builds and drops the children of a lazy sliver while it lays out.
class SliverMultiBoxAdaptorElement : public IndexedChildElement {
public:
    using IndexedChildElement::IndexedChildElement;

protected:
    ItemSource itemSource() const override;
    IndexedChildHost &host() const override;
};

} // namespace brevane::toolkit

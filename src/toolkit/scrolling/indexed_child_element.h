#pragma once

#include "toolkit/widgets/framework.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace brevane::toolkit {

class RenderBox;
class IndexedChildElement;

using IndexedWidgetBuilder = std::function<WidgetRef(BuildContext &, int index)>;

// The render side of a list whose children are built by index while it lays
// out: it asks `manager` for them and takes them in by index.
class IndexedChildHost {
public:
    IndexedChildElement *manager = nullptr;
    virtual void insertIndexed(int index, RenderBox *child) = 0;
    virtual void removeIndexed(RenderBox *child) = 0;

protected:
    ~IndexedChildHost() = default;
};

// Builds and drops the children of such a list; the built ones are rebuilt
// when the widget changes.
class IndexedChildElement : public RenderObjectElement {
public:
    using RenderObjectElement::RenderObjectElement;
    void mount(Element *parent, Slot slot) override;
    void update(WidgetRef newWidget) override;
    void unmount() override;
    void visitChildren(const std::function<void(Element *)> &visitor) const override;
    void insertRenderObjectChild(RenderObject *child, Slot slot) override;
    void removeRenderObjectChild(RenderObject *child, Slot slot) override;

    // Builds child `index`; false when there is none (the end of the list).
    bool createChild(int index);
    void removeChild(int index);
    int builtChildCount() const { return int(m_children.size()); }

protected:
    struct ItemSource {
        const IndexedWidgetBuilder &builder;
        std::optional<int> count;
        bool addRepaintBoundaries;
    };
    virtual ItemSource itemSource() const = 0;
    virtual IndexedChildHost &host() const = 0;

private:
    std::map<int, std::unique_ptr<Element>> m_children;
};

} // namespace brevane::toolkit

#pragma once

#include "models/vyk_ui_core/component/component_model.h"
#include "models/vyk_ui_core/data_binder.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brevane {

class Processor;

namespace toolkit {
class Element;
class Widget;
} // namespace toolkit

// Where a rendered component was drawn, in its root viewable's coordinates:
// the element it was measured from (with a token that expires with that
// element's state) and its depth in the render tree.
struct RenderedBoundary {
    Rect rect;
    int depth = 0;
    const toolkit::Element *element = nullptr;
    std::weak_ptr<bool> alive;
    std::string boundaryKey;
    Viewable *root = nullptr;

    // False once the element is gone or has no attached render object;
    // else tests the point against the rectangle measured again now, or the
    // recorded one when that fails.
    bool contains(double x, double y) const;
};

// The owner of a component tree: the project (its app shell), a page or a
// custom component. Hosts name themselves and give their scope; the mixin
// holds the root and the canvas bookkeeping.
class Viewable {
public:
    virtual ~Viewable();

    virtual std::string viewableId() const = 0;
    virtual std::string viewableName() const = 0;
    virtual Processor *processor() const { return nullptr; }

    // UpperCamelCase / lowerCamelCase of the name.
    virtual std::string getClassName() const;
    virtual std::string getVariableName() const;

    void clearBoundaries();
    // Replaces the root and links it to this owner; custom components also
    // give each placed instance a connected copy of the new root.
    void updateRoot(const ComponentPtr &root);

    // The owner's preview; by default a hidden, zero-size placeholder.
    virtual std::shared_ptr<const toolkit::Widget> build(toolkit::Element &context);

    const ComponentPtr &rootComponent() const { return m_root; }
    // Stores the root without any of updateRoot's effects (readers).
    void setRootComponent(ComponentPtr root) { m_root = std::move(root); }

    std::map<std::string, RenderedBoundary> renderedBoundaries;
    int dragGeometryRevision = 0;
    std::optional<ViewableDataBinding> dataBinding;

protected:
    virtual void afterRootUpdated() {}
    ComponentPtr m_root;
};

// The owners of the project open in the editor: its pages in order, then its
// custom components. Installed by the project side; empty when none is open.
std::function<std::vector<Viewable *>()> &openProjectViewablesHook();

} // namespace brevane

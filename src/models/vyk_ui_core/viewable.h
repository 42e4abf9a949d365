#pragma once

#include "models/vyk_ui_core/component/component_model.h"
#include "models/vyk_ui_core/data_binder.h"

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace brevane {

class Processor;

// Where a rendered component was drawn, recorded by the canvas.
struct RenderedBoundary {
    Rect rect;
    int depth = 0;
    std::string boundaryKey;
    Viewable *owner = nullptr;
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

#pragma once

#include "toolkit/widgets/framework.h"

#include <memory>
#include <string>

namespace brevane {

class Component;
class Viewable;
struct RenderedBoundary;

// A build context that deferred work may use: the element, and a token
// that expires when the state owning it is disposed.
struct LiveContext {
    toolkit::Element *element = nullptr;
    std::weak_ptr<bool> alive;
    bool mounted() const { return element && !alive.expired() && element->mounted(); }
};

// One hit of the canvas's search: the component, the viewable or custom
// component instance whose tree holds it, and its boundary.
struct HitRecord {
    Component *component = nullptr;
    Viewable *owner = nullptr;
    std::string boundaryKey;
};

// The global key the view rendering a viewable puts on the root of its
// coordinate space; boundaries are measured relative to it.
toolkit::Key boundaryRootKey(const std::string &viewableId);

// The editor navigation model's drawer flag: the hit search enters a
// scaffold's "drawer" slot only while it is set.
bool &drawerOpenInEditor();

// While one is alive, the measurements made after a frame look each
// coordinate root's box up once: nothing is built or laid out between them.
class BoundaryMeasureBatch {
public:
    BoundaryMeasureBatch();
    ~BoundaryMeasureBatch();
    BoundaryMeasureBatch(const BoundaryMeasureBatch &) = delete;
    BoundaryMeasureBatch &operator=(const BoundaryMeasureBatch &) = delete;
};

// Runs `callback` after the next frame (nothing without a scheduler).
void addPostFrameCallback(std::function<void()> callback);

// Re-measures its component after every frame it is built in.
class ComponentBoundaryMarker : public toolkit::StatefulWidget {
public:
    ComponentBoundaryMarker(std::shared_ptr<Component> component, toolkit::WidgetRef child)
        : component(std::move(component)), child(std::move(child)) {}
    std::unique_ptr<toolkit::State> createState() const override;
    const std::shared_ptr<Component> component;
    const toolkit::WidgetRef child;
};

// The outline a preview draws around its selected component.
class PreviewComponentOutline : public toolkit::StatelessWidget {
public:
    explicit PreviewComponentOutline(toolkit::WidgetRef child) : child(std::move(child)) {}
    toolkit::WidgetRef build(toolkit::BuildContext &context) const override;
    const toolkit::WidgetRef child;
};

} // namespace brevane

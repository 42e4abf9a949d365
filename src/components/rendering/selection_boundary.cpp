#include "components/rendering/selection_boundary.h"

#include "cubit/selection_cubit.h"
#include "models/vyk_ui_core/component/custom_component.h"
#include "models/vyk_ui_core/viewable.h"

namespace brevane {

bool selectionAwaitsBoundary(Component &component)
{
    // No registry lookup: this runs for every measured component.
    SelectionCubit *selection = SelectionCubit::active();
    return selection && !selection->selected().boundary && selection->isSelected(component);
}

void offerSelectionBoundary(Component &component, const RenderedBoundary &boundary)
{
    SelectionCubit *selection = SelectionCubit::active();
    if (!selection || !selection->isSelected(component))
        return;
    const auto &held = selection->selected().boundary;
    if (!held || held->boundaryKey == boundary.boundaryKey)
        selection->setSelectedBoundary(boundary);
}

std::vector<HitRecord> componentsAt(Viewable &viewable, double x, double y)
{
    std::vector<HitRecord> hits;
    const ComponentPtr &root = viewable.rootComponent();
    if (!root)
        return hits;
    // A custom component's own tree is keyed under its id.
    auto *custom = dynamic_cast<CustomComponent *>(&viewable);
    root->searchTappedComponent(custom ? custom->id() : std::string(), &viewable, viewable, x, y, hits);
    return hits;
}

bool selectComponentAt(SelectionCubit &selection, Viewable &viewable, double x, double y)
{
    for (const HitRecord &hit : componentsAt(viewable, x, y)) {
        if (hit.owner != &viewable || !hit.component)
            continue;
        ComponentSelectionModel selected;
        selected.component = hit.component->shared_from_this();
        selected.viewable = &viewable;
        if (auto it = viewable.renderedBoundaries.find(hit.boundaryKey); it != viewable.renderedBoundaries.end())
            selected.boundary = it->second;
        selection.select(std::move(selected));
        return true;
    }
    return false;
}

} // namespace brevane

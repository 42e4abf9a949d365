#pragma once

#include "models/vyk_ui_core/component/component_model.h"

#include <functional>
#include <string>
#include <vector>

namespace brevane {

// One place in a parent that holds a child, with actions on that place.
// Built fresh on every call; never kept.
struct SlotRef {
    ComponentPtr component;
    std::string slot;
    std::function<void(const ComponentPtr &)> replace;
    std::function<void()> remove;
};

// Every place where the component holds another one: child, children,
// named slots, named list slots, then component parameters.
std::vector<SlotRef> childSlotsOf(const ComponentPtr &component);
// The child of the only slot, or null when there are none or several.
ComponentPtr singleChildOf(const ComponentPtr &component);
bool replaceInParent(const ComponentPtr &component, const ComponentPtr &replacement);
bool removeFromParent(const ComponentPtr &component);
// The component and every component of its own tree, parents first; a
// placed custom component's tree belongs to its definition, so the walk
// does not enter it.
void visitOwnTree(const ComponentPtr &component, const std::function<void(Component &)> &visitor);

} // namespace brevane

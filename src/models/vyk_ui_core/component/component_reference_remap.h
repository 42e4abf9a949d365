#pragma once

#include "models/vyk_ui_core/component/component_model.h"
#include "models/vyk_ui_core/value_source.h"

namespace brevane {

// Adds source id -> copy id for the source tree and its copy, pairing
// counterparts by position; custom component instances are not entered.
void mapClonedComponentIds(const ComponentPtr &source, const ComponentPtr &copy, IdMap &ids);

// Rewrites the references of every component below the root through the
// map: action steps, trigger results, value binders, parameter bindings and
// code, and the page a ScreenView shows.
void remapComponentReferences(const ComponentPtr &root, const IdMap &ids);

void remapParameterWidgetStateReferences(const std::vector<ParameterPtr> &parameters, const IdMap &ids);

// Maps the source's ids onto the copy's and rewrites the copy's references.
void retargetClonedReferences(const ComponentPtr &source, const ComponentPtr &copy);

// A deep copy without parent or clone registration whose internal
// references point inside the copy.
ComponentPtr cloneWithInternalReferences(const ComponentPtr &component);

} // namespace brevane

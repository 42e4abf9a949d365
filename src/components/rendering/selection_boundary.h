#pragma once

#include "components/rendering/component_boundary.h"

#include <optional>
#include <vector>

namespace brevane {

class Component;
class SelectionCubit;
class Viewable;
struct RenderedBoundary;

// Whether a measurement of the component must be recorded although its
// rectangle is unchanged: it is the editor's selected component and the
// selection has no boundary yet.
bool selectionAwaitsBoundary(Component &component);

// Hands a freshly recorded boundary to the editor's selection when the
// component is the selected one and the selection has no boundary yet or
// one under the same key; another rendering of the component (another list
// item) does not take the selection over.
void offerSelectionBoundary(Component &component, const RenderedBoundary &boundary);

// The canvas's hit search over a viewable: from the root of a page, or of a
// custom component with its id as the prefix, the viewable as owner; the
// hits deepest first along each branch.
std::vector<HitRecord> componentsAt(Viewable &viewable, double x, double y);

// Selects the deepest component of the viewable's own tree at the point,
// with the boundary it was hit by; inside a custom-component instance that
// is the instance. False, and the selection unchanged, when nothing is hit.
bool selectComponentAt(SelectionCubit &selection, Viewable &viewable, double x, double y);

} // namespace brevane

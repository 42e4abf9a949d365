#pragma once

// The action checks of the component walk: step checks, flow contracts,
// dataflow, binding scope and callback results of a component's action
// list, and the functions of its custom code step. In repair mode broken
// steps and function bodies are removed.

#include "models/vyk_ui_core/component/component_model.h"

#include <functional>
#include <vector>

namespace brevane {

class ComponentAnalysisError;
class Processor;
class Viewable;
class VykProject;
struct ProjectSanitizationIssue;

void checkComponentActions(VykProject &project, Processor &scope, Viewable *viewable, const ComponentPtr &component,
                           std::vector<ComponentAnalysisError> &issues, bool repair,
                           std::vector<ProjectSanitizationIssue> *findings);

// How fixes of action flows reach the editor: a reversible editing operation
// on the viewable, then saving its action changes. Without the editing
// layer the change is made directly.
struct ActionEditHooks {
    std::function<void(Viewable *viewable, const std::function<void()> &change)> reversibleEdit;
    std::function<void(Viewable *viewable)> saveActionChanges;

    static ActionEditHooks &instance();
    static void apply(Viewable *viewable, const std::function<void()> &change);
};

} // namespace brevane

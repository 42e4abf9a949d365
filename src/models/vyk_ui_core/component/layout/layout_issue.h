#pragma once

#include "components/built_in/component_list.h"
#include "models/vyk_ui_core/component/component_model.h"

#include <optional>
#include <string>
#include <vector>

namespace brevane {

enum class LayoutSeverity { warning, error };

enum class FixKind { wrapExpanded, wrapSizedBox, wrapScrollView, wrapSliverToBoxAdapter, unwrap, removeNode, setParam, manual };

// A machine-applicable repair of one layout issue.
struct FixPlan {
    FixKind kind = FixKind::manual;
    std::string label;
    bool autoApply = false;
    bool recommended = false;
    std::optional<std::string> param;
    // For setParam: the value to write; null clears the parameter.
    Json value;
    std::optional<Axis> axis;
    std::optional<double> size;
};

// One layout fault found in a tree, with repairs in order of preference.
struct LayoutIssue {
    std::string ruleId;
    std::string path;
    ComponentPtr component;
    ComponentPtr parent;
    std::string message;
    LayoutSeverity severity = LayoutSeverity::error;
    std::vector<FixPlan> fixes;
};

} // namespace brevane

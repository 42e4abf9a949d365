#pragma once

// Overflows measured on the canvas turned into layout issues, and the text
// forms of the layout analysis records.

#include "models/analysis/component_analysis_error.h"
#include "models/vyk_ui_core/component/layout/constraint_context.h"
#include "models/vyk_ui_core/component/layout/layout_issue.h"

#include <functional>
#include <string>
#include <vector>

namespace brevane {

class Viewable;

// One overflow the canvas measured: its measurement text, the component
// and the page or custom component it belongs to.
struct AnalyzerError {
    std::string text;
    ComponentPtr component;
    Viewable *viewable = nullptr;
};

// A layout issue of one component with its one-click fixes.
struct ComponentIssue {
    std::string path;
    ComponentPtr parent;
    ComponentPtr component;
    std::string message;
    std::vector<FixSuggestion> fixes;
    IssueType issueType = IssueType::warning;
    // "Issue at <path>: <message>" and " | Fixes: " with the fix titles.
    std::string toString() const;
};

// "<Enumeration>.<value>".
std::string fixKindText(FixKind kind);
std::string layoutSeverityText(LayoutSeverity severity);
std::string parentKindText(ParentKind kind);
std::string axisBoundText(AxisBound bound);
// "<kind>(<title>)".
std::string toString(const FixPlan &plan);
// "[<rule>] <path>: <message>" and " | fixes: " with the fix titles.
std::string toString(const LayoutIssue &issue);

} // namespace brevane

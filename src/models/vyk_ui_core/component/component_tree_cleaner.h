#pragma once

#include "models/vyk_ui_core/component/layout/fix_executor.h"

#include <string>
#include <vector>

namespace brevane {

class Viewable;
struct AnalyzerError;
struct ComponentIssue;
struct FixSuggestion;

struct GeneratedTreeRepair {
    std::vector<std::string> appliedFixes;
    ComponentPtr root;
    std::vector<LayoutIssue> unresolvedErrors;
};

// The editor's layout checker. This part holds the repair of generated trees
// and the names shown to the user.
class ComponentTreeCleaner {
public:
    GeneratedTreeRepair repairGeneratedTree(const ComponentPtr &root) const;
    static std::string getFriendlyName(const std::string &name);

    // ---- measured overflows (measured_overflow_issues.cpp)
    // Warnings for rows too wide and columns too tall that no scroll view
    // of the same axis holds, in the order of the overflows.
    static std::vector<ComponentIssue> issuesForMeasuredOverflows(const std::vector<AnalyzerError> &overflows,
                                                                  Viewable *viewable);
    static FixSuggestion wrapWithScrollableSuggestion(const ComponentPtr &component, Axis axis, Viewable *viewable);
    static bool hasScrollableAncestor(const ComponentPtr &component, Axis axis);
};

ComponentTreeCleaner &componentTreeCleaner();

} // namespace brevane

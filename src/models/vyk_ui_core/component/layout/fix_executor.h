#pragma once

#include "models/vyk_ui_core/component/layout/layout_analyzer.h"

#include <string>
#include <vector>

namespace brevane {

struct FixResult {
    bool changed = false;
    // The new root, only when the plan replaced the root itself.
    ComponentPtr root;
};

// Carries out one layout repair plan on a tree, in place, without the
// editor's undoable operations.
class TreeFixExecutor {
public:
    FixResult apply(const ComponentPtr &component, const FixPlan &plan) const;
};

struct FixpointResult {
    std::vector<std::string> appliedFixes;
    ComponentPtr root;
};

// Analyses and applies safe plans until nothing changes (at most 20 passes).
FixpointResult runFixpoint(const ComponentPtr &root, const LayoutAnalyzer &analyzer);
bool isSafeGeneratedTreeFix(const LayoutIssue &issue, const FixPlan &plan);
// Errors that remain, except cycles and those that depend on where the tree
// is inserted.
std::vector<LayoutIssue> unresolvedLayoutErrors(const ComponentPtr &root, const LayoutAnalyzer *analyzer = nullptr);

} // namespace brevane

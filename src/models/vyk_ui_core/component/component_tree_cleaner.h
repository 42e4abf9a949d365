#pragma once

#include "models/analysis/component_analysis_error.h"
#include "models/vyk_ui_core/component/layout/fix_executor.h"
#include "models/vyk_ui_core/component/measured_overflow_issues.h"

#include <functional>
#include <string>
#include <vector>

namespace brevane {

class Viewable;

struct GeneratedTreeRepair {
    std::vector<std::string> appliedFixes;
    ComponentPtr root;
    std::vector<LayoutIssue> unresolvedErrors;
};

struct TreeValidation {
    std::vector<ComponentIssue> issues;
    // Labels of everything validate changed.
    std::vector<std::string> applied;
};

// A tab bar or navigation bar and the indexed view it could switch.
struct IndexedSelectionPair {
    ComponentPtr selector;
    ComponentPtr content;
    int selectorItemCount = 0;
    int contentPageCount = 0;
};

struct IndexedSelectionInspection {
    std::vector<IndexedSelectionPair> connectable;
    std::vector<IndexedSelectionPair> countsDiffer;
    // A selector and the views it could control.
    std::vector<std::pair<ComponentPtr, std::vector<ComponentPtr>>> ambiguous;
};

// What the cleaner asks of the editing layer and of the binding layer. The
// tree edits default to plain changes of the tree (no undo step, no nested
// validation); the editor installs its undoable operations. The binding
// hooks default to finding nothing.
struct TreeCleanerServices {
    // Puts `wrapper` in the component's place and the component into it.
    std::function<void(const ComponentPtr &component, const ComponentPtr &wrapper, Viewable *viewable, bool undo)>
        wrapWithComponent;
    // Takes the component out of its parent; a single-child holder's child
    // takes its place.
    std::function<void(const ComponentPtr &component, Viewable *viewable)> removeComponent;
    // The same removal as one undoable step (then the former parent is selected).
    std::function<void(const ComponentPtr &component, Viewable *viewable)> removeComponentAndRefresh;
    // The same removal as one undoable step that validates the viewable again.
    std::function<void(const ComponentPtr &component, Viewable *viewable)> removeComponentOperation;
    // A rebuild in edit mode of the page, custom component or component with this id.
    std::function<void(const std::string &id)> refresh;
    // Marks the viewable changed (dirty project, redraw).
    std::function<void(Viewable *viewable)> changedComponent;
    std::function<bool(const ComponentPtr &root)> migrateLegacyTabBarViewLinks;
    std::function<IndexedSelectionInspection(const ComponentPtr &root)> inspectIndexedSelection;
    std::function<bool(const IndexedSelectionPair &pair)> connectIndexedSelectionPair;

    static TreeCleanerServices &instance();
    // The plain tree edits.
    static TreeCleanerServices defaults();
};

// Wrap a component with a new Row or Column; the placeholder page stands in
// when no viewable is given.
struct CleanerFactories {
    std::function<ComponentPtr(const ComponentPtr &component, Viewable *viewable)> wrapInRow;
    std::function<ComponentPtr(const ComponentPtr &component, Viewable *viewable)> wrapInColumn;
};

// The editor's layout checker: repairs broken index-selection links, checks
// a tree with its own rules, applies the fixes that may be applied without
// asking, and keeps the repair of generated trees.
class ComponentTreeCleaner {
public:
    static constexpr int kMaxAutoFixes = 20;

    ComponentTreeCleaner();
    explicit ComponentTreeCleaner(CleanerFactories factories) : factories(std::move(factories)) {}

    TreeValidation validate(const ComponentPtr &root, Viewable *viewable = nullptr,
                            bool autoApplyRecommended = false) const;
    GeneratedTreeRepair repairGeneratedTree(const ComponentPtr &root) const;
    static std::string getFriendlyName(const std::string &name);

    CleanerFactories factories;

    // ---- measured overflows (measured_overflow_issues.cpp)
    // Warnings for rows too wide and columns too tall that no scroll view
    // of the same axis holds, in the order of the overflows.
    static std::vector<ComponentIssue> issuesForMeasuredOverflows(const std::vector<AnalyzerError> &overflows,
                                                                  Viewable *viewable);
    static FixSuggestion wrapWithScrollableSuggestion(const ComponentPtr &component, Axis axis, Viewable *viewable);
    static bool hasScrollableAncestor(const ComponentPtr &component, Axis axis);
};

ComponentTreeCleaner &componentTreeCleaner();

// Readies the wrapper for placing and wraps the component with it as one
// undoable editing step; answers the wrapper.
ComponentPtr wrapWith(const ComponentPtr &component, const ComponentPtr &wrapper, Viewable *viewable);

} // namespace brevane

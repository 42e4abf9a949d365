#include "models/vyk_ui_core/component/measured_overflow_issues.h"

#include "components/built_in/component_list.h"
#include "models/vyk_ui_core/component/component_tree_cleaner.h"
#include "models/vyk_ui_core/component/layout/layout_analyzer.h"
#include "parameter/parameter.h"

#include <set>

namespace brevane {
namespace {

const char *const kScrollView = "SingleChildScrollView";

std::string joined(const std::vector<std::string> &parts, const std::string &separator)
{
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i)
        out += (i ? separator : std::string()) + parts[i];
    return out;
}

} // namespace

// ---- text forms

std::string ComponentIssue::toString() const
{
    std::string out = "Issue at " + path + ": " + message;
    if (!fixes.empty()) {
        std::vector<std::string> titles;
        for (const auto &fix : fixes)
            titles.push_back(fix.label);
        out += " | Fixes: " + joined(titles, " | ");
    }
    return out;
}

std::string fixKindText(FixKind kind)
{
    switch (kind) {
    case FixKind::wrapExpanded: return "FixKind.wrapExpanded";
    case FixKind::wrapSizedBox: return "FixKind.wrapSizedBox";
    case FixKind::wrapScrollView: return "FixKind.wrapScrollView";
    case FixKind::wrapSliverToBoxAdapter: return "FixKind.wrapSliverToBoxAdapter";
    case FixKind::unwrap: return "FixKind.unwrap";
    case FixKind::removeNode: return "FixKind.removeNode";
    case FixKind::setParam: return "FixKind.setParam";
    case FixKind::manual: return "FixKind.manual";
    }
    return "FixKind.manual";
}

std::string layoutSeverityText(LayoutSeverity severity)
{
    return severity == LayoutSeverity::error ? "LayoutSeverity.error" : "LayoutSeverity.warning";
}

std::string parentKindText(ParentKind kind)
{
    switch (kind) {
    case ParentKind::flexHorizontal: return "ParentKind.flexHorizontal";
    case ParentKind::flexVertical: return "ParentKind.flexVertical";
    case ParentKind::scrollableHorizontal: return "ParentKind.scrollableHorizontal";
    case ParentKind::scrollableVertical: return "ParentKind.scrollableVertical";
    case ParentKind::stack: return "ParentKind.stack";
    case ParentKind::indexedStack: return "ParentKind.indexedStack";
    case ParentKind::wrap: return "ParentKind.wrap";
    case ParentKind::sliverHost: return "ParentKind.sliverHost";
    case ParentKind::scaffoldSlot: return "ParentKind.scaffoldSlot";
    case ParentKind::other: return "ParentKind.other";
    }
    return "ParentKind.other";
}

std::string axisBoundText(AxisBound bound)
{
    switch (bound) {
    case AxisBound::bounded: return "AxisBound.bounded";
    case AxisBound::unbounded: return "AxisBound.unbounded";
    case AxisBound::unknown: return "AxisBound.unknown";
    }
    return "AxisBound.unknown";
}

std::string toString(const FixPlan &plan)
{
    return fixKindText(plan.kind) + "(" + plan.label + ")";
}

std::string toString(const LayoutIssue &issue)
{
    std::string out = "[" + issue.ruleId + "] " + issue.path + ": " + issue.message;
    if (!issue.fixes.empty()) {
        std::vector<std::string> titles;
        for (const auto &fix : issue.fixes)
            titles.push_back(fix.label);
        out += " | fixes: " + joined(titles, ", ");
    }
    return out;
}

// ---- measured overflows

bool ComponentTreeCleaner::hasScrollableAncestor(const ComponentPtr &component, Axis axis)
{
    for (ComponentPtr p = component ? component->parentComponent() : nullptr; p; p = p->parentComponent()) {
        if (LayoutClass::isScrollable(*p) && LayoutClass::scrollAxis(*p) == axis)
            return true;
    }
    return false;
}

FixSuggestion ComponentTreeCleaner::wrapWithScrollableSuggestion(const ComponentPtr &component, Axis axis,
                                                                 Viewable *viewable)
{
    FixSuggestion fix;
    fix.label = "Wrap with " + getFriendlyName(kScrollView);
    const auto *multi = dynamic_cast<const MultiHolder *>(component.get());
    fix.recommended = multi && multi->children.size() > 3;
    std::weak_ptr<Component> weak = component;
    fix.apply = [weak, axis, viewable](void *) -> ComponentPtr {
        ComponentPtr target = weak.lock();
        ComponentPtr scroll = createCatalogueComponent(kScrollView);
        if (!target || !scroll)
            return nullptr;
        scroll->onFreshAdded();
        if (axis == Axis::horizontal && !scroll->parameters.empty()) {
            if (auto *direction = dynamic_cast<ChoiceValueParameter *>(scroll->parameters.front().get())) {
                direction->selectedKey = "horizontal";
                direction->compiler.code = "Axis.horizontal";
            }
        }
        // Wrapped as one undoable edit by the editing layer's operation; the
        // scroll view is already fresh, and freshening it again would undo
        // the direction.
        TreeCleanerServices::instance().wrapWithComponent(target, scroll, viewable, true);
        return scroll;
    };
    return fix;
}

std::vector<ComponentIssue> ComponentTreeCleaner::issuesForMeasuredOverflows(
    const std::vector<AnalyzerError> &overflows, Viewable *viewable)
{
    std::vector<ComponentIssue> issues;
    std::set<std::string> seen;
    for (const AnalyzerError &overflow : overflows) {
        const ComponentPtr &c = overflow.component;
        if (!c)
            continue;
        // 1. Axis from the kind and the measurement text.
        Axis axis;
        if (LayoutClass::isHorizontalFlex(*c) && overflow.text.find("width overflow") != std::string::npos)
            axis = Axis::horizontal;
        else if (LayoutClass::isVerticalFlex(*c) && overflow.text.find("height overflow") != std::string::npos)
            axis = Axis::vertical;
        else
            continue;
        // 2. The first overflow of a component counts.
        if (!seen.insert(c->id()).second)
            continue;
        // 3. A scroll view of the same axis already holds it.
        if (hasScrollableAncestor(c, axis))
            continue;
        // 4-5. Names and message.
        const bool horizontal = axis == Axis::horizontal;
        const std::string kind = getFriendlyName(horizontal ? "Row" : "Column");
        ComponentIssue issue;
        issue.path = "$";
        issue.parent = c->parentComponent();
        issue.component = c;
        issue.message = kind + " has a measured " + (horizontal ? "width" : "height") +
                        " overflow; consider wrapping with " + getFriendlyName(kScrollView) + " for scrolling.";
        issue.fixes.push_back(wrapWithScrollableSuggestion(c, axis, viewable));
        issue.issueType = IssueType::warning;
        issues.push_back(std::move(issue));
    }
    return issues;
}

} // namespace brevane

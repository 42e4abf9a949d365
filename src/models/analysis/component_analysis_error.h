#pragma once

// The issue model shared by the export-readiness analysis, the export
// sanitiser and the component tree cleaner: severity, area, the issue with
// its derived title, subtitle and tap action, the report and one-tap fixes.

#include "models/actions/action_model.h"
#include "models/vyk_ui_core/component/component_model.h"
#include "parameter/parameter.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace brevane {

// The subtitle of every check failure that blocks the code export.
inline constexpr const char *kFatalSubtitle = "Fatal code-export issue";

class ApiDataModel;
class Viewable;

// A lower value is worse; issue lists are sorted by it.
enum class IssueType { error, warning, info };

enum class AnalysisErrorType { parameter, code, variable, api, dataSource, layout, overflow };

struct FixSuggestion {
    std::string label;
    // Carries out the fix given an optional UI context; the component it
    // produced or changed, or none when nothing was done.
    std::function<ComponentPtr(void *context)> apply;
    std::optional<bool> autoApply;
    bool recommended = false;
};

// What a tap on an issue can ask of the editor.
class IssueNavigator {
public:
    virtual ~IssueNavigator() = default;
    virtual void reveal(const ComponentPtr &component, Viewable *viewable, const ParameterPtr &parameter) = 0;
    virtual void openEndpointEditor(const std::shared_ptr<ApiDataModel> &endpoint) = 0;
    // False when the editor's root navigator is not available.
    virtual bool openActionFix(const ComponentPtr &component, const ActionModel &action, Viewable *viewable) = 0;
};

class AnalysisIssue {
public:
    virtual ~AnalysisIssue() = default;
};

// No component is the placeholder for "no component"; no viewable the
// placeholder page "Empty".
class ComponentAnalysisError : public AnalysisIssue {
public:
    struct Options {
        const ActionModel *action = nullptr;
        std::shared_ptr<ApiDataModel> apiModel;
        bool isFatal = false;
        std::function<void()> issueOnTap;
        std::optional<std::string> issueSubtitle;
        std::optional<std::string> issueTitle;
        IssueType issueType = IssueType::error;
        ParameterPtr parameter;
        std::optional<std::vector<FixSuggestion>> suggestions;
    };

    ComponentAnalysisError(Viewable *viewable, ComponentPtr component, std::string message, AnalysisErrorType type,
                           Options options);
    ComponentAnalysisError(Viewable *viewable, ComponentPtr component, std::string message, AnalysisErrorType type)
        : ComponentAnalysisError(viewable, std::move(component), std::move(message), type, Options())
    {
    }

    std::string title() const;
    std::optional<std::string> subtitle() const;
    Viewable *targetViewable() const;
    bool canReveal() const;
    // None when a tap can do nothing.
    std::function<void()> onTap(IssueNavigator &navigator) const;

    ComponentPtr component;
    Viewable *viewable = nullptr;
    ParameterPtr parameter;
    // Copies and shared ownership: a stored report outlives edits that move
    // or drop the step or the endpoint it was made for.
    std::optional<ActionModel> action;
    std::shared_ptr<ApiDataModel> apiModel;
    std::string message;
    std::optional<std::vector<FixSuggestion>> suggestions;
    AnalysisErrorType type;
    std::optional<std::string> issueTitle;
    std::optional<std::string> issueSubtitle;
    std::function<void()> issueOnTap;
    IssueType issueType = IssueType::error;
    bool isFatal = false;
};

// Sorts by severity, keeping the order within a severity.
void sortIssuesBySeverity(std::vector<ComponentAnalysisError> &issues);

struct AnalysisReport {
    std::vector<ComponentAnalysisError> issues;
};

} // namespace brevane

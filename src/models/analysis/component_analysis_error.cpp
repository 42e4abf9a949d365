#include "models/analysis/component_analysis_error.h"

#include "cubit/null_placeholders.h"
#include "models/api/api_data_model.h"

#include "models/vyk_ui_core/viewable.h"

#include <algorithm>

namespace brevane {

ComponentAnalysisError::ComponentAnalysisError(Viewable *viewable_, ComponentPtr component_, std::string message_,
                                               AnalysisErrorType type_, Options o)
    : component(std::move(component_)),
      viewable(viewable_),
      parameter(std::move(o.parameter)),
      action(o.action ? std::optional<ActionModel>(*o.action) : std::nullopt),
      apiModel(std::move(o.apiModel)),
      message(std::move(message_)),
      suggestions(std::move(o.suggestions)),
      type(type_),
      issueTitle(std::move(o.issueTitle)),
      issueSubtitle(std::move(o.issueSubtitle)),
      issueOnTap(std::move(o.issueOnTap)),
      issueType(o.issueType),
      isFatal(o.isFatal)
{
}

std::string ComponentAnalysisError::title() const
{
    if (issueTitle)
        return *issueTitle;
    if (apiModel)
        return "API: " + apiModel->name;
    return component ? component->friendlyName() : std::string();
}

std::optional<std::string> ComponentAnalysisError::subtitle() const
{
    if (issueSubtitle)
        return issueSubtitle;
    if (apiModel)
        return std::string("Endpoint Connector");
    if (parameter) {
        if (parameter->displayName)
            return parameter->displayName;
        if (parameter->info.kind != ParameterInfo::Kind::simple && !parameter->info.name.empty())
            return parameter->info.name;
    }
    if (action)
        return action->type();
    return std::nullopt;
}

Viewable *ComponentAnalysisError::targetViewable() const
{
    if (!isNullScreen(viewable))
        return viewable;
    return isNullWidget(component.get()) ? nullptr : component->ancestor();
}

bool ComponentAnalysisError::canReveal() const
{
    if (isNullWidget(component.get()))
        return false;
    return !isNullScreen(viewable) || component->ancestor();
}

std::function<void()> ComponentAnalysisError::onTap(IssueNavigator &navigator) const
{
    // The closure may outlive this issue value: it holds its own copies.
    const bool revealable = canReveal();
    Viewable *target = targetViewable();
    auto reveal = [&navigator, c = component, target, p = parameter] { navigator.reveal(c, target, p); };
    if (issueOnTap)
        return [reveal, revealable, tap = issueOnTap] {
            if (revealable)
                reveal();
            tap();
        };
    if (apiModel)
        return [reveal, revealable, &navigator, endpoint = apiModel] {
            if (revealable)
                reveal();
            navigator.openEndpointEditor(endpoint);
        };
    if (action && component && component->clickable())
        return [reveal, &navigator, c = component, step = *action, where = target ? target : viewable] {
            reveal();
            navigator.openActionFix(c, step, where);
        };
    if (revealable)
        return reveal;
    return {};
}

void sortIssuesBySeverity(std::vector<ComponentAnalysisError> &issues)
{
    std::stable_sort(issues.begin(), issues.end(),
                     [](const auto &a, const auto &b) { return int(a.issueType) < int(b.issueType); });
}

} // namespace brevane

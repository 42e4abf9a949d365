#include "cubit/selection_cubit.h"

#include "common/service_registry.h"
#include "cubit/null_placeholders.h"
#include "models/screen_model.h"

namespace brevane {
namespace {

SelectionCubit *g_active = nullptr;

bool sameAction(const std::optional<ActionModel> &a, const ActionModel *b)
{
    if (!a || !b)
        return !a && !b;
    return a->toJson() == b->toJson();
}

} // namespace

SelectionCubit::SelectionCubit() : Cubit(SelectionState{})
{
    g_active = this;
}

SelectionCubit::~SelectionCubit()
{
    if (g_active == this)
        g_active = nullptr;
}

SelectionCubit &SelectionCubit::instance()
{
    ServiceRegistry &registry = sl();
    if (!registry.isRegistered<SelectionCubit>())
        registry.registerSingleton<SelectionCubit>(std::make_shared<SelectionCubit>());
    SelectionCubit &cubit = *registry.get<SelectionCubit>();
    g_active = &cubit;
    return cubit;
}

SelectionCubit *SelectionCubit::active()
{
    return g_active;
}

void SelectionCubit::addAnalysisErrors(std::vector<ComponentAnalysisError> issues)
{
    m_errors.reserve(m_errors.size() + issues.size());
    for (auto &issue : issues)
        m_errors.push_back(std::move(issue));
    sortIssuesBySeverity(m_errors);
    markErrorUpdated();
}

void SelectionCubit::clearErrors(const std::optional<std::string> &componentId, std::optional<AnalysisErrorType> area)
{
    if (!componentId) {
        m_errors.clear();
    } else {
        std::erase_if(m_errors, [&](const ComponentAnalysisError &issue) {
            return issue.component && issue.component->id() == *componentId && (!area || issue.type == *area);
        });
    }
    markErrorUpdated();
}

void SelectionCubit::clearErrors(const Viewable &viewable, std::optional<AnalysisErrorType> area)
{
    // By address: issues may outlive their page, which must not be read.
    std::erase_if(m_errors, [&](const ComponentAnalysisError &issue) {
        return issue.viewable == &viewable && (!area || issue.type == *area);
    });
    markErrorUpdated();
}

void SelectionCubit::clearActionValidationErrors(const std::string &componentId)
{
    std::erase_if(m_errors, [&](const ComponentAnalysisError &issue) {
        return issue.type == AnalysisErrorType::parameter && issue.action && issue.component
            && issue.component->id() == componentId;
    });
    markErrorUpdated();
}

void SelectionCubit::dismissVariableIssue(const Viewable *viewable, const std::string &variableName)
{
    const std::string title = "Variable: " + variableName;
    std::erase_if(m_errors, [&](const ComponentAnalysisError &issue) {
        return issue.type == AnalysisErrorType::variable && issue.viewable == viewable && issue.issueTitle == title;
    });
    markErrorUpdated();
}

void SelectionCubit::markErrorUpdated()
{
    SelectionState next = state();
    ++next.errorsRevision;
    emit(std::move(next));
}

void SelectionCubit::showError(const ComponentPtr &target, const std::string &message, AnalysisErrorType type,
                               const ActionModel *action)
{
    if (errorsSuppressed())
        return;
    const ComponentPtr component = target ? target : kNullWidget();
    for (const auto &issue : m_errors)
        if (issue.component == component && issue.message == message && issue.type == type
            && sameAction(issue.action, action))
            return;
    ComponentAnalysisError::Options options;
    options.action = action;
    // The issue finds its page or custom component through the component.
    addAnalysisErrors({ComponentAnalysisError(&kNullScreen(), component, message, type, std::move(options))});
}

bool &SelectionCubit::errorsSuppressed()
{
    static bool suppressed = false;
    return suppressed;
}

bool SelectionCubit::isSelected(Component &component) const
{
    const ComponentPtr &selected = state().selection.component;
    return selected && (selected.get() == &component || selected->id() == component.id());
}

void SelectionCubit::select(ComponentSelectionModel selection)
{
    SelectionState next = state();
    next.selection = std::move(selection);
    emit(std::move(next));
}

void SelectionCubit::revealComponent(const ComponentPtr &component, Viewable *viewable, const ParameterPtr &parameter)
{
    if (isNullWidget(component.get()) || isNullScreen(viewable))
        return;
    SelectionState next = state();
    // Selecting the same component again keeps where it was drawn.
    std::optional<RenderedBoundary> boundary;
    if (next.selection.component == component && next.selection.viewable == viewable)
        boundary = next.selection.boundary;
    next.selection = ComponentSelectionModel{component, viewable, std::nullopt, parameter, std::move(boundary)};
    ++next.revealRevision;
    emit(std::move(next));
}

void SelectionCubit::setSelectedBoundary(const RenderedBoundary &boundary)
{
    SelectionState next = state();
    next.selection.boundary = boundary;
    emit(std::move(next));
}

} // namespace brevane

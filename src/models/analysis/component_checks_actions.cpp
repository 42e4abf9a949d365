#include "models/analysis/component_checks_actions.h"

#include "common/logger.h"
#include "compiler/dart_syntax/dart_model.h"
#include "compiler/function_processor.h"
#include "compiler/processor/processor.h"
#include "compiler/processor/run_mode_guard.h"
#include "compiler/processor/runtime.h"
#include "models/actions/action_flow.h"
#include "models/analysis/component_analysis_error.h"
#include "models/project/code_validity.h"
#include "models/project/project_model.h"

#include <algorithm>

namespace brevane {

namespace {


std::string dataflowTitle(ActionFlowPreflightKind kind)
{
    switch (kind) {
    case ActionFlowPreflightKind::outputNotProduced:
        return "Action Output is not produced";
    case ActionFlowPreflightKind::outputNotReady:
        return "Action Output may not be ready";
    case ActionFlowPreflightKind::outputNeverReady:
        return "Action Output is never ready";
    case ActionFlowPreflightKind::outputNameClash:
        return "Action Output name is used twice";
    case ActionFlowPreflightKind::triggerInput:
        return "Trigger Input is unavailable";
    case ActionFlowPreflightKind::flowContract:
        return "Step cannot run as set up";
    default:
        return "Step reads the page form in a list item";
    }
}

struct ActionChecks {
    VykProject &project;
    Processor &scope;
    Viewable *viewable;
    const ComponentPtr &component;
    std::vector<ComponentAnalysisError> &issues;
    bool repair;
    std::vector<ProjectSanitizationIssue> *findings;

    void report(std::string message, AnalysisErrorType area, ComponentAnalysisError::Options options)
    {
        issues.emplace_back(viewable, component, std::move(message), area, std::move(options));
    }

    void record(std::optional<std::string_view> detail, const std::string &message)
    {
        if (!repair || !findings)
            return;
        const std::string owner = viewable ? viewable->viewableName() : std::string();
        findings->push_back({VykProject::sanitizationPlace(owner, component->name, detail), message,
                             ProjectSanitizationAction::excluded, false});
    }

    FixSuggestion suggestion(const std::string &label, std::function<void()> change)
    {
        FixSuggestion fix;
        fix.label = label;
        fix.recommended = true;
        fix.apply = [viewable = viewable, component = component, change = std::move(change)](void *) {
            ActionEditHooks::apply(viewable, change);
            return component;
        };
        return fix;
    }

    void stepChecks(std::vector<ActionModel> &actions);
    void flowContracts(std::vector<ActionModel> &actions);
    void dataflow(std::vector<ActionModel> &actions);
    void bindingScope(std::vector<ActionModel> &actions);
    void callbackResults();
    void customCodeFunctions(Clickable &clickable);
};

// 9.2 Every step, nested ones included, against the event of its trigger.
void ActionChecks::stepChecks(std::vector<ActionModel> &actions)
{
    const VykProject *p = &project;
    for (const ActionModel &top : actions) {
        const ComponentActionEvent event = ComponentActionEvent::of(*component, top.on());
        top.visit([&](const ActionModel &step) {
            const auto blocking = step.exportBlockingValidationForComponent(p, component.get());
            std::optional<std::string> message = ActionFlowValidator::triggerInputIssue(step, &event);
            if (!message)
                message = step.validate(p);
            if (!message)
                message = step.sanitizableExportValidation(p, component.get());
            if (!message)
                message = step.callbackValueIssue(p, &event);
            if (!message)
                message = blocking;
            if (!message)
                return false;
            ComponentAnalysisError::Options o;
            o.action = &step;
            o.isFatal = blocking.has_value();
            AnalysisErrorType area = AnalysisErrorType::code;
            if (DataSourceAction::is(step)) {
                area = AnalysisErrorType::dataSource;
                o.issueTitle = "Collection action cannot be exported";
                o.issueSubtitle = o.isFatal ? kFatalSubtitle : "Left out of code export";
            }
            report(*message, area, std::move(o));
            return false;
        });
    }
}

// 9.3
void ActionChecks::flowContracts(std::vector<ActionModel> &actions)
{
    for (const ActionFlowIssue &issue : ActionFlowValidator::validateFlowContracts(actions, &project)) {
        ComponentAnalysisError::Options o;
        o.action = issue.step;
        o.issueTitle = (issue.step ? issue.step->friendlyName() : std::string()) + " cannot be exported";
        o.issueSubtitle = kFatalSubtitle;
        o.isFatal = true;
        report(issue.message, AnalysisErrorType::dataSource, std::move(o));
    }
}

// 9.4
void ActionChecks::dataflow(std::vector<ActionModel> &actions)
{
    for (ActionFlowPreflightIssue &issue : ActionFlowPreflight::dataflowIssues(actions, *component)) {
        ComponentAnalysisError::Options o;
        o.action = issue.action;
        o.issueTitle = dataflowTitle(issue.kind);
        o.issueSubtitle = issue.failsAtRuntime ? "Fails when the flow runs \u00B7 blocks code export" : "Blocks code export";
        o.isFatal = true;
        if (issue.repair) {
            auto apply = issue.repair->apply;
            o.suggestions = std::vector<FixSuggestion>{suggestion(issue.repair->label, [apply] { apply(); })};
        }
        report(issue.message, AnalysisErrorType::code, std::move(o));
    }
}

// 9.5
void ActionChecks::bindingScope(std::vector<ActionModel> &actions)
{
    const std::vector<ActionSourceScopeIssue> all = ActionSourceScope::issues(actions, *component, &project);
    for (const ActionSourceScopeIssue &issue : all) {
        ComponentAnalysisError::Options o;
        o.action = issue.action;
        o.issueTitle = (issue.action ? issue.action->outcomeStepLabel() : std::string()) +
                       " reads the page form in a list item";
        o.issueSubtitle = "Binding scope";
        o.issueType = IssueType::warning;
        std::vector<ActionSourceScopeIssue> sameStep;
        for (const ActionSourceScopeIssue &other : all)
            if (other.action == issue.action)
                sameStep.push_back(other);
        const bool repairable = std::any_of(sameStep.begin(), sameStep.end(),
                                            [](const ActionSourceScopeIssue &i) { return i.repairable; });
        if (repairable)
            o.suggestions = std::vector<FixSuggestion>{
                suggestion("Use the Current Item " + issue.collection + " fields in this step",
                           [sameStep] { ActionSourceScope::repair(sameStep); })};
        report(issue.message, AnalysisErrorType::dataSource, std::move(o));
    }
}

// 9.7
void ActionChecks::callbackResults()
{
    for (const auto &[callback, message] : ActionFlowValidator::validateTriggerResults(*component, &project)) {
        ComponentAnalysisError::Options o;
        o.issueTitle = callback + " result needs attention";
        o.isFatal = true;
        report(message, AnalysisErrorType::code, std::move(o));
    }
}

// 10. Each function of the custom code step is checked alone; in repair
// mode a broken function keeps its signature with an empty body.
void ActionChecks::customCodeFunctions(Clickable &clickable)
{
    auto &actions = clickable.actionList();
    if (actions.empty() || !CustomAction::is(actions.front()))
        return;
    const auto callbacks = clickable.callbackFunctions();
    if (callbacks.empty())
        return;
    ActionModel &first = actions.front();
    dart_syntax::DartCodeModel model = dart_syntax::parseDartModel(VykEngine::vykToDart(first.code()));
    for (dart_syntax::DartFunctionModel &function : model.functions) {
        dart_syntax::DartCodeModel alone;
        alone.functions.push_back(function);
        const std::string text = dart_syntax::convertModelToDart(alone);
        std::vector<VykProcessError> errors;
        try {
            RunModeGuard mode;
            ProcessorConfig config;
            config.onError = [&errors](const VykProcessError &e) {
                const bool known = std::any_of(errors.begin(), errors.end(),
                                               [&](const VykProcessError &k) { return k.message() == e.message(); });
                if (!known)
                    errors.push_back(e);
            };
            Processor::ExecuteOptions options;
            options.config = config;
            options.declarativeOnly = true;
            options.type = OperationType::checkOnly;
            scope.executeCode(text, options);
        } catch (const VykProcessError &e) {
            debugPrint("VykProcessError:: " + e.message());
            continue;
        }
        if (errors.empty())
            continue;
        std::string joined;
        for (const VykProcessError &e : errors)
            joined += (joined.empty() ? "" : "\n") + e.message();
        if (repair) {
            function.body.clear();
            record(function.name.empty() ? std::nullopt : std::optional<std::string_view>(function.name), joined);
        }
        for (const VykProcessError &e : errors) {
            ComponentAnalysisError::Options o;
            o.action = &first;
            report(e.message(), AnalysisErrorType::code, std::move(o));
        }
    }
    if (!repair)
        return;
    if (!model.functions.empty()) {
        first.setCode(dart_syntax::convertModelToDart(model));
        return;
    }
    // No functions: the callbacks' own signatures with empty bodies.
    dart_syntax::DartCodeModel signatures;
    for (const auto &callback : callbacks) {
        dart_syntax::DartFunctionModel f;
        f.name = callback->name;
        if (!callback->returnType.isDynamic())
            f.returnType = DataType::dataTypeToCode(callback->returnType);
        for (const VykArgument &a : callback->arguments) {
            const std::string type = DataType::dataTypeToCode(a.dataType);
            f.parameters += (f.parameters.empty() ? "" : ", ") + type + (a.nullable && type.back() != '?' ? "? " : " ") + a.argName();
        }
        f.isAsync = callback->isAsync;
        signatures.functions.push_back(std::move(f));
    }
    first.setCode(dart_syntax::convertModelToDart(signatures));
}

} // namespace

ActionEditHooks &ActionEditHooks::instance()
{
    static ActionEditHooks hooks;
    return hooks;
}

void ActionEditHooks::apply(Viewable *viewable, const std::function<void()> &change)
{
    ActionEditHooks &hooks = instance();
    if (hooks.reversibleEdit)
        hooks.reversibleEdit(viewable, change);
    else
        change();
    if (hooks.saveActionChanges)
        hooks.saveActionChanges(viewable);
}

void checkComponentActions(VykProject &project, Processor &scope, Viewable *viewable, const ComponentPtr &component,
                           std::vector<ComponentAnalysisError> &issues, bool repair,
                           std::vector<ProjectSanitizationIssue> *findings)
{
    if (!component)
        return;
    Clickable *clickable = component->clickable();
    if (!clickable)
        return;
    ActionChecks checks{project, scope, viewable, component, issues, repair, findings};
    auto &actions = clickable->actionList();
    // 9.1
    if (repair)
        VykProject::sanitizeCustomActionList(actions, *component, scope, viewable, findings);
    checks.stepChecks(actions);
    checks.flowContracts(actions);
    checks.dataflow(actions);
    checks.bindingScope(actions);
    // 9.6
    if (repair) {
        const std::string owner = viewable ? viewable->viewableName() : std::string();
        project.sanitizeActionList(actions, VykProject::sanitizationPlace(owner, component->name), findings,
                                   component.get());
    }
    checks.callbackResults();
    // 10.
    checks.customCodeFunctions(*clickable);
}

} // namespace brevane

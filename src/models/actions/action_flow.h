#pragma once

// The static checks of action flows before they run or are exported, and
// the breadcrumb of a running step.

#include "models/actions/action_model.h"
#include "models/vyk_ui_core/component/component_callbacks.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace brevane {

class Component;
class Processor;
class Screen;
class VykProject;

// One vocabulary for the validator's and the preflight's issues; the
// validator never reports page-form reads in list items.
enum class ActionFlowPreflightKind {
    outputNotProduced,
    outputNotReady,
    outputNeverReady,
    outputNameClash,
    triggerInput,
    flowContract,
    pageFormInListItem,
};

struct ActionFlowIssue {
    const ActionModel *step = nullptr;
    std::string message;
    ActionFlowPreflightKind kind = ActionFlowPreflightKind::flowContract;
    // The producer of an output that is not ready, or the earlier producer
    // of a clashing name.
    const ActionModel *relatedStep = nullptr;
};

// Waiting and the readiness of a step's output, by kind.
// The editor offers the wait switch for the kind.
bool supportWaitForCompletion(const ActionModel &step);
// The kind's result is usable (and exportable) only when awaited.
bool requiresWaitForCompletion(const ActionModel &step);
// The step can ever hand its output to later steps.
inline bool publishesOutput(const ActionModel &step)
{
    return supportWaitForCompletion(step) || requiresWaitForCompletion(step);
}
inline bool outputReadyForLaterSteps(const ActionModel &step)
{
    return step.waitForCompletion();
}
// ---- typed17: the declared type of the step's output ("outputVariableType":
// a DataType map or a basic type's name); none when it declares none.
std::optional<DataType> declaredOutputType(const ActionModel &step);
// ---- end typed17

// A step on a component that reads the widget state of a component its page
// or custom component does not hold, or a selected Record that cannot be
// read there; none when the component stands in no tree.
std::optional<std::string> widgetStateInputIssue(const ActionModel &step, const VykProject *project,
                                                 Component *component);

struct ActionFlowValidator {
    // The first problem of the step's reads of trigger inputs: an input the
    // event does not offer, any input without an event, or an output named
    // "triggerInputs". A null step checks only the additional sources.
    static std::optional<std::string> triggerInputIssue(const ActionModel *step, const ComponentActionEvent *event,
                                                        const std::vector<ValueSource> &additionalSources = {});
    static std::optional<std::string> triggerInputIssue(const ActionModel &step, const ComponentActionEvent *event)
    {
        return triggerInputIssue(&step, event);
    }
    // For each top-level step, its trigger-input problems against the event
    // of the source component named by its trigger (or by `trigger`).
    static std::vector<ActionFlowIssue> validateTriggerInputs(const std::vector<ActionModel> &steps,
                                                              Component *source, const std::string &trigger = {});
    // Every step, nested ones included, whose kind's contract is not met.
    // ---- typed17: outputs that exist before the first step (an event's
    // inputs); each step then adds its own output for the steps after it.
    static std::vector<ActionFlowIssue> validateFlowContracts(const std::vector<ActionModel> &steps,
                                                              const VykProject *project,
                                                              const std::map<std::string, DataType> &initialOutputs = {});
    // The first problem of a binding's related reads, where a read that
    // starts from an action output takes that output's type in scope.
    static std::optional<std::string> relatedRecordIssue(const VykProject *project, const ValueSource &source,
                                                         const std::map<std::string, DataType> &outputs);
    // ---- end typed17
    // The contract of one step: collection steps need an existing
    // collection with fields.
    static std::optional<std::string> flowContractIssue(const ActionModel &step, const VykProject *project);
    // (callback name, message) for callbacks whose declared result needs
    // attention.
    static std::vector<std::pair<std::string, std::string>> validateTriggerResults(Component &component,
                                                                                   const VykProject *project);
    // The event of the component that the step belongs to: the event named
    // by the trigger of the top-level step that holds it.
    static std::optional<ComponentActionEvent> eventOf(Component &component, const ActionModel &step);
    // A child of `scope` named `name` in which the step's code is checked:
    // "triggerInputs" holds the event's inputs and "actionOutputs" the
    // outputs of the flow's steps.
    static std::shared_ptr<Processor> checkScope(Processor &scope, const std::vector<ActionModel> &actions,
                                                 const ActionModel &step, const ComponentActionEvent *event,
                                                 const std::string &name);
};

struct ActionFlowRepair {
    std::string label;
    std::function<bool()> apply;
};

struct ActionFlowPreflightIssue {
    ActionFlowPreflightKind kind = ActionFlowPreflightKind::outputNotProduced;
    const ActionModel *action = nullptr;
    std::string message;
    bool failsAtRuntime = true;
    std::optional<ActionFlowRepair> repair;
};

struct ActionFlowPreflight {
    // Output dependencies, then trigger inputs. Repairs change the steps of
    // `steps` in place.
    static std::vector<ActionFlowPreflightIssue> dataflowIssues(std::vector<ActionModel> &steps, Component &component);
    // The action output names a step reads (bindings and code).
    static std::vector<std::string> consumedOutputs(const ActionModel &step);
    // A validator's issue as the preflight reports it: a producer that can
    // wait offers to, a name clash does not fail the run, the rest fail it.
    static ActionFlowPreflightIssue fromIssue(const ActionFlowIssue &issue);
    // At run time: the problem of the first of `consumed` that is not among
    // the `available` outputs, naming its producer in `flow` (the outermost
    // step list); none when every consumed output is there.
    static std::optional<std::string> missingOutputIssue(const ActionModel &step,
                                                         const std::set<std::string> &available,
                                                         const std::vector<ActionModel> &flow,
                                                         const std::vector<std::string> &consumed);
};

struct ActionSourceScopeIssue {
    const ActionModel *action = nullptr;
    // The list whose Current Item the repair binds to.
    std::string builderId;
    // The items are raw rows (read by key), not Records (read by field).
    bool rowItems = false;
    std::string collection;
    ValueSource source;
    bool repairable = false;
    std::string message;
};

// Steps in a list item that read the page form of the collection the item
// belongs to, where the item's own Record is meant.
struct ActionSourceScope {
    // One issue per such binding of every step, nested ones included; a
    // binding is repairable when the item holds the field it reads.
    static std::vector<ActionSourceScopeIssue> issues(const std::vector<ActionModel> &steps, Component &component,
                                                      const VykProject *project = nullptr);
    // Rebinds the repairable bindings of the issues' steps to the Current
    // Item of the list; returns how many were changed.
    static int repair(const std::vector<ActionSourceScopeIssue> &issues);
};

enum class RuntimeActionOwnerKind { component, pageLoad, event };

// The console breadcrumb of a running step.
struct RuntimeActionContext {
    const ActionModel *action = nullptr;
    RuntimeActionOwnerKind ownerKind = RuntimeActionOwnerKind::component;
    const Component *component = nullptr;
    const Screen *screen = nullptr;
    std::string owner;
    std::string trigger;
    std::string ownerLabel;
};

} // namespace brevane

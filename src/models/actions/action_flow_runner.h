#pragma once

// Running action flows in the preview: the options of
// `ActionModel::performFlow` and what a step gives back when it runs.

#include "common/task.h"
#include "compiler/processor/value.h"
#include "models/actions/action_flow.h"
#include "models/actions/action_model.h"
#include "models/vyk_ui_core/component/component_callbacks.h"

#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace brevane {

class Processor;
namespace toolkit {
class Element;
}

using ActionOutputs = std::map<std::string, vyk::Value>;

// The result of a started step: a value at once, or one that arrives (or
// fails) later.
struct ActionStepResult {
    vyk::Value value;
    std::optional<SharedCompletion<vyk::Value>> pending;

    static ActionStepResult of(vyk::Value value);
    static ActionStepResult later(SharedCompletion<vyk::Value> completion);
    // Runs the task on; its outcome is the step's.
    static ActionStepResult later(QCoro::Task<vyk::Value> task);
    static ActionStepResult failed(std::exception_ptr error);
    // The outcome of an interpreter value that may be a future.
    static ActionStepResult ofFuture(const vyk::Value &value, Processor *scope);
};

// How the result of a step that is not awaited arrives: `immediate` steps
// are awaited anyway, `asynchronous` ones run on beside the flow.
enum class ActionCompletion { immediate, asynchronous };
ActionCompletion completionOf(const ActionModel &step);

struct ActionFlowOptions {
    // The callback firing that started the flow; gives `triggerInputs`.
    std::optional<ComponentActionEvent> componentEvent;
    // Replaces the built-in evaluation of conditions.
    std::function<bool(Processor &scope, const std::string &code)> conditionEvaluator;
    ActionOutputs initialOutputs;
    // Executes a simple step instead of its own behaviour.
    std::function<ActionStepResult(toolkit::Element *context, Processor &scope, const ActionModel &step,
                                   const RuntimeActionContext &stepContext)>
        leafExecutor;
    // Prepares a dialog's button flows: (dialog step, scope, owner key, outputs copy).
    std::function<void(const ActionModel &step, Processor &scope, const std::string &ownerKey,
                       const ActionOutputs &outputs)>
        linkedExecutionCapture;
    // The step shows its own failures on the console.
    std::function<bool(const ActionModel &step)> reportsOwnErrors;
};

} // namespace brevane

#include "models/actions/action_flow_runner.h"

#include "common/error_info.h"
#include "common/text_utils.h"
#include "compiler/classes/vyk_class.h"
#include "compiler/classes/vyk_flow_error.h"
#include "compiler/classes/vyk_future.h"
#include "compiler/processor/code_operations.h"
#include "compiler/processor/processor.h"
#include "compiler/vyk_variable.h"
#include "models/actions/action_error_reporter.h"
#include "models/actions/flow_outcome.h"
#include "models/vyk_ui_core/component/processor_provider.h"
#include "models/vyk_ui_core/value_source.h"
#include "parameter/user_project_collection.h"

#include <cstdint>
#include <set>
#include <unordered_map>
#include <vector>

namespace brevane {

using vyk::Value;

namespace {
std::string settingText(const ActionModel &step, const std::string &key, const std::string &fallback = {})
{
    const Json &value = step.setting(key);
    return value.is_string() ? value.get<std::string>() : fallback;
}
} // namespace

// ---- step results

ActionStepResult ActionStepResult::of(Value value)
{
    ActionStepResult result;
    result.value = std::move(value);
    return result;
}

ActionStepResult ActionStepResult::later(SharedCompletion<Value> completion)
{
    ActionStepResult result;
    result.pending = std::move(completion);
    return result;
}

ActionStepResult ActionStepResult::later(QCoro::Task<Value> task)
{
    SharedCompletion<Value> completion;
    detail::completeFrom(std::move(task), completion);
    return later(std::move(completion));
}

ActionStepResult ActionStepResult::failed(std::exception_ptr error)
{
    SharedCompletion<Value> completion;
    completion.fail(std::move(error));
    return later(std::move(completion));
}

ActionStepResult ActionStepResult::ofFuture(const Value &value, Processor *scope)
{
    if (value.kind() != Value::Kind::future)
        return of(value);
    vyk::FuturePtr future = vyk::futureOf(value, scope);
    SharedCompletion<Value> completion;
    future->listen([future, completion]() mutable {
        if (future->state == vyk::FutureObj::State::failed)
            completion.fail(std::make_exception_ptr(future->failure.toError(future->scopeName)));
        else
            completion.complete(future->value);
    });
    return later(std::move(completion));
}

ActionCompletion completionOf(const ActionModel &step)
{
    // Kinds that can wait finish later; the others are done once started.
    return supportWaitForCompletion(step) || requiresWaitForCompletion(step) ? ActionCompletion::asynchronous
                                                                              : ActionCompletion::immediate;
}

// ---- the kinds' own behaviour

std::string ForEachAction::itemName(const ActionModel &action)
{
    const std::string name = trimmedText(settingText(action, "itemName", "item"));
    return name.empty() ? "item" : name;
}

std::vector<Value> ForEachAction::resolveItems(toolkit::Element *, Processor &scope, const ActionModel &action)
{
    const Json &parameters = action.setting("parameters");
    if (parameters.is_array() && !parameters.empty() && jsonString(parameters[0], "mode") == "dataCollection") {
        const std::string collection = trimmedText(jsonString(parameters[0], "collection"));
        throw FlowStateError("For Each could not work out Collection \"" + collection +
                             "\": its records cannot be read in the preview yet.");
    }
    const std::optional<ValueSource> source = ValueSource::fromJson(action.setting("items"));
    if (!source)
        throw FlowStateError("For Each: Choose the list the steps repeat for.");
    const std::string label = source->displayLabel();
    Value items;
    try {
        ProcessorConfig config;
        config.onError = [](const VykProcessError &) {};
        const std::string code = source->generateVykCode();
        items = ProcessorProvider::runWithProcessor([&] { return scope.cleanAndExecute(code, config); }, &scope);
    } catch (const VykProcessError &error) {
        throw FlowStateError("For Each could not work out " + label + ": " + error.message());
    }
    if (!items.isList() || !items.listObj())
        throw FlowStateError("For Each needs a list, but " + label + " is not a list.");
    return items.listObj()->items;
}

ActionStepResult ActionModel::perform(toolkit::Element *) const
{
    if (!CustomAction::is(*this) && !TriggeredCustomAction::is(*this))
        throw FlowStepUnavailable(friendlyName() + " cannot run in the preview yet.");
    Processor *scope = ProcessorProvider::executionProcessor();
    if (!scope)
        throw FlowStateError(friendlyName() + " has no scope to run its code in.");
    const std::string body = code();
    if (trimmedText(body).empty())
        return ActionStepResult::of(Value());
    // A run, not a check: the code's effects are meant.
    Processor::operationType = OperationType::regular;
    const std::string cleaned = CodeOperations::cleanCode(body, scope->name);
    return ActionStepResult::ofFuture(scope->executeAsync(cleaned, ProcessorConfig{}), scope);
}

std::shared_ptr<Processor> ActionModel::childFlowProcessor(Processor &scope, const std::string &name)
{
    Processor::BuildOptions options;
    options.parent = scope.shared_from_this();
    options.weak = true;
    options.onEvent = scope.onEvent;
    options.selfInstance = scope.selfInstance;
    options.generics = scope.generics;
    options.package = scope.package;
    std::shared_ptr<Processor> child = Processor::build(name, options);
    child->scope = scope.scope;
    child->errorSuppress = scope.errorSuppress;
    return child;
}

// ---- the runner

namespace {

using OutputsPtr = std::shared_ptr<ActionOutputs>;
using ActionList = ActionModel::ActionList;

struct OutcomeScope {
    // Failures inside are handled by an attempt with error steps.
    bool handled = false;
    const ActionModel *lastStep = nullptr;
};
using OutcomePtr = std::shared_ptr<OutcomeScope>;

// What one call of performFlow shares between its nested runs.
struct FlowRun {
    toolkit::Element *context = nullptr;
    ActionList steps;
    ActionModel::StepContextFactory makeContext;
    ActionFlowOptions options;
    std::unordered_map<const ActionModel *, std::vector<std::string>> consumed;

    const std::vector<std::string> &consumedOf(const ActionModel &step)
    {
        auto found = consumed.find(&step);
        if (found == consumed.end())
            found = consumed.emplace(&step, ActionFlowPreflight::consumedOutputs(step)).first;
        return found->second;
    }
    RuntimeActionContext contextOf(const ActionModel &step) const
    {
        if (makeContext)
            return makeContext(step);
        RuntimeActionContext context;
        context.action = &step;
        return context;
    }
    const ComponentActionEvent *event() const
    {
        return options.componentEvent ? &*options.componentEvent : nullptr;
    }
};
using FlowPtr = std::shared_ptr<FlowRun>;

OutputsPtr copyOf(const OutputsPtr &outputs)
{
    return std::make_shared<ActionOutputs>(*outputs);
}

// The step's number while it lives: its address.
std::string identityOf(const ActionModel &step)
{
    return std::to_string(reinterpret_cast<std::uintptr_t>(&step));
}

void defineInstance(Processor &scope, const std::string &name, const std::shared_ptr<VykClass> &cls, bool isFinal)
{
    Processor::classes()[cls->name] = cls;
    auto instance = std::make_shared<VykInstance>(cls, std::map<std::string, DataType>{}, scope.shared_from_this());
    auto variable = std::make_shared<VykVariable>(name, Value::object(Value::Kind::instance, instance),
                                                  DataType::vykInstance(cls->name), isFinal, false);
    variable->initialized = true;
    scope.variables[name] = variable;
    Processor::structureChanged();
}

// (Re)defines `actionOutputs` in the scope: one member per output, read and
// written through the run's map.
void publishOutputs(Processor &scope, const std::string &ownerKey, const OutputsPtr &outputs)
{
    NamedList<VariableFactory> members;
    for (const auto &entry : *outputs) {
        const std::string name = entry.first;
        members.set(name, [name, outputs] {
            auto member = std::make_shared<VykVariable>(name, Value(), DataType::dynamicType(), false, true);
            member->initialized = true;
            member->getCall = [name, outputs](const Value &, Processor *) -> Value {
                auto found = outputs->find(name);
                return found == outputs->end() ? Value() : found->second;
            };
            member->setCall = [name, outputs](Processor *, VykVariable &self, const Value &value) {
                (*outputs)[name] = value;
                self.storedValue = value;
            };
            return member;
        });
    }
    VykClass::CreateArgs args;
    args.vars = std::move(members);
    auto cls = VykClass::create("_ActionOutputs" + std::to_string(std::hash<std::string>{}(ownerKey)), std::move(args));
    defineInstance(scope, "actionOutputs", cls, true);
}

void record(Processor &scope, const std::string &ownerKey, const ActionModel &step, const Value &value,
            const OutputsPtr &outputs)
{
    const std::string name = step.outputVariableName();
    if (name.empty())
        return;
    (*outputs)[name] = value;
    publishOutputs(scope, ownerKey, outputs);
}

bool evaluate(FlowRun &flow, Processor &scope, const std::string &code)
{
    if (trimmedText(code).empty())
        return false;
    if (flow.options.conditionEvaluator)
        return flow.options.conditionEvaluator(scope, code);
    try {
        ProcessorConfig config;
        config.onError = [](const VykProcessError &) {};
        const Value value =
            ProcessorProvider::runWithProcessor([&] { return scope.cleanAndExecute(code, config); }, &scope);
        if (value.isBool())
            return value.asBool();
        return !value.isNull();
    } catch (...) {
        return false;
    }
}

ActionStepResult executeLeaf(FlowRun &flow, Processor &scope, const ActionModel &step,
                             const RuntimeActionContext &stepContext, bool insideAttempt)
{
    FlowOutcomeScope::Guard attempt(insideAttempt);
    try {
        return ProcessorProvider::runWithProcessor(
            [&]() -> ActionStepResult {
                if (flow.options.leafExecutor)
                    return flow.options.leafExecutor(flow.context, scope, step, stepContext);
                return step.perform(flow.context);
            },
            &scope);
    } catch (...) {
        return ActionStepResult::failed(std::current_exception());
    }
}

// A step that is not awaited: its result is recorded when it arrives.
QCoro::Task<void> recordLater(std::shared_ptr<Processor> scope, std::string ownerKey, FlowPtr flow,
                              const ActionModel *step, OutputsPtr outputs, SharedCompletion<Value> pending,
                              RuntimeActionContext stepContext, bool ownErrors)
{
    std::exception_ptr failure;
    Value value;
    try {
        value = co_await pending;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        if (!ownErrors)
            ActionErrorReporter::report(failure, stepContext, false);
        co_return;
    }
    record(*scope, ownerKey, *step, value, outputs);
}

QCoro::Task<void> run(FlowPtr flow, std::shared_ptr<Processor> scope, std::string ownerKey, const ActionList *steps,
                      OutputsPtr outputs, OutcomePtr outcome);

// Raises the failure after reporting it for the step.
[[noreturn]] void fail(const std::exception_ptr &error, const RuntimeActionContext &stepContext, bool handled)
{
    ActionErrorReporter::report(error, stepContext, handled);
    std::rethrow_exception(error);
}

QCoro::Task<void> runSimple(FlowPtr flow, std::shared_ptr<Processor> scope, std::string ownerKey,
                            const ActionModel *step, OutputsPtr outputs, OutcomePtr outcome)
{
    const ActionFlowOptions &options = flow->options;
    // 1. A dialog's button flows keep the outputs of this moment.
    if (ShowDialogInStackAction::is(*step) && options.linkedExecutionCapture)
        options.linkedExecutionCapture(*step, *scope, ownerKey, *copyOf(outputs));
    // 2.
    const RuntimeActionContext stepContext = flow->contextOf(*step);
    if (outcome)
        outcome->lastStep = step;
    const bool handled = outcome && outcome->handled;
    // 3. A read of an output that is not there stops the flow.
    std::set<std::string> available;
    for (const auto &entry : *outputs)
        available.insert(entry.first);
    if (auto issue = ActionFlowPreflight::missingOutputIssue(*step, available, flow->steps, flow->consumedOf(*step)))
        fail(std::make_exception_ptr(FlowStateError(*issue)), stepContext, handled);
    // 4., 5.
    ActionStepResult result = executeLeaf(*flow, *scope, *step, stepContext, outcome != nullptr);
    const bool ownErrors = options.reportsOwnErrors && options.reportsOwnErrors(*step);
    if (result.pending && result.pending->hasError()) {
        try {
            result.pending->result();
        } catch (const FlowStepUnavailable &) {
            fail(std::current_exception(), stepContext, handled);
        } catch (...) {
        }
    }
    const bool waits = step->waitForCompletion();
    Value value = result.value;
    // 6.
    if (result.pending) {
        SharedCompletion<Value> pending = *result.pending;
        if (!waits && completionOf(*step) == ActionCompletion::asynchronous) {
            runDetached(recordLater(scope, ownerKey, flow, step, outputs, pending, stepContext, ownErrors));
            co_return;
        }
        std::exception_ptr failure;
        try {
            value = co_await pending;
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure && !waits) {
            if (!ownErrors)
                ActionErrorReporter::report(failure, stepContext, false);
            record(*scope, ownerKey, *step, Value(), outputs);
            co_return;
        }
        if (failure) {
            if (ownErrors)
                std::rethrow_exception(failure);
            fail(failure, stepContext, handled);
        }
        if (!waits) {
            record(*scope, ownerKey, *step, value, outputs);
            co_return;
        }
    }
    // 7.
    record(*scope, ownerKey, *step, value, outputs);
    if (outcome && waits) {
        if (std::exception_ptr declared = outcomeOf(*step, value, UserProjectCollection::openProject())) {
            try {
                std::rethrow_exception(declared);
            } catch (const FlowCancelled &) {
                throw;
            } catch (...) {
            }
            fail(declared, stepContext, handled);
        }
    }
}

QCoro::Task<void> runAttempt(FlowPtr flow, std::shared_ptr<Processor> scope, std::string ownerKey,
                             const ActionModel *step, OutputsPtr outputs, OutcomePtr outcome)
{
    const std::vector<const ActionList *> lists = step->childActionLists();
    const ActionList *doSteps = lists.at(0);
    const ActionList *successSteps = lists.at(1);
    const ActionList *errorSteps = lists.at(2);
    const ActionList *finallySteps = lists.at(3);
    const std::string n = identityOf(*step);
    const std::string scopeBase = scope->name + ":attempt_" + n + "_";
    const std::string keyBase = ownerKey + ":attempt_" + n + ":";

    // 1., 2.
    std::shared_ptr<Processor> doScope = ActionModel::childFlowProcessor(*scope, scopeBase + "do");
    OutputsPtr doOutputs = copyOf(outputs);
    auto inner = std::make_shared<OutcomeScope>();
    inner->handled = !errorSteps->empty() || (outcome && outcome->handled);
    bool cancelled = false;
    std::exception_ptr doFailure;
    try {
        co_await run(flow, doScope, keyBase + "do", doSteps, doOutputs, inner);
    } catch (const FlowCancelled &) {
        cancelled = true;
    } catch (...) {
        doFailure = std::current_exception();
    }

    std::exception_ptr branchFailure;
    std::exception_ptr kept;
    if (!cancelled && !doFailure) {
        // 3. The success steps see what the do steps produced.
        try {
            co_await run(flow, doScope, keyBase + "do", successSteps, doOutputs, outcome);
        } catch (...) {
            branchFailure = std::current_exception();
        }
    } else if (doFailure) {
        // 5.
        const FlowError error = FlowError::from(doFailure, inner->lastStep ? inner->lastStep->outcomeStepLabel()
                                                                           : std::string("Attempt"));
        if (!errorSteps->empty()) {
            std::shared_ptr<Processor> errorScope = ActionModel::childFlowProcessor(*scope, scopeBase + "error");
            OutputsPtr errorOutputs = copyOf(outputs);
            std::string errorName = trimmedText(settingText(*step, "errorName", "failure"));
            if (errorName.empty())
                errorName = "failure";
            (*errorOutputs)[errorName] =
                newVykFlowError(errorScope.get(), error.message, error.kind, error.code, error.status, error.step);
            try {
                co_await run(flow, errorScope, keyBase + "error", errorSteps, errorOutputs, outcome);
            } catch (...) {
                branchFailure = std::current_exception();
            }
        } else {
            kept = std::make_exception_ptr(FlowFailure(error, currentStackTrace()));
        }
    }
    // 6.
    if (!finallySteps->empty()) {
        std::shared_ptr<Processor> finallyScope = ActionModel::childFlowProcessor(*scope, scopeBase + "finally");
        co_await run(flow, finallyScope, keyBase + "finally", finallySteps, copyOf(outputs), outcome);
    }
    if (branchFailure)
        std::rethrow_exception(branchFailure);
    // 7.
    if (kept)
        std::rethrow_exception(kept);
}

QCoro::Task<void> runBranch(QCoro::Task<void> branch, std::shared_ptr<std::exception_ptr> firstFailure,
                            SharedCompletion<void> done)
{
    try {
        co_await branch;
    } catch (...) {
        if (!*firstFailure)
            *firstFailure = std::current_exception();
    }
    done.complete();
}

QCoro::Task<void> runParallel(FlowPtr flow, std::shared_ptr<Processor> scope, std::string ownerKey,
                              const ActionModel *step, OutputsPtr outputs, OutcomePtr outcome)
{
    const std::string n = identityOf(*step);
    auto firstFailure = std::make_shared<std::exception_ptr>();
    std::vector<SharedCompletion<void>> branches;
    const std::vector<const ActionList *> lists = step->childActionLists();
    for (size_t i = 0; i < lists.size(); ++i) {
        const std::string suffix = ":parallel_" + n + "_" + std::to_string(i);
        std::shared_ptr<Processor> branchScope = ActionModel::childFlowProcessor(*scope, scope->name + suffix);
        SharedCompletion<void> done;
        branches.push_back(done);
        runDetached(runBranch(run(flow, branchScope, ownerKey + suffix, lists[i], copyOf(outputs), outcome),
                              firstFailure, done));
    }
    for (SharedCompletion<void> &branch : branches)
        co_await branch;
    if (*firstFailure)
        std::rethrow_exception(*firstFailure);
}

QCoro::Task<void> run(FlowPtr flow, std::shared_ptr<Processor> scope, std::string ownerKey, const ActionList *steps,
                      OutputsPtr outputs, OutcomePtr outcome)
{
    // 1.
    publishOutputs(*scope, ownerKey, outputs);
    for (const ActionModel &each : *steps) {
        const ActionModel *step = &each;
        // 2.1 A trigger input the event does not offer stops the flow.
        if (auto issue = ActionFlowValidator::triggerInputIssue(*step, flow->event()))
            fail(std::make_exception_ptr(FlowStateError(*issue)), flow->contextOf(*step), false);
        const std::string n = identityOf(*step);
        const std::vector<const ActionList *> lists = step->childActionLists();
        if (ConditionalAction::is(*step)) {
            // 2.2
            const bool holds = evaluate(*flow, *scope, settingText(*step, "condition"));
            const ActionList *branch = lists.at(holds ? 0 : 1);
            std::shared_ptr<Processor> child = ActionModel::childFlowProcessor(*scope, scope->name + ":if_" + n);
            co_await run(flow, child, ownerKey + ":if_" + n, branch, copyOf(outputs), outcome);
        } else if (LoopAction::is(*step)) {
            // 2.3 The condition is asked in the scope holding the loop, never in
            // an iteration's.
            const Json &limit = step->setting("maxIterations");
            const int64_t maxIterations = limit.is_number_integer() ? limit.get<int64_t>() : 10;
            const std::string condition = settingText(*step, "condition");
            for (int64_t i = 0; i < maxIterations; ++i) {
                if (!evaluate(*flow, *scope, condition))
                    break;
                std::shared_ptr<Processor> child = ActionModel::childFlowProcessor(*scope, scope->name + ":loop_" + n);
                co_await run(flow, child, ownerKey + ":loop_" + n, lists.at(0), copyOf(outputs), outcome);
            }
        } else if (ForEachAction::is(*step)) {
            // 2.4
            std::vector<Value> items;
            std::exception_ptr failure;
            try {
                items = ForEachAction::resolveItems(flow->context, *scope, *step);
            } catch (...) {
                failure = std::current_exception();
            }
            if (failure)
                fail(failure, flow->contextOf(*step), outcome && outcome->handled);
            const std::string itemName = ForEachAction::itemName(*step);
            for (const Value &item : items) {
                OutputsPtr itemOutputs = copyOf(outputs);
                (*itemOutputs)[itemName] = item;
                std::shared_ptr<Processor> child =
                    ActionModel::childFlowProcessor(*scope, scope->name + ":forEach_" + n);
                co_await run(flow, child, ownerKey + ":forEach_" + n, lists.at(0), itemOutputs, outcome);
            }
        } else if (AttemptAction::is(*step)) {
            co_await runAttempt(flow, scope, ownerKey, step, outputs, outcome);
        } else if (ParallelAction::is(*step)) {
            co_await runParallel(flow, scope, ownerKey, step, outputs, outcome);
        } else {
            co_await runSimple(flow, scope, ownerKey, step, outputs, outcome);
            continue;
        }
        // 2.8
        publishOutputs(*scope, ownerKey, outputs);
    }
}

QCoro::Task<void> startFlow(FlowPtr flow, std::string ownerKey, std::shared_ptr<Processor> scope)
{
    // 1.
    std::shared_ptr<Processor> runScope = scope;
    if (const ComponentActionEvent *event = flow->event()) {
        runScope = ActionModel::childFlowProcessor(*scope, scope->name + ":callback_" + event->callbackName);
        event->injectInputs(*runScope);
    } else {
        defineInstance(*scope, "triggerInputs", VykClass::create("_NoTriggerInputs", VykClass::CreateArgs{}), true);
    }
    // 2., 3.
    OutputsPtr outputs = std::make_shared<ActionOutputs>(flow->options.initialOutputs);
    co_await run(flow, runScope, ownerKey, &flow->steps, outputs, nullptr);
}

} // namespace

QCoro::Task<void> ActionModel::performFlow(toolkit::Element *context, ActionList steps, StepContextFactory makeContext,
                                           std::string ownerKey, std::shared_ptr<Processor> scope,
                                           const ActionFlowOptions &options)
{
    auto flow = std::make_shared<FlowRun>();
    flow->context = context;
    flow->steps = std::move(steps);
    flow->makeContext = std::move(makeContext);
    flow->options = options;
    return startFlow(std::move(flow), std::move(ownerKey), std::move(scope));
}

QCoro::Task<void> ActionModel::performFlow(toolkit::Element *context, ActionList steps, StepContextFactory makeContext,
                                           std::string ownerKey, std::shared_ptr<Processor> scope)
{
    const ActionFlowOptions options;
    return performFlow(context, std::move(steps), std::move(makeContext), std::move(ownerKey), std::move(scope),
                       options);
}

} // namespace brevane

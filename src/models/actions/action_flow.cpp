#include "models/actions/action_flow.h"
#include "common/text_utils.h"

#include "compiler/data_type.h"
#include "compiler/function_processor.h"
#include "compiler/processor/processor.h"
#include "compiler/processor/runtime.h"
#include "models/vyk_ui_core/component/component_model.h"
#include "models/vyk_ui_core/list_item_scope.h"
#include "models/vyk_ui_core/record_bindings.h"
#include "models/vyk_ui_core/record_type.h"

#include <algorithm>
#include <cctype>
#include <regex>
#include <set>

namespace brevane {
namespace {

const Json &originOf(const ValueSource &source)
{
    return jsonMember(source.toJson(), "source");
}

// Collects trigger-input references and keeps the first problem.
struct TriggerInputCheck {
    const ComponentActionEvent *event;
    std::optional<std::string> problem;

    void check(const std::string &trigger, const std::string &input)
    {
        if (problem)
            return;
        const std::string label = trigger + "." + input;
        if (!event) {
            problem = "Trigger Input \"" + label + "\" is unavailable outside a component callback.";
            return;
        }
        const bool offered = std::any_of(event->inputTypes.begin(), event->inputTypes.end(),
                                         [&](const TriggerInput &i) { return i.name == input; });
        if (trigger != event->callbackName || !offered) {
            const std::string callback = event->callbackName.empty() ? "this flow" : event->callbackName;
            problem = "Trigger Input \"" + label + "\" is unavailable in \"" + callback +
                      "\". Choose an input from the current callback or remove the binding.";
        }
    }
    void checkCode(const std::string &code)
    {
        static const std::regex reference(R"(triggerInputs\.([A-Za-z_]\w*)\.([A-Za-z_]\w*))");
        for (auto it = std::sregex_iterator(code.begin(), code.end(), reference); it != std::sregex_iterator(); ++it)
            check((*it)[1].str(), (*it)[2].str());
    }
    void checkSource(const ValueSource &source)
    {
        const Json &origin = originOf(source);
        if (source.originType() == "triggerInput")
            check(jsonString(origin, "trigger"), jsonString(origin, "argumentName"));
        checkCode(jsonString(origin, "code"));
    }
};

std::set<std::string> producedBefore(const std::vector<ActionModel> &steps, const ActionModel *until)
{
    std::set<std::string> names;
    ActionModel::visitAll(steps, [&](const ActionModel &a) {
        if (&a == until)
            return true;
        if (std::string name = a.outputVariableName(); !name.empty())
            names.insert(name);
        return false;
    });
    return names;
}

const ActionModel *producerOf(const std::vector<ActionModel> &steps, const std::string &name)
{
    const ActionModel *found = nullptr;
    ActionModel::visitAll(steps, [&](const ActionModel &a) {
        if (a.outputVariableName() != name)
            return false;
        found = &a;
        return true;
    });
    return found;
}

struct PageFormRead {
    std::string collection;
    // None when the whole form Record is read.
    std::optional<std::string> field;
};

// A read of the page form of a collection: one of its fields or its Record.
std::optional<PageFormRead> pageFormRead(const ValueSource &source)
{
    const Json &origin = originOf(source);
    if (source.originType() != "collection")
        return std::nullopt;
    const std::string aggregate = jsonString(origin, "aggregate");
    const std::string collection = trimmedText(jsonString(origin, "collection"));
    if (collection.empty())
        return std::nullopt;
    if (aggregate == "formRecord")
        return PageFormRead{collection, std::nullopt};
    if (aggregate == "formField")
        if (std::string field = jsonString(origin, "field"); !field.empty())
            return PageFormRead{collection, field};
    return std::nullopt;
}

} // namespace

std::optional<std::string> ActionFlowValidator::triggerInputIssue(const ActionModel *step,
                                                                  const ComponentActionEvent *event,
                                                                  const std::vector<ValueSource> &additionalSources)
{
    TriggerInputCheck check{event, std::nullopt};
    if (step)
        step->visitOwnValueSources([&](const ValueSource &source) {
            check.checkSource(source);
            return false;
        });
    for (const ValueSource &source : additionalSources)
        check.checkSource(source);
    if (step)
        for (const std::string &code : step->codeExpressions())
            check.checkCode(code);
    if (!event || event->inputTypes.empty())
        return check.problem;
    if (!check.problem && step && step->outputVariableName() == "triggerInputs")
        return std::string("Action output \"triggerInputs\" conflicts with the callback input namespace. Choose "
                           "another output name.");
    return check.problem;
}

std::vector<ActionFlowIssue> ActionFlowValidator::validateTriggerInputs(const std::vector<ActionModel> &steps,
                                                                        Component *source, const std::string &trigger)
{
    std::vector<ActionFlowIssue> issues;
    for (const ActionModel &top : steps) {
        std::optional<ComponentActionEvent> event;
        if (source)
            event = ComponentActionEvent::of(*source, trigger.empty() ? top.on() : trigger);
        top.visit([&](const ActionModel &step) {
            if (auto message = triggerInputIssue(&step, event ? &*event : nullptr))
                issues.push_back({&step, *message, ActionFlowPreflightKind::triggerInput});
            return false;
        });
    }
    return issues;
}

// ---- typed17: flow contracts with the outputs in scope
std::optional<DataType> declaredOutputType(const ActionModel &step)
{
    const Json document = step.toJson();
    const Json &type = jsonMember(document, "outputVariableType");
    if (type.is_object()) {
        try {
            return DataType::fromJson(type);
        } catch (...) {
            return std::nullopt;
        }
    }
    if (!type.is_string())
        return std::nullopt;
    std::string wanted = type.get<std::string>();
    std::transform(wanted.begin(), wanted.end(), wanted.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    for (const DataType &basic : DataType::values()) {
        std::string name = basic.name();
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        if (name == wanted)
            return basic;
    }
    return std::nullopt;
}

std::optional<std::string> ActionFlowValidator::relatedRecordIssue(const VykProject *project, const ValueSource &source,
                                                                   const std::map<std::string, DataType> &outputs)
{
    if (auto message = RelatedRecordValidation::issue(project, source))
        return message;
    if (!project)
        return std::nullopt;
    for (auto read = RelatedRecordValueOrigin::of(source); read; read = RelatedRecordValueOrigin::of(read->record)) {
        const Json &origin = jsonMember(read->record.toJson(), "source");
        if (jsonString(origin, "type") != "actionOutput" || !trimmedText(jsonString(origin, "field")).empty())
            continue;
        const std::string name = trimmedText(jsonString(origin, "outputName"));
        const auto output = outputs.find(name);
        const auto relationship = RelationshipCatalog::byId(project, read->relationship);
        if (output == outputs.end() || !relationship)
            continue;
        const std::string end = relationship->endName(read->inverse);
        const std::string start = relationship->startCollection(read->inverse);
        const DataType type = output->second.withNullable(false);
        if (const auto collection = RecordType::collectionOf(type, project)) {
            if (*collection != start)
                return "Related " + end + " starts from a " + start + " Record, but the chosen Record is a " +
                       *collection + " Record. A Record of one Collection never stands in for another.";
        } else if (!type.isDynamic() && type.name() != DataType::kGeneric && type.name() != "Object" &&
                   type.name() != DataType::kUndetermined && type.name() != DataType::kUnknown) {
            // Only a type known to be something else is refused: an output
            // that declares no type may still hold a Record.
            return "Related " + end + " starts from a " + start + " Record, but \"" + name + "\" is not a Record.";
        }
    }
    return std::nullopt;
}

namespace {

void walkFlowContracts(const ActionModel &step, const VykProject *project, std::map<std::string, DataType> &scope,
                       std::vector<ActionFlowIssue> &issues)
{
    std::optional<std::string> message = ActionFlowValidator::flowContractIssue(step, project);
    if (!message)
        step.visitOwnValueSources([&](const ValueSource &source) {
            message = ActionFlowValidator::relatedRecordIssue(project, source, scope);
            return message.has_value();
        });
    if (message)
        issues.push_back({&step, *message, ActionFlowPreflightKind::flowContract});
    // Nested lists see the outputs so far; what they produce stays inside.
    for (const ActionModel::ActionList *children : step.childActionLists()) {
        std::map<std::string, DataType> inner = scope;
        for (const ActionModel &child : *children)
            walkFlowContracts(child, project, inner, issues);
    }
    if (const std::string output = step.outputVariableName(); !output.empty())
        scope[output] = declaredOutputType(step).value_or(DataType::dynamicType());
}

} // namespace

std::vector<ActionFlowIssue> ActionFlowValidator::validateFlowContracts(const std::vector<ActionModel> &steps,
                                                                        const VykProject *project,
                                                                        const std::map<std::string, DataType> &initialOutputs)
{
    // Steps of one trigger form one flow; each flow starts from the outputs
    // that exist before its first step.
    std::vector<std::string> triggers;
    for (const ActionModel &step : steps)
        if (std::find(triggers.begin(), triggers.end(), step.on()) == triggers.end())
            triggers.push_back(step.on());
    std::vector<ActionFlowIssue> issues;
    for (const std::string &trigger : triggers) {
        std::map<std::string, DataType> scope = initialOutputs;
        for (const ActionModel &step : steps)
            if (step.on() == trigger)
                walkFlowContracts(step, project, scope, issues);
    }
    return issues;
}
// ---- end typed17

std::optional<std::string> ActionFlowValidator::flowContractIssue(const ActionModel &step, const VykProject *project)
{
    // A step on the records of a collection needs that collection, with
    // fields, for the code it writes.
    if (!CollectionStep::is(step))
        return std::nullopt;
    const std::string collection = DataSourceAction::collectionName(step);
    if (collection.empty())
        return "Choose the Collection that \"" + step.friendlyName() + "\" works on.";
    if (!project)
        return std::nullopt;
    const DataCollectionRecord *found = RecordType::resolve(project, collection);
    if (!found)
        return "Collection \"" + collection + "\" no longer exists in this project. Choose another Collection for \"" +
               step.friendlyName() + "\".";
    if (CollectionSchema::of(*found).columns.empty())
        return "Collection \"" + collection + "\" has no fields yet. Add fields before \"" + step.friendlyName() +
               "\" can use it.";
    return std::nullopt;
}

std::vector<std::pair<std::string, std::string>> ActionFlowValidator::validateTriggerResults(Component &component,
                                                                                             const VykProject *project)
{
    std::vector<std::pair<std::string, std::string>> out;
    Clickable *clickable = component.clickable();
    if (!clickable)
        return out;
    auto &issue = ComponentExportServices::triggerResultIssue();
    if (!issue)
        return out;
    for (const auto &function : clickable->callbackFunctions())
        if (auto message = issue(component, function->name, const_cast<VykProject *>(project)))
            out.emplace_back(function->name, *message);
    return out;
}

std::optional<ComponentActionEvent> ActionFlowValidator::eventOf(Component &component, const ActionModel &step)
{
    Clickable *clickable = component.clickable();
    if (!clickable)
        return std::nullopt;
    for (const ActionModel &top : clickable->actionList()) {
        const bool holds = top.visit([&](const ActionModel &a) { return &a == &step; });
        if (holds)
            return ComponentActionEvent::of(component, top.on());
    }
    return std::nullopt;
}

std::shared_ptr<Processor> ActionFlowValidator::checkScope(Processor &scope, const std::vector<ActionModel> &actions,
                                                           const ActionModel &step, const ComponentActionEvent *event,
                                                           const std::string &name)
{
    Processor::BuildOptions options;
    options.parent = scope.shared_from_this();
    options.weak = true;
    std::shared_ptr<Processor> child = Processor::build(name, options);
    const DataType dynamic = DataType::dynamicType();
    if (event && !event->inputTypes.empty())
        child->localValues["triggerInputs"] = VykCacheValue{vyk::testValue(dynamic, false), dynamic};
    if (!producedBefore(actions, &step).empty())
        child->localValues["actionOutputs"] = VykCacheValue{vyk::testValue(dynamic, false), dynamic};
    return child;
}

std::vector<std::string> ActionFlowPreflight::consumedOutputs(const ActionModel &step)
{
    std::vector<std::string> names;
    const auto add = [&](const std::string &name) {
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(name);
    };
    static const std::regex reference(R"(actionOutputs\.([A-Za-z_]\w*))");
    const auto fromCode = [&](const std::string &code) {
        for (auto it = std::sregex_iterator(code.begin(), code.end(), reference); it != std::sregex_iterator(); ++it)
            add((*it)[1].str());
    };
    step.visitOwnValueSources([&](const ValueSource &source) {
        const Json &origin = originOf(source);
        if (source.originType() == "actionOutput")
            add(trimmedText(jsonString(origin, "outputName")));
        fromCode(jsonString(origin, "code"));
        return false;
    });
    for (const std::string &code : step.codeExpressions())
        fromCode(code);
    return names;
}

std::vector<ActionFlowPreflightIssue> ActionFlowPreflight::dataflowIssues(std::vector<ActionModel> &steps,
                                                                          Component &component)
{
    std::vector<ActionFlowPreflightIssue> issues;
    if (steps.empty())
        return issues;
    // Output dependencies: every read needs an earlier producer that waits.
    std::set<std::string> seen;
    ActionModel::visitAll(steps, [&](const ActionModel &step) {
        const std::set<std::string> before = producedBefore(steps, &step);
        for (const std::string &name : consumedOutputs(step)) {
            const std::string label = step.outcomeStepLabel();
            const ActionModel *producer = producerOf(steps, name);
            if (!before.count(name)) {
                std::string message = label + " reads Action Output \"" + name +
                                      "\", but no step of this flow has produced it. Bind it to a value that exists "
                                      "here, or add the step that produces \"" + name + "\" before it.";
                if (producer)
                    message = label + " reads Action Output \"" + name + "\", which \"" + producer->friendlyName() +
                              "\" has not produced on this path (it is in another branch, runs later, or did not "
                              "finish). Move the producer before this step.";
                std::string scope;
                for (const std::string &n : before)
                    scope += (scope.empty() ? "" : ", ") + n;
                message += scope.empty() ? " No Action Output is in scope at this step."
                                         : " In scope at this step: " + scope + ".";
                issues.push_back({ActionFlowPreflightKind::outputNotProduced, &step, message, true, std::nullopt});
                break;
            }
            if (producer && !outputReadyForLaterSteps(*producer)) {
                const std::string friendly = producer->friendlyName();
                if (!publishesOutput(*producer)) {
                    issues.push_back(fromIssue({&step,
                                                "Action output \"" + name + "\" is never ready for later steps: \"" +
                                                    friendly +
                                                    "\" cannot wait for its result. Remove this binding or produce "
                                                    "the value with a step that waits.",
                                                ActionFlowPreflightKind::outputNeverReady, producer}));
                    break;
                }
                issues.push_back(fromIssue({&step,
                                            label + " reads Action Output \"" + name + "\" before \"" + friendly +
                                                "\" has finished. Enable Wait for Completion on \"" + friendly + "\".",
                                            ActionFlowPreflightKind::outputNotReady, producer}));
                break;
            }
        }
        if (std::string name = step.outputVariableName(); !name.empty() && !seen.insert(name).second)
            issues.push_back({ActionFlowPreflightKind::outputNameClash, &step,
                              step.friendlyName() + " publishes Action Output \"" + name +
                                  "\", which an earlier step of this flow already publishes. Rename one of them.",
                              false, std::nullopt});
        return false;
    });
    for (const ActionFlowIssue &issue : ActionFlowValidator::validateTriggerInputs(steps, &component))
        issues.push_back(fromIssue(issue));
    return issues;
}

std::optional<std::string> ActionFlowPreflight::missingOutputIssue(const ActionModel &step,
                                                                  const std::set<std::string> &available,
                                                                  const std::vector<ActionModel> &flow,
                                                                  const std::vector<std::string> &consumed)
{
    for (const std::string &name : consumed) {
        if (available.count(name))
            continue;
        const std::string head = step.outcomeStepLabel() + " reads Action Output \"" + name + "\"";
        const ActionModel *producer = producerOf(flow, name);
        if (!producer)
            return head + ", but no step of this flow has produced it. Bind it to a value that exists here, or add "
                          "the step that produces \"" + name + "\" before it.";
        const std::string friendly = producer->friendlyName();
        if (outputReadyForLaterSteps(*producer))
            return head + ", which \"" + friendly +
                   "\" has not produced on this path (it is in another branch, runs later, or did not finish). Move "
                   "the producer before this step.";
        if (!publishesOutput(*producer))
            return head + ", but \"" + friendly + "\" cannot wait for its result. Produce the value with a step that "
                                                 "waits.";
        return head + " before \"" + friendly + "\" has finished. Enable Wait for Completion on \"" + friendly + "\".";
    }
    return std::nullopt;
}

ActionFlowPreflightIssue ActionFlowPreflight::fromIssue(const ActionFlowIssue &issue)
{
    ActionFlowPreflightIssue out;
    out.kind = issue.kind;
    out.action = issue.step;
    out.message = issue.message;
    out.failsAtRuntime = issue.kind != ActionFlowPreflightKind::outputNameClash;
    const ActionModel *producer = issue.relatedStep;
    if (issue.kind == ActionFlowPreflightKind::outputNotReady && producer && supportWaitForCompletion(*producer)) {
        const std::string friendly = producer->friendlyName();
        auto *target = const_cast<ActionModel *>(producer);
        out.repair = ActionFlowRepair{"Enable Wait for Completion on \"" + friendly + "\"", [target] {
                                          target->setWaitForCompletion(true);
                                          return true;
                                      }};
    }
    return out;
}

std::vector<ActionSourceScopeIssue> ActionSourceScope::issues(const std::vector<ActionModel> &steps,
                                                              Component &component, const VykProject *project)
{
    std::vector<ActionSourceScopeIssue> issues;
    const std::optional<ListItemOwner> owner = ListItemScope::ownerOf(component);
    if (!owner || !owner->items())
        return issues;
    const ListItemElement element = ListItemScope::elementOf(*owner, project);
    if (element.issue)
        return issues;
    const std::optional<std::string> itemCollection = element.recordCollection ? element.recordCollection
                                                                               : element.rowCollection;
    if (!itemCollection)
        return issues;
    ActionModel::visitAll(steps, [&](const ActionModel &step) {
        step.visitOwnValueSources([&](const ValueSource &source) {
            const auto form = pageFormRead(source);
            if (!form || form->collection != *itemCollection)
                return false;
            ActionSourceScopeIssue issue;
            issue.action = &step;
            issue.builderId = owner->component->id();
            issue.rowItems = !element.recordCollection;
            issue.collection = form->collection;
            issue.source = source;
            issue.repairable = !form->field || RecordType::fieldType(form->collection, *form->field, project);
            issue.message = "\"" + step.outcomeStepLabel() + "\" reads \"" + source.displayLabel() +
                            "\" inside a list item of " + form->collection +
                            ", so every item uses the page form instead of its own Record. Bind it to the Current Item.";
            if (!issue.repairable)
                issue.message += " Field \"" + *form->field + "\" no longer exists in Collection \"" +
                                 form->collection + "\".";
            issues.push_back(std::move(issue));
            return false;
        });
        return false;
    });
    return issues;
}

int ActionSourceScope::repair(const std::vector<ActionSourceScopeIssue> &issues)
{
    int changed = 0;
    for (const ActionSourceScopeIssue &issue : issues) {
        if (!issue.repairable || !issue.action)
            continue;
        auto *step = const_cast<ActionModel *>(issue.action);
        changed += step->rebindOwnValueSources([&](const ValueSource &source) -> std::optional<ValueSource> {
            if (!(source == issue.source))
                return std::nullopt;
            const auto form = pageFormRead(source);
            if (!form)
                return std::nullopt;
            Json document = source.toJson();
            Json origin = Json::object();
            origin["type"] = "listItem";
            origin["builderId"] = issue.builderId;
            if (form->field)
                origin[issue.rowItems ? "key" : "field"] = *form->field;
            document["source"] = std::move(origin);
            return ValueSource(std::move(document));
        });
    }
    return changed;
}

} // namespace brevane

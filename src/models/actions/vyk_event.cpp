#include "models/actions/vyk_event.h"
#include "common/text_utils.h"

#include "compiler/data_type.h"
#include "models/actions/action_flow.h"
#include "models/export/typed_export.h"
#include "models/project/project_model.h"
#include "models/vyk_ui_core/record_bindings.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <regex>
#include <set>

namespace brevane {
namespace {

// A stored DataType document; the dynamic type when it does not read.
DataType dataTypeOrDynamic(const Json &document)
{
    if (!document.is_object())
        return DataType::dynamicType();
    try {
        return DataType::fromJson(document);
    } catch (...) {
        return DataType::dynamicType();
    }
}

bool exactlyTrue(const Json &object, std::string_view key)
{
    const Json &value = jsonMember(object, key);
    return value.is_boolean() && value.get<bool>();
}

// Bindings that only a particular page or list item can read.
bool readsScreenScope(const ValueSource &source, int depth = 0)
{
    if (depth > 64)
        return false;
    if (auto related = RelatedRecordValueOrigin::of(source))
        return readsScreenScope(related->record, depth + 1);
    if (source.originType() != "collection")
        return false;
    static const std::set<std::string> aggregates = {"currentRecord", "formRecord", "itemField", "formField"};
    return aggregates.count(jsonString(jsonMember(source.toJson(), "source"), "aggregate")) > 0;
}

bool anyScreenScoped(const Json &document, std::initializer_list<const char *> keys)
{
    for (const char *key : keys) {
        const Json &value = jsonMember(document, key);
        if (!value.is_object())
            continue;
        if (std::string_view(key) == "fieldBindings") {
            for (const auto &[field, binding] : value.items())
                if (auto source = ValueSource::fromJson(binding); source && readsScreenScope(*source))
                    return true;
        } else if (auto source = ValueSource::fromJson(value); source && readsScreenScope(*source)) {
            return true;
        }
    }
    return false;
}

// The step's screen-scope problem, with the summary that names it.
std::optional<std::string> stepScreenScopeIssue(const ActionModel &step, const VykProject *project)
{
    const Json document = step.toJson();
    std::string summary;
    if (step.canonicalType() == "record_mutation") {
        if (!anyScreenScoped(document, {"record", "fieldBindings"}))
            return std::nullopt;
        const std::string operation = jsonString(document, "operation", "create");
        const std::string collection = trimmedText(jsonString(document, "collection"));
        summary = operation == "update"   ? "Update Record in "
                  : operation == "delete" ? "Delete Record from "
                                          : "Create Record in ";
        summary += collection.empty() ? "a Collection" : collection;
    } else if (step.canonicalType() == "set_related_records") {
        const auto relationship = RelationshipCatalog::byId(project, jsonString(document, "relationship"));
        if (!relationship || !anyScreenScoped(document, {"record", "selection"}))
            return std::nullopt;
        std::string direction = trimmedText(jsonString(document, "direction"));
        std::transform(direction.begin(), direction.end(), direction.begin(),
                       [](unsigned char c) { return char(std::tolower(c)); });
        const bool inverse = direction == "inverse";
        summary = "Set the " + relationship->endName(inverse) + " of a " + relationship->startCollection(inverse) +
                  " Record";
    } else {
        return std::nullopt;
    }
    return summary +
           " inside an Event cannot read a list item or page Record, because the Event runs the same way for every "
           "caller. Pass the value in as an Event input, or use a Record created in the Event or a For Each Record.";
}

// The first Action Output the result reads that the flow's top-level steps
// do not have ready when it ends; inputs count as outputs that exist.
std::optional<std::string> resultOutputIssue(const std::vector<ActionModel> &steps, const ValueSource &result,
                                             const std::set<std::string> &inputNames)
{
    std::map<std::string, const ActionModel *> known;
    for (const std::string &name : inputNames)
        known[name] = nullptr;
    for (const ActionModel &step : steps)
        if (std::string name = step.outputVariableName(); !name.empty())
            known[name] = &step;
    std::vector<std::string> read;
    const auto add = [&](const std::string &name) {
        if (!name.empty() && std::find(read.begin(), read.end(), name) == read.end())
            read.push_back(name);
    };
    if (result.originType() == "actionOutput")
        add(trimmedText(jsonString(jsonMember(result.toJson(), "source"), "outputName")));
    static const std::regex reference(R"(\bactionOutputs\.([A-Za-z_]\w*))");
    const std::string code = result.generateVykCode();
    for (auto it = std::sregex_iterator(code.begin(), code.end(), reference); it != std::sregex_iterator(); ++it)
        add((*it)[1].str());
    for (const std::string &name : read) {
        const auto found = known.find(name);
        if (found == known.end())
            return "The result uses Action Output \"" + name +
                   "\", but no step of this flow produces it. Choose another result value or add the step that "
                   "produces it.";
        const ActionModel *producer = found->second;
        if (!producer || outputReadyForLaterSteps(*producer))
            continue;
        if (!publishesOutput(*producer))
            return "The result uses Action Output \"" + name + "\", but \"" + producer->friendlyName() +
                   "\" cannot wait for its result. Choose another result value.";
        return "The result uses Action Output \"" + name + "\", which may not be ready when the flow ends. Enable Wait "
               "for Completion on \"" + producer->friendlyName() + "\".";
    }
    return std::nullopt;
}

} // namespace

VykEventInput VykEventInput::fromJson(const Json &json, const std::string &fallbackId)
{
    VykEventInput input;
    input.id = trimmedText(jsonText(jsonMember(json, "id")));
    if (input.id.empty())
        input.id = fallbackId;
    input.name = trimmedText(jsonText(jsonMember(json, "name")));
    if (const Json &type = jsonMember(json, "dataType"); type.is_object())
        input.dataType = type;
    input.nullable = exactlyTrue(json, "nullable");
    return input;
}

Json VykEventInput::toJson() const
{
    Json out = Json::object();
    out["id"] = id;
    out["name"] = name;
    out["dataType"] = dataType.is_object() ? dataType : DataType::dynamicType().toJson();
    out["nullable"] = nullable;
    return out;
}

VykEvent VykEvent::fromJson(const Json &json, const std::string &fallbackId)
{
    VykEvent event;
    event.id = trimmedText(jsonText(jsonMember(json, "id")));
    if (event.id.empty())
        event.id = fallbackId;
    event.name = trimmedText(jsonText(jsonMember(json, "name")));
    if (event.name.empty())
        event.name = "Event";
    if (const Json &d = jsonMember(json, "description"); !d.is_null())
        event.description = jsonText(d);
    event.scope = jsonString(json, "scope") == "global" ? VykEventScope::global : VykEventScope::local;
    const Json &inputs = jsonMember(json, "inputs");
    if (inputs.is_array()) {
        for (size_t i = 0; i < inputs.size(); ++i)
            if (inputs[i].is_object())
                event.inputs.push_back(VykEventInput::fromJson(inputs[i], "input_" + std::to_string(i)));
    } else if (exactlyTrue(json, "includeEventData") && jsonMember(json, "dataType").is_object()) {
        VykEventInput legacy;
        legacy.id = "legacy_event_data";
        legacy.name = "data";
        legacy.dataType = jsonMember(json, "dataType");
        legacy.nullable = exactlyTrue(json, "nullable");
        event.inputs.push_back(std::move(legacy));
    }
    if (const Json &type = jsonMember(json, "returnType"); type.is_object()) {
        event.returnType = type;
        event.returnNullable = exactlyTrue(json, "returnNullable");
        if (const Json &value = jsonMember(json, "returnValue"); value.is_object())
            event.returnValue = value;
    }
    if (const Json &actions = jsonMember(json, "actions"); actions.is_array())
        for (const Json &a : actions)
            if (a.is_object())
                event.actions.push_back(ActionModel::fromJson(a, "onEvent"));
    return event;
}

Json VykEvent::toJson() const
{
    Json out = Json::object();
    out["id"] = id;
    out["name"] = name;
    out["description"] = description ? Json(*description) : Json();
    out["scope"] = scope == VykEventScope::global ? "global" : "local";
    Json list = Json::array();
    for (const VykEventInput &input : inputs)
        list.push_back(input.toJson());
    out["inputs"] = std::move(list);
    if (returnType) {
        out["returnType"] = *returnType;
        out["returnNullable"] = returnNullable;
        if (returnValue)
            out["returnValue"] = *returnValue;
    }
    Json steps = Json::array();
    for (const ActionModel &a : actions)
        steps.push_back(a.toJson());
    out["actions"] = std::move(steps);
    return out;
}

VykEvent VykEvent::clone() const
{
    VykEvent copy = *this;
    copy.actions.clear();
    for (const ActionModel &a : actions)
        copy.actions.push_back(a.clone());
    return copy;
}

void VykEvent::updateReferences(const IdMap &ids)
{
    for (ActionModel &action : actions)
        action.updateReferences(ids);
    if (returnValue)
        if (auto source = ValueSource::fromJson(*returnValue))
            if (auto remapped = source->remapWidgetStateComponents(ids))
                returnValue = remapped->toJson();
}

std::optional<DataType> VykEvent::effectiveReturnType() const
{
    if (!returnType)
        return std::nullopt;
    return dataTypeOrDynamic(*returnType).withNullable(returnNullable);
}

std::map<std::string, DataType> VykEvent::inputTypes() const
{
    std::map<std::string, DataType> out;
    for (const VykEventInput &input : inputs)
        out[input.name] = dataTypeOrDynamic(input.dataType).withNullable(input.nullable);
    return out;
}

std::optional<std::string> VykEvent::resultTypeIssue(const ValueSource &result, const DataType &type,
                                                     const VykProject *project) const
{
    // What the result can read: the inputs, then the outputs of the
    // top-level steps (a later name replaces an earlier one).
    std::map<std::string, DataType> outputs;
    for (const VykEventInput &input : inputs)
        outputs[trimmedText(input.name)] = dataTypeOrDynamic(input.dataType).withNullable(input.nullable);
    for (const ActionModel &step : actions)
        if (const std::string output = step.outputVariableName(); !output.empty())
            outputs[output] = declaredOutputType(step).value_or(DataType::dynamicType());
    TypedValueScope scope;
    scope.project = project;
    scope.actionOutputs = std::move(outputs);
    TypedExportSlot slot;
    slot.label = "Value";
    slot.name = "result";
    slot.owner = "Event \"" + name + "\"";
    slot.expectedType = type;
    slot.policy = TypedSourcePolicy::allowDynamic;
    const ExportValueType value = TypedExportBoundary::typeOfValueSource(result, project, &scope);
    const auto lowered = TypedExportBoundary::lower(value, result.generateVykCode(), slot,
                                                    "the chosen result value (" + result.displayLabel() + ")");
    if (lowered.diagnostic)
        return lowered.diagnostic->message();
    return std::nullopt;
}

std::optional<std::string> VykEvent::screenScopeIssue(const VykProject *project) const
{
    std::optional<std::string> issue;
    ActionModel::visitAll(actions, [&](const ActionModel &step) {
        issue = stepScreenScopeIssue(step, project);
        return issue.has_value();
    });
    return issue;
}

bool isValidEventInputName(const std::string &name)
{
    static const std::set<std::string> stateNames = {"appState", "pageState", "state",      "context",
                                                     "widget",   "params",    "pageParams", "actionOutputs"};
    static const std::set<std::string> reserved = {
        "abstract", "as",       "assert",     "async",    "await",   "base",     "break",     "case",
        "catch",    "class",    "const",      "continue", "covariant", "default", "deferred", "do",
        "dynamic",  "else",     "enum",       "export",   "extends", "extension", "external", "factory",
        "false",    "final",    "finally",    "for",      "Function", "get",     "hide",      "if",
        "implements", "import", "in",         "interface", "is",     "late",     "library",   "mixin",
        "new",      "null",     "of",         "on",       "operator", "part",    "required",  "rethrow",
        "return",   "sealed",   "set",        "show",     "static",  "super",    "switch",    "sync",
        "this",     "throw",    "true",       "try",      "typedef", "var",      "void",      "when",
        "while",    "with",     "yield"};
    if (name.empty() || stateNames.count(name) || reserved.count(name))
        return false;
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; };
    if (!letter(name.front()))
        return false;
    return std::all_of(name.begin(), name.end(), [&](char c) { return letter(c) || (c >= '0' && c <= '9'); });
}

std::vector<std::string> VykEvent::contractIssues(const VykProject *project) const
{
    std::vector<std::string> issues;
    // 1, 2. Trigger inputs: an event has no component callback.
    ActionModel::visitAll(actions, [&](const ActionModel &step) {
        if (auto message = ActionFlowValidator::triggerInputIssue(&step, nullptr))
            issues.push_back(*message);
        return false;
    });
    if (returnValue)
        if (auto source = ValueSource::fromJson(*returnValue))
            if (auto message = ActionFlowValidator::triggerInputIssue(nullptr, nullptr, {*source}))
                issues.push_back(*message);
    // 3. Input names.
    std::set<std::string> names;
    for (const VykEventInput &input : inputs) {
        const std::string name = trimmedText(input.name);
        if (isValidEventInputName(name)) {
            if (!names.insert(name).second)
                issues.push_back("Two Event inputs are named \"" + name + "\". Input names must be unique.");
        } else if (name.empty()) {
            issues.push_back("Every Event input needs a name.");
        } else {
            issues.push_back("Input name \"" + name + "\" is not valid. Use letters, numbers and _, starting with a letter.");
        }
    }
    // 4. Flow contracts: the inputs are outputs that exist from the start.
    for (const ActionFlowIssue &issue : ActionFlowValidator::validateFlowContracts(actions, project, inputTypes()))
        issues.push_back(issue.message);
    // 5. Screen scope.
    if (auto message = screenScopeIssue(project))
        issues.push_back(*message);
    // 6. Output names.
    ActionModel::visitAll(actions, [&](const ActionModel &step) {
        const std::string output = step.outputVariableName();
        if (!output.empty() && names.count(output))
            issues.push_back("The action output \"" + output + "\" has the same name as an Event input. Rename one of them.");
        return false;
    });
    // 7. Result.
    const auto allInputNames = [&] {
        std::set<std::string> all;
        for (const VykEventInput &input : inputs)
            all.insert(trimmedText(input.name));
        return all;
    };
    const std::optional<DataType> resultType = effectiveReturnType();
    if (resultType && returnValue) {
        if (auto source = ValueSource::fromJson(*returnValue)) {
            if (auto message = resultOutputIssue(actions, *source, allInputNames()))
                issues.push_back(*message);
            if (auto message = resultTypeIssue(*source, *resultType, project))
                issues.push_back(*message);
        }
    } else if (resultType && !returnNullable) {
        issues.push_back("Choose the value this Event returns.");
    }
    return issues;
}

} // namespace brevane

#include "models/state_variable_model.h"

#include "common/app_exception.h"
#include "models/document_reading.h"
#include "models/staged_project_resources.h"

namespace brevane {

namespace {
constexpr std::string_view kStateVariableDocument = "state variable";

// The type of one record of a collection, until the binding catalogue's
// record type is available.
DataType recordTypeOf(const std::string &collection)
{
    return DataType::vykInstance("Record<" + collection + ">");
}

std::string trimmed(std::string text)
{
    const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
    text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
    return text;
}

std::optional<std::string> nonBlankText(const Json &json, std::string_view key)
{
    const Json &v = jsonMember(json, key);
    if (!v.is_string())
        return std::nullopt;
    std::string t = trimmed(v.get<std::string>());
    return t.empty() ? std::nullopt : std::optional<std::string>(std::move(t));
}

bool isJsonScalar(const DataType &type)
{
    if (type.nullable())
        return false;
    for (const DataType *scalar : {&DataType::intType(), &DataType::doubleType(), &DataType::numType(),
                                   &DataType::boolType(), &DataType::stringType()})
        if (type == *scalar)
            return true;
    return false;
}
} // namespace

std::string_view stateScopeName(StateScope scope)
{
    static constexpr std::string_view names[] = {"app", "page", "component"};
    return names[size_t(scope)];
}

bool isValidStateVariableName(std::string_view name)
{
    static constexpr std::string_view reserved[] = {"appState", "pageState", "state", "context",
                                                    "widget", "params", "pageParams", "actionOutputs"};
    if (name.empty())
        return false;
    for (std::string_view r : reserved)
        if (name == r)
            return false;
    const auto isAsciiLetter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (!isAsciiLetter(name.front()) && name.front() != '_')
        return false;
    for (char c : name.substr(1))
        if (!isAsciiLetter(c) && !(c >= '0' && c <= '9') && c != '_')
            return false;
    return true;
}

StateVariableModel::StateVariableModel(std::string name_, DataType dataType_, StateScope scope_, StateOptions options)
    : VariableModel(std::move(name_), std::move(dataType_),
                    Options{.deletable = true,
                            .description = std::move(options.description),
                            .initialValue = std::move(options.initialValue),
                            .nullable = options.nullable,
                            .value = std::move(options.value)}),
      scope(scope_),
      persist(options.persist)
{
}

StateVariableModel::~StateVariableModel()
{
    StagedProjectResources::forget(this);
}

std::shared_ptr<StateVariableModel> StateVariableModel::record(std::string name, std::string collection, StateScope scope,
                                                               std::optional<std::string> description, Json value)
{
    auto v = std::make_shared<StateVariableModel>(
        std::move(name), recordTypeOf(collection), scope,
        StateOptions{.description = std::move(description), .initialValue = "null", .nullable = true, .value = std::move(value)});
    v->recordCollection = std::move(collection);
    return v;
}

std::shared_ptr<StateVariableModel> StateVariableModel::recordList(std::string name, std::string collection,
                                                                   StateScope scope, std::optional<std::string> description,
                                                                   Json value)
{
    auto v = std::make_shared<StateVariableModel>(
        std::move(name), DataType::list(recordTypeOf(collection)), scope,
        StateOptions{.description = std::move(description), .initialValue = "[]", .nullable = false, .value = std::move(value)});
    v->recordListCollection = std::move(collection);
    return v;
}

std::shared_ptr<StateVariableModel> StateVariableModel::fromJson(const Json &json, StateScope scope)
{
    std::shared_ptr<StateVariableModel> variable;
    if (auto collection = nonBlankText(json, "recordCollection"))
        variable = record(requireString(json, "name", kStateVariableDocument), *collection, scope,
                          strictOptString(json, "description", kStateVariableDocument));
    else if (auto collection = nonBlankText(json, "recordListCollection"))
        variable = recordList(requireString(json, "name", kStateVariableDocument), *collection, scope,
                              strictOptString(json, "description", kStateVariableDocument));
    if (variable) {
        initializeReadVariable(*variable, "StateVariableModel.fromJson: ", false);
        return variable;
    }
    DataType type = dataTypeFromJson(json);
    StateOptions o;
    o.initialValue = initialCodeFromJson(json, type);
    o.persist = strictOptBool(json, "persist", kStateVariableDocument).value_or(false);
    o.nullable = strictOptBool(json, "nullable", kStateVariableDocument).value_or(false);
    o.description = strictOptString(json, "description", kStateVariableDocument);
    variable = std::make_shared<StateVariableModel>(requireString(json, "name", kStateVariableDocument), std::move(type), scope, std::move(o));
    initializeReadVariable(*variable, "StateVariableModel.fromJson: ", true);
    return variable;
}

NamedMap<std::shared_ptr<StateVariableModel>> StateVariableModel::mapFromJson(const Json &value, StateScope scope)
{
    NamedMap<std::shared_ptr<StateVariableModel>> map;
    if (value.is_null())
        return map;
    if (!value.is_array())
        throwTypeError(kStateVariableDocument, "list", "a list");
    for (const Json &entry : value) {
        if (!entry.is_object())
            continue;
        const Json &name = jsonMember(entry, "name");
        if (!name.is_string() || !isValidStateVariableName(name.get_ref<const std::string &>()))
            continue;
        map.put(name.get<std::string>(), fromJson(entry, scope));
    }
    return map;
}

Json StateVariableModel::toJson() const
{
    Json json = variableJson();
    json["scope"] = stateScopeName(scope);
    json["persist"] = persist;
    if (recordCollection)
        json["recordCollection"] = *recordCollection;
    if (recordListCollection)
        json["recordListCollection"] = *recordListCollection;
    return json;
}

std::shared_ptr<StateVariableModel> StateVariableModel::cloneState() const
{
    return renamed(name);
}

std::shared_ptr<StateVariableModel> StateVariableModel::renamed(const std::string &newName) const
{
    auto copy = renamedWithoutValue(newName);
    copy->storedValue = storedValue;
    copy->initialized = initialized;
    return copy;
}

std::shared_ptr<StateVariableModel> StateVariableModel::renamedWithoutValue(const std::string &newName) const
{
    if (recordCollection)
        return record(newName, *recordCollection, scope, description);
    if (recordListCollection)
        return recordList(newName, *recordListCollection, scope, description);
    return std::make_shared<StateVariableModel>(
        newName, dataType, scope,
        StateOptions{.description = description, .initialValue = m_initialValue, .nullable = nullable, .persist = persist});
}

std::shared_ptr<VariableModel> StateVariableModel::cloneVariable() const
{
    return cloneState();
}

bool StateVariableModel::canPersist() const
{
    if (isRecord() || isRecordList())
        return false;
    const auto &args = dataType.generics();
    if (dataType.isList())
        return args.empty() || args.front().isDynamic() || isJsonScalar(args.front());
    if (dataType.isMap()) {
        if (args.size() < 2 || (args[0].isDynamic() && args[1].isDynamic()))
            return true;
        return args[0] == DataType::stringType() && isJsonScalar(args[1]);
    }
    return isJsonScalar(dataType) || dataType.vykName() == "DateTime";
}

std::string StateVariableModel::typeLabel() const
{
    if (recordCollection)
        return "Record · " + *recordCollection;
    if (recordListCollection)
        return "List<Record · " + *recordListCollection + ">";
    return dataType.toString();
}

} // namespace brevane

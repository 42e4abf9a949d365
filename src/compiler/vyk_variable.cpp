#include "compiler/vyk_variable.h"

#include "common/app_exception.h"
#include "common/json.h"
#include "compiler/function_processor.h"
#include "compiler/processor/runtime.h"

namespace brevane {

using vyk::Value;

Value VykVariable::value() const
{
    if (!storedValue.isTest())
        return storedValue;
    const DataType &t = storedValue.as<vyk::TestObj>()->type;
    const std::string &n = t.name();
    if (t.nullable() && n != "dynamic" && n != "void")
        throw VykProcessError("No Test Value Found for " + t.toString(), "System", VykProcessErrorType::internalError);
    if (n == "bool")
        return Value::boolean(false);
    if (n == "int")
        return Value::integer(0);
    if (n == "double" || n == "num")
        return Value::floating(0);
    if (n == "String")
        return Value::string(u"");
    if (n == "void" || n == "dynamic" || t.isVykInstance())
        return Value();
    throw VykProcessError("No Test Value Found for " + t.toString(), "System", VykProcessErrorType::internalError);
}

void VykVariable::setValue(Processor *scope, const Value &newValue)
{
    if (!setCall) {
        storedValue = newValue;
        return;
    }
    if (Processor::operationType == OperationType::checkOnly)
        return;
    setCall(scope, *this, newValue);
}

std::shared_ptr<VykVariable> VykVariable::clone() const
{
    auto copy = std::make_shared<VykVariable>(name, storedValue, dataType, isFinal, nullable);
    copy->retainOnProcessDestroy = retainOnProcessDestroy;
    copy->getCall = getCall;
    copy->setCall = setCall;
    copy->initialized = initialized;
    copy->declaringRun = declaringRun;
    return copy;
}

std::shared_ptr<VykVariable> VykVariable::copyWith(std::optional<DataType> type, std::optional<bool> isNullable,
                                                   std::optional<GetCall> get, std::optional<SetCall> set) const
{
    auto copy = VykVariable::clone();
    if (type)
        copy->dataType = *type;
    if (isNullable)
        copy->nullable = *isNullable;
    if (get)
        copy->getCall = *get;
    if (set)
        copy->setCall = *set;
    return copy;
}

Json VykVariable::toJson() const
{
    Json json = Json::object();
    json["name"] = name;
    json["value"] = vyk::valueToJson(storedValue);
    json["dataType"] = dataType.toJson();
    json["isFinal"] = isFinal;
    json["nullable"] = nullable;
    return json;
}

std::shared_ptr<VykVariable> VykVariable::fromJson(const Json &json)
{
    const Json &name = jsonMember(json, "name");
    if (!name.is_string())
        throw AppException("A variable needs a text \"name\"");
    const Json &type = jsonMember(json, "dataType");
    DataType dataType;
    if (type.is_string())
        dataType = DataType::fromSchema(type.get<std::string>());
    else if (type.is_object())
        dataType = DataType::fromJson(type);
    else
        throw AppException("The variable \"" + name.get<std::string>() + "\" needs a \"dataType\"");
    return std::make_shared<VykVariable>(name.get<std::string>(), vyk::valueFromJson(jsonMember(json, "value")),
                                         dataType);
}

std::string VykVariable::dartDeclarationCode() const
{
    Value v = value();
    return std::string(isFinal ? "final" : "") + " " + DataType::dataTypeToCode(dataType.withNullable(nullable)) + " "
        + name + " = " + (v.isNull() ? std::string("null") : vyk::valueToCode(v)) + ";";
}

VykArgument VykVariable::toArg() const
{
    VykArgument arg;
    arg.name = name;
    arg.argumentType = VykArgumentType::optionalNamed;
    arg.dataType = dataType;
    arg.defaultValue = value();
    arg.nullable = nullable;
    return arg;
}

namespace vyk {

Json valueToJson(const Value &v)
{
    switch (v.kind()) {
    case Value::Kind::boolean:
        return v.asBool();
    case Value::Kind::integer:
        return v.asInt();
    case Value::Kind::floating:
        return v.asDouble();
    case Value::Kind::string:
        return toUtf8(v.asString());
    case Value::Kind::list: {
        Json list = Json::array();
        for (const Value &i : v.listObj()->items)
            list.push_back(valueToJson(i));
        return list;
    }
    case Value::Kind::set: {
        Json list = Json::array();
        for (auto &e : v.mapObj()->entries)
            list.push_back(valueToJson(e.first));
        return list;
    }
    case Value::Kind::map: {
        Json map = Json::object();
        for (auto &e : v.mapObj()->entries)
            map[toDisplayUtf8(nullptr, e.first)] = valueToJson(e.second);
        return map;
    }
    default:
        return nullptr;
    }
}

Value valueFromJson(const Json &json)
{
    if (json.is_boolean())
        return Value::boolean(json.get<bool>());
    if (json.is_number_integer())
        return Value::integer(json.is_number_unsigned() && json.get<uint64_t>() > uint64_t(INT64_MAX)
                                  ? INT64_MAX
                                  : json.get<int64_t>());
    if (json.is_number_float())
        return Value::floating(json.get<double>());
    if (json.is_string())
        return Value::utf8(json.get<std::string>());
    if (json.is_array()) {
        std::vector<Value> items;
        for (const Json &i : json)
            items.push_back(valueFromJson(i));
        return Value::list(std::move(items));
    }
    if (json.is_object()) {
        Value map = Value::map();
        for (auto it = json.begin(); it != json.end(); ++it)
            map.mapObj()->put(Value::utf8(it.key()), valueFromJson(it.value()));
        return map;
    }
    return Value();
}

std::string valueToCode(const Value &v)
{
    switch (v.kind()) {
    case Value::Kind::string: {
        std::string out = "'";
        for (char c : toUtf8(v.asString())) {
            if (c == '\'' || c == '\\' || c == '$')
                out += '\\';
            if (c == '\n') {
                out += "\\n";
                continue;
            }
            out += c;
        }
        return out + "'";
    }
    case Value::Kind::list: {
        std::string out = "[";
        bool first = true;
        for (const Value &i : v.listObj()->items) {
            out += first ? "" : ", ";
            first = false;
            out += valueToCode(i);
        }
        return out + "]";
    }
    case Value::Kind::map: {
        std::string out = "{";
        bool first = true;
        for (auto &e : v.mapObj()->entries) {
            out += first ? "" : ", ";
            first = false;
            out += valueToCode(e.first) + ": " + valueToCode(e.second);
        }
        return out + "}";
    }
    default:
        return toDisplayUtf8(nullptr, v);
    }
}

} // namespace vyk
} // namespace brevane

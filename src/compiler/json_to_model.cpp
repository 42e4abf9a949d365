// Decoded JSON to data-model classes and their instances.

#include "compiler/classes/vyk_model_class.h"
#include "compiler/function_processor.h"
#include "compiler/processor/code_operations.h"
#include "compiler/processor/processor.h"
#include "compiler/processor/runtime.h"
#include "compiler/vyk_variable.h"

namespace brevane {

using vyk::Value;

namespace {

std::string capitalize(const std::string &text)
{
    std::string out = text;
    if (!out.empty() && out[0] >= 'a' && out[0] <= 'z')
        out[0] = static_cast<char>(out[0] - 'a' + 'A');
    return out;
}

// One "this.<key>" parameter per key, placed and untyped.
std::shared_ptr<VykFunction> constructorFor(const std::string &className, const Json &object)
{
    std::vector<VykArgument> arguments;
    for (auto &entry : object.items())
        arguments.emplace_back("this." + entry.key(), DataType::dynamicType(), VykArgumentType::placed, Value(), false);
    auto ctor = std::make_shared<VykFunction>(className, std::string(), std::move(arguments));
    ctor->returnType = DataType::vykInstance(className);
    return ctor;
}

} // namespace

Value CodeOperations::jsonToModel(const Json &value, Processor *scope, const std::string &className)
{
    if (value.is_array()) {
        std::vector<Value> items;
        items.reserve(value.size());
        for (const Json &item : value)
            items.push_back(jsonToModel(item, scope, className));
        return Value::list(std::move(items));
    }
    if (!value.is_object())
        return vyk::valueFromJson(value);
    std::vector<Value> converted;
    NamedList<VariableFactory> fields;
    for (auto &entry : value.items()) {
        Value v = jsonToModel(entry.value(), scope, capitalize(entry.key()));
        DataType type = vyk::valueDataType(v);
        const std::string key = entry.key();
        fields.set(key, [key, type] { return std::make_shared<VykVariable>(key, Value(), type, false, true); });
        converted.push_back(std::move(v));
    }
    auto model = VykModelClass::create(className, {constructorFor(className, value)}, std::move(fields));
    return model->createInstance(scope, std::move(converted));
}

std::shared_ptr<VykModelClass> CodeOperations::jsonToClass(const Json &value, const std::string &className)
{
    if (!value.is_object())
        return nullptr;
    NamedList<VariableFactory> fields;
    for (auto &entry : value.items()) {
        jsonToClass(entry.value(), capitalize(entry.key()));
        const std::string key = entry.key();
        fields.set(key, [key] { return std::make_shared<VykVariable>(key, Value(), DataType::dynamicType(), false, true); });
    }
    return VykModelClass::create(className, {constructorFor(className, value)}, std::move(fields));
}

} // namespace brevane

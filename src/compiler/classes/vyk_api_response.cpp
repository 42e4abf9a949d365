#include "compiler/classes/vyk_api_response.h"

#include "compiler/classes/vyk_field_class.h"
#include "compiler/function_processor.h"
#include "compiler/processor/processor.h"
#include "compiler/vyk_variable.h"

#include <algorithm>

namespace brevane {

using vyk::Value;

namespace {

std::vector<VykFieldSpec> apiResponseFields()
{
    const DataType stringMap = DataType::map(std::vector<DataType>{DataType::stringType(), DataType::dynamicType()});
    const DataType headers = DataType::map(std::vector<DataType>{
        DataType::stringType(), DataType::list(DataType::stringType())});
    return {{"status", DataType::intType(), false},        {"success", DataType::boolType(), false},
            {"statusMessage", DataType::stringType(), false}, {"headers", headers, true},
            {"header", headers, true},                      {"body", DataType::stringType(), true},
            {"bodyMap", stringMap, true},                   {"bodyList", DataType::list(), true},
            {"bodyModel", DataType::dynamicType(), true},   {"extra", stringMap, true},
            {"error", DataType::stringType(), true},        {"message", DataType::stringType(), true}};
}

std::shared_ptr<VykClass> createApiResponseClass()
{
    VykClass::CreateArgs args;
    const auto fields = apiResponseFields();
    addFieldVariables(args, fields);
    std::vector<VykArgument> arguments;
    for (const char *name : {"status", "statusMessage", "header", "body", "bodyMap", "bodyList", "bodyModel", "extra",
                             "error", "message"}) {
        const auto spec = std::find_if(fields.begin(), fields.end(), [&](const VykFieldSpec &f) { return f.name == std::string(name); });
        arguments.emplace_back(std::string("this.") + name, spec->type, VykArgumentType::placed, Value(), spec->nullable);
    }
    arguments.emplace_back("this.success", DataType::boolType(), VykArgumentType::optionalPlaced, Value::boolean(false),
                           true);
    auto constructor = std::make_shared<VykFunction>("ApiResponse", std::string(), std::move(arguments));
    constructor->returnType = DataType::vykInstance("ApiResponse");
    args.funs.push_back(constructor);
    return VykClass::create("ApiResponse", std::move(args));
}

bool isCompleteApiResponse(const VykClass &cls)
{
    if (!hasFieldVariables(cls, apiResponseFields()))
        return false;
    for (const auto &[name, function] : cls.vykFunctions) {
        if (name != "ApiResponse" || !function)
            continue;
        for (const auto &argument : function->arguments)
            if (argument.name == "this.success")
                return true;
    }
    return false;
}

} // namespace

std::shared_ptr<VykClass> ensureVykApiResponseClass()
{
    return ensureRegisteredClass("ApiResponse", isCompleteApiResponse, createApiResponseClass);
}

Value newVykApiResponse(Processor *scope, const Value &bodyList, const Value &bodyModel, const Value &extra)
{
    return ensureVykApiResponseClass()->createInstance(
        scope, {Value::integer(200), Value::utf8("OK"), Value(), Value(), Value(), bodyList, bodyModel, extra, Value(),
                Value(), Value::boolean(true)});
}

} // namespace brevane

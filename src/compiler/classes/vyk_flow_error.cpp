#include "compiler/classes/vyk_flow_error.h"

#include "compiler/classes/vyk_field_class.h"
#include "compiler/function_processor.h"
#include "compiler/processor/processor.h"
#include "compiler/vyk_variable.h"

namespace brevane {

using vyk::Value;

namespace {

std::vector<VykFieldSpec> flowErrorFields()
{
    return {{"message", DataType::stringType(), false},
            {"kind", DataType::stringType(), false},
            {"code", DataType::stringType(), true},
            {"status", DataType::intType(), true},
            {"step", DataType::stringType(), false}};
}

std::shared_ptr<VykClass> createFlowErrorClass()
{
    VykClass::CreateArgs args;
    std::vector<VykArgument> arguments;
    const std::vector<VykFieldSpec> fields = flowErrorFields();
    addFieldVariables(args, fields);
    for (const VykFieldSpec &f : fields)
        arguments.emplace_back(std::string("this.") + f.name, f.type, VykArgumentType::placed, Value(), f.nullable);
    auto constructor = std::make_shared<VykFunction>("FlowError", std::string(), std::move(arguments));
    constructor->returnType = DataType::vykInstance("FlowError");
    args.funs.push_back(constructor);
    return VykClass::create("FlowError", std::move(args));
}

bool isCompleteFlowError(const VykClass &cls)
{
    return hasFieldVariables(cls, flowErrorFields()) && cls.vykFunctions.contains("FlowError");
}

} // namespace

std::shared_ptr<VykClass> ensureVykFlowErrorClass()
{
    return ensureRegisteredClass("FlowError", isCompleteFlowError, createFlowErrorClass);
}

Value newVykFlowError(Processor *scope, const std::string &message, const std::string &kind,
                      const std::optional<std::string> &code, std::optional<int64_t> status, const std::string &step)
{
    return ensureVykFlowErrorClass()->createInstance(
        scope, {Value::utf8(message), Value::utf8(kind), code ? Value::utf8(*code) : Value(),
                status ? Value::integer(*status) : Value(), Value::utf8(step)});
}

} // namespace brevane

#include "compiler/classes/vyk_flow_error.h"

#include "compiler/classes/vyk_class.h"
#include "compiler/function_processor.h"
#include "compiler/processor/processor.h"
#include "compiler/vyk_variable.h"

namespace brevane {

using vyk::Value;

namespace {

struct FieldSpec {
    const char *name;
    DataType type;
    bool nullable;
};

std::vector<FieldSpec> flowErrorFields()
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
    for (const FieldSpec &f : flowErrorFields()) {
        const std::string name = f.name;
        const DataType type = f.type;
        const bool nullable = f.nullable;
        args.vars.set(name, [name, type, nullable] {
            return std::make_shared<VykVariable>(name, Value(), type, false, nullable);
        });
        arguments.emplace_back("this." + name, type, VykArgumentType::placed, Value(), nullable);
    }
    auto constructor = std::make_shared<VykFunction>("FlowError", std::string(), std::move(arguments));
    constructor->returnType = DataType::vykInstance("FlowError");
    args.funs.push_back(constructor);
    return VykClass::create("FlowError", std::move(args));
}

bool isComplete(const VykClass &cls)
{
    for (const FieldSpec &f : flowErrorFields())
        if (!cls.vykVariables.contains(f.name))
            return false;
    return cls.vykFunctions.contains("FlowError");
}

} // namespace

std::shared_ptr<VykClass> ensureVykFlowErrorClass()
{
    auto &classes = Processor::classes();
    auto found = classes.find("FlowError");
    if (found != classes.end() && found->second && isComplete(*found->second))
        return found->second;
    auto made = createFlowErrorClass();
    classes["FlowError"] = made;
    Processor::structureChanged();
    return made;
}

Value newVykFlowError(Processor *scope, const std::string &message, const std::string &kind,
                      const std::optional<std::string> &code, std::optional<int64_t> status, const std::string &step)
{
    return ensureVykFlowErrorClass()->createInstance(
        scope, {Value::utf8(message), Value::utf8(kind), code ? Value::utf8(*code) : Value(),
                status ? Value::integer(*status) : Value(), Value::utf8(step)});
}

} // namespace brevane

#pragma once

#include "compiler/function_processor.h"
#include "compiler/vyk_variable.h"

#include <memory>
#include <string>
#include <vector>

namespace brevane {

// A function of a built-in class run by the host. Without a host call its
// body is empty: "this." parameters do the work (plain constructors).
inline std::shared_ptr<VykFunction> hostFunction(const std::string &name, std::vector<VykArgument> arguments,
                                                 const DataType &returnType, VykFunction::HostCall call = nullptr)
{
    auto fn = std::make_shared<VykFunction>(name, std::nullopt, std::move(arguments));
    fn->returnType = returnType;
    if (call)
        fn->dartCall = std::move(call);
    else
        fn->code = std::string();
    return fn;
}

// A field of a built-in class that starts as null.
inline VariableFactory hostField(const std::string &name, const DataType &type, bool nullable)
{
    return [name, type, nullable] { return std::make_shared<VykVariable>(name, vyk::Value(), type, false, nullable); };
}

// A required positional parameter of a host function.
inline VykArgument placedArgument(const std::string &name, const DataType &type, bool nullable = false)
{
    return VykArgument(name, type, VykArgumentType::placed, vyk::Value(), nullable);
}

} // namespace brevane

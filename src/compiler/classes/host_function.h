#pragma once

#include "compiler/function_processor.h"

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

} // namespace brevane

#include "compiler/function_processor.h"

namespace brevane {

std::string VykArgument::toString() const
{
    const char *kind = argumentType == VykArgumentType::placed ? "placed"
        : argumentType == VykArgumentType::optionalPlaced      ? "optionalPlaced"
                                                               : "optionalNamed";
    return name + " :: VykArgumentType." + kind;
}

DataType VykFunction::dataType() const
{
    std::vector<DataType> args;
    for (const VykArgument &a : arguments)
        args.push_back(a.dataType);
    return DataType::vykFunctionOf(returnType, args);
}

} // namespace brevane

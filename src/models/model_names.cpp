#include "models/model_names.h"

#include "parameter/string_operation.h"

namespace brevane {

std::string toSnakeCaseName(std::string_view text)
{
    return StringOperation::toSnakeCase(std::string(text));
}

std::string toCamelCaseName(std::string_view text, bool startWithLower)
{
    return StringOperation::toCamelCase(std::string(text), startWithLower);
}

} // namespace brevane

#pragma once

// Case conversions of names for export (file, class and variable names),
// through the parameter model's string operations.

#include <string>
#include <string_view>

namespace brevane {

std::string toSnakeCaseName(std::string_view text);
// UpperCamelCase, or lowerCamelCase with `startWithLower`.
std::string toCamelCaseName(std::string_view text, bool startWithLower = false);

} // namespace brevane

#pragma once

// Case conversions of names for export (file, class and variable names).
// The word split follows the parameter model's string operations: words are
// separated by anything but letters and digits and by a capital after a
// lower-case letter or digit.

#include <string>
#include <string_view>
#include <vector>

namespace brevane {

std::vector<std::string> splitNameWords(std::string_view text);
std::string toSnakeCaseName(std::string_view text);
// UpperCamelCase, or lowerCamelCase with `startWithLower`.
std::string toCamelCaseName(std::string_view text, bool startWithLower = false);

} // namespace brevane

#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace brevane {

// The words of a name, for changing its case: split at blanks, "_", "-" and
// before a capital that follows a lower-case letter or digit.
std::vector<std::string> nameWords(std::string_view text);

} // namespace brevane

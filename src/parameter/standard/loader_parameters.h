#pragma once

#include <string>
#include <vector>

namespace brevane {

// The names of the animated loading-indicator styles, in the order the
// indicator choice offers them.
const std::vector<std::string> &loadingIndicatorStyles();

} // namespace brevane

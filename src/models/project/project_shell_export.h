#pragma once

#include <string>

namespace brevane {

// The text of "lib/common/extensions.dart" of an exported app. It is the
// same for every project.
const std::string &projectExtensionsCode();

} // namespace brevane

#pragma once

#include <string>

namespace brevane::platform {

// The folder where the embedded services keep their files: the user's
// application data folder, or the folder set by `setUserDataDirectory`
// (tests point it at a temporary folder). Created when missing.
std::string userDataDirectory();
void setUserDataDirectory(const std::string &path);

} // namespace brevane::platform

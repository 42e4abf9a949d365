#pragma once

#include <string>

namespace brevane {

// The text of "lib/common/extensions.dart" of an exported app. It is the
// same for every project.
const std::string &projectExtensionsCode();

class VykProject;

// The text of "lib/main.dart": the imports of the pages, the declarations
// of the system and project variables, the project's own code and, at the
// end of its `main`, the statement that starts the app on the main page.
// Empty (with a notice) when the project has no main page. Throws
// ExportGenerationError when the main page needs arguments.
std::string projectEntryCode(VykProject &project);

} // namespace brevane

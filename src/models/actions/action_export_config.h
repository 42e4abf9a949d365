#pragma once

// Export settings of the action kinds that add imports or shared code to an
// exported app, and the theme controller of the Set Dark Mode step.

#include <string>
#include <vector>

namespace brevane {

class ActionModel;
class VykProject;

struct ActionExportCodeConfig {
    std::vector<std::string> imports;
    std::string commonImplementationCode;
    // None for kinds without export settings.
    static const ActionExportCodeConfig *of(const ActionModel &action);
};

struct SetDarkModeAction {
    // Whether any step of the project sets the dark mode: the exported app
    // then follows `appThemeMode`.
    static bool usesExportedThemeController(VykProject &project);
    // "ThemeMode.light|dark|system" from the project's app root.
    static std::string exportedInitialThemeMode(const VykProject &project);
    static const std::string &commonImplementationCode();
};

} // namespace brevane

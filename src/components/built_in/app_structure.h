#pragma once

// The components that give an app its frame: the app root and the page
// layout with its named regions. Parameters are read by position, so their
// order is part of the stored form.

#include "models/vyk_ui_core/component/component_model.h"

namespace brevane {

// The app root of a project or app: colour, title, theme mode, theme and
// dark theme, and the slot "home".
class CMaterialApp : public CustomNamedHolder {
public:
    CMaterialApp();
    // With a dark-mode action in the project, the app follows the exported
    // theme-mode notifier.
    std::string exportCode(VykProject *project = nullptr) override;
    // The page in "home" gets a context below the app.
    std::string exportSlotCode(const std::string &slot, const std::string &code) override;
    // Positions in `parameters`.
    enum ParameterIndex { colorIndex, titleIndex, themeModeIndex, themeIndex, darkThemeIndex };
};

// The frame of a page: background colour, resize flag, and single slots
// appBar, body, drawer, endDrawer, floatingActionButton,
// bottomNavigationBar and bottomSheet; an empty body gets a Column.
class CScaffold : public CustomNamedHolder {
public:
    CScaffold();
    enum ParameterIndex { backgroundColorIndex, resizeToAvoidBottomInsetIndex };
};

} // namespace brevane

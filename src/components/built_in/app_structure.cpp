#include "components/built_in/app_structure.h"

#include "components/built_in/component_list.h"
#include "models/project/project_shell_export.h"
#include "parameter/parameters.h"

#include <regex>

namespace brevane {
namespace {

ParameterPtr colorParameter(const std::string &display, const std::string &argument)
{
    return std::make_shared<SimpleParameter>(display, "Color", false, ParameterInfo::named(argument, true));
}

// The standard theme tree under the app's argument name, on or off.
ParameterPtr themeParameter(const std::string &display, const std::string &argument, bool enabled)
{
    auto theme = Parameters::themeDataParameter();
    theme->withDisplayName(display);
    theme->withInfo(ParameterInfo::inner("ThemeData", argument));
    if (auto *complex = dynamic_cast<ComplexParameter *>(theme.get()))
        complex->enable = enabled;
    return theme;
}

std::vector<ParameterPtr> materialAppParameters()
{
    return {
        colorParameter("color", "color"),
        std::make_shared<SimpleParameter>("title", "String", true, ParameterInfo::named("title", true),
                                          std::string("'App'")),
        Parameters::themeModeParameter(),
        themeParameter("Theme", "theme", true),
        themeParameter("Dark Theme", "darkTheme", false),
    };
}

std::vector<ParameterPtr> scaffoldParameters()
{
    return {colorParameter("background-color", "backgroundColor"),
            std::make_shared<BooleanParameter>("resize to avoid bottom inset",
                                               ParameterInfo::named("resizeToAvoidBottomInset", true), false, false)};
}

} // namespace

CMaterialApp::CMaterialApp() : CustomNamedHolder("MaterialApp", materialAppParameters(), {"home"}, {})
{
    wrapInKeyedSubtree = false;
}

std::string CMaterialApp::exportCode(VykProject *project)
{
    std::string code = CustomNamedHolder::exportCode(project);
    if (!project || !SetDarkModeAction::usesExportedThemeController(*project))
        return code;
    static const std::regex themeMode(R"(themeMode\s*:\s*[^,]+,)");
    // The mode argument follows the notifier; an app without one gets it.
    if (std::regex_search(code, themeMode)) {
        code = std::regex_replace(code, themeMode, "themeMode: themeMode,", std::regex_constants::format_first_only);
    } else if (const auto open = code.find(name + "("); open != std::string::npos) {
        code.insert(open + name.size() + 1, "themeMode: themeMode,");
    }
    return "ValueListenableBuilder<ThemeMode>(valueListenable: appThemeMode, builder: (context, themeMode, child) => " +
           code + ",)";
}

std::string CMaterialApp::exportSlotCode(const std::string &slot, const std::string &code)
{
    if (slot == "home")
        return "Builder(builder: (context) => " + code + ")";
    return code;
}

CScaffold::CScaffold()
    : CustomNamedHolder("Scaffold", scaffoldParameters(),
                        {"appBar", "body", "drawer", "endDrawer", "floatingActionButton", "bottomNavigationBar",
                         "bottomSheet"},
                        {},
                        ComponentOptions{std::nullopt,
                                         std::nullopt,
                                         {{"body", [] { return RequiredDefaultValue::one(std::make_shared<CColumn>()); }}}})
{
    wrapInKeyedSubtree = false;
}

} // namespace brevane

#include "components/built_in/app_structure.h"

#include "components/built_in/component_list.h"

namespace brevane {
namespace {

ParameterPtr colorParameter(const std::string &display, const std::string &argument)
{
    return std::make_shared<SimpleParameter>(display, "Color", false, ParameterInfo::named(argument, true));
}

ParameterPtr simpleParameter(const std::string &argument, const std::string &type)
{
    return std::make_shared<SimpleParameter>(argument, type, false, ParameterInfo::named(argument, true));
}

// The theme data tree, entry by entry in its stored order. Entries other
// than colours and the Material 3 flag are held as code until the standard
// theme parameters take their place.
ParameterPtr themeDataParameter(const std::string &display, const std::string &argument, bool enabled)
{
    std::vector<ParameterPtr> params;
    for (const char *color : {"scaffoldBackgroundColor", "primaryColor", "secondaryHeaderColor", "primaryColorLight",
                              "primaryColorDark", "cardColor", "focusColor", "hoverColor", "splashColor",
                              "hintColor"})
        params.push_back(colorParameter(color, color));
    params.push_back(simpleParameter("visualDensity", "VisualDensity"));
    params.push_back(simpleParameter("radioTheme", "RadioThemeData"));
    params.push_back(simpleParameter("floatingActionButtonTheme", "FloatingActionButtonThemeData"));
    params.push_back(simpleParameter("appBarTheme", "AppBarTheme"));
    params.push_back(std::make_shared<BooleanParameter>("useMaterial3", ParameterInfo::named("useMaterial3", true),
                                                        true, true));
    params.push_back(simpleParameter("colorScheme", "ColorScheme"));
    params.push_back(simpleParameter("bottomNavigationBarTheme", "BottomNavigationBarThemeData"));
    return std::make_shared<ComplexParameter>(std::move(params), display, enabled,
                                              ParameterInfo::inner("ThemeData", argument), enabled);
}

std::vector<ParameterPtr> materialAppParameters()
{
    return {
        colorParameter("color", "color"),
        std::make_shared<SimpleParameter>("title", "String", true, ParameterInfo::named("title", true),
                                          std::string("'App'")),
        std::make_shared<ChoiceValueParameter>(
            "light", "theme Mode",
            std::vector<std::pair<std::string, std::string>>{
                {"light", "ThemeMode.light"}, {"dark", "ThemeMode.dark"}, {"system", "ThemeMode.system"}},
            true, ParameterInfo::named("themeMode", true)),
        themeDataParameter("Theme", "theme", true),
        themeDataParameter("Dark Theme", "darkTheme", false),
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

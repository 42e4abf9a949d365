#include "parameter/standard/theme_parameters.h"

#include "parameter/parameters.h"
#include "parameter/standard/basic_stand_ins.h"

#include <cstdio>

namespace brevane {

using namespace standard_b;

namespace {

std::string trimmed(const std::string &text)
{
    const auto b = text.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return {};
    return text.substr(b, text.find_last_not_of(" \t\r\n") - b + 1);
}

// Required, named after itself, yields its default until the user sets another.
ParameterPtr schemeColorParameter(const std::string &name, unsigned argb)
{
    return color(name, name, true, colorValueCode(argb));
}

ParameterPtr prefixedChoice(const std::string &name, const std::string &argument, bool required,
                            const std::string &defaultKey, std::initializer_list<const char *> keys,
                            const std::string &prefix)
{
    std::vector<std::pair<std::string, std::string>> options;
    for (const char *key : keys)
        options.emplace_back(key, prefix + key);
    return std::make_shared<ChoiceValueParameter>(defaultKey, name, std::move(options), required,
                                                  ParameterInfo::named(argument, true));
}

} // namespace

std::string colorValueCode(unsigned argb)
{
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "const Color(0x%08x)", argb);
    return buffer;
}

void migrateAppBarTheme(std::vector<ParameterPtr> &params)
{
    if (params.size() < 3)
        return;
    auto legacy = std::dynamic_pointer_cast<SimpleParameter>(params[0]);
    auto background = std::dynamic_pointer_cast<SimpleParameter>(params[2]);
    if (!legacy || !background)
        return;
    const auto isEmpty = [](const SimpleParameter &p) { return trimmed(p.compiler.code).empty() && !p.binding; };
    if (isEmpty(*legacy))
        return;
    if (isEmpty(*background)) {
        background->compiler.code = legacy->compiler.code;
        background->binding = legacy->binding;
        background->enable = legacy->enable;
    }
    legacy->compiler.code.clear();
    legacy->binding.reset();
    legacy->enable = false;
}

ParameterPtr Parameters::brightnessParameter()
{
    return prefixedChoice("brightness", "brightness", false, "light", {"light", "dark"}, "Brightness.");
}

ParameterPtr Parameters::themeModeParameter()
{
    return prefixedChoice("theme Mode", "themeMode", true, "light", {"light", "dark", "system"}, "ThemeMode.");
}

ParameterPtr Parameters::themeDataParameter()
{
    std::vector<ParameterPtr> params;
    for (const char *name : {"scaffoldBackgroundColor", "primaryColor", "secondaryHeaderColor", "primaryColorLight",
                             "primaryColorDark", "cardColor", "focusColor", "hoverColor", "splashColor",
                             "hintColor"})
        params.push_back(configColor(name));
    params.push_back(visualDensity());
    params.push_back(radioThemeParameter());
    params.push_back(floatingActionButtonTheme());
    params.push_back(appBarTheme());
    params.push_back(boolConfig("useMaterial3", true, true));
    params.push_back(colorSchemeParameter());
    params.push_back(bottomNavigationBarTheme());
    return std::make_shared<ComplexParameter>(std::move(params), std::string("Theme"), false,
                                              ParameterInfo::inner("ThemeData"));
}

ParameterPtr Parameters::colorSchemeParameter()
{
    std::vector<ParameterPtr> params{brightnessParameter()};
    for (const auto &c : kRequiredSchemeColors)
        params.push_back(schemeColorParameter(c.name, c.argb));
    for (const char *name :
         {"primaryContainer", "onPrimaryContainer", "secondaryContainer", "onSecondaryContainer", "tertiary",
          "onTertiary", "tertiaryContainer", "onTertiaryContainer", "errorContainer", "onErrorContainer",
          "onSurfaceVariant", "outline", "outlineVariant", "shadow", "scrim", "inverseSurface", "onInverseSurface",
          "inversePrimary", "surfaceTint", "surfaceDim", "surfaceBright", "surfaceContainerLowest",
          "surfaceContainerLow", "surfaceContainer", "surfaceContainerHigh", "surfaceContainerHighest",
          "primaryFixed", "primaryFixedDim", "onPrimaryFixed", "onPrimaryFixedVariant", "secondaryFixed",
          "secondaryFixedDim", "onSecondaryFixed", "onSecondaryFixedVariant", "tertiaryFixed", "tertiaryFixedDim",
          "onTertiaryFixed", "onTertiaryFixedVariant"})
        params.push_back(configColor(name));
    return std::make_shared<ComplexParameter>(std::move(params), std::string("ColorScheme"), false,
                                              ParameterInfo::inner("ColorScheme", "colorScheme"));
}

ParameterPtr Parameters::appBarTheme()
{
    // "color" only reads projects stored before "backgroundColor" replaced it.
    auto legacy = configColor("color");
    legacy->generateCode = false;
    legacy->hidden = true;
    auto toolbarHeight = number("toolbarHeight", "toolbarHeight");
    std::vector<ParameterPtr> params{legacy,
                                     configColor("foregroundColor"),
                                     configColor("backgroundColor"),
                                     configColor("shadowColor"),
                                     elevation(),
                                     boolConfig("centerTitle", std::nullopt, false),
                                     toolbarHeight};
    return std::make_shared<ComplexParameter>(std::move(params), std::string("appBarTheme"), false,
                                              ParameterInfo::inner("AppBarThemeData", "appBarTheme"));
}

ParameterPtr Parameters::floatingActionButtonTheme()
{
    auto enableFeedback = std::make_shared<BooleanParameter>(
        "enable-feedback", ParameterInfo::named("enableFeedback", true), false, true);
    std::vector<ParameterPtr> params{configColor("backgroundColor"),
                                     configColor("focusColor"),
                                     configColor("hoverColor"),
                                     configColor("splashColor"),
                                     enableFeedback,
                                     elevation(),
                                     elevation("focusElevation"),
                                     elevation("disabledElevation")};
    return std::make_shared<ComplexParameter>(
        std::move(params), std::string("floatingActionButtonTheme"), false,
        ParameterInfo::inner("FloatingActionButtonThemeData", "floatingActionButtonTheme"));
}

ParameterPtr Parameters::radioThemeParameter()
{
    std::vector<ParameterPtr> params{widgetStateColor("fillColor"), widgetStateColor("overlayColor"),
                                     visualDensity()};
    return std::make_shared<ComplexParameter>(std::move(params), std::string("RadioTheme"), false,
                                              ParameterInfo::inner("RadioThemeData", "radioTheme"));
}

ParameterPtr Parameters::bottomNavigationBarTheme()
{
    std::vector<ParameterPtr> params{configColor("backgroundColor"), configColor("selectedItemColor"),
                                     configColor("unselectedItemColor")};
    return std::make_shared<ComplexParameter>(
        std::move(params), std::string("bottomNavigationBarTheme"), false,
        ParameterInfo::inner("BottomNavigationBarThemeData", "bottomNavigationBarTheme"));
}

} // namespace brevane

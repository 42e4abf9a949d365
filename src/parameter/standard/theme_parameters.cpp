#include "parameter/standard/theme_parameters.h"

#include "parameter/parameters.h"
#include "parameter/standard/basic_stand_ins.h"
#include "parameter/standard/value_reading.h"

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
    auto p = Parameters::getColorParameter(argb, true);
    p->withNamedParamInfoAndSameDisplayName(name);
    return p;
}

// A theme colour: not required, named after itself, no default.
ParameterPtr themeColor(const std::string &name)
{
    auto p = Parameters::getColorParameter(std::nullopt, false);
    p->withRequired(false);
    p->withNamedParamInfoAndSameDisplayName(name);
    return p;
}

// A theme group, off at first, whose preview value `build` makes from its
// sub-parameters' values in order.
template<class F>
std::shared_ptr<ComplexParameter> themeGroup(std::vector<ParameterPtr> params, const std::string &name,
                                             ParameterInfo info, F build)
{
    auto group = std::make_shared<ComplexParameter>(std::move(params), name, false, std::move(info));
    group->valueBuilder = [build](const std::vector<ParameterPtr> &sub) -> ParamValue {
        std::vector<std::any> values;
        values.reserve(sub.size());
        for (const auto &p : sub)
            values.push_back(p ? p->value() : std::any());
        return build(values);
    };
    return group;
}

ParameterPtr namedElevation(const std::string &name)
{
    auto p = Parameters::elevationParameter();
    p->withNamedParamInfoAndSameDisplayName(name);
    return p;
}

} // namespace

void migrateAppBarTheme(std::vector<ParameterPtr> &params)
{
    if (params.size() < 3)
        return;
    auto legacy = std::dynamic_pointer_cast<SimpleParameter>(params[0]);
    auto background = std::dynamic_pointer_cast<SimpleParameter>(params[2]);
    if (!legacy || !background)
        return;
    const auto isEmpty = [](const SimpleParameter &p) {
        return trimmed(p.compiler.code).empty() && !p.val.has_value() && !p.binding;
    };
    if (isEmpty(*legacy))
        return;
    if (isEmpty(*background)) {
        background->compiler.code = legacy->compiler.code;
        background->val = legacy->val;
        background->binding = legacy->binding;
        background->enable = legacy->enable;
    }
    legacy->compiler.code.clear();
    legacy->val.reset();
    legacy->binding.reset();
    legacy->enable = false;
}

namespace {
using namespace standard_values;
using toolkit::Color;

std::optional<toolkit::VisualDensity> densityOf(const std::any &value)
{
    if (const auto *d = std::any_cast<toolkit::VisualDensity>(&value))
        return *d;
    return std::nullopt;
}
} // namespace

toolkit::ColorScheme colorSchemeValue(const std::vector<std::any> &values)
{
    toolkit::ColorScheme s;
    s.brightness = choiceKey(at(values, 0)) == "dark" ? toolkit::Brightness::dark : toolkit::Brightness::light;
    // The eight required colours fall back to their defaults whatever the brightness.
    Color *required[] = {&s.primary, &s.onPrimary, &s.secondary, &s.onSecondary,
                         &s.error,   &s.onError,   &s.surface,   &s.onSurface};
    for (size_t i = 0; i < 8; ++i)
        *required[i] = color(at(values, i + 1)).value_or(Color(kRequiredSchemeColors[i].argb));
    // The optional roles, in order, each with the role it derives from when unset.
    const Color black(0xFF000000);
    struct Optional {
        Color *field;
        const Color *fallback;
    };
    const Optional optional[] = {
        {&s.primaryContainer, &s.primary},         {&s.onPrimaryContainer, &s.onPrimary},
        {&s.secondaryContainer, &s.secondary},     {&s.onSecondaryContainer, &s.onSecondary},
        {&s.tertiary, &s.secondary},               {&s.onTertiary, &s.onSecondary},
        {&s.tertiaryContainer, &s.tertiary},       {&s.onTertiaryContainer, &s.onTertiary},
        {&s.errorContainer, &s.error},             {&s.onErrorContainer, &s.onError},
        {&s.onSurfaceVariant, &s.onSurface},       {&s.outline, &s.onSurface},
        {&s.outlineVariant, &s.onSurface},         {&s.shadow, &black},
        {&s.scrim, &black},                        {&s.inverseSurface, &s.onSurface},
        {&s.onInverseSurface, &s.surface},         {&s.inversePrimary, &s.onPrimary},
        {&s.surfaceTint, &s.primary},              {&s.surfaceDim, &s.surface},
        {&s.surfaceBright, &s.surface},            {&s.surfaceContainerLowest, &s.surface},
        {&s.surfaceContainerLow, &s.surface},      {&s.surfaceContainer, &s.surface},
        {&s.surfaceContainerHigh, &s.surface},     {&s.surfaceContainerHighest, &s.surface},
        {&s.primaryFixed, &s.primary},             {&s.primaryFixedDim, &s.primary},
        {&s.onPrimaryFixed, &s.onPrimary},         {&s.onPrimaryFixedVariant, &s.onPrimary},
        {&s.secondaryFixed, &s.secondary},         {&s.secondaryFixedDim, &s.secondary},
        {&s.onSecondaryFixed, &s.onSecondary},     {&s.onSecondaryFixedVariant, &s.onSecondary},
        {&s.tertiaryFixed, &s.tertiary},           {&s.tertiaryFixedDim, &s.tertiary},
        {&s.onTertiaryFixed, &s.onTertiary},       {&s.onTertiaryFixedVariant, &s.onTertiary},
    };
    for (size_t i = 0; i < std::size(optional); ++i)
        *optional[i].field = color(at(values, i + 9)).value_or(*optional[i].fallback);
    return s;
}

std::any opaquePrimaryColor(const std::any &value, bool)
{
    if (auto c = color(value))
        return c->withAlpha(255);
    return value;
}

toolkit::AppBarTheme appBarThemeValue(const std::vector<std::any> &values)
{
    toolkit::AppBarTheme t;
    t.backgroundColor = color(at(values, 2));
    if (!t.backgroundColor)
        t.backgroundColor = color(at(values, 0));
    t.foregroundColor = color(at(values, 1));
    t.shadowColor = color(at(values, 3));
    t.elevation = number(at(values, 4));
    t.centerTitle = boolean(at(values, 5));
    t.toolbarHeight = number(at(values, 6));
    return t;
}

FloatingActionButtonThemeValue floatingActionButtonThemeValue(const std::vector<std::any> &values)
{
    return {color(at(values, 0)),  color(at(values, 1)),  color(at(values, 2)),  color(at(values, 3)),
            number(at(values, 5)), number(at(values, 6)), number(at(values, 7)), boolean(at(values, 4))};
}

RadioThemeValue radioThemeValue(const std::vector<std::any> &values)
{
    return {color(at(values, 0)), color(at(values, 1)), densityOf(at(values, 2))};
}

BottomNavigationBarThemeValue bottomNavigationBarThemeValue(const std::vector<std::any> &values)
{
    return {color(at(values, 0)), color(at(values, 1)), color(at(values, 2))};
}

toolkit::ThemeData themeDataValue(const std::vector<std::any> &values)
{
    toolkit::ThemeData::Args a;
    a.scaffoldBackgroundColor = color(at(values, 0));
    a.primaryColor = color(at(values, 1));
    a.secondaryHeaderColor = color(at(values, 2));
    a.primaryColorLight = color(at(values, 3));
    a.primaryColorDark = color(at(values, 4));
    a.cardColor = color(at(values, 5));
    a.focusColor = color(at(values, 6));
    a.hoverColor = color(at(values, 7));
    a.splashColor = color(at(values, 8));
    a.hintColor = color(at(values, 9));
    a.visualDensity = densityOf(at(values, 10));
    // 11 radio, 12 floating action button and 16 bottom navigation bar themes
    // have no place in the toolkit's theme yet.
    if (const auto *appBar = std::any_cast<toolkit::AppBarTheme>(&at(values, 13)))
        a.appBarTheme = *appBar;
    a.useMaterial3 = boolean(at(values, 14)).value_or(true);
    if (const auto *scheme = std::any_cast<toolkit::ColorScheme>(&at(values, 15))) {
        a.colorScheme = *scheme;
        a.brightness = scheme->brightness;
    }
    return toolkit::ThemeData::make(a);
}

ParameterPtr Parameters::brightnessParameter()
{
    return prefixedChoice("brightness", ParameterInfo::named("brightness", true), false, "light", {"light", "dark"},
                          "Brightness.");
}

ParameterPtr Parameters::themeModeParameter()
{
    return prefixedChoice("theme Mode", ParameterInfo::named("themeMode", true), true, "light",
                          {"light", "dark", "system"}, "ThemeMode.");
}

ParameterPtr Parameters::themeDataParameter()
{
    std::vector<ParameterPtr> params;
    for (const char *name : {"scaffoldBackgroundColor", "primaryColor", "secondaryHeaderColor", "primaryColorLight",
                             "primaryColorDark", "cardColor", "focusColor", "hoverColor", "splashColor",
                             "hintColor"})
        params.push_back(themeColor(name));
    // The primary colour is always opaque, whatever is picked or computed.
    std::static_pointer_cast<SimpleParameter>(params[1])->inputCalculateAs = opaquePrimaryColor;
    params.push_back(visualDensity());
    params.push_back(radioThemeParameter());
    params.push_back(floatingActionButtonTheme());
    params.push_back(appBarTheme());
    params.push_back(Parameters::boolConfigParameter("useMaterial3", true, true));
    params.push_back(colorSchemeParameter());
    params.push_back(bottomNavigationBarTheme());
    return themeGroup(std::move(params), "Theme", ParameterInfo::inner("ThemeData"), themeDataValue);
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
        params.push_back(Parameters::configColorParameter(name));
    return themeGroup(std::move(params), "ColorScheme", ParameterInfo::inner("ColorScheme", "colorScheme"),
                      colorSchemeValue);
}

ParameterPtr Parameters::appBarTheme()
{
    // "color" only reads projects stored before "backgroundColor" replaced it.
    auto legacy = Parameters::configColorParameter("color");
    legacy->generateCode = false;
    legacy->hidden = true;
    std::vector<ParameterPtr> params{legacy,
                                     Parameters::configColorParameter("foregroundColor"),
                                     Parameters::configColorParameter("backgroundColor"),
                                     Parameters::configColorParameter("shadowColor"),
                                     Parameters::elevationParameter(),
                                     Parameters::boolConfigParameter("centerTitle", std::nullopt, false),
                                     Parameters::doubleParameter("toolbarHeight")};
    auto group = themeGroup(std::move(params), "appBarTheme", ParameterInfo::inner("AppBarThemeData", "appBarTheme"),
                            appBarThemeValue);
    group->migrate = migrateAppBarTheme;
    return group;
}

ParameterPtr Parameters::floatingActionButtonTheme()
{
    std::vector<ParameterPtr> params{Parameters::configColorParameter("backgroundColor"),
                                     Parameters::configColorParameter("focusColor"),
                                     Parameters::configColorParameter("hoverColor"),
                                     Parameters::configColorParameter("splashColor"),
                                     Parameters::enableFeedbackParameter(),
                                     Parameters::elevationParameter(),
                                     namedElevation("focusElevation"),
                                     namedElevation("disabledElevation")};
    return themeGroup(std::move(params), "floatingActionButtonTheme",
                      ParameterInfo::inner("FloatingActionButtonThemeData", "floatingActionButtonTheme"),
                      floatingActionButtonThemeValue);
}

ParameterPtr Parameters::radioThemeParameter()
{
    std::vector<ParameterPtr> params{widgetStateColor("fillColor"), widgetStateColor("overlayColor"),
                                     visualDensity()};
    return themeGroup(std::move(params), "RadioTheme", ParameterInfo::inner("RadioThemeData", "radioTheme"),
                      radioThemeValue);
}

ParameterPtr Parameters::bottomNavigationBarTheme()
{
    std::vector<ParameterPtr> params{Parameters::configColorParameter("backgroundColor"),
                                     Parameters::configColorParameter("selectedItemColor"),
                                     Parameters::configColorParameter("unselectedItemColor")};
    return themeGroup(std::move(params), "bottomNavigationBarTheme",
                      ParameterInfo::inner("BottomNavigationBarThemeData", "bottomNavigationBarTheme"),
                      bottomNavigationBarThemeValue);
}

} // namespace brevane

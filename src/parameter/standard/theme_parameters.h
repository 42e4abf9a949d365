#pragma once

#include "parameter/parameter.h"

#include "toolkit/material/theme_data.h"

#include <any>
#include <optional>
#include <vector>

namespace brevane {

// Moves a legacy app-bar "color" (first sub-parameter) into an empty
// "backgroundColor" (third), then clears "color". Runs after the app-bar
// theme has been read from stored JSON or from code.
void migrateAppBarTheme(std::vector<ParameterPtr> &params);

// The scheme colours the colour scheme needs, with their defaults (ARGB).
struct SchemeColorDefault {
    const char *name;
    unsigned argb;
};
inline constexpr SchemeColorDefault kRequiredSchemeColors[] = {
    {"primary", 0xFF6750A4}, {"onPrimary", 0xFFFFFFFF}, {"secondary", 0xFF625B71}, {"onSecondary", 0xFFFFFFFF},
    {"error", 0xFFB3261E},   {"onError", 0xFFFFFFFF},   {"surface", 0xFFFFFBFE},   {"onSurface", 0xFF1C1B1F},
};

// The code of a colour value as generated code writes it ("const Color(0xff6750a4)").
std::string colorValueCode(unsigned argb);

// Preview values of the theme groups, built from their sub-parameters
// values in order (absent values as empty std::any).
toolkit::ColorScheme colorSchemeValue(const std::vector<std::any> &values);
toolkit::AppBarTheme appBarThemeValue(const std::vector<std::any> &values);
toolkit::ThemeData themeDataValue(const std::vector<std::any> &values);

// The input transform of the theme's primary colour: the colour made opaque.
std::any opaquePrimaryColor(const std::any &value, bool toValue);

// Themes of controls the toolkit's ThemeData does not carry yet.
struct FloatingActionButtonThemeValue {
    std::optional<toolkit::Color> backgroundColor, focusColor, hoverColor, splashColor;
    std::optional<double> elevation, focusElevation, disabledElevation;
    std::optional<bool> enableFeedback;
    bool operator==(const FloatingActionButtonThemeValue &) const = default;
};
struct RadioThemeValue {
    std::optional<toolkit::Color> fillColor, overlayColor;
    std::optional<toolkit::VisualDensity> visualDensity;
    bool operator==(const RadioThemeValue &) const = default;
};
struct BottomNavigationBarThemeValue {
    std::optional<toolkit::Color> backgroundColor, selectedItemColor, unselectedItemColor;
    bool operator==(const BottomNavigationBarThemeValue &) const = default;
};
FloatingActionButtonThemeValue floatingActionButtonThemeValue(const std::vector<std::any> &values);
RadioThemeValue radioThemeValue(const std::vector<std::any> &values);
BottomNavigationBarThemeValue bottomNavigationBarThemeValue(const std::vector<std::any> &values);

} // namespace brevane

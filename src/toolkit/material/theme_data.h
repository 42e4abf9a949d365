#pragma once

#include "toolkit/images/icon.h"
#include "toolkit/material/color_scheme.h"
#include "toolkit/material/text_theme.h"

#include <optional>

namespace brevane::toolkit {

// App bar defaults a theme can set; unset fields use the Material 3 ones.
struct AppBarTheme {
    std::optional<Color> backgroundColor, foregroundColor, shadowColor, surfaceTintColor;
    std::optional<double> elevation, scrolledUnderElevation, toolbarHeight, titleSpacing;
    std::optional<bool> centerTitle;
    std::optional<TextStyle> titleTextStyle, toolbarTextStyle;
    bool operator==(const AppBarTheme &) const = default;
};

// How dense controls are laid out (each step is 4 logical pixels).
struct VisualDensity {
    double horizontal = 0, vertical = 0;
    static VisualDensity standard() { return {}; }
    static VisualDensity compact() { return {-2, -2}; }
    static VisualDensity comfortable() { return {-1, -1}; }
    bool operator==(const VisualDensity &) const = default;
};

// The look of a Material app.
struct ThemeData {
    bool useMaterial3 = true;
    Brightness brightness = Brightness::light;
    ColorScheme colorScheme;
    TextTheme textTheme;
    IconThemeData iconTheme;
    VisualDensity visualDensity;
    Color primaryColor, primaryColorLight, primaryColorDark, secondaryHeaderColor;
    Color canvasColor, scaffoldBackgroundColor, cardColor, dividerColor, shadowColor;
    Color splashColor, highlightColor, hoverColor, focusColor, hintColor, disabledColor;
    AppBarTheme appBarTheme;

    // Everything not given is derived from the brightness and the colour
    // scheme (from `colorSchemeSeed`, else the baseline seed).
    struct Args {
        Brightness brightness = Brightness::light;
        bool useMaterial3 = true;
        std::optional<ColorScheme> colorScheme{};
        std::optional<Color> colorSchemeSeed{};
        std::optional<TextTheme> textTheme{};
        std::optional<Color> primaryColor{}, primaryColorLight{}, primaryColorDark{}, secondaryHeaderColor{};
        std::optional<Color> canvasColor{}, scaffoldBackgroundColor{}, cardColor{}, dividerColor{}, shadowColor{};
        std::optional<Color> splashColor{}, highlightColor{}, hoverColor{}, focusColor{}, hintColor{},
            disabledColor{};
        std::optional<VisualDensity> visualDensity{};
        AppBarTheme appBarTheme{};
    };
    static ThemeData make(Args a);
    static const ThemeData &light();
    static const ThemeData &dark();

    bool operator==(const ThemeData &) const = default;
};

} // namespace brevane::toolkit

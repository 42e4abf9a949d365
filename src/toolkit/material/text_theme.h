#pragma once

#include "toolkit/text/text_style.h"

namespace brevane::toolkit {

struct ColorScheme;

// The Material 3 type scale.
struct TextTheme {
    TextStyle displayLarge, displayMedium, displaySmall;
    TextStyle headlineLarge, headlineMedium, headlineSmall;
    TextStyle titleLarge, titleMedium, titleSmall;
    TextStyle bodyLarge, bodyMedium, bodySmall;
    TextStyle labelLarge, labelMedium, labelSmall;

    // The 2021 scale in Roboto (sizes, line heights, weights, tracking).
    static TextTheme material2021();
    // Every style with these colours (display/headline use displayColor).
    TextTheme apply(Color bodyColor, Color displayColor) const;
    // Each style merged with the other theme's (its set fields win).
    TextTheme merge(const TextTheme &other) const;
    bool operator==(const TextTheme &) const = default;
};

} // namespace brevane::toolkit

#pragma once

#include "toolkit/material/media_query.h"
#include "toolkit/painting/color.h"

namespace brevane::toolkit {

// The Material 3 colour roles.
struct ColorScheme {
    Brightness brightness = Brightness::light;
    Color primary, onPrimary, primaryContainer, onPrimaryContainer;
    Color primaryFixed, primaryFixedDim, onPrimaryFixed, onPrimaryFixedVariant;
    Color secondary, onSecondary, secondaryContainer, onSecondaryContainer;
    Color secondaryFixed, secondaryFixedDim, onSecondaryFixed, onSecondaryFixedVariant;
    Color tertiary, onTertiary, tertiaryContainer, onTertiaryContainer;
    Color tertiaryFixed, tertiaryFixedDim, onTertiaryFixed, onTertiaryFixedVariant;
    Color error, onError, errorContainer, onErrorContainer;
    Color surface, onSurface, surfaceDim, surfaceBright;
    Color surfaceContainerLowest, surfaceContainerLow, surfaceContainer, surfaceContainerHigh,
        surfaceContainerHighest;
    Color onSurfaceVariant, outline, outlineVariant;
    Color shadow, scrim, inverseSurface, onInverseSurface, inversePrimary, surfaceTint;

    // The tonal-spot scheme of a seed colour: palettes of the seed's hue at
    // fixed chromas (primary 36, secondary 16, tertiary hue + 60 at 24,
    // neutrals 6 and 8, error hue 25 at 84), each role a fixed tone of its
    // palette for the brightness.
    static ColorScheme fromSeed(Color seed, Brightness brightness = Brightness::light);
    // The baseline scheme (seed 0xFF6750A4).
    static const ColorScheme &light();
    static const ColorScheme &dark();

    bool operator==(const ColorScheme &) const = default;
};

} // namespace brevane::toolkit

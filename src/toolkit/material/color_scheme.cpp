#include "toolkit/material/color_scheme.h"

#include "toolkit/material/hct.h"

#include <map>
#include <utility>

namespace brevane::toolkit {

ColorScheme ColorScheme::fromSeed(Color seed, Brightness brightness)
{
    // Deriving a scheme solves many colours: keep each seed's result.
    static std::map<std::pair<std::uint32_t, int>, ColorScheme> cache;
    const auto key = std::make_pair(seed.withAlpha(255).value(), int(brightness));
    if (auto it = cache.find(key); it != cache.end())
        return it->second;

    const Hct source = Hct::fromColor(seed);
    const double hue = source.hue();
    const TonalPalette p(hue, 36), s(hue, 16), t(std::fmod(hue + 60.0, 360.0), 24), n(hue, 6), nv(hue, 8),
        e(25, 84);
    const bool dark = brightness == Brightness::dark;
    auto pick = [dark](const TonalPalette &palette, double lightTone, double darkTone) {
        return palette.tone(dark ? darkTone : lightTone);
    };

    ColorScheme c;
    c.brightness = brightness;
    c.primary = pick(p, 40, 80);
    c.onPrimary = pick(p, 100, 20);
    c.primaryContainer = pick(p, 90, 30);
    c.onPrimaryContainer = pick(p, 10, 90);
    c.secondary = pick(s, 40, 80);
    c.onSecondary = pick(s, 100, 20);
    c.secondaryContainer = pick(s, 90, 30);
    c.onSecondaryContainer = pick(s, 10, 90);
    c.tertiary = pick(t, 40, 80);
    c.onTertiary = pick(t, 100, 20);
    c.tertiaryContainer = pick(t, 90, 30);
    c.onTertiaryContainer = pick(t, 10, 90);
    // The fixed roles are the same in both brightnesses.
    c.primaryFixed = p.tone(90);
    c.primaryFixedDim = p.tone(80);
    c.onPrimaryFixed = p.tone(10);
    c.onPrimaryFixedVariant = p.tone(30);
    c.secondaryFixed = s.tone(90);
    c.secondaryFixedDim = s.tone(80);
    c.onSecondaryFixed = s.tone(10);
    c.onSecondaryFixedVariant = s.tone(30);
    c.tertiaryFixed = t.tone(90);
    c.tertiaryFixedDim = t.tone(80);
    c.onTertiaryFixed = t.tone(10);
    c.onTertiaryFixedVariant = t.tone(30);
    c.error = pick(e, 40, 80);
    c.onError = pick(e, 100, 20);
    c.errorContainer = pick(e, 90, 30);
    c.onErrorContainer = pick(e, 10, 90);
    c.surface = pick(n, 98, 6);
    c.onSurface = pick(n, 10, 90);
    c.surfaceDim = pick(n, 87, 6);
    c.surfaceBright = pick(n, 98, 24);
    c.surfaceContainerLowest = pick(n, 100, 4);
    c.surfaceContainerLow = pick(n, 96, 10);
    c.surfaceContainer = pick(n, 94, 12);
    c.surfaceContainerHigh = pick(n, 92, 17);
    c.surfaceContainerHighest = pick(n, 90, 22);
    c.onSurfaceVariant = pick(nv, 30, 80);
    c.outline = pick(nv, 50, 60);
    c.outlineVariant = pick(nv, 80, 30);
    c.shadow = n.tone(0);
    c.scrim = n.tone(0);
    c.inverseSurface = pick(n, 20, 90);
    c.onInverseSurface = pick(n, 95, 20);
    c.inversePrimary = pick(p, 80, 40);
    c.surfaceTint = c.primary;
    cache.emplace(key, c);
    return c;
}

const ColorScheme &ColorScheme::light()
{
    static const ColorScheme scheme = fromSeed(Color(0xFF6750A4), Brightness::light);
    return scheme;
}

const ColorScheme &ColorScheme::dark()
{
    static const ColorScheme scheme = fromSeed(Color(0xFF6750A4), Brightness::dark);
    return scheme;
}

} // namespace brevane::toolkit

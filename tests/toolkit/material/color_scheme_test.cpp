#include "toolkit/material/color_scheme.h"
#include "toolkit/material/hct.h"

#include <gtest/gtest.h>

using namespace brevane::toolkit;

TEST(Hct, RoundTripsAndKeepsTone)
{
    for (Color c : {Color(0xFF6750A4), Color(0xFF2196F3), Color(0xFFFF0000), Color(0xFF00FF00), Color(0xFF808080)}) {
        const Hct h = Hct::fromColor(c);
        EXPECT_EQ(Hct::from(h.hue(), h.chroma(), h.tone()).toColor(), c) << std::hex << c.value();
    }
    // Known values: pure red is hue ~27, chroma ~113, tone ~53.
    const Hct red = Hct::fromColor(Color(0xFFFF0000));
    EXPECT_NEAR(red.hue(), 27.41, 0.1);
    EXPECT_NEAR(red.chroma(), 113.36, 0.2);
    EXPECT_NEAR(red.tone(), 53.24, 0.05);
    // A chroma the gamut cannot hold is reduced, the tone kept.
    const Hct clipped = Hct::from(120, 200, 70);
    EXPECT_NEAR(clipped.tone(), 70, 0.5);
    EXPECT_LT(clipped.chroma(), 200);
    EXPECT_EQ(Hct::from(0, 0, 100).toColor(), Color::white);
    EXPECT_EQ(Hct::from(0, 0, 0).toColor(), Color::black);
}

TEST(ColorScheme, SeedGivesPlausibleStableRoles)
{
    for (Color seed : {Color(0xFF6750A4), Color(0xFF2196F3), Color(0xFF4CAF50), Color(0xFF000000)}) {
        SCOPED_TRACE(seed.value());
        const ColorScheme light = ColorScheme::fromSeed(seed);
        const ColorScheme dark = ColorScheme::fromSeed(seed, Brightness::dark);
        auto tone = [](Color c) { return Hct::lstarFromColor(c); };
        // Role tones.
        EXPECT_NEAR(tone(light.primary), 40, 0.5);
        EXPECT_NEAR(tone(light.primaryContainer), 90, 0.5);
        EXPECT_NEAR(tone(dark.primary), 80, 0.5);
        EXPECT_NEAR(tone(light.surface), 98, 0.5);
        EXPECT_NEAR(tone(dark.surface), 6, 0.5);
        EXPECT_LT(tone(light.primary), tone(light.primaryContainer));
        EXPECT_GT(tone(dark.primary), tone(dark.primaryContainer));
        EXPECT_LT(tone(light.onSurface), tone(light.surface));
        EXPECT_EQ(light.onPrimary, Color::white);
        EXPECT_EQ(light.surfaceTint, light.primary);
        EXPECT_EQ(light.primaryFixed, dark.primaryFixed);
        EXPECT_EQ(light.brightness, Brightness::light);
        // The primary keeps the seed's hue (a grey seed has no hue to keep).
        if (Hct::fromColor(seed).chroma() > 10) {
            EXPECT_NEAR(Hct::fromColor(light.primary).hue(), Hct::fromColor(seed).hue(), 4);
        }
        EXPECT_EQ(ColorScheme::fromSeed(seed), light);
    }
    // The baseline purple as the toolkit derives it.
    EXPECT_EQ(ColorScheme::light().primary, Color(0xFF65558F)) << std::hex << ColorScheme::light().primary.value();
    EXPECT_EQ(ColorScheme::light().surface, Color(0xFFFDF7FF)) << std::hex << ColorScheme::light().surface.value();
    // The error palette is the same red whatever the seed.
    EXPECT_EQ(ColorScheme::fromSeed(Color(0xFF2196F3)).error, ColorScheme::fromSeed(Color(0xFF4CAF50)).error);
}

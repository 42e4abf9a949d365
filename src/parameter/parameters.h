#pragma once

#include "parameter/parameter.h"

namespace brevane {

// The library of ready-made parameter trees. Every call builds a fresh tree
// that the caller owns.
struct Parameters {
    // --- common parameters of every component kind ---
    static ParameterPtr widthParameter();
    static ParameterPtr heightParameter();
    static ParameterPtr paddingParameter();
    static ParameterPtr visibleParameter();
    // Named "alignment", default "center", nothing chosen, not required.
    static ParameterPtr alignmentParameter();
    // "Animations": a delay and a list of animations; not enabled.
    static ParameterPtr animationsParameter();

    // --- basic factories ---

    // --- layout, size and alignment ---

    // --- decoration, border and shadow ---

    // --- text style and fonts ---

    // --- input decoration and text input ---

    // --- button style ---

    // --- theme ---
    // The whole theme ("ThemeData"), unnamed: callers name it "theme" or "darkTheme".
    static ParameterPtr themeDataParameter();
    static ParameterPtr colorSchemeParameter();
    static ParameterPtr brightnessParameter();
    static ParameterPtr appBarTheme();
    static ParameterPtr floatingActionButtonTheme();
    static ParameterPtr radioThemeParameter();
    static ParameterPtr bottomNavigationBarTheme();
    static ParameterPtr themeModeParameter();

    // --- animation and scrolling ---
    // One entry of the "Animations" list: type, duration, delay, curve.
    static ParameterPtr animationParameter();
    static ParameterPtr animationDelayParameter();
    static ParameterPtr animationDurationParameter();
    static ParameterPtr curveParameter();
    static ParameterPtr scrollPhysicsParameter();
    static ParameterPtr sliverDelegate();

    // --- image, filter and painting ---
    static ParameterPtr boxFitParameter();
    static ParameterPtr filterQualityParameter();
    // Required with `value` as its default key; optional with nothing chosen without.
    static ParameterPtr blendModeParameter(const std::string &name = "Blend Mode",
                                           const std::optional<std::string> &value = std::nullopt);
    // `colorCode` is the code of the starting colour, if any.
    static ParameterPtr colorFilterParameter(const std::string &blendModeKey,
                                             const std::optional<std::string> &colorCode = std::nullopt);
    static ParameterPtr imageParameter();
    static ParameterPtr bytesParameter();
    static ParameterPtr filterParameter();
    static ParameterPtr painterParameter();

    // --- icons ---
    // The icon of the catalogue (`iconOptions`), positional, default "close".
    static ParameterPtr iconParameter();

    // --- data loader and loading indicators ---
    static ParameterPtr indicatorTypeParameter();
};

} // namespace brevane

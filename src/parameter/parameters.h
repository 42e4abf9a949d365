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

    // --- animation and scrolling ---

    // --- image, filter and painting ---

    // --- icons ---

    // --- data loader and loading indicators ---
};

} // namespace brevane

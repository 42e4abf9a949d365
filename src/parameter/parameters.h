#pragma once

#include "parameter/parameter.h"

namespace brevane {

// Standard parameter definitions the component model needs: the six common
// parameters every kind may offer.
struct Parameters {
    static ParameterPtr widthParameter();
    static ParameterPtr heightParameter();
    static ParameterPtr paddingParameter();
    static ParameterPtr visibleParameter();
    // Named "alignment", default "center", nothing chosen, not required.
    static ParameterPtr alignmentParameter();
    // "Animations": a delay and a list of animations; not enabled.
    static ParameterPtr animationsParameter();
};

} // namespace brevane

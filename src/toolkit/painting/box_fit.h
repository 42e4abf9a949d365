#pragma once

#include "toolkit/painting/basic_types.h"

namespace brevane::toolkit {

// The part of the input to show (source) and the size to show it at
// (destination) when fitting `inputSize` into `outputSize` by `fit`.
struct FittedSizes {
    Size source{0, 0};
    Size destination{0, 0};
};

FittedSizes applyBoxFit(BoxFit fit, const Size &inputSize, const Size &outputSize);

} // namespace brevane::toolkit

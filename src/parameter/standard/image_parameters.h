#pragma once

#include "toolkit/images/paint_image.h"
#include "toolkit/painting/basic_types.h"
#include "toolkit/painting/canvas.h"

#include <any>
#include <optional>
#include <string>
#include <vector>

namespace brevane {

// The toolkit values of the image choices' keys; absent for an unknown key.
std::optional<toolkit::BoxFit> boxFitFromKey(const std::string &key);
std::optional<toolkit::FilterQuality> filterQualityFromKey(const std::string &key);
std::optional<toolkit::BlendMode> blendModeFromKey(const std::string &key);

// The colour filter of (colour, blend mode) values; absent while the colour is.
std::optional<toolkit::ColorFilter> colorFilterValue(const std::vector<std::any> &values);

// The blur of (sigmaX, sigmaY) values; absent unless both are numbers.
struct BlurFilterValue {
    double sigmaX = 0, sigmaY = 0;
    bool operator==(const BlurFilterValue &) const = default;
};
std::optional<BlurFilterValue> blurFilterValue(const std::vector<std::any> &values);

} // namespace brevane

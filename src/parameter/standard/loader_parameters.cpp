#include "parameter/parameters.h"
#include "parameter/standard/loader_parameters.h"

namespace brevane {

const std::vector<std::string> &loadingIndicatorStyles()
{
    static const std::vector<std::string> styles{
        "ballPulse",          "ballGridPulse",          "ballClipRotate",          "squareSpin",
        "ballClipRotatePulse", "ballClipRotateMultiple", "ballPulseRise",          "ballRotate",
        "cubeTransition",     "ballZigZag",             "ballZigZagDeflect",       "ballTrianglePath",
        "ballTrianglePathColored", "ballTrianglePathColoredFilled", "ballScale",   "lineScale",
        "lineScaleParty",     "ballScaleMultiple",      "ballPulseSync",           "ballBeat",
        "lineScalePulseOut",  "lineScalePulseOutRapid", "ballScaleRipple",         "ballScaleRippleMultiple",
        "ballSpinFadeLoader", "lineSpinFadeLoader",     "triangleSkewSpin",        "pacman",
        "ballGridBeat",       "semiCircleSpin",         "ballRotateChase",         "orbit",
        "audioEqualizer",     "circleStrokeSpin"};
    return styles;
}

ParameterPtr Parameters::indicatorTypeParameter()
{
    std::vector<std::pair<std::string, std::string>> options;
    for (const auto &style : loadingIndicatorStyles())
        options.emplace_back(style, "Indicator." + style);
    return std::make_shared<ChoiceValueParameter>(std::string("ballBeat"), "indicatorType", std::move(options), true,
                                                  ParameterInfo::named("indicatorType", true));
}

} // namespace brevane

#include "parameter/parameters.h"
#include "parameter/standard/loading_indicator.h"

namespace brevane {

ParameterPtr Parameters::indicatorTypeParameter()
{
    std::vector<std::pair<std::string, std::string>> options;
    for (const auto &style : loadingIndicatorStyles())
        options.emplace_back(style, "Indicator." + style);
    return std::make_shared<ChoiceValueParameter>(std::string("ballBeat"), "indicatorType", std::move(options), true,
                                                  ParameterInfo::named("indicatorType", true));
}

} // namespace brevane

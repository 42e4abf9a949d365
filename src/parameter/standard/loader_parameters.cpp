#include "parameter/data_loader_future_parameter.h"
#include "parameter/parameters.h"
#include "parameter/standard/loading_indicator.h"

namespace brevane {

ParameterPtr Parameters::futureParameter()
{
    return std::make_shared<DataLoaderFutureParameter>(ParameterInfo::named("future", true));
}

ParameterPtr Parameters::collectionFutureParameter()
{
    return std::make_shared<DataLoaderFutureParameter>(ParameterInfo::named("future", true),
                                                       DataLoaderFutureMode::dataCollection, true);
}

ParameterPtr Parameters::indicatorTypeParameter()
{
    std::vector<std::pair<std::string, std::string>> options;
    for (const auto &style : loadingIndicatorStyles())
        options.emplace_back(style, "Indicator." + style);
    auto p = std::make_shared<ChoiceValueParameter>(std::string("ballBeat"), "indicatorType", std::move(options),
                                                    true, ParameterInfo::named("indicatorType", true));
    p->getCode = [](const std::string &key) { return "Indicator." + key; };
    p->getClue = loadingIndicatorClue;
    return p;
}

} // namespace brevane

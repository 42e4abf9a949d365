#include "parameter/parameters.h"

namespace brevane {

ParameterPtr Parameters::widthParameter()
{
    auto p = std::make_shared<SimpleParameter>("width", "double", false, ParameterInfo::named("width", true));
    return p;
}

ParameterPtr Parameters::heightParameter()
{
    return std::make_shared<SimpleParameter>("height", "double", false, ParameterInfo::named("height", true));
}

ParameterPtr Parameters::paddingParameter()
{
    auto all = std::make_shared<SimpleParameter>("all", "double", false, ParameterInfo::simple());
    return std::make_shared<ComplexParameter>(std::vector<ParameterPtr>{all}, std::string("padding"), false,
                                              ParameterInfo::inner("EdgeInsets.all", "padding", true));
}

ParameterPtr Parameters::visibleParameter()
{
    return std::make_shared<BooleanParameter>("visible", ParameterInfo::named("visible", true), true, true);
}

ParameterPtr Parameters::alignmentParameter()
{
    std::vector<std::pair<std::string, std::string>> options;
    for (const char *a : {"centerLeft", "center", "centerRight", "topCenter", "bottomCenter", "topLeft", "topRight",
                          "bottomLeft", "bottomRight"})
        options.emplace_back(a, std::string("Alignment.") + a);
    return std::make_shared<ChoiceValueParameter>(std::string("center"), "alignment", std::move(options), false,
                                                  ParameterInfo::named("alignment", true));
}

} // namespace brevane

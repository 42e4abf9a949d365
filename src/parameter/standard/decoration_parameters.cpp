#include "parameter/parameters.h"
#include "parameter/parameter_value.h"
#include "parameter/standard/toolkit_values.h"
#include "toolkit/material/shape_border.h"
#include "toolkit/painting/decoration.h"

namespace brevane {

using namespace standard;
using namespace toolkit;

namespace {

std::optional<std::string> keyOf(const ParameterPtr &p)
{
    return p ? chosenKey(*p) : std::nullopt;
}

BoxShape boxShapeOf(const std::optional<std::string> &key)
{
    return key == "circle" ? BoxShape::circle : BoxShape::rectangle;
}

BlurStyle blurStyleOf(const std::optional<std::string> &key)
{
    if (key == "solid")
        return BlurStyle::solid;
    if (key == "inner")
        return BlurStyle::inner;
    if (key == "outer")
        return BlurStyle::outer;
    return BlurStyle::normal;
}

TileMode tileModeOf(const std::optional<std::string> &key)
{
    if (key == "mirror")
        return TileMode::mirror;
    if (key == "decal")
        return TileMode::decal;
    if (key == "repeated")
        return TileMode::repeated;
    return TileMode::clamp;
}

std::vector<Color> colorsOf(const ParameterPtr &p)
{
    std::vector<Color> colors;
    Value v = valueOf(p);
    if (const auto *list = std::any_cast<ParamValueList>(&v))
        for (const Value &item : *list)
            if (auto c = colorOf(item))
                colors.push_back(*c);
    return colors;
}

std::vector<double> numbersOf(const ParameterPtr &p)
{
    std::vector<double> numbers;
    Value v = valueOf(p);
    if (const auto *list = std::any_cast<ParamValueList>(&v))
        for (const Value &item : *list)
            if (auto n = numberValue(item))
                numbers.push_back(*n);
    return numbers;
}

// A colour written positionally, as list items are.
std::shared_ptr<SimpleParameter> listColor(std::optional<uint32_t> color)
{
    auto p = Parameters::getColorParameter(color, false);
    p->withInfo(std::nullopt);
    return p;
}

std::shared_ptr<SimpleParameter> strokeWidth(double defaultWidth)
{
    auto p = Parameters::widthParameter();
    p->withDisplayName("stroke-width");
    p->withDefaultValue(defaultWidth);
    p->withRequired(true);
    return p;
}

std::shared_ptr<ChoiceValueParameter> renamedAlignment(const std::string &name, const std::string &defaultKey)
{
    auto p = Parameters::alignmentParameter(defaultKey);
    p->withNamedParamInfoAndSameDisplayName(name);
    return p;
}

} // namespace

std::shared_ptr<ChoiceValueParameter> Parameters::boxShapeParameter()
{
    return keyChoice("shape", "shape", "rectangle", "BoxShape.", {"rectangle", "circle"});
}

std::shared_ptr<ChoiceValueParameter> Parameters::blurStyleParameter()
{
    return keyChoice("blur-style", "blurStyle", "normal", "BlurStyle.", {"solid", "normal", "inner", "outer"});
}

std::shared_ptr<ChoiceValueParameter> Parameters::tileModeParameter()
{
    return keyChoice("tile-mode", "tileMode", "clamp", "TileMode.", {"clamp", "mirror", "decal", "repeated"});
}

std::shared_ptr<ComplexParameter> Parameters::decorationParameter()
{
    return complex({.name = "decoration",
                    .params = {getColorParameter(), borderRadiusParameter(), borderParameter(), gradientParameter(),
                               boxShadowListParameter(), boxShapeParameter()},
                    .info = inner("BoxDecoration", "decoration"),
                    .required = true,
                    .valueBuilder = [](const std::vector<ParameterPtr> &p) -> Value {
                        BoxDecoration d;
                        d.color = colorOf(p[0]);
                        d.borderRadius = valueAs<BorderRadius>(p[1]);
                        d.border = valueAs<Border>(p[2]);
                        d.gradient = valueAs<Gradient>(p[3]);
                        Value shadows = valueOf(p[4]);
                        if (const auto *list = std::any_cast<ParamValueList>(&shadows))
                            for (const Value &s : *list)
                                if (const auto *shadow = std::any_cast<BoxShadow>(&s))
                                    d.boxShadow.push_back(*shadow);
                        d.shape = boxShapeOf(keyOf(p[5]));
                        return d;
                    }});
}

std::shared_ptr<ListParameter> Parameters::boxShadowListParameter()
{
    return list({.name = "box-shadow",
                 .generator = [] { return Parameters::boxShadowParameter(); },
                 .info = named("boxShadow"),
                 .required = false,
                 .elementType = "BoxShadow"});
}

std::shared_ptr<ComplexParameter> Parameters::boxShadowParameter()
{
    auto blur = directionParameter("blurRadius", std::nullopt, "blur_on_rounded");
    blur->withRequired(true);
    auto spread = directionParameter("spreadRadius", std::nullopt, "expand_outline");
    spread->withRequired(true);
    auto p = complex({.params = {getColorParameter(0xFF9E9E9E), offsetParameter(), blur, spread,
                                 blurStyleParameter()},
                      .info = inner("BoxShadow"),
                      .required = true,
                      .valueBuilder = [](const std::vector<ParameterPtr> &p) -> Value {
                          BoxShadow s;
                          s.color = colorOf(p[0]).value_or(Color(0xFF9E9E9E));
                          s.offset = valueAs<Offset>(p[1]).value_or(Offset());
                          s.blurRadius = numberOr(p[2], 0);
                          s.spreadRadius = numberOr(p[3], 0);
                          s.blurStyle = blurStyleOf(keyOf(p[4]));
                          return s;
                      }});
    return p;
}

std::shared_ptr<ComplexParameter> Parameters::offsetParameter(std::optional<double> defaultValue,
                                                              const std::string &name)
{
    auto x = directionParameter(std::nullopt, "X", std::nullopt, std::nullopt, defaultValue.value_or(0.0));
    auto y = directionParameter(std::nullopt, "Y", std::nullopt, std::nullopt, defaultValue.value_or(0.0));
    x->withRequired(true);
    y->withRequired(true);
    return complex({.name = name,
                    .params = {x, y},
                    .info = inner("Offset", name),
                    .required = true,
                    .valueBuilder = [](const std::vector<ParameterPtr> &p) -> Value {
                        return Offset(numberOr(p[0], 0), numberOr(p[1], 0));
                    }});
}

std::shared_ptr<ChoiceParameter> Parameters::gradientParameter()
{
    return choice({.name = "gradient",
                   .options = {linearGradientParameter(), radialGradientParameter()},
                   .info = named("gradient"),
                   .required = false});
}

std::shared_ptr<ComplexParameter> Parameters::linearGradientParameter()
{
    auto stops = doubleListParameter();
    stops->withNamedParamInfoAndSameDisplayName("stops");
    return complex({.name = "linear gradient",
                    .params = {colorListParameter({0xFF009FFD, 0xFF2A2A72}), renamedAlignment("begin", "topLeft"),
                               renamedAlignment("end", "bottomRight"), stops, tileModeParameter()},
                    .info = inner("LinearGradient"),
                    .required = true,
                    .valueBuilder = [](const std::vector<ParameterPtr> &p) -> Value {
                        std::vector<Color> colors = colorsOf(p[0]);
                        // The toolkit needs two colours at least.
                        if (colors.size() < 2)
                            colors = {Color(0xFFFFFFFF), Color(0xFF2196F3)};
                        return Gradient::linear(colors, numbersOf(p[3]),
                                                alignmentOf(keyOf(p[1]).value_or("")).value_or(Alignment::topLeft),
                                                alignmentOf(keyOf(p[2]).value_or("")).value_or(Alignment::bottomRight),
                                                tileModeOf(keyOf(p[4])));
                    }});
}

std::shared_ptr<ComplexParameter> Parameters::radialGradientParameter()
{
    auto radius = radiusParameter();
    radius->withDefaultValue(0.5);
    radius->withRequired(true);
    auto stops = doubleListParameter();
    stops->withNamedParamInfoAndSameDisplayName("stops");
    return complex({.name = "radial gradient",
                    .params = {colorListParameter({0xFF009FFD, 0xFF2A2A72}), radius, stops,
                               renamedAlignment("center", "center"), tileModeParameter()},
                    .info = inner("RadialGradient"),
                    .required = true,
                    .valueBuilder = [](const std::vector<ParameterPtr> &p) -> Value {
                        return Gradient::radial(colorsOf(p[0]), numbersOf(p[2]),
                                                alignmentOf(keyOf(p[3]).value_or("")).value_or(Alignment::center),
                                                numberOr(p[1], 0.5), tileModeOf(keyOf(p[4])), std::nullopt, 0.0);
                    }});
}

std::shared_ptr<ListParameter> Parameters::doubleListParameter()
{
    return list({.generator =
                     [] {
                         auto p = Parameters::widthParameter();
                         p->withRequired(false);
                         p->withInfo(std::nullopt);
                         p->withDisplayName("stop-point");
                         return ParameterPtr(p);
                     },
                 .required = false,
                 .elementType = "double"});
}

std::shared_ptr<ListParameter> Parameters::colorListParameter(const std::vector<uint32_t> &colors)
{
    std::vector<ParameterPtr> items;
    for (uint32_t c : colors)
        items.push_back(listColor(c));
    return list({.name = "colors",
                 .generator = [] { return ParameterPtr(listColor(std::nullopt)); },
                 .info = named("colors"),
                 .required = true,
                 .initialParams = std::move(items),
                 .elementType = "Color"});
}

std::shared_ptr<ChoiceParameter> Parameters::borderParameter()
{
    auto allColor = getColorParameter(0xFFFFFFFF, true);
    auto all = complex({.name = "all",
                        .params = {allColor, strokeWidth(1.0)},
                        .info = inner("Border.all"),
                        .required = true,
                        .valueBuilder = [](const std::vector<ParameterPtr> &p) -> Value {
                            return Border::all(colorOf(p[0]).value_or(Color(0xFFFFFFFF)), numberOr(p[1], 1.0));
                        }});
    std::vector<ParameterPtr> sides;
    for (const char *side : {"left", "top", "right", "bottom"}) {
        auto s = borderSideParameter();
        s->withNamedParamInfoAndSameDisplayName(side);
        sides.push_back(s);
    }
    auto only = complex({.name = "only",
                         .params = sides,
                         .info = inner("Border"),
                         .required = true,
                         .valueBuilder = [](const std::vector<ParameterPtr> &p) -> Value {
                             auto side = [&](size_t i) { return valueAs<BorderSide>(p[i]).value_or(BorderSide::none()); };
                             return Border(side(1), side(2), side(3), side(0));
                         }});
    return choice({.name = "border", .options = {all, only}, .info = named("border"), .required = false});
}

std::shared_ptr<ChoiceParameter> Parameters::borderSideParameter()
{
    auto none = std::make_shared<ConstantValueParameter>();
    auto enable = complex({.name = "enable",
                           .params = {getColorParameter(0xFF9E9E9E, true), strokeWidth(2.0)},
                           .info = inner("BorderSide"),
                           .required = true,
                           .valueBuilder = [](const std::vector<ParameterPtr> &p) -> Value {
                               return BorderSide{colorOf(p[0]).value_or(Color(0xFF9E9E9E)), numberOr(p[1], 2.0),
                                                 BorderStyle::solid, -1.0};
                           }});
    return choice({.name = "Border", .options = {none, enable}, .info = named("borderSide"), .required = true});
}

std::shared_ptr<ChoiceParameter> Parameters::borderRadiusParameter()
{
    auto circular = simple({.name = "circular",
                            .info = inner("BorderRadius.circular"),
                            .required = true,
                            .evaluate = [](const Value &v) -> Value {
                                auto r = numberValue(v);
                                return r ? Value(BorderRadius::circular(*r)) : Value();
                            }});
    std::vector<ParameterPtr> corners;
    for (const char *corner : {"topLeft", "bottomLeft", "topRight", "bottomRight"})
        corners.push_back(simple({.name = corner, .info = inner("Radius.circular", corner), .required = true}));
    auto only = complex({.name = "only",
                         .params = corners,
                         .info = inner("BorderRadius.only"),
                         .required = true,
                         .valueBuilder = [](const std::vector<ParameterPtr> &p) -> Value {
                             auto r = [&](size_t i) { return Radius::circular(numberOr(p[i], 0)); };
                             return BorderRadius::only(r(0), r(2), r(1), r(3));
                         }});
    return choice({.name = "borderRadius", .options = {circular, only}, .info = named("borderRadius"),
                   .required = false});
}

std::shared_ptr<ChoiceParameter> Parameters::shapeBorderParameter(const std::string &name, bool required)
{
    auto radius = borderRadiusParameter();
    radius->withRequired(true);
    auto side = borderSideParameter();
    side->withNamedParamInfoAndSameDisplayName("side");
    auto rounded = complex({.name = "Round Rectangular Border",
                            .params = {radius, side},
                            .info = inner("RoundedRectangleBorder"),
                            .required = true,
                            .valueBuilder = [](const std::vector<ParameterPtr> &p) -> Value {
                                // A radius without its number yet draws square corners.
                                return ShapeBorder::rounded(valueAs<BorderRadius>(p[0]).value_or(BorderRadius()),
                                                            valueAs<BorderSide>(p[1]).value_or(BorderSide::none()));
                            }});
    return choice({.name = "Shape Border", .options = {rounded}, .info = named(name), .required = required});
}

} // namespace brevane

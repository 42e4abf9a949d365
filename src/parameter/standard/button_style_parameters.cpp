#include "compiler/vyk_converter.h"
#include "parameter/parameters.h"
#include "parameter/standard/toolkit_values.h"
#include "parameter/standard/value_reading.h"
#include "toolkit/controls/buttons.h"
#include "toolkit/material/theme_data.h"

#include <chrono>

namespace brevane {

using namespace standard;
namespace sv = standard_values;
using namespace toolkit;

namespace {

template<class T>
WidgetStateProperty<T> stateProperty(const ParameterPtr &p)
{
    if (auto property = castValue<WidgetStateProperty<T>>(p))
        return *property;
    return {};
}

template<class T>
ParameterPtr wrapped(ParameterPtr parameter, const std::string &argument)
{
    return Parameters::WidgetStatePropertyParameter<T>(std::move(parameter), argument, false, false);
}

std::optional<MaterialTapTargetSize> tapTargetOf(const std::optional<std::string> &key)
{
    if (key == "padded")
        return MaterialTapTargetSize::padded;
    if (key == "shrinkWrap")
        return MaterialTapTargetSize::shrinkWrap;
    return std::nullopt;
}

std::optional<Duration> durationOf(const ParameterPtr &p)
{
    Value v = valueOf(p);
    if (const auto *d = std::any_cast<HostDuration>(&v))
        return Duration(d->microseconds);
    // The default while the code gives no duration.
    if (const auto *s = std::any_cast<std::string>(&v); s && *s == "Duration.zero")
        return Duration(0);
    if (v.has_value())
        throw AppException("The value of \"" + castName(p) + "\" is of the wrong type.");
    return std::nullopt;
}

} // namespace

template<class T>
std::shared_ptr<ComplexParameter> Parameters::WidgetStatePropertyParameter(ParameterPtr parameter,
                                                                           const std::string &name, bool enable,
                                                                           bool required)
{
    return complex({.params = {std::move(parameter)},
                    .info = inner("WidgetStateProperty.all", name),
                    .required = required,
                    .enable = enable,
                    .valueBuilder = [](const std::vector<ParameterPtr> &p) -> Value {
                        std::optional<T> value = castValue<T>(p[0]);
                        if (!value)
                            return {};
                        return WidgetStateProperty<T>::all(*value);
                    }});
}

template std::shared_ptr<ComplexParameter>
Parameters::WidgetStatePropertyParameter<Color>(ParameterPtr, const std::string &, bool, bool);
template std::shared_ptr<ComplexParameter>
Parameters::WidgetStatePropertyParameter<TextStyle>(ParameterPtr, const std::string &, bool, bool);
template std::shared_ptr<ComplexParameter>
Parameters::WidgetStatePropertyParameter<EdgeInsets>(ParameterPtr, const std::string &, bool, bool);
template std::shared_ptr<ComplexParameter>
Parameters::WidgetStatePropertyParameter<BorderSide>(ParameterPtr, const std::string &, bool, bool);
template std::shared_ptr<ComplexParameter>
Parameters::WidgetStatePropertyParameter<ShapeBorder>(ParameterPtr, const std::string &, bool, bool);

std::shared_ptr<ComplexParameter> Parameters::buttonStyleParameter()
{
    auto background = backgroundColorParameter();
    background->withChangeNamed(std::nullopt);
    auto foreground = foregroundColorParameter();
    foreground->withChangeNamed(std::nullopt);
    auto textStyle = googleFontTextStyleParameter();
    textStyle->withChangeNamed(std::nullopt);
    auto padding = paddingParameter();
    padding->withChangeNamed(std::nullopt);
    auto side = borderSideParameter();
    side->withChangeNamed(std::nullopt);
    auto shape = shapeBorderParameter("shape", false);
    shape->withChangeNamed(std::nullopt);
    return complex({.params = {wrapped<Color>(background, "backgroundColor"),
                               wrapped<Color>(foreground, "foregroundColor"), alignmentParameter("center"),
                               wrapped<TextStyle>(textStyle, "textStyle"), wrapped<EdgeInsets>(padding, "padding"),
                               wrapped<BorderSide>(side, "side"), wrapped<ShapeBorder>(shape, "shape")},
                    .info = inner("ButtonStyle", "style"),
                    .required = true,
                    .valueBuilder = [](const std::vector<ParameterPtr> &p) -> Value {
                        ButtonStyle style;
                        style.backgroundColor = stateProperty<Color>(p[0]);
                        style.foregroundColor = stateProperty<Color>(p[1]);
                        if (auto key = sv::choiceKey(valueOf(p[2])))
                            style.alignment = alignmentOf(*key);
                        style.textStyle = stateProperty<TextStyle>(p[3]);
                        style.padding = stateProperty<EdgeInsets>(p[4]);
                        style.side = stateProperty<BorderSide>(p[5]);
                        style.shape = stateProperty<ShapeBorder>(p[6]);
                        return style;
                    }});
}

std::shared_ptr<ComplexParameter> Parameters::iconButtonStyle()
{
    auto iconSize = widthParameter(std::nullopt, std::nullopt);
    iconSize->withNamedParamInfoAndSameDisplayName("iconSize");
    auto tapTarget = materialTapSizeParameter();
    tapTarget->withChangeNamed("tapTargetSize");
    tapTarget->info.optional = true;
    auto duration = durationParameter();
    duration->withChangeNamed("animationDuration");
    return complex({.name = "Style",
                    .params = {foregroundColorParameter(), backgroundColorParameter(),
                               configColorParameter("focusColor"), configColorParameter("hoverColor"),
                               configColorParameter("shadowColor"), configColorParameter("highlightColor"), iconSize,
                               paddingParameter(), elevationParameter(), shapeBorderParameter(), tapTarget,
                               visualDensityParameter(), duration},
                    .info = inner("IconButton.styleFrom", "style"),
                    .required = false,
                    .valueBuilder = [](const std::vector<ParameterPtr> &p) -> Value {
                        ButtonStyleFromArgs a;
                        a.foregroundColor = castValue<Color>(p[0]);
                        a.backgroundColor = castValue<Color>(p[1]);
                        a.focusColor = castValue<Color>(p[2]);
                        a.hoverColor = castValue<Color>(p[3]);
                        a.shadowColor = castValue<Color>(p[4]);
                        a.highlightColor = castValue<Color>(p[5]);
                        a.iconSize = castValue<double>(p[6]);
                        a.padding = castValue<EdgeInsets>(p[7]);
                        a.elevation = castValue<double>(p[8]);
                        a.shape = castValue<ShapeBorder>(p[9]);
                        a.tapTargetSize = tapTargetOf(sv::choiceKey(valueOf(p[10])));
                        a.visualDensity = castValue<VisualDensity>(p[11]);
                        a.animationDuration = durationOf(p[12]);
                        return IconButton::styleFrom(a);
                    }});
}

std::shared_ptr<ComplexParameter> Parameters::visualDensityParameter()
{
    auto vertical = directionParameter("vertical", std::nullopt, std::string("vertical_distribute"), range(-4, 4), 0.0);
    auto horizontal =
        directionParameter("horizontal", std::nullopt, std::string("horizontal_distribute"), range(-4, 4), 0.0);
    vertical->withRequired(true);
    horizontal->withRequired(true);
    return complex({.name = "visualDensity",
                    .params = {vertical, horizontal},
                    .info = inner("VisualDensity", "visualDensity"),
                    .required = false,
                    .valueBuilder = [](const std::vector<ParameterPtr> &p) -> Value {
                        return VisualDensity{requiredValue<double>(p[1]), requiredValue<double>(p[0])};
                    }});
}

std::shared_ptr<ChoiceValueParameter> Parameters::materialTapSizeParameter()
{
    return choiceValueFromEnum({"padded", "shrinkWrap"}, std::nullopt,
                               [](const std::string &key) { return "MaterialTapTargetSize." + key; },
                               "materialTapTargetSize", false, false);
}

} // namespace brevane

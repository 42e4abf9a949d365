#include "parameter/parameters.h"

#include <cmath>
#include <cstdio>

namespace brevane {

using namespace standard;

namespace {

std::string colorCode(uint32_t argb)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "Color(0x%08x)", argb);
    return buf;
}

std::string doubleCode(double value)
{
    auto p = std::make_shared<SimpleParameter>("", "double", true);
    p->withDefaultValue(value);
    return *p->defaultValue;
}

std::optional<std::string> boolCode(std::optional<bool> value)
{
    if (!value)
        return std::nullopt;
    return *value ? "true" : "false";
}

} // namespace

std::shared_ptr<SimpleParameter> Parameters::getColorParameter(std::optional<uint32_t> defaultColor, bool required)
{
    return simple({.name = "color",
                   .type = "Color",
                   .info = named("color"),
                   .required = required,
                   .defaultCode = defaultColor ? std::optional(colorCode(*defaultColor)) : std::nullopt,
                   .inputType = ParamInputType::color});
}

std::shared_ptr<SimpleParameter> Parameters::configColorParameter(const std::string &name)
{
    return simple({.name = name, .type = "Color", .info = named(name), .required = false,
                   .inputType = ParamInputType::color});
}

std::shared_ptr<SimpleParameter> Parameters::backgroundColorParameter()
{
    auto p = getColorParameter(std::nullopt, false);
    p->withDisplayName("background-color");
    p->withRequired(false);
    p->withInfo(named("backgroundColor"));
    return p;
}

std::shared_ptr<SimpleParameter> Parameters::foregroundColorParameter()
{
    auto p = getColorParameter(std::nullopt, false);
    p->withDisplayName("foreground-color");
    p->withRequired(false);
    p->withInfo(named("foregroundColor"));
    return p;
}

std::shared_ptr<SimpleParameter> Parameters::doubleParameter(const std::string &name,
                                                             std::optional<InputOption> inputOption, bool required,
                                                             std::optional<double> value)
{
    return simple({.name = name,
                   .info = named(name),
                   .required = required,
                   .defaultCode = value ? std::optional(doubleCode(*value)) : std::nullopt,
                   .option = inputOption.value_or(InputOption{})});
}

std::shared_ptr<SimpleParameter> Parameters::nullableDoubleParameter(const std::string &name)
{
    return simple({.name = name, .info = named(name), .required = false});
}

std::shared_ptr<SimpleParameter> Parameters::intConfigParameter(int64_t defaultValue, const std::string &name)
{
    return simple({.name = name, .type = "int", .info = named(name), .required = true,
                   .defaultCode = std::to_string(defaultValue)});
}

std::shared_ptr<BooleanParameter> Parameters::boolConfigParameter(const std::string &name, std::optional<bool> value,
                                                                  bool isRequired)
{
    return boolean({.name = name, .info = named(name, true, boolCode(value)), .required = isRequired, .value = value});
}

std::shared_ptr<ChoiceValueParameter>
Parameters::choiceValueFromEnum(const std::vector<std::string> &values, std::optional<std::string> defaultKey,
                                std::function<std::string(const std::string &)> getCode, const std::string &name,
                                bool optional, bool required)
{
    std::vector<std::string> keys;
    keys.reserve(values.size());
    // "Axis.vertical" is keyed "vertical".
    for (const std::string &v : values) {
        size_t dot = v.rfind('.');
        keys.push_back(dot == std::string::npos ? v : v.substr(dot + 1));
    }
    auto p = choiceValue({.name = name,
                          .info = named(name, optional),
                          .required = required,
                          .defaultKey = std::move(defaultKey),
                          .keys = std::move(keys),
                          .codeOf = std::move(getCode)});
    return p;
}

std::shared_ptr<SimpleParameter> Parameters::textParameter(std::optional<std::string> defaultValue,
                                                           const std::string &name, bool required)
{
    return simple({.name = name, .type = "String", .info = ParameterInfo::simple(), .required = required,
                   .defaultCode = std::move(defaultValue)});
}

std::shared_ptr<SimpleParameter> Parameters::dynamicValueParameter(std::optional<std::string> defaultValue,
                                                                   bool required)
{
    return simple({.name = "value", .type = "dynamic", .info = ParameterInfo::simple(), .required = required,
                   .defaultCode = std::move(defaultValue)});
}

std::shared_ptr<BooleanParameter> Parameters::enableParameter(std::optional<bool> value, bool optional)
{
    std::optional<std::string> defaultCode = optional ? boolCode(value) : std::nullopt;
    return boolean({.name = "enable",
                    .info = named("enabled", optional, defaultCode),
                    .required = value.has_value(),
                    .value = value});
}

std::shared_ptr<BooleanParameter> Parameters::visibleParameter()
{
    return boolean({.name = "visible", .info = named("visible"), .required = true, .value = true});
}

std::shared_ptr<BooleanParameter> Parameters::primaryParameter(bool value)
{
    return boolean({.name = "primary", .info = named("primary", true, boolCode(value)), .required = true,
                    .value = value});
}

std::shared_ptr<BooleanParameter> Parameters::enableFeedbackParameter()
{
    return boolean({.name = "enable-feedback", .info = named("enableFeedback"), .required = false, .value = true});
}

std::shared_ptr<SimpleParameter> Parameters::elevationParameter()
{
    return simple({.name = "elevation", .info = named("elevation"), .required = false});
}

std::shared_ptr<SimpleParameter> Parameters::intElevationParameter()
{
    return simple({.name = "elevation", .type = "int", .info = named("elevation"), .required = false,
                   .defaultCode = "1"});
}

std::shared_ptr<SimpleParameter> Parameters::radiusParameter()
{
    return simple({.name = "radius", .info = named("radius"), .required = false, .defaultCode = "30.0"});
}

std::shared_ptr<SimpleParameter> Parameters::thicknessParameter()
{
    return simple({.name = "thickness", .info = named("thickness"), .required = false, .defaultCode = "1.0"});
}

std::shared_ptr<SimpleParameter> Parameters::angleParameter()
{
    return simple({.name = "angle",
                   .info = named("angle"),
                   .required = true,
                   .defaultCode = "0.0",
                   .inputCalculateAs = [](const Value &value, bool toValue) -> Value {
                       const auto number = Parameter::asDouble(value);
                       if (!number)
                           return value;
                       return toValue ? *number * M_PI / 360 : *number * 360 / M_PI;
                   }});
}

std::shared_ptr<SimpleParameter> Parameters::aspectParameter()
{
    return simple({.name = "aspect ratio",
                   .info = named("aspectRatio"),
                   .required = true,
                   .defaultCode = "1.0",
                   .inputType = ParamInputType::sliderZeroToOne,
                   .option = finiteMinimum(0.01)});
}

std::shared_ptr<SimpleParameter> Parameters::durationParameter()
{
    return simple({.name = "duration", .type = "Duration", .info = named("duration"), .required = true,
                   .defaultCode = "Duration.zero", .code = "Duration(milliseconds: 500)"});
}

std::shared_ptr<SimpleParameter> Parameters::tagParameter()
{
    return simple({.name = "tag", .type = "dynamic", .info = named("tag"), .required = true, .defaultCode = "",
                   .code = "\"\""});
}

std::shared_ptr<SimpleParameter> Parameters::itemLengthParameter()
{
    return simple({.name = "item-count", .type = "int", .info = named("itemCount"), .required = true,
                   .defaultCode = "5"});
}

} // namespace brevane

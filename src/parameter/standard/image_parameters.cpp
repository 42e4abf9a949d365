#include "parameter/standard/image_parameters.h"

#include "components/built_in/painter_wrapper.h"
#include "parameter/parameters.h"
#include "parameter/standard/basic_stand_ins.h"
#include "parameter/standard/value_reading.h"

namespace brevane {

using namespace standard_b;

namespace {

const std::vector<const char *> &blendModes()
{
    static const std::vector<const char *> modes{
        "clear",      "src",       "dst",        "srcOver",   "dstOver",    "srcIn",      "dstIn",     "srcOut",
        "dstOut",     "srcATop",   "dstATop",    "xor",       "plus",       "modulate",   "screen",    "overlay",
        "darken",     "lighten",   "colorDodge", "colorBurn", "hardLight",  "softLight",  "difference", "exclusion",
        "multiply",   "hue",       "saturation", "color",     "luminosity"};
    return modes;
}

// A sigma of the blur: required, named after itself, starting at 0.1 when placed.
ParameterPtr sigma(const char *name)
{
    auto p = Parameters::widthParameter(std::nullopt, std::string("0.1"));
    p->withRequired(true);
    p->withNamedParamInfoAndSameDisplayName(name);
    return p;
}

const char *const kBoxFits[] = {"none", "fill", "fitWidth", "fitHeight", "contain", "scaleDown", "cover"};
const toolkit::BoxFit kBoxFitValues[] = {toolkit::BoxFit::none,    toolkit::BoxFit::fill,    toolkit::BoxFit::fitWidth,
                                         toolkit::BoxFit::fitHeight, toolkit::BoxFit::contain, toolkit::BoxFit::scaleDown,
                                         toolkit::BoxFit::cover};
const char *const kFilterQualities[] = {"none", "low", "medium", "high"};

std::vector<std::any> valuesOf(const std::vector<ParameterPtr> &params)
{
    std::vector<std::any> values;
    values.reserve(params.size());
    for (const auto &p : params)
        values.push_back(p ? p->value() : std::any());
    return values;
}

// An optional result as a preview value: none stays none.
template<class T>
ParamValue present(const std::optional<T> &value)
{
    return value ? ParamValue(*value) : ParamValue();
}

} // namespace

std::optional<toolkit::BoxFit> boxFitFromKey(const std::string &key)
{
    for (size_t i = 0; i < std::size(kBoxFits); ++i)
        if (key == kBoxFits[i])
            return kBoxFitValues[i];
    return std::nullopt;
}

std::optional<toolkit::FilterQuality> filterQualityFromKey(const std::string &key)
{
    for (size_t i = 0; i < std::size(kFilterQualities); ++i)
        if (key == kFilterQualities[i])
            return toolkit::FilterQuality(i);
    return std::nullopt;
}

std::optional<toolkit::BlendMode> blendModeFromKey(const std::string &key)
{
    // The toolkit declares the modes in the same order.
    const auto &modes = blendModes();
    for (size_t i = 0; i < modes.size(); ++i)
        if (key == modes[i])
            return toolkit::BlendMode(i);
    return std::nullopt;
}

std::optional<toolkit::ColorFilter> colorFilterValue(const std::vector<std::any> &values)
{
    const auto colour = standard_values::color(standard_values::at(values, 0));
    if (!colour)
        return std::nullopt;
    const auto key = standard_values::choiceKey(standard_values::at(values, 1));
    const auto mode = key ? blendModeFromKey(*key) : std::nullopt;
    return toolkit::ColorFilter::mode(*colour, mode.value_or(toolkit::BlendMode::srcIn));
}

std::optional<BlurFilterValue> blurFilterValue(const std::vector<std::any> &values)
{
    const auto x = standard_values::number(standard_values::at(values, 0));
    const auto y = standard_values::number(standard_values::at(values, 1));
    if (!x || !y)
        return std::nullopt;
    return BlurFilterValue{*x, *y};
}

ParameterPtr Parameters::boxFitParameter()
{
    return prefixedChoice("box-fit", ParameterInfo::named("fit", true), true, "none",
                          {std::begin(kBoxFits), std::end(kBoxFits)}, "BoxFit.");
}

ParameterPtr Parameters::filterQualityParameter()
{
    return prefixedChoice("filter-quality", ParameterInfo::named("filterQuality", true), true, "medium",
                          {std::begin(kFilterQualities), std::end(kFilterQualities)}, "FilterQuality.");
}

ParameterPtr Parameters::blendModeParameter(const std::string &name, const std::optional<std::string> &value)
{
    // With a given mode the argument is always written; without one nothing
    // is chosen and nothing is written until the user picks a mode.
    auto p = Parameters::choiceValueFromEnum({blendModes().begin(), blendModes().end()}, value,
                                             [](const std::string &key) { return "BlendMode." + key; }, name,
                                             !value.has_value(), value.has_value());
    if (value)
        p->selectedKey = *value;
    return p;
}

ParameterPtr Parameters::colorFilterParameter(const std::string &blendModeKey, std::optional<uint32_t> color)
{
    auto colour = getColorParameter(color, color.has_value());
    colour->withInfo(std::nullopt);
    auto mode = blendModeParameter("Blend Mode", blendModeKey);
    mode->info = ParameterInfo::simple();
    auto filter = std::make_shared<ComplexParameter>(std::vector<ParameterPtr>{colour, mode},
                                                     std::string("color-filter"), true,
                                                     ParameterInfo::inner("ColorFilter.mode", "colorFilter"));
    // No colour, no filter.
    filter->absentWhen = [](const std::vector<ParameterPtr> &params) {
        const auto *c = params.empty() ? nullptr : dynamic_cast<const SimpleParameter *>(params.front().get());
        if (!c)
            return true;
        const bool typed = c->compiler.code.find_first_not_of(" \t\r\n") != std::string::npos;
        return !c->defaultValue && !(c->enable && (typed || c->binding));
    };
    filter->valueBuilder = [](const std::vector<ParameterPtr> &params) {
        return present(colorFilterValue(valuesOf(params)));
    };
    return filter;
}

ParameterPtr Parameters::imageParameter()
{
    // The default is an image without name, identifier, path or bytes.
    auto p = std::make_shared<SimpleParameter>("Choose image", "VykImage", true, ParameterInfo{}, std::string());
    p->inputType = ParamInputType::image;
    return p;
}

ParameterPtr Parameters::bytesParameter()
{
    return std::make_shared<SimpleParameter>("bytes", "Uint8List", true);
}

ParameterPtr Parameters::filterParameter()
{
    auto filter = std::make_shared<ComplexParameter>(std::vector<ParameterPtr>{sigma("sigmaX"), sigma("sigmaY")},
                                                     std::nullopt, true,
                                                     ParameterInfo::inner("ImageFilter.blur", "filter"));
    filter->valueBuilder = [](const std::vector<ParameterPtr> &params) {
        return present(blurFilterValue(valuesOf(params)));
    };
    return filter;
}

ParameterPtr Parameters::painterParameter()
{
    // The parameter kind starts with the painter template as its code and
    // runs it, as edited, in a fresh scope that the painter then draws with.
    auto p = std::make_shared<CodeParameter>(ParameterInfo::named("painter", true));
    p->type = "CustomPainter";
    p->builder = [](const std::shared_ptr<Processor> &scope) -> ParamValue {
        return std::shared_ptr<const toolkit::CustomPainter>(std::make_shared<PainterWrapper>(scope));
    };
    return p;
}

} // namespace brevane

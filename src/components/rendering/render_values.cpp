#include "components/rendering/render_values.h"

#include "compiler/vyk_converter.h"
#include "parameter/parameter.h"
#include "parameter/standard/toolkit_values.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <typeinfo>

namespace brevane {
namespace {

std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return s;
}

} // namespace

ParamValue renderValue(Parameter *parameter, Processor *processor)
{
    if (!parameter)
        return {};
    return processor ? parameter->valueIn(processor) : parameter->value();
}

std::optional<double> renderNumber(Parameter *parameter, Processor *processor)
{
    const ParamValue value = renderValue(parameter, processor);
    auto number = paramNumber(value);
    if (!number)
        if (const auto *v = paramAs<vyk::Value>(value); v && v->isNum())
            number = v->asNum();
    if (number && std::isnan(*number))
        return std::nullopt;
    return number;
}

std::optional<int> renderInt(Parameter *parameter, Processor *processor)
{
    const ParamValue value = renderValue(parameter, processor);
    if (const auto *i = paramAs<int64_t>(value))
        return int(*i);
    if (const auto *v = paramAs<vyk::Value>(value); v && v->isInt())
        return int(v->asInt());
    return std::nullopt;
}

std::optional<bool> renderBool(Parameter *parameter, Processor *processor)
{
    const ParamValue value = renderValue(parameter, processor);
    if (const auto *b = paramAs<bool>(value))
        return *b;
    if (const auto *v = paramAs<vyk::Value>(value); v && v->isBool())
        return v->asBool();
    return std::nullopt;
}

std::optional<toolkit::EdgeInsets> renderEdgeInsets(Parameter *parameter, Processor *processor)
{
    const ParamValue value = renderValue(parameter, processor);
    if (const auto *insets = paramAs<toolkit::EdgeInsets>(value))
        return *insets;
    return std::nullopt;
}

std::optional<int> renderMilliseconds(Parameter *parameter, Processor *processor)
{
    const ParamValue value = renderValue(parameter, processor);
    if (const auto *d = paramAs<HostDuration>(value))
        return int(std::llround(double(d->microseconds) / 1000.0));
    return std::nullopt;
}

std::optional<std::string> renderChoiceName(Parameter *parameter, Processor *processor)
{
    // A plain choice among fixed options reads nothing from the scope: the
    // chosen option's text is read in place rather than copied into a value.
    if (parameter && !parameter->usableName && typeid(*parameter) == typeid(ChoiceValueParameter)) {
        const auto &choice = static_cast<const ChoiceValueParameter &>(*parameter);
        const std::string *key = choice.selectedKey.is_string() ? &choice.selectedKey.get_ref<const std::string &>()
                                 : choice.defaultValue             ? &*choice.defaultValue
                                                                   : nullptr;
        if (!key)
            return std::nullopt;
        for (const auto &[optionKey, optionValue] : choice.options)
            if (optionKey == *key) {
                const auto dot = optionValue.rfind('.');
                return dot == std::string::npos ? optionValue : optionValue.substr(dot + 1);
            }
        return std::nullopt;
    }
    const ParamValue value = renderValue(parameter, processor);
    const auto *text = paramAs<std::string>(value);
    if (!text)
        return std::nullopt;
    const auto dot = text->rfind('.');
    return dot == std::string::npos ? *text : text->substr(dot + 1);
}

std::optional<toolkit::Alignment> renderAlignment(Parameter *parameter, Processor *processor)
{
    if (auto name = renderChoiceName(parameter, processor))
        return standard::alignmentOf(*name);
    return std::nullopt;
}

vyk::Value toVykValue(const ParamValue &value)
{
    if (const auto *v = paramAs<vyk::Value>(value))
        return *v;
    if (const auto *i = paramAs<int64_t>(value))
        return vyk::Value::integer(*i);
    if (const auto *d = paramAs<double>(value))
        return vyk::Value::floating(*d);
    if (const auto *b = paramAs<bool>(value))
        return vyk::Value::boolean(*b);
    if (const auto *s = paramAs<std::string>(value))
        return vyk::Value::utf8(*s);
    if (const auto *list = paramAs<ParamValueList>(value)) {
        std::vector<vyk::Value> items;
        items.reserve(list->size());
        for (const auto &item : *list)
            items.push_back(toVykValue(item));
        return vyk::Value::list(std::move(items));
    }
    return {};
}

Parameter *subParameter(const Parameter *parameter, const std::string &name)
{
    const auto *complex = dynamic_cast<const ComplexParameter *>(parameter);
    if (!complex)
        return nullptr;
    const std::string wanted = lower(name);
    for (const auto &p : complex->params) {
        if (p && (p->idName() == wanted || lower(p->displayName.value_or("")) == wanted))
            return p.get();
    }
    return nullptr;
}

} // namespace brevane

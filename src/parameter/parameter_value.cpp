// Values of parameters: which scope evaluates them and what each kind
// answers for `value` and `rawValue`.

#include "parameter/parameter_value.h"
#include "common/text_utils.h"

#include "common/app_exception.h"
#include "common/logger.h"
#include "compiler/classes/vyk_class.h"
#include "compiler/function_processor.h"
#include "compiler/processor/code_operations.h"
#include "compiler/processor/runtime.h"
#include "models/project/project_model.h"
#include "models/screen_model.h"
#include "models/vyk_ui_core/component/widget_state_spec.h"
#include "parameter/dart_literal.h"
#include "parameter/operation_cubit.h"
#include "parameter/parameter.h"
#include "parameter/parameter_value_support.h"
#include "parameter/user_project_collection.h"
#include "toolkit/painting/decoration.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace brevane {
namespace {

std::string hex8(uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%08x", value);
    return text;
}

uint32_t argbOf(const HostColor &c)
{
    auto byte = [](double v) { return uint32_t(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
    return byte(c.alpha) << 24 | byte(c.red) << 16 | byte(c.green) << 8 | byte(c.blue);
}

// A number typed as code: the usual syntax or the double constants.
std::optional<double> literalNumber(const std::string &code)
{
    if (auto number = parseNumberText(trimText(code)))
        return number;
    const std::string text = asciiLower(trimText(code));
    if (text == "double.infinity")
        return HUGE_VAL;
    if (text == "-double.infinity")
        return -HUGE_VAL;
    if (text == "double.nan")
        return std::nan("");
    return std::nullopt;
}

} // namespace

// ---- host value helpers

std::optional<double> paramNumber(const ParamValue &value)
{
    // One type query: a failed any_cast compares type names.
    const std::type_info &type = value.type();
    if (type == typeid(double))
        return *std::any_cast<double>(&value);
    if (type == typeid(int64_t))
        return double(*std::any_cast<int64_t>(&value));
    return std::nullopt;
}

std::string paramValueText(const ParamValue &value)
{
    if (isNone(value))
        return "null";
    if (const auto *i = paramAs<int64_t>(value))
        return std::to_string(*i);
    if (const auto *d = paramAs<double>(value))
        return dartDoubleText(*d);
    if (const auto *s = paramAs<std::string>(value))
        return *s;
    if (const auto *b = paramAs<bool>(value))
        return *b ? "true" : "false";
    if (const auto *c = paramAs<HostColor>(value))
        return "Color(0x" + hex8(argbOf(*c)) + ")";
    if (const auto *d = paramAs<HostDuration>(value))
        return "Duration(microseconds: " + std::to_string(d->microseconds) + ")";
    if (const auto *image = paramAs<VykImage>(value))
        return image->toString();
    if (const auto *v = paramAs<vyk::Value>(value))
        return vyk::toDisplayUtf8(nullptr, *v);
    if (const auto *list = paramAs<ParamValueList>(value)) {
        std::string out = "[";
        for (size_t i = 0; i < list->size(); ++i)
            out += (i ? ", " : "") + paramValueText((*list)[i]);
        return out + "]";
    }
    return value.type().name();
}

bool paramValueEquals(const ParamValue &a, const ParamValue &b)
{
    if (isNone(a) || isNone(b))
        return isNone(a) && isNone(b);
    if (auto x = paramNumber(a), y = paramNumber(b); x && y)
        return *x == *y;
    if (a.type() != b.type())
        return false;
    if (const auto *s = paramAs<std::string>(a))
        return *s == *paramAs<std::string>(b);
    if (const auto *v = paramAs<bool>(a))
        return *v == *paramAs<bool>(b);
    if (const auto *c = paramAs<HostColor>(a))
        return *c == *paramAs<HostColor>(b);
    if (const auto *d = paramAs<HostDuration>(a))
        return *d == *paramAs<HostDuration>(b);
    if (const auto *image = paramAs<VykImage>(a))
        return image->name == paramAs<VykImage>(b)->name;
    if (const auto *v = paramAs<vyk::Value>(a))
        return v->equals(*paramAs<vyk::Value>(b));
    if (const auto *list = paramAs<ParamValueList>(a)) {
        const auto &other = *paramAs<ParamValueList>(b);
        if (list->size() != other.size())
            return false;
        for (size_t i = 0; i < list->size(); ++i)
            if (!paramValueEquals((*list)[i], other[i]))
                return false;
        return true;
    }
    return false;
}

std::optional<HostColor> hexToColor(const std::string &input)
{
    std::string text = trimText(input);
    if (!text.empty() && text.front() == '#')
        text.erase(0, 1);
    else if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        text.erase(0, 2);
    if (text.size() == 6)
        text = "ff" + text;
    if (text.size() != 8 || text.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return HostColor{1, 0, 0, 0};
    return ColorConverter::fromArgb(int64_t(std::strtoull(text.c_str(), nullptr, 16)));
}

std::string dartDoubleText(double value)
{
    return vyk::formatDouble(value);
}

std::optional<double> parseNumberText(const std::string &text)
{
    if (text.empty() || text.find_first_of(" \t\n") != std::string::npos)
        return std::nullopt;
    const char *begin = text.c_str();
    char *end = nullptr;
    double number = std::strtod(begin, &end);
    if (end != begin + text.size())
        return std::nullopt;
    // strtod also takes "inf", "nan" and hexadecimal floats: not Dart numbers.
    for (char c : text)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+' || c == 'e' ||
              c == 'E'))
            return std::nullopt;
    return number;
}

std::string trimText(const std::string &text)
{
    size_t b = text.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return {};
    return text.substr(b, text.find_last_not_of(" \t\r\n") - b + 1);
}

std::string valueToCode(const ParamValue &value)
{
    if (const auto *c = paramAs<HostColor>(value))
        return "const Color(0x" + hex8(argbOf(*c)) + ")";
    if (const auto *d = paramAs<HostDuration>(value))
        return d->microseconds == 0 ? "Duration.zero"
                                    : "Duration(microseconds: " + std::to_string(d->microseconds) + ")";
    if (const auto *s = paramAs<std::string>(value)) {
        std::string out = "'";
        for (char ch : *s) {
            if (ch == '\\' || ch == '\'')
                out += '\\';
            out += ch;
        }
        return out + "'";
    }
    if (const auto *list = paramAs<ParamValueList>(value)) {
        if (list->empty())
            return "const []";
        std::string out = "[";
        for (size_t i = 0; i < list->size(); ++i)
            out += (i ? "," : "") + valueToCode((*list)[i]);
        return out + "]";
    }
    if (const auto *v = paramAs<vyk::Value>(value); v && v->isInstance())
        return v->as<VykInstance>()->defineCode();
    return paramValueText(value);
}

// ---- scopes

Processor *Parameter::ambientProcessor()
{
    if (Processor *zone = ProcessorProvider::executionProcessor())
        return zone;
    return OperationCubit::paramProcessor();
}

Processor *Parameter::processorForBinding(Processor *processor) const
{
    if (!binding)
        return processor;
    const Json &origin = jsonMember(binding->toJson(), "source");
    if (jsonString(origin, "type") != "state")
        return processor;
    const Json &ref = jsonMember(origin, "ref");
    if (jsonString(ref, "scope") != "page")
        return processor;
    VykProject *project = UserProjectCollection::openProject();
    const std::string owner = jsonString(ref, "ownerId");
    if (!project || owner.empty())
        return processor;
    for (const auto &screen : project->screens) {
        if (screen && screen->id() == owner)
            return screen->processor() ? screen->processor() : processor;
    }
    return processor;
}

ParamValue Parameter::valueIn(Processor *processor)
{
    return ProcessorProvider::runWithProcessor([this] { return value(); }, processor);
}

ParamValue Parameter::asNum(const ParamValue &value)
{
    if (isNone(value) || paramAs<int64_t>(value) || paramAs<double>(value))
        return value;
    if (const auto *v = paramAs<vyk::Value>(value)) {
        if (v->isNull())
            return {};
        if (v->isInt())
            return v->asInt();
        if (v->isDouble())
            return v->asDouble();
    }
    const std::string text = trimText(paramValueText(value));
    if (text == "Infinity" || text == "-Infinity")
        return text[0] == '-' ? -HUGE_VAL : HUGE_VAL;
    if (text == "NaN")
        return std::nan("");
    const auto number = parseNumberText(text);
    if (!number)
        return {};
    const bool integral = text.find_first_of(".eE") == std::string::npos;
    if (integral && std::abs(*number) < 9.2e18)
        return int64_t(std::strtoll(text.c_str(), nullptr, 10));
    return *number;
}

std::optional<double> Parameter::asDouble(const ParamValue &value)
{
    return paramNumber(asNum(value));
}

std::optional<int64_t> Parameter::asInt(const ParamValue &value)
{
    const ParamValue number = asNum(value);
    if (const auto *i = paramAs<int64_t>(number))
        return *i;
    if (const auto *d = paramAs<double>(number); d && std::isfinite(*d))
        return int64_t(std::trunc(*d));
    return std::nullopt;
}

// ---- SimpleParameter

ParamValue SimpleParameter::defaultHostValue() const
{
    if (!defaultValue)
        return {};
    const std::string text = trimText(*defaultValue);
    if (type == "int") {
        auto number = parseNumberText(text);
        return number && std::floor(*number) == *number ? ParamValue(int64_t(*number)) : ParamValue();
    }
    if (type == "double" || type == "num") {
        auto number = literalNumber(text);
        if (!number)
            return {};
        if (type == "num" && text.find_first_of(".eE") == std::string::npos && std::isfinite(*number))
            return int64_t(*number);
        return *number;
    }
    if (type == "bool") {
        if (text == "true" || text == "false")
            return text == "true";
        return {};
    }
    if (type == "String") {
        if (text.size() >= 2 && (text.front() == '\'' || text.front() == '"') && text.back() == text.front())
            return text.substr(1, text.size() - 2);
        return *defaultValue;
    }
    if (type == "Color") {
        std::string hex = text;
        if (hex.rfind("const ", 0) == 0)
            hex.erase(0, 6);
        if (hex.rfind("Color(", 0) == 0 && hex.back() == ')')
            hex = hex.substr(6, hex.size() - 7);
        return *hexToColor(hex);
    }
    if (type == "VykImage") {
        VykImage image;
        image.name = text;
        return image;
    }
    // [std8b] A duration default is a duration, not its code text.
    if (type == "Duration") {
        if (auto micros = DartLiteral::durationMicroseconds(text))
            return HostDuration{*micros};
    }
    return *defaultValue;
}

ParamValue SimpleParameter::value()
{
    if (reused())
        return usableValue();
    if (!enable) {
        ParamValue fallback = defaultHostValue();
        return isNone(fallback) ? fallback : evaluate(fallback);
    }
    Processor *processor = evaluationProcessor();
    val.reset();
    ParamValue result = processCode(processor);
    if (dynamic_cast<const FinitePositiveInput *>(options.get())) {
        if (const auto *i = paramAs<int64_t>(result); i && *i < 0)
            return int64_t(0);
        if (const auto *d = paramAs<double>(result); d && *d < 0)
            return 0.0;
    }
    return result;
}

ParamValue SimpleParameter::rawValue()
{
    if (reused())
        return usableRawValue();
    if (!enable)
        return defaultHostValue();
    try {
        val.reset();
        if (!compiler.code.empty()) {
            vyk::Value result = process(compiler.code, evaluationProcessor()).value;
            if (!result.isNull())
                val = toHostValue(result, type);
        }
        if (!isNone(val))
            return val;
        if (required) {
            ParamValue fallback = defaultHostValue();
            if (!isNone(fallback))
                return fallback;
            if (type == "int")
                return int64_t(0);
            if (type == "double")
                return 0.0;
        }
        return {};
    } catch (const AppException &error) {
        debugPrint(std::string("get rawvalue Error ") + error.what());
        return {};
    }
}

bool SimpleParameter::hasNoValue()
{
    if (reused() || usableName)
        return false;
    if (enable) {
        if (!trimText(compiler.code).empty() || type == "String" || type == "int" || type == "double")
            return false;
        return !(required && defaultValue);
    }
    return !defaultValue;
}

std::string SimpleParameter::normalizeLiteralCode(std::string code) const
{
    // Only a ranged input changes a number: the text is not parsed for the
    // many parameters without one.
    const auto *range = dynamic_cast<const RangeInput *>(options.get());
    const auto *minimum = range ? nullptr : dynamic_cast<const FiniteMinimumPositiveInput *>(options.get());
    if (!range && !minimum)
        return code;
    std::optional<double> number = literalNumber(code);
    if (!number)
        return code;
    double n = *number;
    std::optional<double> ruled;
    if (range) {
        double m = std::isnan(n) ? range->min : n;
        ruled = m > range->max ? range->max : m < range->min ? range->min : m;
    } else {
        ruled = minimum->evaluate(n);
    }
    if (!ruled || *ruled == n)
        return code;
    return dartDoubleText(*ruled);
}

// ---- BooleanParameter

const std::string &BooleanParameter::inputValueType() const
{
    static const std::string type = "bool";
    return type;
}

void BooleanParameter::storeInputVal(const ParamValue &value)
{
    const bool *b = paramAs<bool>(value);
    val = b ? std::optional<bool>(*b) : std::nullopt;
}

ParamValue BooleanParameter::inputVal() const
{
    return val ? ParamValue(*val) : ParamValue();
}

ParamValue BooleanParameter::inputDefaultValue() const
{
    return defaultValue ? ParamValue(*defaultValue) : ParamValue();
}

std::optional<bool> BooleanParameter::valueForProcessor(Processor *processor)
{
    if (reused()) {
        ParamValue shared = usableValue();
        const bool *b = paramAs<bool>(shared);
        return b ? std::optional<bool>(*b) : std::nullopt;
    }
    if (compiler.code.empty())
        return val;
    val.reset();
    ParamValue result = processCode(processor);
    if (const bool *b = paramAs<bool>(result))
        return *b;
    if (required)
        return defaultValue.value_or(false);
    return std::nullopt;
}

ParamValue BooleanParameter::value()
{
    std::optional<bool> result = valueForProcessor(evaluationProcessor());
    return result ? ParamValue(*result) : ParamValue();
}

ParamValue BooleanParameter::rawValue()
{
    if (reused())
        return usableRawValue();
    if (!compiler.code.empty()) {
        vyk::Value result = process(compiler.code, evaluationProcessor()).value;
        val = result.isBool() ? std::optional<bool>(result.asBool()) : std::nullopt;
    }
    return inputVal();
}

// ---- ListParameter

ParamValue ListParameter::value()
{
    if (reused())
        return usableValue();
    if (params.empty() && !required)
        return {};
    ParamValueList values;
    values.reserve(params.size());
    for (const ParameterPtr &item : params) {
        if (!item)
            continue;
        ParamValue v = item->value();
        if (!isNone(v))
            values.push_back(std::move(v));
    }
    return values;
}

ParamValue ListParameter::rawValue()
{
    if (reused())
        return usableRawValue();
    return params;
}

// ---- ChoiceValueParameter

ParamValue ChoiceValueParameter::value()
{
    if (reused())
        return usableValue();
    std::optional<std::string> key;
    if (selectedKey.is_string())
        key = selectedKey.get<std::string>();
    else
        key = defaultValue;
    if (!key)
        return {};
    for (const auto &[optionKey, optionValue] : options)
        if (optionKey == *key)
            return optionValue;
    return {};
}

ParamValue ChoiceValueParameter::rawValue()
{
    if (reused())
        return usableRawValue();
    if (selectedKey.is_string())
        return selectedKey.get<std::string>();
    if (required && defaultValue)
        return *defaultValue;
    return {};
}

// ---- ChoiceParameter

ParameterPtr ChoiceParameter::chosenOrDefault() const
{
    if (val)
        return val;
    if (defaultValue >= 0 && size_t(defaultValue) < options.size())
        return options[size_t(defaultValue)];
    return nullptr;
}

ParamValue ChoiceParameter::value()
{
    if (reused())
        return usableValue();
    return val ? val->value() : ParamValue();
}

ParamValue ChoiceParameter::rawValue()
{
    if (reused()) {
        ParamValue shared = usableRawValue();
        if (!isNone(shared) && !paramAs<ParameterPtr>(shared))
            throw AppException("The shared value of \"" + displayName.value_or("parameter") +
                               "\" is not a parameter");
        return shared;
    }
    ParameterPtr chosen = chosenOrDefault();
    return chosen ? ParamValue(chosen) : ParamValue();
}

// ---- ChoiceValueListParameter and ConstantValueParameter

ParamValue ChoiceValueListParameter::value()
{
    if (reused())
        return usableValue();
    if (options.empty())
        return {};
    return selected();
}

ParamValue ChoiceValueListParameter::rawValue()
{
    if (reused())
        return usableRawValue();
    if (options.empty())
        return {};
    return selected();
}

ParamValue ConstantValueParameter::value()
{
    return toolkit::BorderSide::none();
}

// ---- ComplexParameter

bool ComplexParameter::absent() const
{
    if (!absentWhen)
        return false;
    return absentWhen(params).value_or(false);
}

ParamValue ComplexParameter::value()
{
    if (reused())
        return usableValue();
    if (absent() || (!enable && !required))
        return {};
    return valueBuilder ? valueBuilder(params) : ParamValue();
}

// ---- CodeParameter

ParamValue CodeParameter::rawValue()
{
    throw AppException("Unimplemented");
}

ParamValue CodeParameter::execute()
{
    Processor *parent = ambientProcessor();
    std::shared_ptr<Processor> parentShared = parent ? parent->shared_from_this() : nullptr;
    auto child = std::make_shared<Processor>(Processor::OnEvent(&Processor::defaultOnEvent),
                                             "codep:" + displayName.value_or(""), parentShared);
    for (const auto &function : functions)
        if (function)
            child->functions[function->name] = function;
    Processor::structureChanged();
    try {
        Processor::ExecuteOptions options;
        options.config = ProcessorConfig();
        child->executeCode(actionCode, options);
    } catch (const VykProcessError &error) {
        // The painter's own code failed: nothing to paint with.
        debugPrint(std::string("painter code error: ") + error.what());
        return {};
    }
    return builder ? builder(child) : ParamValue();
}

} // namespace brevane

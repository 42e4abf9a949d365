#include "parameter/standard/paint_parameter.h"

#include "common/app_exception.h"
#include "compiler/processor/code_operations.h"
#include "compiler/processor/processor.h"
#include "compiler/processor/runtime.h"
#include "compiler/vyk_variable.h"
#include "components/rendering/preview_device.h"
#include "parameter/code_input_parameter.h"
#include "parameter/dart_literal.h"
#include "parameter/standard/toolkit_values.h"

#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <type_traits>

namespace brevane {
namespace {

template<class T>
const char *typeLabel()
{
    if constexpr (std::is_same_v<T, bool>)
        return "bool";
    else if constexpr (std::is_same_v<T, double>)
        return "double";
    else if constexpr (std::is_same_v<T, std::string>)
        return "String";
    else
        return "Color";
}

// The value a JSON value's text form gives as a double; throws when it is
// not a number.
double jsonDouble(const Json &value, const std::string &name)
{
    if (value.is_number())
        return value.get<double>();
    std::string text = value.is_string() ? value.get<std::string>() : value.dump();
    try {
        size_t used = 0;
        const double d = std::stod(text, &used);
        if (used == text.size())
            return d;
    } catch (const std::exception &) {
    }
    throw AppException("The value of \"" + name + "\" is not a number: " + text);
}

std::string doubleCode(double value)
{
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15)
        return std::to_string(int64_t(value)) + ".0";
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    // The shortest text that reads back as the same number.
    for (int precision = 1; precision <= 17; ++precision) {
        char shorter[32];
        std::snprintf(shorter, sizeof shorter, "%.*g", precision, value);
        if (std::stod(shorter) == value)
            return shorter;
    }
    return buffer;
}

// A number as Dart's toStringAsFixed(2) writes it.
std::string fixed2(double value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

// A text as a double-quoted Dart literal. Quotes, backslashes, "$" and line
// breaks are escaped, so a text cannot end the literal early.
std::string doubleQuoted(const std::string &text)
{
    std::string out = "\"";
    for (char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '$': out += "\\$"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out.push_back(c);
        }
    }
    return out + "\"";
}

} // namespace

template<class T>
PaintParameter<T>::PaintParameter(std::string name, T defaultValue)
    : AnyPaintParameter(std::move(name)), value(std::move(defaultValue))
{
    code = codeOf(*value);
}

template<class T>
void PaintParameter<T>::setCode(const std::string &text, Processor &scope)
{
    code = text;
    const std::string cleaned = CodeOperations::trim(text);
    vyk::Value result;
    if (!cleaned.empty())
        result = scope.process(cleaned, ProcessorConfig{}).value;
    if (result.isNull()) {
        // Nothing: the type's own default; a switch keeps what it had.
        if constexpr (std::is_same_v<T, double>)
            value = 0.0;
        else if constexpr (std::is_same_v<T, toolkit::Color>)
            value = toolkit::Color(0xFF000000);
        else if constexpr (std::is_same_v<T, std::string>)
            value = emptyValue();
        return;
    }
    std::optional<T> converted = fromResult(result);
    if (!converted)
        throw AppException("\"" + name + "\" needs a " + std::string(typeLabel<T>()) + ", but \"" + text +
                           "\" gives " + CodeInputParameter::vykValueTypeLabel(result) + ".");
    value = std::move(converted);
}

template<class T>
std::optional<T> PaintParameter<T>::emptyValue() const
{
    return T{};
}

template<class T>
std::optional<T> PaintParameter<T>::fromResult(const vyk::Value &result) const
{
    if constexpr (std::is_same_v<T, bool>) {
        if (result.isBool())
            return result.asBool();
    } else if constexpr (std::is_same_v<T, double>) {
        if (result.isNum())
            return result.asNum();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (result.isString())
            return vyk::toUtf8(result.asString());
    } else {
        return standard::colorOf(CodeInputParameter::toHostValue(result, "Color"));
    }
    return std::nullopt;
}

template<class T>
void PaintParameter<T>::fromJson(const Json &json)
{
    value = getValue(json);
    const Json &stored = json.is_object() && json.contains("code") ? json.at("code") : Json();
    if (!stored.is_string())
        throw AppException("The code of \"" + name + "\" is not a text.");
    code = stored.get<std::string>();
}

template<class T>
std::optional<T> PaintParameter<T>::getValue(const Json &json) const
{
    if (!json.is_object() || !json.contains("value") || json.at("value").is_null())
        return std::nullopt;
    const Json &stored = json.at("value");
    if constexpr (std::is_same_v<T, double>) {
        return jsonDouble(stored, name);
    } else if constexpr (std::is_same_v<T, toolkit::Color>) {
        if (!stored.is_number_integer())
            throw AppException("The colour of \"" + name + "\" is not an integer.");
        return toolkit::Color(uint32_t(stored.get<int64_t>() & 0xFFFFFFFF));
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!stored.is_boolean())
            throw AppException("The value of \"" + name + "\" is not a bool.");
        return stored.get<bool>();
    } else {
        if (!stored.is_string())
            throw AppException("The value of \"" + name + "\" is not a text.");
        return stored.get<std::string>();
    }
}

template<class T>
Json PaintParameter<T>::valueToJson(const T &v) const
{
    if constexpr (std::is_same_v<T, toolkit::Color>)
        return int64_t(v.value());
    else
        return v;
}

template<class T>
Json PaintParameter<T>::toJson() const
{
    Json json = Json::object();
    json["name"] = name;
    json["value"] = value ? valueToJson(*value) : Json();
    json["code"] = code;
    return json;
}

template<class T>
std::string PaintParameter<T>::codeOf(const T &v) const
{
    if constexpr (std::is_same_v<T, bool>) {
        return v ? "true" : "false";
    } else if constexpr (std::is_same_v<T, double>) {
        return doubleCode(v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        return DartLiteral::string(v);
    } else {
        char buffer[24];
        std::snprintf(buffer, sizeof buffer, "Color(0x%08" PRIX32 ")", v.value());
        return buffer;
    }
}

template<class T>
std::string PaintParameter<T>::dartCode() const
{
    if constexpr (std::is_same_v<T, double>) {
        if (!value)
            return {};
        const PreviewDevice &device = selectedConfig();
        if (name == "left" || name == "right" || name == "width")
            return fixed2(*value / device.width) + ".w";
        if (name == "top" || name == "bottom" || name == "height")
            return fixed2(*value / device.height) + ".h";
        return fixed2(*value);
    } else if constexpr (std::is_same_v<T, bool>) {
        // A switch read without a value draws as off.
        return value && *value ? "true" : "false";
    } else if constexpr (std::is_same_v<T, std::string>) {
        return doubleQuoted(value.value_or(std::string()));
    } else {
        if (!value)
            return "Colors.transparent";
        char buffer[24];
        std::snprintf(buffer, sizeof buffer, "Color(0x%" PRIx32 ")", value->value());
        return buffer;
    }
}

template<class T>
vyk::Value PaintParameter<T>::callByName(const std::string &member, const std::vector<vyk::Value> &arguments)
{
    if (member == "value") {
        if (!arguments.empty()) {
            std::optional<T> fitting = fromResult(arguments.front());
            if (!fitting)
                throw AppException("Paint parameter \"" + name + "\" cannot take that value");
            value = std::move(fitting);
        }
        return value ? vyk::valueFromJson(valueToJson(*value)) : vyk::Value();
    }
    if (member == "toJson")
        return vyk::valueFromJson(toJson());
    throw AppException("Paint parameter \"" + name + "\" has no member \"" + member + "\"");
}

template class PaintParameter<bool>;
template class PaintParameter<toolkit::Color>;
template class PaintParameter<double>;
template class PaintParameter<std::string>;

// ---- EnumParameter

EnumParameter::EnumParameter(std::string name, std::string enumName, std::vector<std::string> values,
                             std::string defaultValue)
    : PaintParameter<std::string>(std::move(name), std::move(defaultValue)), enumName(std::move(enumName)),
      values(std::move(values))
{
    // The base wrote the default as a text literal; an enumeration value is its name.
    code = codeOf(*value);
}

std::string EnumParameter::codeOf(const std::string &v) const
{
    return enumName + "." + v;
}

std::string EnumParameter::dartCode() const
{
    return value ? codeOf(*value) : std::string();
}

std::optional<int> EnumParameter::index() const
{
    if (!value)
        return std::nullopt;
    for (size_t i = 0; i < values.size(); ++i)
        if (values[i] == *value)
            return int(i);
    return std::nullopt;
}

std::optional<std::string> EnumParameter::emptyValue() const
{
    return value; // code that gives nothing keeps the enumeration's value
}

Json EnumParameter::valueToJson(const std::string &) const
{
    auto i = index();
    return i ? Json(*i) : Json();
}

std::optional<std::string> EnumParameter::getValue(const Json &json) const
{
    if (!json.is_object() || !json.contains("value") || json.at("value").is_null())
        return std::nullopt;
    const Json &stored = json.at("value");
    if (!stored.is_number_integer() || stored.get<int64_t>() < 0 || stored.get<int64_t>() >= int64_t(values.size()))
        throw AppException("The value of \"" + name + "\" is not one of the " + std::to_string(values.size()) +
                           " " + enumName + " values.");
    return values[size_t(stored.get<int64_t>())];
}

std::optional<std::string> EnumParameter::fromResult(const vyk::Value &result) const
{
    if (result.isString())
        return std::nullopt;
    // An enumeration value prints as "<enumName>.<value>".
    std::string text = vyk::toDisplayUtf8(nullptr, result);
    const size_t dot = text.rfind('.');
    if (dot != std::string::npos) {
        if (text.substr(0, dot) != enumName)
            return std::nullopt;
        text = text.substr(dot + 1);
    }
    for (const std::string &v : values)
        if (v == text)
            return v;
    return std::nullopt;
}

} // namespace brevane

#pragma once

// Reading the preview values of sub-parameters (host values in std::any)
// as the toolkit types the standard trees build.

#include "common/app_exception.h"
#include "parameter/standard/toolkit_values.h"
#include "toolkit/painting/color.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

namespace brevane::standard {

// The name a failed cast reports: the argument, else the display name.
inline std::string castName(const ParameterPtr &parameter)
{
    if (!parameter)
        return "parameter";
    if (!parameter->info.name.empty())
        return parameter->info.name;
    return parameter->displayName.value_or("parameter");
}

// A sub-parameter's value cast to the toolkit type T, as the evaluate
// functions of the standard trees take it: none when absent; a value of
// another type fails the evaluation (the preview shows the error).
template<class T>
std::optional<T> castValue(const ParameterPtr &parameter)
{
    const Value v = valueOf(parameter);
    if (!v.has_value())
        return std::nullopt;
    if constexpr (std::is_same_v<T, toolkit::Color>) {
        if (auto c = colorOf(v))
            return c;
    } else if constexpr (std::is_same_v<T, double>) {
        if (auto n = numberValue(v))
            return n;
    } else if (const T *t = std::any_cast<T>(&v)) {
        return *t;
    }
    throw AppException("The value of \"" + castName(parameter) + "\" is of the wrong type.");
}

// `castValue` of a value the toolkit object cannot do without.
template<class T>
T requiredValue(const ParameterPtr &parameter)
{
    if (auto v = castValue<T>(parameter))
        return *v;
    throw AppException("The value of \"" + castName(parameter) + "\" is missing.");
}

} // namespace brevane::standard

namespace brevane::standard_values {

inline const std::any &at(const std::vector<std::any> &values, size_t index)
{
    static const std::any none;
    return index < values.size() ? values[index] : none;
}

inline std::optional<toolkit::Color> color(const std::any &value)
{
    return standard::colorOf(value);
}

// A number, or a text that parses as one; absent otherwise.
inline std::optional<double> number(const std::any &value)
{
    if (auto n = standard::numberValue(value))
        return std::isfinite(*n) ? n : std::nullopt;
    if (const auto *s = std::any_cast<std::string>(&value)) {
        try {
            size_t used = 0;
            const double d = std::stod(*s, &used);
            if (used == s->size() && std::isfinite(d))
                return d;
        } catch (...) {
        }
    }
    return std::nullopt;
}

inline std::optional<bool> boolean(const std::any &value)
{
    if (const auto *b = std::any_cast<bool>(&value))
        return *b;
    return std::nullopt;
}

// The chosen key of a prefixed choice value ("Brightness.dark" or "dark").
inline std::optional<std::string> choiceKey(const std::any &value)
{
    const auto *s = std::any_cast<std::string>(&value);
    if (!s)
        return std::nullopt;
    const auto dot = s->rfind('.');
    return dot == std::string::npos ? *s : s->substr(dot + 1);
}

} // namespace brevane::standard_values

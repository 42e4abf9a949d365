#pragma once

// Reading the preview values of sub-parameters (host values in std::any)
// as the toolkit types the standard trees build.

#include "compiler/vyk_converter.h"
#include "toolkit/painting/color.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brevane::standard_values {

inline const std::any &at(const std::vector<std::any> &values, size_t index)
{
    static const std::any none;
    return index < values.size() ? values[index] : none;
}

inline std::optional<toolkit::Color> color(const std::any &value)
{
    if (const auto *c = std::any_cast<toolkit::Color>(&value))
        return *c;
    if (const auto *h = std::any_cast<HostColor>(&value)) {
        const auto channel = [](double v) { return int(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
        return toolkit::Color::fromARGB(channel(h->alpha), channel(h->red), channel(h->green), channel(h->blue));
    }
    return std::nullopt;
}

// A number, or a text that parses as one; absent otherwise.
inline std::optional<double> number(const std::any &value)
{
    if (const auto *d = std::any_cast<double>(&value))
        return std::isfinite(*d) ? std::optional<double>(*d) : std::nullopt;
    if (const auto *i = std::any_cast<int64_t>(&value))
        return double(*i);
    if (const auto *i = std::any_cast<int>(&value))
        return double(*i);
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

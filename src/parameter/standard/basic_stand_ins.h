#pragma once

// Least forms of the button-style groups the theme trees are made of (visual
// density, a colour under "WidgetStateProperty.all"), used here until the
// button-style factories are in place; and the prefixed choice the theme and
// image trees share.

#include "parameter/parameters.h"
#include "parameter/standard/standard_builders.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brevane::standard_b {

// A choice whose code is `prefix` followed by the key.
inline std::shared_ptr<ChoiceValueParameter> prefixedChoice(const std::string &name, ParameterInfo info, bool required,
                                                            std::optional<std::string> defaultKey,
                                                            const std::vector<const char *> &keys,
                                                            const std::string &prefix)
{
    return standard::choiceValue({.name = name,
                                  .info = std::move(info),
                                  .required = required,
                                  .defaultKey = std::move(defaultKey),
                                  .keys = {keys.begin(), keys.end()},
                                  .prefix = prefix});
}

inline ParameterPtr visualDensity()
{
    auto vertical = Parameters::directionParameter("vertical", std::nullopt, std::string("vertical_distribute"),
                                                   standard::range(-4, 4), 0.0);
    auto horizontal = Parameters::directionParameter("horizontal", std::nullopt,
                                                     std::string("horizontal_distribute"), standard::range(-4, 4), 0.0);
    vertical->withRequired(true);
    horizontal->withRequired(true);
    return standard::complex({.name = std::string("visualDensity"),
                              .params = {vertical, horizontal},
                              .info = standard::inner("VisualDensity", "visualDensity"),
                              .required = false});
}

// A colour written positionally inside "WidgetStateProperty.all" under `argument`.
inline ParameterPtr widgetStateColor(const std::string &argument)
{
    auto colour = Parameters::backgroundColorParameter();
    colour->withDisplayName(argument);
    colour->withChangeNamed(std::nullopt);
    return standard::complex({.params = {colour}, .info = standard::inner("WidgetStateProperty.all", argument)});
}

} // namespace brevane::standard_b

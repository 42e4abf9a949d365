#pragma once

// The button-style groups the theme trees are made of (visual density, a
// colour under "WidgetStateProperty.all") and the prefixed choice the theme
// and image trees share.

#include "parameter/parameters.h"
#include "parameter/standard/standard_builders.h"
#include "toolkit/painting/color.h"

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
    return Parameters::visualDensityParameter();
}

// A colour written positionally inside "WidgetStateProperty.all" under `argument`.
inline ParameterPtr widgetStateColor(const std::string &argument)
{
    auto colour = Parameters::backgroundColorParameter();
    colour->withDisplayName(argument);
    colour->withChangeNamed(std::nullopt);
    return Parameters::WidgetStatePropertyParameter<toolkit::Color>(colour, argument);
}

} // namespace brevane::standard_b

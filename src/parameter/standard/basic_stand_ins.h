#pragma once

// Least forms of the basic, layout and button-style factories that the
// theme, animation and image trees are made of, used here until the shared
// factories of those areas are in place.

#include "parameter/parameter.h"

#include <memory>
#include <optional>
#include <string>

namespace brevane::standard_b {

inline std::shared_ptr<SimpleParameter> color(const std::string &displayName, const std::string &argument,
                                              bool required = false,
                                              std::optional<std::string> defaultCode = std::nullopt)
{
    return std::make_shared<SimpleParameter>(displayName, "Color", required,
                                             argument.empty() ? ParameterInfo::simple()
                                                              : ParameterInfo::named(argument, true),
                                             std::move(defaultCode));
}

// A colour named after itself, optional, without default.
inline std::shared_ptr<SimpleParameter> configColor(const std::string &name)
{
    return color(name, name);
}

inline std::shared_ptr<SimpleParameter> number(const std::string &displayName, const std::string &argument,
                                               const char *type = "double", bool required = false,
                                               std::optional<std::string> defaultCode = std::nullopt)
{
    return std::make_shared<SimpleParameter>(displayName, type, required, ParameterInfo::named(argument, true),
                                             std::move(defaultCode));
}

inline std::shared_ptr<SimpleParameter> elevation(const std::string &name = "elevation")
{
    return number(name, name);
}

// A switch whose argument is left out while it keeps its built value.
inline std::shared_ptr<BooleanParameter> boolConfig(const std::string &name, std::optional<bool> value,
                                                    bool isRequired)
{
    std::optional<std::string> defaultCode;
    if (value)
        defaultCode = *value ? "true" : "false";
    return std::make_shared<BooleanParameter>(name, ParameterInfo::named(name, true, defaultCode), isRequired, value);
}

inline ParameterPtr visualDensity()
{
    auto vertical = number("vertical", "vertical", "double", true, "0.0");
    auto horizontal = number("horizontal", "horizontal", "double", true, "0.0");
    vertical->displayName.reset();
    horizontal->displayName.reset();
    return std::make_shared<ComplexParameter>(std::vector<ParameterPtr>{vertical, horizontal},
                                              std::string("visualDensity"), false,
                                              ParameterInfo::inner("VisualDensity", "visualDensity"));
}

// A colour written positionally inside "WidgetStateProperty.all" under `argument`.
inline ParameterPtr widgetStateColor(const std::string &argument)
{
    auto inner = color(argument, "");
    return std::make_shared<ComplexParameter>(std::vector<ParameterPtr>{inner}, std::nullopt, true,
                                              ParameterInfo::inner("WidgetStateProperty.all", argument), true);
}

} // namespace brevane::standard_b

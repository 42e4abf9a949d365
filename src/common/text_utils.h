#pragma once

#include "common/json.h"

#include <string>
#include <string_view>

namespace brevane {

// The text without white space at either end.
inline std::string trimmedText(std::string_view text)
{
    size_t b = text.find_first_not_of(" \t\n\v\f\r");
    if (b == std::string_view::npos)
        return {};
    return std::string(text.substr(b, text.find_last_not_of(" \t\n\v\f\r") - b + 1));
}

// A value's text form: a string as it is, null as nothing, numbers and
// flags as written.
inline std::string jsonText(const Json &value)
{
    if (value.is_string())
        return value.get<std::string>();
    return value.is_null() ? std::string() : value.dump();
}

} // namespace brevane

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

// True when the text is empty or only white space.
inline bool isBlank(std::string_view text)
{
    return text.find_first_not_of(" \t\n\v\f\r") == std::string_view::npos;
}

// ASCII letters in lower case; other bytes (UTF-8 included) unchanged.
inline std::string asciiLower(std::string text)
{
    for (char &c : text)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return text;
}

inline bool isAsciiSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
inline bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// A value's text form: a string as it is, null as nothing, numbers and
// flags as written.
inline std::string jsonText(const Json &value)
{
    if (value.is_string())
        return value.get<std::string>();
    return value.is_null() ? std::string() : value.dump();
}

} // namespace brevane

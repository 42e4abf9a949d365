#pragma once

#include "common/json.h"
#include "compiler/data_type.h"

#include <optional>
#include <string>

namespace brevane {

// The rules for fixed values: literal texts as the user typed them, turned
// into app-language code for a target type only when code is needed, and
// back. Every operation is pure; an absent target type means "dynamic".
struct FixedValueLiteral {
    // Code for the typed text; never fails, falling back to a quoted text.
    static std::string code(const std::string &text, const std::optional<DataType> &targetType = std::nullopt,
                            bool readLegacyQuotedText = false);
    // Why the text does not fit the type ("must be a whole number"), or none.
    static std::optional<std::string> invalidReason(const std::string &text, const std::optional<DataType> &type);
    static bool accepts(const std::string &text, const std::optional<DataType> &type)
    {
        return !invalidReason(text, type).has_value();
    }
    // The JSON value of a typed text (null for none) and back.
    static Json toJsonValue(const std::string &text, const std::optional<DataType> &targetType = std::nullopt);
    static std::string fromJsonValue(const Json &value, const std::optional<DataType> &targetType = std::nullopt);
    // The typed text that reproduces the code exactly, or none.
    static std::optional<std::string> fixedValueOf(const std::string &code, const std::optional<DataType> &type);
    static DataType inferType(const std::string &text);
    static bool isColorLiteral(const std::string &text);
    static bool isDateTimeLiteral(const std::string &text);
    // Line breaks inside a quoted literal become "\n" escapes.
    static std::string escapeLineBreaks(const std::string &code);
    // A double-quoted literal of the text.
    static std::string text(const std::string &value);
};

} // namespace brevane

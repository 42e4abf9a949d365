#pragma once

// Values of a collection's columns in their stored forms.

#include "compiler/processor/value.h"

#include <optional>
#include <string>

namespace brevane {

struct SchemaColumn;

// The value in the column's stored form: text for string and enum columns,
// an int, a double, a bool, ISO 8601 text for dates; null when it does not
// convert (or is blank).
vyk::Value coerceColumnValue(const SchemaColumn &column, const vyk::Value &value);
// "" for null, "true"/"false" for booleans, else the value's text.
std::string stringifyStoredValue(const vyk::Value &value);
// What is wrong with the text for the column, in one sentence naming the
// field; none when it is acceptable. Null counts as empty.
std::optional<std::string> validateColumnValue(const SchemaColumn &column, const std::optional<std::string> &text);

} // namespace brevane

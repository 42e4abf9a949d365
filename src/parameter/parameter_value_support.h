#pragma once

// Helpers shared by the value, export and code-reading files of parameters.

#include "compiler/vyk_converter.h"
#include "parameter/parameter_value.h"

#include <optional>
#include <string>

namespace brevane {

class SimpleParameter;

// A colour from hexadecimal text as the exported app's hexToColor reads
// it: "#" and "0x" removed, six digits get an opaque alpha, eight digits are
// ARGB; anything else is black.
std::optional<HostColor> hexToColor(const std::string &text);
// Dart's text form of a double ("10.0", "0.5", "Infinity", "NaN").
std::string dartDoubleText(double value);
// A number in the usual syntax, or none.
std::optional<double> parseNumberText(const std::string &text);
// The language's own code for a host value (colours, durations, numbers,
// texts, lists); the text form for anything else.
std::string valueToCode(const ParamValue &value);
// The value of a literal argument text as a host value of `type` (int:
// none when no integer; double and Color: AppException when malformed).
ParamValue getValueFromCode(const std::string &type, const std::string &text);
// The text without white space at either end.
std::string trimText(const std::string &text);

} // namespace brevane

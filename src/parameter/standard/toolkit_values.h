#pragma once

#include "parameter/standard/standard_builders.h"
#include "toolkit/painting/alignment.h"
#include "toolkit/painting/color.h"

#include <optional>
#include <string_view>

// The toolkit values that the keys of the standard choice tables name.
namespace brevane::standard {

std::optional<toolkit::Alignment> alignmentOf(std::string_view key);
// A colour from a colour parameter's value (a host colour or a toolkit one).
std::optional<toolkit::Color> colorOf(const Value &value);
// `colorOf` of a sub-parameter's value.
std::optional<toolkit::Color> colorOf(const ParameterPtr &parameter);
std::optional<double> numberOf(const ParameterPtr &parameter);

} // namespace brevane::standard

#pragma once

// Parameter values as the toolkit types rendering builds from. Every value
// is the parameter's own `Parameter::valueIn` the rendering scope; these
// only convert the host value. A parameter that is absent, or whose value
// is none or of another type, gives none (the caller's default).

#include "compiler/processor/value.h"
#include "parameter/parameter_value.h"
#include "toolkit/painting/alignment.h"
#include "toolkit/painting/edge_insets.h"

#include <optional>
#include <string>

namespace brevane {

class Parameter;
class Processor;

ParamValue renderValue(Parameter *parameter, Processor *processor);
std::optional<double> renderNumber(Parameter *parameter, Processor *processor);
std::optional<int> renderInt(Parameter *parameter, Processor *processor);
std::optional<bool> renderBool(Parameter *parameter, Processor *processor);
std::optional<toolkit::EdgeInsets> renderEdgeInsets(Parameter *parameter, Processor *processor);
// A Duration value in milliseconds.
std::optional<int> renderMilliseconds(Parameter *parameter, Processor *processor);
// The name a choice value stands for: "Alignment.center" gives "center".
std::optional<std::string> renderChoiceName(Parameter *parameter, Processor *processor);
std::optional<toolkit::Alignment> renderAlignment(Parameter *parameter, Processor *processor);

// A host value as an interpreter value (numbers, texts, booleans, lists and
// interpreter values; null for anything else).
vyk::Value toVykValue(const ParamValue &value);

// A sub-parameter of a complex parameter by argument or display name,
// case-insensitive.
Parameter *subParameter(const Parameter *parameter, const std::string &name);

} // namespace brevane

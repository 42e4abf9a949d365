#pragma once

// Reads parameter values for rendering. Until the parameter model evaluates
// values itself, these read a parameter's code through the interpreter in
// the least way: replace them with Parameter value evaluation when it lands.

#include "compiler/processor/value.h"
#include "toolkit/painting/alignment.h"
#include "toolkit/painting/edge_insets.h"

#include <optional>
#include <string>

namespace brevane {

class Parameter;
class Processor;

// The value of an expression in the scope; null when it fails or there is
// no scope. Interpreter errors stay here: the caller gets its default.
vyk::Value evaluateRenderCode(const std::string &code, Processor *processor);

// The parameter's code (else its default code) evaluated; null when unset.
vyk::Value renderValue(const Parameter *parameter, Processor *processor);
std::optional<double> renderNumber(const Parameter *parameter, Processor *processor);
std::optional<int> renderInt(const Parameter *parameter, Processor *processor);
std::optional<bool> renderBool(const Parameter *parameter, Processor *processor);
// The chosen key of an option parameter, else its default key.
std::optional<std::string> renderChoiceKey(const Parameter *parameter);
std::optional<toolkit::EdgeInsets> renderEdgeInsets(const Parameter *parameter, Processor *processor);
// "topLeft" ... "bottomRight" (also with the "Alignment." prefix).
std::optional<toolkit::Alignment> alignmentNamed(const std::string &name);
// A sub-parameter by argument or display name, case-insensitive.
Parameter *subParameter(const Parameter *parameter, const std::string &name);

} // namespace brevane

#pragma once

#include "models/vyk_ui_core/value_source.h"

#include <optional>
#include <string>

namespace brevane {

class Parameter;

// A parameter as the holder of a binding and of the code that reads it.
// With `stringCode` (a String simple parameter) the code is a text template
// and the binding is written as an interpolation.
class ParameterBindingSlot {
public:
    explicit ParameterBindingSlot(Parameter &parameter, std::optional<bool> stringCode = std::nullopt);

    const std::string &code() const;
    const std::optional<ValueSource> &binding() const;
    // Stores the binding, takes its code, copies a custom binding's block
    // graph (clearing an earlier one) and switches a simple parameter on.
    void apply(const ValueSource &binding);

    Parameter &parameter;
    bool stringCode = false;
};

} // namespace brevane

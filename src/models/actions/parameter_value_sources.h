#pragma once

#include "models/vyk_ui_core/value_source.h"

#include <functional>
#include <memory>
#include <vector>

namespace brevane {

class Parameter;

// Every binding held by the parameters, in order: each parameter's and its
// nested parameters' own binding, the bindings of a stored collection query
// (its conditions, then limit and offset), a plain loader's filter value and
// limit, and the bound inputs of an upload endpoint.
void visitParameterValueSources(const std::vector<std::shared_ptr<Parameter>> &parameters,
                                const std::function<void(const ValueSource &)> &visitor);

} // namespace brevane

#pragma once

#include "models/vyk_ui_core/component/component_model.h"

#include <string>

namespace brevane {

// Reads a component tree written in the older constructor-call notation
// ("Column(children:[Text('a'),],)"). Null when the text names no
// component; throws AppException on malformed text.
ComponentPtr componentFromCode(const std::string &code, ComponentReadContext &context);

} // namespace brevane

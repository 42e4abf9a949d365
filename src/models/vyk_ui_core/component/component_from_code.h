#pragma once

#include "models/vyk_ui_core/component/component_model.h"

#include <string>

namespace brevane {

// Reads a component tree written in the older constructor-call notation
// ("Column(children:[Text('a'),Text('b')])", with an optional meta block
// after the name: "Container[id=abc](...)"). Null for an empty text or a
// text without "("; throws AppException on malformed text.
ComponentPtr componentFromCode(const std::string &code, ComponentReadContext &context);

// Applies a meta block ("[id=abc|action=`...`]", brackets included) to a
// component. Throws AppException on an entry without "=".
void metaInfoFromCode(Component &component, const std::string &block);

// A parameter reads its value from a code argument: a named kind drops its
// "name:" prefix, a leading meta block is skipped, a backquoted text is taken
// as the parameter's code. Throws AppException for kinds that cannot.
void parameterFromCode(Parameter &parameter, const std::string &code);

// The catalogue kind of the name, else an instance of the named custom
// component, else (printing "Custom-Component <name> not found!!") an
// empty Container.
ComponentPtr componentFromName(const std::string &name, ComponentReadContext &context);

} // namespace brevane

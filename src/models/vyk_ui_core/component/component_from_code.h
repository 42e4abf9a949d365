#pragma once

#include "common/app_exception.h"
#include "models/vyk_ui_core/component/component_model.h"

#include <string>

namespace brevane {

// One level of nesting of a component reader, for the time of the read.
// Past kMaxComponentDepth the read fails with an error naming what is
// nested ("Component tree", "Component code") instead of exhausting the
// stack.
struct ComponentDepthGuard {
    ComponentDepthGuard(ComponentReadContext &c, const char *what) : context(c)
    {
        if (++context.depth > kMaxComponentDepth) {
            --context.depth;
            throw AppException(std::string(what) + " is nested more than " + std::to_string(kMaxComponentDepth) +
                               " levels deep");
        }
    }
    ~ComponentDepthGuard() { --context.depth; }
    ComponentDepthGuard(const ComponentDepthGuard &) = delete;
    ComponentDepthGuard &operator=(const ComponentDepthGuard &) = delete;
    ComponentReadContext &context;
};

// Reads a component tree written in the older constructor-call notation
// ("Column(children:[Text('a'),Text('b')])", with an optional meta block
// after the name: "Container[id=abc](...)"). Null for an empty text or a
// text without "("; throws AppException on malformed text.
ComponentPtr componentFromCode(const std::string &code, ComponentReadContext &context);

// Applies a meta block ("[id=abc|action=`...`]", brackets included) to a
// component. Throws AppException on an entry without "=". Parameters read
// their arguments with their own Parameter::fromCode.
void metaInfoFromCode(Component &component, const std::string &block, VykProject *project = nullptr);

// The catalogue kind of the name, else an instance of the named custom
// component, else (printing "Custom-Component <name> not found!!") a
// component keeping the given stored document, or without one an empty
// Container.
ComponentPtr componentFromName(const std::string &name, ComponentReadContext &context,
                               const Json *document = nullptr);

} // namespace brevane

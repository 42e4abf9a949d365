#pragma once

// The static type of an expression text of the app language, worked out
// without running it: literals, a few constructors, the state and parameter
// namespaces, a fixed table of members and the usual operators. Everything
// else is unresolved, which is not an error here: the typed export boundary
// decides what an unresolved value may do.

#include "models/export/typed_export.h"

#include <cstddef>
#include <string>

namespace brevane {

struct TypedExpressionTypes {
    static ExportValueType infer(const std::string &code, const TypedValueScope &scope);
    // The trimmed text is one expression.
    static bool isExpression(const std::string &code);
    // A list, set or map literal, with or without type arguments.
    static bool isCollectionLiteral(const std::string &code);
    // The trimmed text, in parentheses unless it binds at least as tightly
    // as "&&" (also when it does not parse).
    static std::string asLogicalAndOperand(const std::string &code);

    // Parsed texts are cached, oldest dropped first beyond this many.
    static constexpr std::size_t kParseCacheLimit = 2048;
    static bool parseCacheHolds(const std::string &trimmedCode);
};

} // namespace brevane

#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace brevane {

// Text values written into generated Dart code.
struct DartLiteral {
    // A single-quoted Dart string literal of the text; control characters,
    // "$", quotes and backslashes escaped.
    static std::string string(const std::string &text);
    // The microseconds of a constant duration written in code:
    // "Duration.zero" or "Duration(" with named integer units (days to
    // microseconds) ")", optionally after "const"; none for anything else
    // (other arguments, expressions, a sum that overflows).
    static std::optional<int64_t> durationMicroseconds(const std::string &code);
};

} // namespace brevane

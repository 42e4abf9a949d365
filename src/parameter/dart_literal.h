#pragma once

#include <string>

namespace brevane {

// Text values written into generated Dart code.
struct DartLiteral {
    // A single-quoted Dart string literal of the text; control characters,
    // "$", quotes and backslashes escaped.
    static std::string string(const std::string &text);
};

} // namespace brevane

#pragma once

#include "parameter/parameter_value.h"

#include <string>

namespace brevane {

// Run-time values written back as Dart code.
struct LocalModel {
    // A value that is code already: written as its text.
    struct Code {
        std::string text;
    };

    // An interpreter instance gives its defining code, a code value its
    // text, a colour "const Color(0x...)", a duration its constructor or
    // "Duration.zero", a text a single-quoted literal, lists and maps their
    // literals ("const []" and "const {}" when empty); anything else its
    // text form.
    static std::string valueToCode(const ParamValue &value);
};

} // namespace brevane

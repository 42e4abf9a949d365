#pragma once

#include <exception>
#include <optional>
#include <string>

namespace brevane {

// A stack trace as text; empty when none could be taken.
using StackTrace = std::string;

// The stack of the calling thread, one frame a line. C++ exceptions carry no
// trace of their own, so handlers take the trace where they catch.
StackTrace currentStackTrace(int skipFrames = 1);

// The text form of a thrown value: what() of a std::exception. Nothing when
// no text can be produced (a value of another type, or an empty pointer).
std::optional<std::string> errorText(const std::exception_ptr &error);

// The text form, or "Unknown error" when there is none.
std::string errorTextOr(const std::exception_ptr &error, const std::string &fallback = "Unknown error");

} // namespace brevane

#pragma once

// Failures of running steps as the run console shows them.

#include <exception>
#include <string>

namespace brevane {

struct RuntimeActionContext;

struct ActionErrorReporter {
    // The failure's text with its first "Exception: " removed, trimmed.
    static std::string textOf(const std::exception_ptr &error);
    // Writes the failure to the run console: as information prefixed
    // "Handled by Attempt: " when an attempt handles it, else as an error.
    static void report(const std::exception_ptr &error, const RuntimeActionContext &context, bool handled = false);
};

} // namespace brevane

#pragma once

// The two process-wide error hooks that crash reporting replaces: the
// toolkit's framework-error handler (the toolkit reports errors it catches
// while building, laying out and painting through `reportFrameworkError`)
// and the platform's handler for uncaught asynchronous errors.

#include "common/error_info.h"

#include <exception>
#include <functional>
#include <optional>
#include <string>

namespace brevane {

// One error the toolkit caught.
struct FrameworkErrorDetails {
    std::exception_ptr exception;
    StackTrace stack;
    // The part of the toolkit that caught it ("widgets library" ...).
    std::string library;
    // What the toolkit was doing, when it knows.
    std::optional<std::string> context;
};

using FrameworkErrorHandler = std::function<void(const FrameworkErrorDetails &)>;
// Answers whether the error was handled.
using PlatformErrorHandler = std::function<bool(std::exception_ptr error, const StackTrace &stack)>;

FrameworkErrorHandler frameworkErrorHandler();
void setFrameworkErrorHandler(FrameworkErrorHandler handler);
// Hands the details to the current handler; prints them when there is none.
void reportFrameworkError(const FrameworkErrorDetails &details);

PlatformErrorHandler platformErrorHandler();
void setPlatformErrorHandler(PlatformErrorHandler handler);
// Hands the error to the current handler; false when none handled it.
bool reportPlatformError(std::exception_ptr error, const StackTrace &stack);

// Whether the toolkit is building, laying out or painting a frame right now.
// The toolkit sets the probe; false until then.
bool isFrameworkBuildingFrame();
void setFrameworkBuildingFrameProbe(std::function<bool()> probe);

} // namespace brevane

#include "common/error_hooks.h"

#include "common/logger.h"

namespace brevane {

namespace {
struct Hooks {
    FrameworkErrorHandler framework;
    PlatformErrorHandler platform;
    std::function<bool()> buildingFrame;
};

Hooks &hooks()
{
    static Hooks h;
    return h;
}
} // namespace

FrameworkErrorHandler frameworkErrorHandler()
{
    return hooks().framework;
}

void setFrameworkErrorHandler(FrameworkErrorHandler handler)
{
    hooks().framework = std::move(handler);
}

void reportFrameworkError(const FrameworkErrorDetails &details)
{
    if (FrameworkErrorHandler handler = hooks().framework) {
        handler(details);
        return;
    }
    debugPrint("Framework error (" + details.library + "): " + errorTextOr(details.exception));
}

PlatformErrorHandler platformErrorHandler()
{
    return hooks().platform;
}

void setPlatformErrorHandler(PlatformErrorHandler handler)
{
    hooks().platform = std::move(handler);
}

bool reportPlatformError(std::exception_ptr error, const StackTrace &stack)
{
    if (PlatformErrorHandler handler = hooks().platform)
        return handler(std::move(error), stack);
    return false;
}

bool isFrameworkBuildingFrame()
{
    const auto &probe = hooks().buildingFrame;
    return probe ? probe() : false;
}

void setFrameworkBuildingFrameProbe(std::function<bool()> probe)
{
    hooks().buildingFrame = std::move(probe);
}

} // namespace brevane

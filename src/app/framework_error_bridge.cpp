#include "app/framework_error_bridge.h"

#include "common/error_hooks.h"
#include "common/logger.h"
#include "toolkit/foundation/diagnostics.h"

namespace brevane {

void connectToolkitFrameworkErrors()
{
    toolkit::FrameworkError::Handler toolkitHandler = toolkit::FrameworkError::setHandler(nullptr);
    setFrameworkErrorHandler([toolkitHandler](const FrameworkErrorDetails &details) {
        const std::string message = errorTextOr(details.exception);
        if (toolkitHandler) {
            toolkitHandler(toolkit::FrameworkErrorDetails{QString::fromStdString(message),
                                                          QString::fromStdString(details.library),
                                                          QString::fromStdString(details.context.value_or(""))});
            return;
        }
        Logger::error("Exception caught by " + details.library + " " + details.context.value_or("") + ": " + message);
    });
    toolkit::FrameworkError::setHandler([](const toolkit::FrameworkErrorDetails &details) {
        FrameworkErrorDetails forwarded;
        forwarded.exception = std::make_exception_ptr(toolkit::FrameworkAssertion(details.message.toStdString()));
        forwarded.stack = currentStackTrace();
        forwarded.library = details.library.toStdString();
        if (!details.context.isEmpty())
            forwarded.context = details.context.toStdString();
        reportFrameworkError(forwarded);
    });
}

} // namespace brevane

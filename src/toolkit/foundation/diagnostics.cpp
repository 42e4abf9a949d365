#include "toolkit/foundation/diagnostics.h"

#include "common/logger.h"

namespace brevane::toolkit {

namespace {
FrameworkError::Handler &currentHandler()
{
    static FrameworkError::Handler handler;
    return handler;
}
} // namespace

void FrameworkError::report(const FrameworkErrorDetails &details)
{
    if (auto &handler = currentHandler()) {
        handler(details);
        return;
    }
    Logger::error(QStringLiteral("Exception caught by %1 %2: %3")
                      .arg(details.library, details.context, details.message)
                      .toStdString());
}

FrameworkError::Handler FrameworkError::setHandler(Handler handler)
{
    return std::exchange(currentHandler(), std::move(handler));
}

void FrameworkError::fail(const QString &message)
{
    throw FrameworkAssertion(message.toStdString());
}

} // namespace brevane::toolkit

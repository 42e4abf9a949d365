#include "common/task.h"

#include "common/error_hooks.h"
#include "common/logger.h"

#include <QCoro/QCoroTimer>
#include <QtCore/QCoreApplication>

namespace brevane {

namespace {
UncaughtErrorHandler &zoneHandler()
{
    static UncaughtErrorHandler handler;
    return handler;
}
} // namespace

UncaughtErrorHandler setUncaughtErrorHandler(UncaughtErrorHandler handler)
{
    std::swap(handler, zoneHandler());
    return handler;
}

void handleUncaughtError(std::exception_ptr error, const StackTrace &stack)
{
    try {
        // Copy: the handler may replace itself.
        if (UncaughtErrorHandler handler = zoneHandler()) {
            handler(error, stack);
            return;
        }
        if (reportPlatformError(error, stack))
            return;
        debugPrint("Unhandled asynchronous error: " + errorTextOr(error) + "\n" + stack);
    } catch (...) {
        debugPrint("Uncaught-error handler failed: " + errorTextOr(std::current_exception()));
    }
}

QCoro::Task<void> delay(std::chrono::milliseconds duration)
{
    co_await QCoro::sleepFor(duration);
}

TimeoutException::TimeoutException(std::chrono::milliseconds limit, const std::string &what)
    : AppException(what.empty() ? "Timed out after " + std::to_string(limit.count()) + " ms" : what)
    , m_limit(limit)
{
}

void postToEventLoop(std::function<void()> action)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app) {
        action();
        return;
    }
    QMetaObject::invokeMethod(app, std::move(action), Qt::QueuedConnection);
}

} // namespace brevane

#include "app/main.h"

#include "app/framework_error_bridge.h"
#include "app/injector.h"
#include "app/my_app.h"
#include "common/crash_reporting.h"
#include "common/logger.h"
#include "common/service_registry.h"
#include "common/task.h"
#include "data/datasource/app_preferences.h"
#include "data/remote/firebase_data_bridge.h"
#include "platform/embedded_crashlytics.h"
#include "platform/firebase_core.h"
#include "toolkit/engine.h"

#include <QtCore/QCoreApplication>

namespace brevane {

namespace {
const char *kZoneSource = "runZonedGuarded";
} // namespace

std::string argumentsText(const std::vector<std::string> &arguments)
{
    std::string text = "[";
    for (size_t i = 0; i < arguments.size(); ++i) {
        if (i)
            text += ", ";
        text += arguments[i];
    }
    return text + "]";
}

BootstrapSteps defaultBootstrapSteps()
{
    BootstrapSteps steps;
    steps.installCrashReporting = [] {
        connectToolkitFrameworkErrors();
        CrashReporter &reporter = CrashReporter::instance();
        reporter.setService(std::make_shared<platform::EmbeddedCrashlytics>());
        reporter.setBackendReadyProbe([] { return !platform::FirebaseCore::apps().empty(); });
        reporter.install();
    };
    steps.initializePreferences = [] { return AppPreferences::instance().initialize(); };
    steps.initInjector = [] { return initInjector(); };
    steps.dataBridge = [] { return dataBridge(); };
    // AnalyticsService.init arrives with the analytics service.
    steps.startAnalytics = []() -> QCoro::Task<void> { co_return; };
    steps.startRootView = [](const std::vector<std::string> &arguments) {
        if (toolkit::Engine *engine = toolkit::Engine::instance())
            engine->setRootView(new MyApp(arguments));
        else
            debugPrint("No engine to show the root view in");
    };
    return steps;
}

void brevaneMain(std::vector<std::string> arguments)
{
    runGuarded(std::move(arguments), defaultBootstrapSteps());
}

void runGuarded(std::vector<std::string> arguments, BootstrapSteps steps)
{
    setUncaughtErrorHandler(handleUncaughtZoneError);
    runDetached(bootstrapApp(std::move(arguments), std::move(steps)));
}

QCoro::Task<void> bootstrapApp(std::vector<std::string> arguments, BootstrapSteps steps)
{
    // 1
    debugPrint("Arguments: " + argumentsText(arguments));
    // 2: the toolkit's binding is the application object.
    if (!QCoreApplication::instance())
        throw AppException("Failed to start: the application object does not exist");
    // 3
    steps.installCrashReporting();
    // 4: both start at once and interleave; the first failure stops here,
    // after both have finished.
    QCoro::Task<void> preferences = steps.initializePreferences();
    QCoro::Task<void> registry = steps.initInjector();
    std::exception_ptr failure;
    try {
        co_await preferences;
    } catch (...) {
        failure = std::current_exception();
    }
    try {
        co_await registry;
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
    if (failure)
        std::rethrow_exception(failure);

    // 5: start the backend without waiting for it.
    std::shared_ptr<FirebaseDataBridge> bridge = steps.dataBridge();
    runDetachedCall([bridge]() -> QCoro::Task<void> {
        std::exception_ptr error;
        StackTrace stack;
        try {
            co_await bridge->init();
            if (const auto &initError = bridge->initializationError()) {
                error = initError->error;
                stack = initError->stack;
            }
        } catch (...) {
            error = std::current_exception();
            stack = currentStackTrace();
        }
        if (error)
            co_await recordNonFatalError(error, stack, "Firebase initialization failed");
    });

    // 6: once the backend is ready, send what crash reporting buffered and
    // start analytics. When it never becomes ready, neither runs.
    SharedCompletion<void> readiness = bridge->readiness();
    auto startAnalytics = steps.startAnalytics;
    runDetachedCall([readiness, startAnalytics]() -> QCoro::Task<void> {
        co_await readiness;
        std::exception_ptr error;
        StackTrace stack;
        try {
            co_await flushPendingCrashReports();
            co_await startAnalytics();
        } catch (...) {
            error = std::current_exception();
            stack = currentStackTrace();
        }
        if (error)
            co_await recordNonFatalError(error, stack, "Firebase/analytics bootstrap failed");
    });

    // 7
    steps.startRootView(arguments);
}

void handleUncaughtZoneError(std::exception_ptr error, const StackTrace &stack)
{
    try {
        debugPrint("RUN ZONE CAUGHT ERROR " + stack);
        const std::string text = errorTextOr(error);
        try {
            if (sl().isRegistered<EventLogReports>())
                sl().get<EventLogReports>()->add(HandleBugReportEvent{"Error: " + text + "\nTrace: " + stack});
        } catch (...) {
            debugPrint("Unable to add startup bug report: " + errorTextOr(std::current_exception()));
        }
        const bool nonFatal = isNonFatalError(error);
        if (nonFatal)
            debugPrint("Non-fatal error reached the guarded zone: " + text);
        CrashContext context{{"source", std::string(kZoneSource)}};
        // Not awaited: recording never fails and may wait for the backend.
        recordCrashError(error, stack, std::move(context), !nonFatal,
                         nonFatal ? "Uncaught zone error (non-fatal)" : "Uncaught zone error");
    } catch (...) {
        // The handler must never fail; there is nowhere left to report to.
    }
}

} // namespace brevane

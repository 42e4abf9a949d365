#include <gtest/gtest.h>

#include "app/main.h"
#include "app/my_app.h"
#include "common/app_exception.h"
#include "common/crash_reporting.h"
#include "common/logger.h"
#include "common/service_registry.h"
#include "common/task.h"
#include "data/remote/firebase_data_bridge.h"
#include "support/test_support.h"

using namespace std::chrono_literals;

namespace brevane {
namespace {

using brevane::testing::processEventsUntil;
using brevane::testing::runTask;

struct Recorded {
    std::string error, reason;
    bool fatal;
    std::vector<std::string> information;
};

class FakeCrashService : public CrashReportingService {
public:
    std::vector<Recorded> errors;
    QCoro::Task<void> setCustomKey(std::string, std::string) override { co_return; }
    QCoro::Task<void> recordError(std::exception_ptr error, StackTrace, std::string reason,
                                  std::vector<std::string> information, bool fatal) override
    {
        errors.push_back({errorTextOr(error), reason, fatal, information});
        co_return;
    }
};

class FakeEventLog : public EventLogReports {
public:
    std::vector<std::string> reports;
    bool fail = false;
    void add(HandleBugReportEvent event) override
    {
        if (fail)
            throw AppException("event log closed");
        reports.push_back(event.text);
    }
};

class NonFatal : public AppException, public ExpectedNonFatalError {
public:
    NonFatal() : AppException("expected trouble") {}
    bool shouldReportAsNonFatal() const override { return true; }
};

// Runs the bootstrap with stand-in steps and watches what it does.
struct BootstrapFixture : ::testing::Test {
    std::shared_ptr<FakeCrashService> service = std::make_shared<FakeCrashService>();
    std::vector<std::string> lines;
    std::function<void(std::string_view)> previousPrint;
    UncaughtErrorHandler previousZone;

    // Backend behaviour: what each start attempt does.
    std::function<QCoro::Task<void>()> backendStart = []() -> QCoro::Task<void> { co_return; };
    std::shared_ptr<FirebaseDataBridge> bridge;
    std::exception_ptr registryFailure;
    std::exception_ptr analyticsFailure;
    int analyticsStarts = 0;
    std::optional<std::vector<std::string>> rootViewArguments;
    std::vector<std::string> stepOrder;

    BootstrapFixture()
    {
        previousPrint = setDebugPrintSink([this](std::string_view line) { lines.emplace_back(line); });
        previousZone = setUncaughtErrorHandler(nullptr);
        sl().reset();
    }

    ~BootstrapFixture() override
    {
        // Leave the process-wide reporter empty for the next test.
        CrashReporter &reporter = CrashReporter::instance();
        reporter.setBackendReadyProbe([] { return true; });
        runTask(reporter.flushPendingCrashReports());
        reporter.setService(nullptr);
        reporter.setBackendReadyProbe(nullptr);
        setUncaughtErrorHandler(previousZone);
        setDebugPrintSink(previousPrint);
        sl().reset();
    }

    BootstrapSteps steps()
    {
        bridge = std::make_shared<FirebaseDataBridge>([this] { return backendStart(); });
        BootstrapSteps steps;
        steps.installCrashReporting = [this] {
            CrashReporter &reporter = CrashReporter::instance();
            reporter.setService(service);
            auto watched = bridge;
            reporter.setBackendReadyProbe([watched] { return watched->isReady(); });
        };
        steps.initializePreferences = [this]() -> QCoro::Task<void> {
            stepOrder.push_back("preferences start");
            co_await delay(1ms);
            stepOrder.push_back("preferences end");
        };
        steps.initInjector = [this]() -> QCoro::Task<void> {
            stepOrder.push_back("registry start");
            co_await delay(1ms);
            if (registryFailure)
                std::rethrow_exception(registryFailure);
            stepOrder.push_back("registry end");
        };
        steps.dataBridge = [this] { return bridge; };
        steps.startAnalytics = [this]() -> QCoro::Task<void> {
            ++analyticsStarts;
            if (analyticsFailure)
                std::rethrow_exception(analyticsFailure);
            co_return;
        };
        steps.startRootView = [this](const std::vector<std::string> &arguments) { rootViewArguments = arguments; };
        return steps;
    }

    bool printed(const std::string &prefix) const
    {
        for (const auto &line : lines)
            if (line.rfind(prefix, 0) == 0)
                return true;
        return false;
    }
};

TEST_F(BootstrapFixture, StartsEverythingInOrderAndFlushesWhenTheBackendIsReady)
{
    runGuarded({"a", "b"}, steps());
    EXPECT_EQ(lines.at(0), "Arguments: [a, b]");
    // A report made before readiness waits for the backend.
    runTask(recordNonFatalError(std::make_exception_ptr(AppException("early")), "", "early report"));
    ASSERT_TRUE(processEventsUntil([&] { return rootViewArguments && analyticsStarts == 1; }));
    EXPECT_EQ(*rootViewArguments, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(stepOrder[0], "preferences start");
    EXPECT_EQ(stepOrder[1], "registry start");
    ASSERT_TRUE(processEventsUntil([&] { return service->errors.size() == 1; }));
    EXPECT_EQ(service->errors[0].reason, "early report");
}

TEST_F(BootstrapFixture, RegistryFailureStopsBeforeBackendAndRootViewAndIsAFatalZoneError)
{
    registryFailure = std::make_exception_ptr(AppException("registry broke"));
    int backendStarts = 0;
    backendStart = [&]() -> QCoro::Task<void> {
        ++backendStarts;
        co_return;
    };
    runGuarded({}, steps());
    ASSERT_TRUE(processEventsUntil([&] { return printed("RUN ZONE CAUGHT ERROR "); }));
    EXPECT_FALSE(rootViewArguments);
    EXPECT_EQ(backendStarts, 0);
    // Held in memory: the backend never started.
    EXPECT_EQ(CrashReporter::instance().pendingReasons(), (std::vector<std::string>{"Uncaught zone error"}));
    EXPECT_TRUE(printed("Fatal [Uncaught zone error] buffered until Firebase is ready: registry broke"));
    // Both start-up steps ran to their end before the bootstrap stopped.
    EXPECT_EQ(stepOrder.back(), "preferences end");
}

TEST_F(BootstrapFixture, ZoneErrorsGoToTheEventLogWhenItIsRegistered)
{
    auto log = std::make_shared<FakeEventLog>();
    sl().registerSingleton<EventLogReports>(log);
    runGuarded({}, steps());
    ASSERT_TRUE(processEventsUntil([&] { return rootViewArguments.has_value(); }));
    runDetachedCall([]() -> QCoro::Task<void> {
        co_await delay(1ms);
        throw AppException("late failure");
    });
    ASSERT_TRUE(processEventsUntil([&] { return !log->reports.empty(); }));
    EXPECT_EQ(log->reports[0].rfind("Error: late failure\nTrace: ", 0), 0u);
    ASSERT_TRUE(processEventsUntil([&] { return !service->errors.empty(); }));
    EXPECT_EQ(service->errors.back().reason, "Uncaught zone error");
    EXPECT_TRUE(service->errors.back().fatal);
    EXPECT_EQ(service->errors.back().information, (std::vector<std::string>{"source: runZonedGuarded"}));

    // A failing event log is skipped; the crash report is still made.
    log->fail = true;
    handleUncaughtZoneError(std::make_exception_ptr(NonFatal()), "trace");
    EXPECT_TRUE(printed("Unable to add startup bug report: event log closed"));
    EXPECT_TRUE(printed("Non-fatal error reached the guarded zone: expected trouble"));
    ASSERT_TRUE(processEventsUntil([&] { return service->errors.back().reason == "Uncaught zone error (non-fatal)"; }));
    EXPECT_FALSE(service->errors.back().fatal);
}

TEST_F(BootstrapFixture, BackendNeverReadyStillStartsTheRootViewWithoutFlushOrAnalytics)
{
    SharedCompletion<void> never;
    backendStart = [never]() -> QCoro::Task<void> { co_await never; };
    runGuarded({}, steps());
    runTask(recordNonFatalError(std::make_exception_ptr(AppException("held")), "", "held report"));
    ASSERT_TRUE(processEventsUntil([&] { return rootViewArguments.has_value(); }));
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(analyticsStarts, 0);
    EXPECT_TRUE(service->errors.empty());
    EXPECT_EQ(CrashReporter::instance().pendingCount(), 1u);
}

TEST_F(BootstrapFixture, FailedBackendStartIsNonFatalAndALaterSuccessRunsTheContinuationOnce)
{
    bool fail = true;
    backendStart = [&]() -> QCoro::Task<void> {
        co_await delay(1ms);
        if (fail)
            throw AppException("backend down");
    };
    runGuarded({}, steps());
    ASSERT_TRUE(processEventsUntil([&] { return rootViewArguments.has_value(); }));
    ASSERT_TRUE(processEventsUntil([&] { return printed("Non-fatal [Firebase initialization failed] buffered"); }));
    EXPECT_EQ(analyticsStarts, 0);

    // Another part starts the backend later.
    fail = false;
    runTask(bridge->init());
    runTask(bridge->init());
    ASSERT_TRUE(processEventsUntil([&] { return analyticsStarts == 1; }));
    ASSERT_TRUE(processEventsUntil([&] { return !service->errors.empty(); }));
    EXPECT_EQ(service->errors[0].reason, "Firebase initialization failed");
    EXPECT_FALSE(service->errors[0].fatal);
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(analyticsStarts, 1);
}

TEST_F(BootstrapFixture, AnalyticsFailureIsRecordedAsNonFatal)
{
    analyticsFailure = std::make_exception_ptr(AppException("analytics down"));
    runGuarded({}, steps());
    ASSERT_TRUE(processEventsUntil([&] { return !service->errors.empty(); }));
    EXPECT_EQ(service->errors[0].reason, "Firebase/analytics bootstrap failed");
    EXPECT_EQ(service->errors[0].error, "analytics down");
    EXPECT_FALSE(service->errors[0].fatal);
}

TEST(MyApp, KeepsArgumentsAndIgnoresUnknownOnes)
{
    EXPECT_EQ(MyApp::launchProjectId({"x", "y", R"({"projectId":"p1"})"}), "p1");
    EXPECT_FALSE(MyApp::launchProjectId({"x", R"({"projectId":"p1"})"}));
    EXPECT_FALSE(MyApp::launchProjectId({"x", "y", "not json"}));
    EXPECT_FALSE(MyApp::launchProjectId({"x", "y", R"({"projectId":5})"}));

    std::vector<std::string> lines;
    auto previous = setDebugPrintSink([&](std::string_view line) { lines.emplace_back(line); });
    MyApp app({"--unknown"});
    MyApp quiet({});
    setDebugPrintSink(previous);
    EXPECT_EQ(app.arguments(), (std::vector<std::string>{"--unknown"}));
    EXPECT_EQ(lines, (std::vector<std::string>{"Ignoring unknown launch arguments: [--unknown]"}));
}

} // namespace
} // namespace brevane

#include <gtest/gtest.h>

#include "common/app_exception.h"
#include "common/crash_reporting.h"
#include "common/error_hooks.h"
#include "common/logger.h"
#include "common/task.h"
#include "support/test_support.h"

using namespace std::chrono_literals;

namespace brevane {
namespace {

using brevane::testing::processEventsUntil;
using brevane::testing::runTask;

struct Recorded {
    std::string error;
    std::string reason;
    std::vector<std::string> information;
    bool fatal;
};

// A crash service that records calls in order and can be told to fail.
class FakeCrashService : public CrashReportingService {
public:
    std::vector<std::string> calls;
    std::vector<Recorded> errors;
    bool failKeys = false;
    bool failErrors = false;

    QCoro::Task<void> setCustomKey(std::string key, std::string value) override
    {
        co_await delay(0ms);
        if (failKeys)
            throw AppException("key refused");
        calls.push_back("key " + key + "=" + value);
    }
    QCoro::Task<void> recordError(std::exception_ptr error, StackTrace, std::string reason,
                                  std::vector<std::string> information, bool fatal) override
    {
        if (failErrors)
            throw AppException("service down");
        calls.push_back("error " + reason);
        errors.push_back({errorTextOr(error), reason, information, fatal});
        co_return;
    }
};

// Captures debug-console lines while alive.
struct PrintCapture {
    std::vector<std::string> lines;
    std::function<void(std::string_view)> previous =
        setDebugPrintSink([this](std::string_view line) { lines.emplace_back(line); });
    ~PrintCapture() { setDebugPrintSink(previous); }
    bool contains(const std::string &needle) const
    {
        for (const auto &line : lines)
            if (line.find(needle) != std::string::npos)
                return true;
        return false;
    }
};

class ExpectedError : public AppException, public ExpectedNonFatalError {
public:
    ExpectedError(std::string text, bool nonFatal) : AppException(text), m_nonFatal(nonFatal) {}
    bool shouldReportAsNonFatal() const override { return m_nonFatal; }

private:
    bool m_nonFatal;
};

std::exception_ptr error(const std::string &text)
{
    return std::make_exception_ptr(AppException(text));
}

struct CrashFixture : ::testing::Test {
    bool ready = false;
    std::shared_ptr<FakeCrashService> service = std::make_shared<FakeCrashService>();
    CrashReporter reporter{CrashReporter::Options{1ms, 120, 32}};
    PrintCapture prints;

    CrashFixture()
    {
        reporter.setService(service);
        reporter.setBackendReadyProbe([this] { return ready; });
    }
};

TEST(CrashClassification, MarkersAndExpectedNonFatalErrors)
{
    struct Row {
        const char *name;
        std::exception_ptr error;
        bool nonFatal;
    };
    const Row rows[] = {
        {"plain error", error("boom"), false},
        {"worker error", error("CloudflareApiException: 502"), true},
        {"font loader", error("Exception: google_fonts was unable to load"), true},
        {"font load", error("Failed to load font Lato"), true},
        {"marker case differs", error("failed to load font"), false},
        {"expected non-fatal", std::make_exception_ptr(ExpectedError("interp", true)), true},
        {"internal error with marker", std::make_exception_ptr(ExpectedError("Failed to load font", false)), true},
        {"internal error", std::make_exception_ptr(ExpectedError("internal", false)), false},
        {"no text form", std::make_exception_ptr(42), false},
    };
    for (const Row &row : rows)
        EXPECT_EQ(isNonFatalError(row.error), row.nonFatal) << row.name;
}

TEST_F(CrashFixture, ReportsBeforeReadinessAreBufferedKeepingThe32Newest)
{
    for (int i = 1; i <= 33; ++i)
        runTask(reporter.recordNonFatalError(error("e"), {}, "r" + std::to_string(i)));
    const auto reasons = reporter.pendingReasons();
    ASSERT_EQ(reasons.size(), 32u);
    EXPECT_EQ(reasons.front(), "r2");
    EXPECT_EQ(reasons.back(), "r33");
    EXPECT_TRUE(prints.contains("Non-fatal [r1] buffered until Firebase is ready: e"));
    EXPECT_TRUE(prints.contains("Non-fatal [r33] buffered until Firebase is ready: e"));
    EXPECT_TRUE(service->calls.empty());

    ready = true;
    runTask(reporter.flushPendingCrashReports());
    ASSERT_EQ(service->errors.size(), 32u);
    EXPECT_EQ(service->errors.front().reason, "r2");
    EXPECT_EQ(reporter.pendingCount(), 0u);
}

TEST_F(CrashFixture, ReadyBackendSendsAtOnceWithInformationLinesWithoutEmptyValues)
{
    ready = true;
    runTask(reporter.recordCrashError(error("x"), "trace", {{"source", "zone"}, {"context", std::nullopt}, {"k", "v"}},
                                      true, "Uncaught zone error"));
    ASSERT_EQ(service->errors.size(), 1u);
    EXPECT_EQ(service->errors[0].information, (std::vector<std::string>{"source: zone", "k: v"}));
    EXPECT_TRUE(service->errors[0].fatal);
}

TEST_F(CrashFixture, FailedSendIsLoggedAndDropped)
{
    ready = true;
    service->failErrors = true;
    runTask(reporter.recordCrashError(error("x"), {}, {}, false, "why"));
    EXPECT_TRUE(prints.contains("Failed to record non-fatal error [why]: service down"));
    EXPECT_EQ(reporter.pendingCount(), 0u);
}

TEST_F(CrashFixture, RetryTimerFlushesOnceTheBackendBecomesReady)
{
    runTask(reporter.recordNonFatalError(error("e"), {}, "queued"));
    EXPECT_TRUE(reporter.isRetryTimerActive());
    ready = true;
    ASSERT_TRUE(processEventsUntil([&] { return service->errors.size() == 1; }));
    EXPECT_FALSE(reporter.isRetryTimerActive());
}

TEST_F(CrashFixture, RetryTimerGivesUpAfterItsTicksKeepingTheQueue)
{
    runTask(reporter.recordNonFatalError(error("e"), {}, "a"));
    runTask(reporter.recordNonFatalError(error("e"), {}, "b"));
    ASSERT_TRUE(processEventsUntil([&] { return !reporter.isRetryTimerActive(); }));
    EXPECT_EQ(reporter.retryTicks(), 120);
    EXPECT_TRUE(prints.contains("; 2 buffered report(s) retained for a later flush."));
    EXPECT_EQ(reporter.pendingCount(), 2u);
    // The next report starts a fresh timer.
    runTask(reporter.recordNonFatalError(error("e"), {}, "c"));
    EXPECT_TRUE(reporter.isRetryTimerActive());
    EXPECT_LT(reporter.retryTicks(), 120);
}

TEST_F(CrashFixture, ContextKeyIsWrittenBeforeQueuedReportsAndOnlyOnce)
{
    reporter.setCrashContext(true);
    EXPECT_TRUE(reporter.isRetryTimerActive());
    runTask(reporter.recordNonFatalError(error("e"), {}, "queued"));
    ready = true;
    runTask(reporter.flushPendingCrashReports());
    EXPECT_EQ(service->calls, (std::vector<std::string>{"key previewBoundaryActive=true", "error queued"}));

    reporter.setCrashContext(true);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(service->calls.size(), 2u);

    reporter.setCrashContext(false);
    ASSERT_TRUE(processEventsUntil([&] { return service->calls.size() == 3; }));
    EXPECT_EQ(service->calls.back(), "key previewBoundaryActive=false");
}

TEST_F(CrashFixture, FailedKeyWriteStaysUnsentAndIsRetried)
{
    ready = true;
    service->failKeys = true;
    reporter.setCrashContext(true);
    ASSERT_TRUE(processEventsUntil([&] { return prints.contains("Failed to set Crashlytics key previewBoundaryActive"); }));
    service->failKeys = false;
    ASSERT_TRUE(processEventsUntil([&] { return !service->calls.empty(); }));
    EXPECT_EQ(service->calls[0], "key previewBoundaryActive=true");
}

TEST_F(CrashFixture, InstalledHooksRecordFrameworkAndPlatformErrorsOnce)
{
    const FrameworkErrorHandler savedFramework = frameworkErrorHandler();
    const PlatformErrorHandler savedPlatform = platformErrorHandler();
    int previousFrameworkCalls = 0;
    setFrameworkErrorHandler([&](const FrameworkErrorDetails &) {
        ++previousFrameworkCalls;
        throw std::runtime_error("previous broke");
    });
    setPlatformErrorHandler(nullptr);

    ready = true;
    reporter.install();
    reporter.install();
    reportFrameworkError({error("layout failed"), "trace", "rendering library", std::nullopt});
    // No previous platform handler: still handled.
    EXPECT_TRUE(reportPlatformError(error("Failed to load font Lato"), "trace"));
    ASSERT_TRUE(processEventsUntil([&] { return service->errors.size() == 2; }));

    EXPECT_EQ(previousFrameworkCalls, 1);
    EXPECT_TRUE(prints.contains("Previous framework error handler failed: previous broke"));
    EXPECT_EQ(service->errors[0].reason, "Uncaught toolkit framework error");
    EXPECT_TRUE(service->errors[0].fatal);
    EXPECT_EQ(service->errors[0].information, (std::vector<std::string>{"library: rendering library"}));
    EXPECT_EQ(service->errors[1].reason, "Uncaught asynchronous error (non-fatal)");
    EXPECT_FALSE(service->errors[1].fatal);

    // With a previous platform handler that refuses, the hook still answers handled.
    setFrameworkErrorHandler(savedFramework);
    setPlatformErrorHandler([](std::exception_ptr, const StackTrace &) { return false; });
    CrashReporter second{CrashReporter::Options{1ms, 120, 32}};
    second.setService(service);
    second.install();
    EXPECT_TRUE(reportPlatformError(error("x"), {}));
    setFrameworkErrorHandler(savedFramework);
    setPlatformErrorHandler(savedPlatform);
}

TEST_F(CrashFixture, ThrowingReadinessProbeCountsAsNotReady)
{
    reporter.setBackendReadyProbe([]() -> bool { throw std::runtime_error("no app"); });
    EXPECT_FALSE(reporter.isBackendReady());
    runTask(reporter.recordNonFatalError(error("e"), {}, "r"));
    EXPECT_EQ(reporter.pendingCount(), 1u);
}

} // namespace
} // namespace brevane

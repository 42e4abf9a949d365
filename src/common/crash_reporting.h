#pragma once

// Crash reporting: every error that escapes the editor, and every error a
// feature chooses to report, becomes one report for the crash-reporting
// service. Reports made before the backend is ready wait in memory (the 32
// newest) and are sent by `flushPendingCrashReports` or by a retry timer.

#include "common/error_info.h"
#include "common/expected_non_fatal_error.h"

#include <QCoro/QCoroTask>

#include <chrono>
#include <deque>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QTimer;

namespace brevane {

template<class T> class SharedCompletion;


// The crash-reporting service of the platform: two operations.
class CrashReportingService {
public:
    virtual ~CrashReportingService() = default;
    virtual QCoro::Task<void> setCustomKey(std::string key, std::string value) = 0;
    virtual QCoro::Task<void> recordError(std::exception_ptr error, StackTrace stack, std::string reason,
                                          std::vector<std::string> information, bool fatal) = 0;
};

// Context entries of a report in their order; an entry may have no value.
using CrashContext = std::vector<std::pair<std::string, std::optional<std::string>>>;

// The one context key in use.
inline constexpr const char *kPreviewBoundaryActiveKey = "previewBoundaryActive";

class CrashReporter {
public:
    struct Options {
        std::chrono::milliseconds retryPeriod{1000};
        int maxRetryTicks = 120;
        size_t maxPending = 32;
    };

    CrashReporter();
    explicit CrashReporter(Options options);
    ~CrashReporter();
    CrashReporter(const CrashReporter &) = delete;
    CrashReporter &operator=(const CrashReporter &) = delete;

    // The process-wide reporter behind the free functions below.
    static CrashReporter &instance();

    void setService(std::shared_ptr<CrashReportingService> service);
    // Whether the backend has an initialised app instance; a probe that
    // throws counts as not ready.
    void setBackendReadyProbe(std::function<bool()> probe);

    // Puts the framework-error and platform-error hooks in place; only the
    // first call has an effect.
    void install();
    bool isInstalled() const { return m_installed; }

    QCoro::Task<void> recordCrashError(std::exception_ptr error, StackTrace stack, CrashContext context,
                                       bool fatal, std::string reason);
    // No default argument for the context: g++ 12 destroys a braced default
    // argument of a co_await expression twice, so the short form is an overload.
    QCoro::Task<void> recordNonFatalError(std::exception_ptr error, StackTrace stack, std::string reason,
                                          CrashContext context);
    QCoro::Task<void> recordNonFatalError(std::exception_ptr error, StackTrace stack, std::string reason);
    QCoro::Task<void> flushPendingCrashReports();
    void setCrashContext(bool previewBoundaryActive);

    bool isBackendReady() const;
    size_t pendingCount() const { return m_pending.size(); }
    // Reasons of the queued reports, oldest first (diagnostics and tests).
    std::vector<std::string> pendingReasons() const;
    bool isRetryTimerActive() const;
    int retryTicks() const { return m_ticks; }

private:
    struct PendingCrashReport {
        std::exception_ptr error;
        StackTrace stack;
        bool fatal = false;
        std::string reason;
        CrashContext context;
    };

    QCoro::Task<void> send(PendingCrashReport report);
    void enqueuePending(PendingCrashReport report);
    void schedulePendingFlush();
    void onRetryTick();
    void cancelRetryTimer();
    QCoro::Task<void> sendCrashContext();
    QCoro::Task<void> drainCrashContext();
    QCoro::Task<void> runContextDrain(SharedCompletion<void> done);
    bool hasUnsentKey(const std::string &key) const;

    Options m_options;
    std::shared_ptr<CrashReportingService> m_service;
    std::function<bool()> m_readyProbe;
    bool m_installed = false;
    std::deque<PendingCrashReport> m_pending;
    std::unique_ptr<QTimer> m_retryTimer;
    int m_ticks = 0;
    bool m_flushing = false;
    std::map<std::string, std::string> m_crashContext;
    std::vector<std::string> m_unsentCrashContextKeys;
    std::shared_ptr<SharedCompletion<void>> m_contextSendInFlight;
};

// Classification used by every hook.
bool isExpectedNonFatalError(const std::exception_ptr &error);
bool isNonFatalError(const std::exception_ptr &error);

// The process-wide reporter's operations.
void installCrashReporting();
QCoro::Task<void> recordCrashError(std::exception_ptr error, StackTrace stack, CrashContext context, bool fatal,
                                   std::string reason);
QCoro::Task<void> recordNonFatalError(std::exception_ptr error, StackTrace stack, std::string reason,
                                      CrashContext context);
QCoro::Task<void> recordNonFatalError(std::exception_ptr error, StackTrace stack, std::string reason);
QCoro::Task<void> flushPendingCrashReports();
void setCrashContext(bool previewBoundaryActive);

} // namespace brevane

#include "common/crash_reporting.h"

#include "common/error_hooks.h"
#include "common/logger.h"
#include "common/task.h"

#include <QtCore/QTimer>

#include <algorithm>
#include <array>

namespace brevane {

namespace {

// Texts of errors that are known to be harmless: the AI worker's error, the
// web-font loader's errors.
constexpr std::array<const char *, 3> kNonFatalMarkers = {
    "CloudflareApiException",
    "google_fonts",
    "Failed to load font",
};

const char *kFrameworkReason = "Uncaught toolkit framework error";
const char *kPlatformSource = "platformErrorHandler";

} // namespace

bool isExpectedNonFatalError(const std::exception_ptr &error)
{
    if (!error)
        return false;
    try {
        std::rethrow_exception(error);
    } catch (const ExpectedNonFatalError &expected) {
        return expected.shouldReportAsNonFatal();
    } catch (...) {
        return false;
    }
}

bool isNonFatalError(const std::exception_ptr &error)
{
    if (isExpectedNonFatalError(error))
        return true;
    const std::optional<std::string> text = errorText(error);
    if (!text)
        return false;
    return std::any_of(kNonFatalMarkers.begin(), kNonFatalMarkers.end(),
                       [&](const char *marker) { return text->find(marker) != std::string::npos; });
}

CrashReporter::CrashReporter() : CrashReporter(Options{}) {}

CrashReporter::CrashReporter(Options options) : m_options(options) {}

CrashReporter::~CrashReporter() = default;

CrashReporter &CrashReporter::instance()
{
    static CrashReporter reporter;
    return reporter;
}

void CrashReporter::setService(std::shared_ptr<CrashReportingService> service)
{
    m_service = std::move(service);
}

void CrashReporter::setBackendReadyProbe(std::function<bool()> probe)
{
    m_readyProbe = std::move(probe);
}

bool CrashReporter::isBackendReady() const
{
    try {
        return m_readyProbe && m_readyProbe();
    } catch (...) {
        return false;
    }
}

void CrashReporter::install()
{
    if (m_installed)
        return;
    m_installed = true;

    FrameworkErrorHandler previousFramework = frameworkErrorHandler();
    setFrameworkErrorHandler([this, previousFramework](const FrameworkErrorDetails &details) {
        if (previousFramework) {
            try {
                previousFramework(details);
            } catch (...) {
                debugPrint("Previous framework error handler failed: " + errorTextOr(std::current_exception()));
            }
        }
        const bool nonFatal = isNonFatalError(details.exception);
        std::string reason = kFrameworkReason;
        if (nonFatal)
            reason += " (non-fatal)";
        CrashContext context{{"library", details.library}, {"context", details.context}};
        recordCrashError(details.exception, details.stack, std::move(context), !nonFatal, std::move(reason));
    });

    PlatformErrorHandler previousPlatform = platformErrorHandler();
    setPlatformErrorHandler([this, previousPlatform](std::exception_ptr error, const StackTrace &stack) {
        const bool nonFatal = isNonFatalError(error);
        recordCrashError(error, stack, {{"source", std::string(kPlatformSource)}}, !nonFatal,
                         nonFatal ? "Uncaught asynchronous error (non-fatal)" : "Uncaught asynchronous error");
        if (previousPlatform) {
            try {
                previousPlatform(error, stack);
            } catch (...) {
                debugPrint("Previous platform error handler failed: " + errorTextOr(std::current_exception()));
            }
        }
        return true;
    });
}

QCoro::Task<void> CrashReporter::recordCrashError(std::exception_ptr error, StackTrace stack, CrashContext context,
                                                  bool fatal, std::string reason)
{
    PendingCrashReport report{std::move(error), std::move(stack), fatal, std::move(reason), std::move(context)};
    if (isBackendReady()) {
        co_await send(std::move(report));
        if (!m_pending.empty())
            runDetached(flushPendingCrashReports());
        co_return;
    }
    const std::string line = std::string(fatal ? "Fatal" : "Non-fatal") + " [" + report.reason
                             + "] buffered until Firebase is ready: " + errorTextOr(report.error);
    enqueuePending(std::move(report));
    debugPrint(line);
}

QCoro::Task<void> CrashReporter::recordNonFatalError(std::exception_ptr error, StackTrace stack, std::string reason,
                                                     CrashContext context)
{
    co_await recordCrashError(std::move(error), std::move(stack), std::move(context), false, std::move(reason));
}

QCoro::Task<void> CrashReporter::recordNonFatalError(std::exception_ptr error, StackTrace stack, std::string reason)
{
    CrashContext context;
    co_await recordCrashError(std::move(error), std::move(stack), std::move(context), false, std::move(reason));
}

void CrashReporter::enqueuePending(PendingCrashReport report)
{
    if (m_pending.size() >= m_options.maxPending)
        m_pending.pop_front();
    m_pending.push_back(std::move(report));
    schedulePendingFlush();
}

void CrashReporter::schedulePendingFlush()
{
    if (m_retryTimer && m_retryTimer->isActive())
        return;
    if (!m_retryTimer) {
        m_retryTimer = std::make_unique<QTimer>();
        QObject::connect(m_retryTimer.get(), &QTimer::timeout, [this] { onRetryTick(); });
    }
    m_ticks = 0;
    m_retryTimer->start(m_options.retryPeriod);
}

void CrashReporter::onRetryTick()
{
    ++m_ticks;
    if (isBackendReady()) {
        cancelRetryTimer();
        runDetached(flushPendingCrashReports());
        return;
    }
    if (m_ticks < m_options.maxRetryTicks)
        return;
    cancelRetryTimer();
    const auto seconds = m_options.maxRetryTicks * m_options.retryPeriod.count() / 1000;
    debugPrint("Crashlytics still unavailable after " + std::to_string(seconds) + " seconds; "
               + std::to_string(m_pending.size()) + " buffered report(s) retained for a later flush.");
}

void CrashReporter::cancelRetryTimer()
{
    if (m_retryTimer)
        m_retryTimer->stop();
}

bool CrashReporter::isRetryTimerActive() const
{
    return m_retryTimer && m_retryTimer->isActive();
}

std::vector<std::string> CrashReporter::pendingReasons() const
{
    std::vector<std::string> reasons;
    for (const auto &report : m_pending)
        reasons.push_back(report.reason);
    return reasons;
}

QCoro::Task<void> CrashReporter::flushPendingCrashReports()
{
    if (isBackendReady() && !m_unsentCrashContextKeys.empty())
        co_await sendCrashContext();
    if (!isBackendReady() || m_flushing)
        co_return;
    if (m_pending.empty())
        co_return;
    if (m_unsentCrashContextKeys.empty())
        cancelRetryTimer();
    m_flushing = true;
    std::deque<PendingCrashReport> batch = std::move(m_pending);
    m_pending.clear();
    try {
        for (auto &report : batch)
            co_await send(std::move(report));
    } catch (...) {
        m_flushing = false;
        throw;
    }
    m_flushing = false;
    if (!m_pending.empty() && isBackendReady())
        runDetached(flushPendingCrashReports());
}

QCoro::Task<void> CrashReporter::send(PendingCrashReport report)
{
    try {
        if (!m_unsentCrashContextKeys.empty())
            co_await sendCrashContext();
        std::vector<std::string> information;
        for (const auto &[key, value] : report.context) {
            if (value)
                information.push_back(key + ": " + *value);
        }
        if (!m_service)
            throw AppException("no crash-reporting service");
        co_await m_service->recordError(report.error, report.stack, report.reason, std::move(information),
                                        report.fatal);
    } catch (...) {
        debugPrint(std::string("Failed to record ") + (report.fatal ? "fatal" : "non-fatal") + " error ["
                   + report.reason + "]: " + errorTextOr(std::current_exception()));
    }
}

bool CrashReporter::hasUnsentKey(const std::string &key) const
{
    return std::find(m_unsentCrashContextKeys.begin(), m_unsentCrashContextKeys.end(), key)
           != m_unsentCrashContextKeys.end();
}

void CrashReporter::setCrashContext(bool previewBoundaryActive)
{
    const std::string key = kPreviewBoundaryActiveKey;
    const std::string value = previewBoundaryActive ? "true" : "false";
    auto it = m_crashContext.find(key);
    if (it == m_crashContext.end() || it->second != value) {
        m_crashContext[key] = value;
        if (!hasUnsentKey(key))
            m_unsentCrashContextKeys.push_back(key);
    }
    if (!hasUnsentKey(key))
        return;
    if (isBackendReady())
        runDetached(sendCrashContext());
    else
        schedulePendingFlush();
}

QCoro::Task<void> CrashReporter::sendCrashContext()
{
    if (m_contextSendInFlight) {
        SharedCompletion<void> running = *m_contextSendInFlight;
        co_await running;
        co_return;
    }
    SharedCompletion<void> done;
    m_contextSendInFlight = std::make_shared<SharedCompletion<void>>(done);
    runDetached(runContextDrain(done));
    co_await done;
}

QCoro::Task<void> CrashReporter::runContextDrain(SharedCompletion<void> done)
{
    try {
        co_await drainCrashContext();
    } catch (...) {
        debugPrint("Crash context send failed: " + errorTextOr(std::current_exception()));
    }
    m_contextSendInFlight.reset();
    done.complete();
}

QCoro::Task<void> CrashReporter::drainCrashContext()
{
    while (!m_unsentCrashContextKeys.empty()) {
        const std::vector<std::string> snapshot = m_unsentCrashContextKeys;
        bool failed = false;
        for (const std::string &key : snapshot) {
            const std::string value = m_crashContext[key];
            try {
                if (!m_service)
                    throw AppException("no crash-reporting service");
                co_await m_service->setCustomKey(key, value);
                if (m_crashContext[key] == value)
                    std::erase(m_unsentCrashContextKeys, key);
            } catch (...) {
                debugPrint("Failed to set Crashlytics key " + key + ": " + errorTextOr(std::current_exception()));
                failed = true;
            }
        }
        if (failed) {
            schedulePendingFlush();
            co_return;
        }
    }
}

void installCrashReporting()
{
    CrashReporter::instance().install();
}

QCoro::Task<void> recordCrashError(std::exception_ptr error, StackTrace stack, CrashContext context, bool fatal,
                                   std::string reason)
{
    return CrashReporter::instance().recordCrashError(std::move(error), std::move(stack), std::move(context), fatal,
                                                      std::move(reason));
}

QCoro::Task<void> recordNonFatalError(std::exception_ptr error, StackTrace stack, std::string reason,
                                      CrashContext context)
{
    return CrashReporter::instance().recordNonFatalError(std::move(error), std::move(stack), std::move(reason),
                                                         std::move(context));
}

QCoro::Task<void> recordNonFatalError(std::exception_ptr error, StackTrace stack, std::string reason)
{
    return CrashReporter::instance().recordNonFatalError(std::move(error), std::move(stack), std::move(reason));
}

QCoro::Task<void> flushPendingCrashReports()
{
    return CrashReporter::instance().flushPendingCrashReports();
}

void setCrashContext(bool previewBoundaryActive)
{
    CrashReporter::instance().setCrashContext(previewBoundaryActive);
}

} // namespace brevane

#include "components/rendering/preview_error_boundary.h"

#include "common/app_exception.h"
#include "common/crash_reporting.h"
#include "common/logger.h"
#include "common/task.h"
#include "toolkit/widgets/basic.h"
#include "toolkit/widgets/error_widget.h"

#include <algorithm>
#include <optional>
#include <set>

namespace brevane {

namespace {

using toolkit::FrameworkError;
using toolkit::FrameworkErrorDetails;

class BoundaryState;

// Process-wide: the mounted boundaries (newest last), the hooks saved when
// the first one mounted, and the signatures already reported.
std::vector<BoundaryState *> &activeBoundaries()
{
    static std::vector<BoundaryState *> list;
    return list;
}

struct SavedHooks {
    bool saved = false;
    FrameworkError::Handler handler;
    std::optional<toolkit::ErrorWidget::Builder> builder;
};
SavedHooks &savedHooks()
{
    static SavedHooks hooks;
    return hooks;
}

std::set<std::string> &reportedSignatures()
{
    static std::set<std::string> signatures;
    return signatures;
}

bool isStackOverflowMessage(const std::string &message)
{
    return message.rfind("Stack overflow", 0) == 0;
}

class BoundaryState : public toolkit::StateOf<PersistentSubtreeErrorBoundary> {
public:
    void initState() override;
    void dispose() override;
    toolkit::WidgetRef build(toolkit::BuildContext &) override { return widget().args.child; }
};

void reportSuppressedPreviewError(const FrameworkErrorDetails &details, const std::string &message)
{
    auto &signatures = reportedSignatures();
    if (signatures.size() >= PersistentSubtreeErrorBoundary::kMaxReportedSignatures)
        return;
    const std::string signature = message.size() <= PersistentSubtreeErrorBoundary::kSignatureLength
                                      ? message
                                      : message.substr(0, PersistentSubtreeErrorBoundary::kSignatureLength);
    if (!signatures.insert(signature).second)
        return;
    auto &record = PersistentSubtreeErrorBoundary::recordHook();
    if (!record)
        return;
    record(std::make_exception_ptr(AppException(message)), "Vyk preview render error (suppressed by boundary)",
           {{"library", details.library.toStdString()},
            {"renderingConstraintError",
             PersistentSubtreeErrorBoundary::isRenderingConstraintError(message) ? "true" : "false"},
            {"activePreviewBoundaries", std::to_string(activeBoundaries().size())}});
}

void boundaryErrorHandler(const FrameworkErrorDetails &details)
{
    if (details.library != QLatin1String("widgets library") && details.library != QLatin1String("rendering library")) {
        if (const auto &previous = savedHooks().handler)
            previous(details);
        return;
    }
    try {
        const std::string text = details.message.toStdString();
        const std::string message = isStackOverflowMessage(text) ? "Stack Overflow" : text;
        debugPrint("PersistentSubtreeErrorBoundary: suppressed: " + message);
        reportSuppressedPreviewError(details, message);
        if (PersistentSubtreeErrorBoundary::isRenderingConstraintError(message)) {
            // Only the newest boundary that listens hears about it.
            const auto list = activeBoundaries();
            for (auto it = list.rbegin(); it != list.rend(); ++it) {
                if (const auto &callback = (*it)->widget().args.onConstraintError) {
                    callback(message);
                    break;
                }
            }
        }
    } catch (const std::exception &failure) {
        debugPrint(std::string("Error while evaluating shouldSuppress: ") + failure.what() + "\n");
    }
}

toolkit::WidgetRef emptyView()
{
    return toolkit::SizedBox::make({.width = 0.0, .height = 0.0});
}

toolkit::WidgetRef boundaryErrorView(const QString &message)
{
    const auto &list = activeBoundaries();
    if (list.empty())
        return emptyView();
    try {
        const auto &fallback = list.back()->widget().args.fallbackBuilder;
        if (!fallback)
            throw AppException("no fallback builder");
        if (auto view = fallback(FrameworkErrorDetails{message, QStringLiteral("widgets library"), {}}))
            return view;
        throw AppException("the fallback builder gave no view");
    } catch (const std::exception &failure) {
        debugPrint(std::string("PersistentSubtreeErrorBoundary: fallback builder failed: ") + failure.what());
        return emptyView();
    }
}

void BoundaryState::initState()
{
    auto &list = activeBoundaries();
    if (list.empty()) {
        SavedHooks &hooks = savedHooks();
        hooks.saved = true;
        hooks.handler = FrameworkError::setHandler(boundaryErrorHandler);
        hooks.builder = toolkit::ErrorWidget::setBuilder(boundaryErrorView);
        setCrashContext(true);
    }
    list.push_back(this);
}

void BoundaryState::dispose()
{
    auto &list = activeBoundaries();
    std::erase(list, this);
    if (!list.empty())
        return;
    SavedHooks &hooks = savedHooks();
    FrameworkError::setHandler(std::move(hooks.handler));
    if (hooks.builder)
        toolkit::ErrorWidget::setBuilder(std::move(*hooks.builder));
    hooks = SavedHooks{};
    setCrashContext(false);
}

} // namespace

std::unique_ptr<toolkit::State> PersistentSubtreeErrorBoundary::createState() const
{
    return std::make_unique<BoundaryState>();
}

bool PersistentSubtreeErrorBoundary::isRenderingConstraintError(const std::string &message)
{
    static const char *const markers[] = {"constraints: MISSING",
                                          "size: MISSING",
                                          "RenderBox was not laid out",
                                          "RenderFlex children have non-zero flex",
                                          "unbounded height",
                                          "unbounded width",
                                          "Vertical viewport was given unbounded height",
                                          "Horizontal viewport was given unbounded width"};
    return std::any_of(std::begin(markers), std::end(markers),
                       [&](const char *marker) { return message.find(marker) != std::string::npos; });
}

size_t PersistentSubtreeErrorBoundary::activeCount()
{
    return activeBoundaries().size();
}

size_t PersistentSubtreeErrorBoundary::reportedSignatureCount()
{
    return reportedSignatures().size();
}

PersistentSubtreeErrorBoundary::Recorder &PersistentSubtreeErrorBoundary::recordHook()
{
    static Recorder recorder = [](std::exception_ptr error, const std::string &reason,
                                  const std::vector<std::pair<std::string, std::string>> &context) {
        CrashContext entries;
        for (const auto &[key, value] : context)
            entries.emplace_back(key, value);
        runDetached(recordNonFatalError(std::move(error), StackTrace{}, reason, std::move(entries)));
    };
    return recorder;
}

void PersistentSubtreeErrorBoundary::resetReportedSignaturesForTesting()
{
    reportedSignatures().clear();
}

} // namespace brevane

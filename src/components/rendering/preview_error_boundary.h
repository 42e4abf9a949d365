#pragma once

// Wraps a previewed subtree (a project run, the component gallery, read-only
// viewers). While any boundary is mounted the boundaries own the toolkit's
// framework-error handler and error-view builder: build and layout errors
// are kept out of the normal error path, shown through the newest
// boundary's fallback and reported once per message.

#include "toolkit/foundation/diagnostics.h"
#include "toolkit/widgets/framework.h"

#include <QtCore/QString>

#include <exception>
#include <functional>
#include <string>
#include <vector>

namespace brevane {

class PersistentSubtreeErrorBoundary : public toolkit::StatefulWidget {
public:
    using FallbackBuilder = std::function<toolkit::WidgetRef(const toolkit::FrameworkErrorDetails &)>;
    using ConstraintErrorCallback = std::function<void(const std::string &message)>;

    struct Args {
        toolkit::Key key{};
        toolkit::WidgetRef child{};
        FallbackBuilder fallbackBuilder{};
        ConstraintErrorCallback onConstraintError{};
    };
    explicit PersistentSubtreeErrorBoundary(Args a) : StatefulWidget(a.key), args(std::move(a)) {}
    static toolkit::WidgetRef make(Args a) { return std::make_shared<PersistentSubtreeErrorBoundary>(std::move(a)); }
    std::unique_ptr<toolkit::State> createState() const override;

    // A message that layout-constraint faults produce.
    static bool isRenderingConstraintError(const std::string &message);

    // Mounted boundaries, oldest first.
    static size_t activeCount();
    // How many distinct messages were reported; at most kMaxReportedSignatures.
    static size_t reportedSignatureCount();
    static constexpr size_t kMaxReportedSignatures = 50;
    static constexpr size_t kSignatureLength = 240;

    // Records one suppressed error as a non-fatal crash report; tests
    // replace it. Arguments: the failure, the reason and the context entries.
    using Recorder = std::function<void(std::exception_ptr error, const std::string &reason,
                                        const std::vector<std::pair<std::string, std::string>> &context)>;
    static Recorder &recordHook();
    // Forgets reported signatures (tests only; the process never clears them).
    static void resetReportedSignaturesForTesting();

    const Args args;
};

} // namespace brevane

#pragma once

#include "compiler/processor/vyk_process_error.h"
#include "toolkit/widgets/framework.h"

#include <functional>

namespace brevane {

// The panel the run view and the component gallery show for an
// interpreter error: message, kind, scope, location, and a "Trace" button
// when the error carries a trace.
class ProcessErrorWidget : public toolkit::StatelessWidget {
public:
    explicit ProcessErrorWidget(VykProcessError error) : error(std::move(error)) {}
    toolkit::WidgetRef build(toolkit::BuildContext &context) const override;

    // "Type: " shows the kind's name with its first character upper-cased
    // (a name shorter than 2 characters wholly).
    static std::string capitalizedTypeName(const VykProcessError &error);
    // The description the "Report" choice pre-fills for a bug report.
    static std::string reportDescription(const VykProcessError &error);
    // Shows the trace dialog ("Error", "OK", "Report"); installed by the
    // shell, whose dialogs and feedback form it uses.
    static std::function<void(toolkit::BuildContext &, const VykProcessError &)> &showTraceHook();

    const VykProcessError error;
};

} // namespace brevane

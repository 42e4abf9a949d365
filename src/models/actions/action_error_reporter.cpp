#include "models/actions/action_error_reporter.h"

#include "common/error_info.h"
#include "common/text_utils.h"
#include "components/preview/event_log_bloc.h"
#include "compiler/processor/vyk_process_error.h"
#include "models/actions/action_flow.h"
#include "models/actions/flow_outcome.h"

namespace brevane {

std::string ActionErrorReporter::textOf(const std::exception_ptr &error)
{
    std::string text;
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const FlowFailure &failure) {
        text = failure.error().message;
    } catch (const VykProcessError &e) {
        text = e.message();
    } catch (...) {
        text = errorTextOr(std::current_exception(), "");
    }
    const std::string prefix = "Exception: ";
    if (const size_t at = text.find(prefix); at != std::string::npos)
        text.erase(at, prefix.size());
    return trimmedText(text);
}

void ActionErrorReporter::report(const std::exception_ptr &error, const RuntimeActionContext &, bool handled)
{
    const std::string text = textOf(error);
    EventLogBloc &console = EventLogBloc::instance();
    ConsoleMessage message{handled ? "Handled by Attempt: " + text : text, !handled};
    console.add(LogMessageEvent{console.currentMode(), std::move(message)});
}

} // namespace brevane

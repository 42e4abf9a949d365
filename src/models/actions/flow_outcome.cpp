#include "models/actions/flow_outcome.h"

#include "common/text_utils.h"
#include "compiler/processor/value.h"
#include "compiler/processor/vyk_process_error.h"
#include "models/data_sources/data_source_exception.h"

#include <algorithm>
#include <cctype>

namespace brevane {
namespace {

bool s_attemptDo = false;

std::string upperTrimmed(const std::optional<std::string> &code)
{
    std::string text = code ? trimmedText(*code) : std::string();
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::toupper(c)); });
    return text;
}

} // namespace

std::string FlowError::cleanMessage(const std::string &message)
{
    std::string text = trimmedText(message);
    for (const std::string prefix : {"Exception: ", "Bad state: "})
        if (text.rfind(prefix, 0) == 0) {
            text = trimmedText(text.substr(prefix.size()));
            break;
        }
    return text.empty() ? "Something went wrong." : text;
}

std::string FlowError::kindFor(std::optional<int64_t> status, const std::optional<std::string> &code)
{
    const std::string c = upperTrimmed(code);
    if (c == "NETWORK_ERROR" || c == "TIMEOUT")
        return "network";
    if (c == "CONFLICT" || c == "RECORD_CONFLICT" || c == "ABORTED" || c == "23505")
        return "conflict";
    if (c == "PERMISSION_DENIED" || c == "42501")
        return "permission";
    if (c == "NOT_FOUND")
        return "notFound";
    if (c == "UNAUTHENTICATED")
        return "auth";
    if (c == "INVALID_ARGUMENT" || c == "23502" || c == "23514")
        return "validation";
    if (!status || *status <= 0)
        return "unknown";
    switch (*status) {
    case 401:
        return "auth";
    case 403:
        return "permission";
    case 404:
        return "notFound";
    case 409:
        return "conflict";
    case 400:
    case 422:
        return "validation";
    default:
        return "unknown";
    }
}

FlowError FlowError::from(const std::exception_ptr &failure, const std::string &step)
{
    FlowError error;
    try {
        if (failure)
            std::rethrow_exception(failure);
        error.message = "";
    } catch (const FlowFailure &flowFailure) {
        return flowFailure.error();
    } catch (const DataSourceException &e) {
        error.message = e.what();
    } catch (const FlowStateError &e) {
        error.message = e.what();
    } catch (const VykProcessError &e) {
        error.message = e.message();
        error.code = e.code();
        error.kind = kindFor(std::nullopt, error.code);
    } catch (const std::exception &e) {
        error.message = e.what();
    } catch (...) {
        error.message = "";
    }
    error.message = cleanMessage(error.message);
    error.step = step;
    return error;
}

bool FlowOutcomeScope::leavesFailureFeedbackToAttempt()
{
    return s_attemptDo;
}

FlowOutcomeScope::Guard::Guard(bool insideAttempt) : m_previous(s_attemptDo)
{
    s_attemptDo = insideAttempt;
}

FlowOutcomeScope::Guard::~Guard()
{
    s_attemptDo = m_previous;
}

std::exception_ptr outcomeOf(const ActionModel &, const vyk::Value &, const VykProject *)
{
    // No kind of the preview declares an outcome contract yet; a step's
    // result then always counts as success.
    return nullptr;
}

} // namespace brevane

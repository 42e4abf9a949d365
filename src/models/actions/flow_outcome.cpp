#include "models/actions/flow_outcome.h"

#include "common/text_utils.h"
#include "compiler/classes/vyk_class.h"
#include "compiler/processor/runtime.h"
#include "compiler/processor/value.h"
#include "compiler/processor/vyk_process_error.h"
#include "models/actions/action_model.h"
#include "models/data_sources/data_source_exception.h"
#include "parameter/dart_literal.h"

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

bool isNetworkCode(const std::optional<std::string> &code)
{
    const std::string c = upperTrimmed(code);
    return c == "NETWORK_ERROR" || c == "TIMEOUT";
}

// The text form of a member; none when it is absent or null.
std::optional<std::string> memberText(const vyk::Value &result, const std::string &name)
{
    std::optional<vyk::Value> value = flowResultMember(result, name);
    if (!value || value->isNull())
        return std::nullopt;
    return vyk::toDisplayUtf8(nullptr, *value);
}

std::optional<std::string> nonBlank(const std::optional<std::string> &text)
{
    if (!text)
        return std::nullopt;
    std::string trimmed = trimmedText(*text);
    if (trimmed.empty())
        return std::nullopt;
    return trimmed;
}

bool isExactly(const std::optional<vyk::Value> &value, bool expected)
{
    return value && value->isBool() && value->asBool() == expected;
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

namespace {

// The kind an HTTP status names, if it names one.
std::optional<std::string> namedStatusKind(int64_t status)
{
    switch (status) {
    case 400:
    case 422:
        return "validation";
    case 401:
        return "auth";
    case 403:
        return "permission";
    case 404:
        return "notFound";
    case 409:
        return "conflict";
    default:
        return std::nullopt;
    }
}

} // namespace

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
    return namedStatusKind(*status).value_or("unknown");
}

std::string FlowError::kindForStatusOrHttp(int64_t status)
{
    return namedStatusKind(status).value_or("http");
}

FlowError FlowError::fromAuth(const std::optional<std::string> &code, const std::optional<std::string> &message,
                              const std::string &step)
{
    FlowError error;
    error.message = cleanMessage(nonBlank(message).value_or("Authentication failed."));
    error.kind = isNetworkCode(code) ? "network" : "auth";
    error.code = code;
    error.step = step;
    return error;
}

FlowError FlowError::fromResponse(const vyk::Value &body, const std::optional<std::string> &error,
                                  const std::optional<std::string> &message, int64_t status,
                                  const std::optional<std::string> &statusMessage, const std::string &step)
{
    FlowError out;
    std::optional<std::string> text;
    if (body.isMap() && body.mapObj()) {
        for (const char *key : {"message", "error"}) {
            const vyk::Value *entry = body.mapObj()->find(vyk::Value::utf8(key));
            if (entry && entry->isString() && (text = nonBlank(vyk::toUtf8(entry->asString()))))
                break;
        }
    }
    if (!text)
        text = nonBlank(message);
    if (!text)
        text = nonBlank(error);
    if (!text && status <= 0)
        text = "The request could not be completed.";
    if (!text) {
        const std::optional<std::string> reason = nonBlank(statusMessage);
        text = "Request failed (" + std::to_string(status) + (reason ? " " + *reason : std::string()) + ").";
    }
    out.message = *text;
    out.kind = status > 0 ? kindForStatusOrHttp(status) : "network";
    if (status > 0)
        out.status = status;
    out.step = step;
    return out;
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

FlowError authFailure(const VykProject *, const std::string &step)
{
    // The previewed app's sign-in runtime keeps no result of its last
    // sign-in yet, so the failure names no code and no reason of its own.
    return FlowError::fromAuth(std::nullopt, std::nullopt, step);
}

std::optional<vyk::Value> flowResultMember(const vyk::Value &result, const std::string &name)
{
    if (!result.isInstance() || !result.as<VykInstance>())
        return std::nullopt;
    try {
        return result.as<VykInstance>()->fieldValue(name);
    } catch (...) {
        // A member whose getter fails counts as absent.
        return std::nullopt;
    }
}

std::exception_ptr OutcomeContract::evaluate(const vyk::Value &result, const VykProject *project,
                                             const std::string &step) const
{
    // 1.
    if (cancelledMember && isExactly(flowResultMember(result, *cancelledMember), true))
        return std::make_exception_ptr(FlowCancelled());
    // 2., 3.
    const bool failed = successMember ? isExactly(flowResultMember(result, *successMember), false)
                                      : !(result.isBool() && result.asBool());
    if (!failed)
        return nullptr;
    // 4.
    FlowError error;
    switch (failureDetail) {
    case OutcomeFailureDetail::signIn:
        error = authFailure(project, step);
        break;
    case OutcomeFailureDetail::resultError: {
        std::optional<std::string> text;
        if (std::optional<vyk::Value> member = flowResultMember(result, "error"); member && member->isString())
            text = nonBlank(vyk::toUtf8(member->asString()));
        error.message = text.value_or(fallbackMessage);
        error.kind = "unknown";
        error.step = step;
        break;
    }
    case OutcomeFailureDetail::response: {
        const std::optional<vyk::Value> status = flowResultMember(result, "status");
        std::optional<vyk::Value> body = flowResultMember(result, "bodyMap");
        error = FlowError::fromResponse(body && body->isMap() ? *body : vyk::Value(), memberText(result, "error"),
                                        memberText(result, "message"), status && status->isInt() ? status->asInt() : -1,
                                        memberText(result, "statusMessage"), step);
        break;
    }
    }
    // 5.
    return std::make_exception_ptr(FlowFailure(std::move(error)));
}

std::string OutcomeContract::lower(const std::string &v, const std::string &stepLabel) const
{
    const std::string label = DartLiteral::string(stepLabel);
    std::string out;
    if (cancelledMember)
        out = "if (" + v + "." + *cancelledMember + ") { throw const FlowCancelled(); } ";
    const std::string failed = successMember ? "!" + v + "." + *successMember : v + " != true";
    std::string error;
    switch (failureDetail) {
    case OutcomeFailureDetail::signIn:
        error = "FlowError.fromAuth(code: AuthRuntime.lastResult?.errorCode, message: AuthRuntime.lastResult?.errorMessage "
                "?? AuthRuntime.lastErrorMessage, step: " +
                label + ")";
        break;
    case OutcomeFailureDetail::resultError:
        error = "FlowError(message: (" + v + ".error ?? '').trim().isNotEmpty ? " + v +
                ".error!.trim() : " + DartLiteral::string(fallbackMessage) + ", kind: 'unknown', step: " + label + ")";
        break;
    case OutcomeFailureDetail::response:
        error = "FlowError.fromResponse(" + v + ", step: " + label + ")";
        break;
    }
    return out + "if (" + failed + ") { throw FlowFailure(" + error + "); }";
}

std::optional<OutcomeContract> outcomeContract(const ActionModel &step)
{
    if (DataSourceAction::is(step)) {
        const Json &verb = step.setting("verb");
        const std::string name = verb.is_string() ? verb.get<std::string>() : "save";
        if (name == "save")
            return OutcomeContract{"success", std::nullopt, OutcomeFailureDetail::resultError,
                                   "The record could not be saved."};
        if (name == "delete")
            return OutcomeContract{"success", "cancelled", OutcomeFailureDetail::resultError,
                                   "The record could not be deleted."};
        return std::nullopt;
    }
    if (EndpointCallAction::is(step))
        return OutcomeContract{"success", std::nullopt, OutcomeFailureDetail::response, ""};
    if (AuthAction::is(step) && !AuthAction::isLogout(step))
        return OutcomeContract{std::nullopt, std::nullopt, OutcomeFailureDetail::signIn, ""};
    return std::nullopt;
}

std::exception_ptr outcomeOf(const ActionModel &step, const vyk::Value &result, const VykProject *project)
{
    const std::optional<OutcomeContract> contract = outcomeContract(step);
    return contract ? contract->evaluate(result, project, step.outcomeStepLabel()) : nullptr;
}

} // namespace brevane

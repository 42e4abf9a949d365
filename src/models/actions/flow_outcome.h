#pragma once

// How a flow ends: the error an attempt hands to its error steps
// (`FlowError`), the exception that fails a flow (`FlowFailure`), the one
// that ends it quietly (`FlowCancelled`), and the ambient flag that tells a
// step it runs inside an attempt's do steps.

#include <cstdint>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>

namespace brevane {

class ActionModel;
class VykProject;
namespace vyk {
class Value;
}

struct FlowError {
    std::string message;
    // "network", "auth", "conflict", "validation", "permission", "notFound",
    // "http" or "unknown".
    std::string kind = "unknown";
    std::optional<std::string> code;
    std::optional<int64_t> status;
    std::string step;

    // The error a failure stands for, labelled with `step`; a FlowFailure
    // gives back its own error unchanged.
    static FlowError from(const std::exception_ptr &failure, const std::string &step);
    // The kind a code (first) or status names.
    static std::string kindFor(std::optional<int64_t> status, const std::optional<std::string> &code);
    // The kind of a status above 0; an unnamed status is "http".
    static std::string kindForStatusOrHttp(int64_t status);
    // A refused sign-in: "network" for a network code, else "auth".
    static FlowError fromAuth(const std::optional<std::string> &code, const std::optional<std::string> &message,
                              const std::string &step);
    // A failed request; `body` is the response map or null.
    static FlowError fromResponse(const vyk::Value &body, const std::optional<std::string> &error,
                                  const std::optional<std::string> &message, int64_t status,
                                  const std::optional<std::string> &statusMessage, const std::string &step);
    // A leading "Exception: " or "Bad state: " removed and trimmed; blank
    // becomes "Something went wrong.".
    static std::string cleanMessage(const std::string &message);
};

// Fails a flow with a FlowError.
class FlowFailure : public std::runtime_error {
public:
    explicit FlowFailure(FlowError error, std::string trace = {})
        : std::runtime_error(error.message), m_error(std::move(error)), m_trace(std::move(trace))
    {
    }
    const FlowError &error() const { return m_error; }
    const std::string &trace() const { return m_trace; }

private:
    FlowError m_error;
    std::string m_trace;
};

// Ends a flow quietly: nothing is reported and nothing fails.
class FlowCancelled : public std::exception {
public:
    const char *what() const noexcept override { return "Cancelled"; }
};

// A check of the flow itself that stops it (a missing output, an unknown
// trigger input); its text is the message as shown.
class FlowStateError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// A step whose kind cannot run in the preview; it stops the flow even when
// the step is not awaited.
class FlowStepUnavailable : public FlowStateError {
public:
    using FlowStateError::FlowStateError;
};

struct FlowOutcomeScope {
    // True while a step starts inside the do steps of an attempt.
    static bool leavesFailureFeedbackToAttempt();
    // Sets the flag for the lifetime of the guard.
    class Guard {
    public:
        explicit Guard(bool insideAttempt);
        ~Guard();
        Guard(const Guard &) = delete;
        Guard &operator=(const Guard &) = delete;

    private:
        bool m_previous;
    };
};

// The error of the project's last refused sign-in.
FlowError authFailure(const VykProject *project, const std::string &step);

// The value of the result's member of that name; none unless the result is
// an interpreter instance with such a member.
std::optional<vyk::Value> flowResultMember(const vyk::Value &result, const std::string &name);

enum class OutcomeFailureDetail { response, resultError, signIn };

// When a step that finished has still failed, as its kind declares it.
struct OutcomeContract {
    // A bool member that is false on failure; none: the whole result must be
    // exactly true.
    std::optional<std::string> successMember;
    // A bool member that is true when the user cancelled.
    std::optional<std::string> cancelledMember;
    OutcomeFailureDetail failureDetail = OutcomeFailureDetail::resultError;
    std::string fallbackMessage;

    // None for success, else a FlowCancelled or a FlowFailure to raise.
    std::exception_ptr evaluate(const vyk::Value &result, const VykProject *project, const std::string &step) const;
    // The same check as a Dart statement on the variable holding the result.
    std::string lower(const std::string &resultVariable, const std::string &stepLabel) const;
};

// The contract the step's kind declares, if any.
std::optional<OutcomeContract> outcomeContract(const ActionModel &step);

// A step's declared outcome for its result: none when the kind declares no
// contract or the result counts as success; else a FlowFailure or
// FlowCancelled to raise.
std::exception_ptr outcomeOf(const ActionModel &step, const vyk::Value &result, const VykProject *project);

} // namespace brevane

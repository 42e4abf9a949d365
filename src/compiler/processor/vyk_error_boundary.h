#pragma once

// Sorts host failures met while user code runs into the user's mistakes and
// faults of the interpreter, and remembers which errors were already shown.

#include "compiler/processor/vyk_process_error.h"

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <unordered_map>

namespace brevane {

namespace vyk {
class Value;
struct FutureObj;
struct FutureFailure;
} // namespace vyk

// The kinds of host failure the boundary tells apart. Standard exceptions
// map onto them (see hostErrorKindOf); host code that means one of the
// kinds precisely throws a HostError.
enum class HostErrorKind {
    typeError,
    argumentError,
    stateError,
    formatError,
    concurrentModification,
    integerDivisionByZero,
    unsupported,
    notImplemented,
    other
};

class HostError : public std::runtime_error {
public:
    HostError(HostErrorKind kind, const std::string &message) : std::runtime_error(message), m_kind(kind) {}
    HostErrorKind kind() const { return m_kind; }

private:
    HostErrorKind m_kind;
};

HostErrorKind hostErrorKindOf(const std::exception_ptr &error);
// The failure's text form ("Unknown error" for values that are no exception).
std::string hostErrorText(const std::exception_ptr &error);

// Carries a user fault of a host operation unchanged past the interpreter's
// own handlers, up to the function call that started the operation.
class VykUserOperationError : public std::exception {
public:
    explicit VykUserOperationError(std::exception_ptr error) : m_error(std::move(error)), m_text(hostErrorText(m_error)) {}
    const std::exception_ptr &error() const { return m_error; }
    const char *what() const noexcept override { return m_text.c_str(); }

private:
    std::exception_ptr m_error;
    std::string m_text;
};

// A process-wide flag on objects that does not keep them alive.
class WeakMark {
public:
    explicit WeakMark(std::string name) : m_name(std::move(name)) {}
    const std::string &name() const { return m_name; }
    void mark(const std::shared_ptr<const void> &object);
    bool isMarked(const void *object) const;
    size_t size() const { return m_marks.size(); }

private:
    std::string m_name;
    std::unordered_map<const void *, std::weak_ptr<const void>> m_marks;
    size_t m_sweepAt = 64;
};

class VykErrorBoundary {
public:
    using Location = VykProcessError::Location;
    using InternalErrorReporter =
        std::function<void(std::exception_ptr error, const std::string &trace, const std::string &scopeName)>;

    // Runs a host operation on user values; its user faults leave wrapped in
    // a VykUserOperationError, everything else unchanged.
    template<class Operation>
    static auto userOperation(Operation &&operation) -> decltype(operation())
    {
        try {
            return operation();
        } catch (const VykProcessError &) {
            throw;
        } catch (const VykUserOperationError &) {
            throw;
        } catch (const std::exception &) {
            rethrowSorted(std::current_exception());
        }
    }

    // The error to throw for a failure of a host function; `userErrors` is
    // the function's core-library flag.
    static VykProcessError hostCallError(const std::exception_ptr &error, const std::string &trace, bool userErrors,
                                         const std::string &scopeName);
    static VykProcessError userError(const std::exception_ptr &error, const std::string &scopeName);
    // Host failures that are exceptions in the language's sense (expected
    // conditions: formats, division by zero, app failures) rather than faults.
    static bool isHostException(const std::exception_ptr &error);
    // Reports the failure to crash reporting and makes the internal error
    // shown for it.
    static VykProcessError internal(const std::exception_ptr &error, const std::string &trace,
                                    const std::string &scopeName, std::optional<std::string> code = std::nullopt,
                                    std::optional<Location> location = std::nullopt);
    // The error to show for a failed future nobody handled; none when it
    // was shown already.
    static std::optional<VykProcessError> unhandledAsyncError(const vyk::FutureFailure &failure,
                                                              const std::string &scopeName);

    static void markSurfaced(const VykProcessError &error);
    static void markSurfaced(const vyk::Value &value);
    static bool isSurfaced(const VykProcessError &error);
    static bool isSurfaced(const vyk::Value &value);
    static bool isReported(const VykProcessError &error);
    static bool isAwaitedInTry(const vyk::FutureObj &future);
    static bool markAwaitedInTry(const std::shared_ptr<vyk::FutureObj> &future);

    // Where internal errors go; crash reporting's non-fatal report by default.
    static InternalErrorReporter &reportInternalError();
    static constexpr const char *kInternalErrorReason = "Vyk interpreter internal error";

    static WeakMark &reportedMark();
    static WeakMark &surfacedMark();
    static WeakMark &awaitedInTryMark();

private:
    [[noreturn]] static void rethrowSorted(std::exception_ptr error);
    static bool isUserFault(HostErrorKind kind, bool typeErrors);
    static void report(const std::exception_ptr &error, const std::string &trace, const std::string &scopeName);
};

} // namespace brevane

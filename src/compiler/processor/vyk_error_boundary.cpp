#include "compiler/processor/vyk_error_boundary.h"

#include "common/app_exception.h"
#include "common/crash_reporting.h"
#include "common/json.h"
#include "common/task.h"
#include "compiler/classes/vyk_future.h"
#include "compiler/processor/value.h"

#include <any>
#include <typeinfo>
#include <variant>

namespace brevane {

HostErrorKind hostErrorKindOf(const std::exception_ptr &error)
{
    if (!error)
        return HostErrorKind::other;
    try {
        std::rethrow_exception(error);
    } catch (const HostError &e) {
        return e.kind();
    } catch (const Json::parse_error &) {
        return HostErrorKind::formatError;
    } catch (const Json::type_error &) {
        return HostErrorKind::typeError;
    } catch (const Json::out_of_range &) {
        return HostErrorKind::argumentError;
    } catch (const Json::invalid_iterator &) {
        return HostErrorKind::stateError;
    } catch (const std::bad_cast &) {
        return HostErrorKind::typeError;
    } catch (const std::bad_variant_access &) {
        return HostErrorKind::typeError;
    } catch (const std::invalid_argument &) {
        return HostErrorKind::argumentError;
    } catch (const std::out_of_range &) {
        return HostErrorKind::argumentError;
    } catch (const std::domain_error &) {
        return HostErrorKind::argumentError;
    } catch (const std::length_error &) {
        return HostErrorKind::argumentError;
    } catch (const std::logic_error &) {
        return HostErrorKind::stateError;
    } catch (...) {
        return HostErrorKind::other;
    }
}

std::string hostErrorText(const std::exception_ptr &error)
{
    if (!error)
        return "Unknown error";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return e.what();
    } catch (...) {
        return "Unknown error";
    }
}

namespace {

std::shared_ptr<const void> markable(const vyk::Value &value)
{
    switch (value.kind()) {
    case vyk::Value::Kind::null:
    case vyk::Value::Kind::boolean:
    case vyk::Value::Kind::integer:
    case vyk::Value::Kind::floating:
    case vyk::Value::Kind::string:
        return nullptr;
    default:
        return value.shared<const void>();
    }
}

} // namespace

// ------------------------------------------------------------ marks

void WeakMark::mark(const std::shared_ptr<const void> &object)
{
    if (!object)
        return;
    if (m_marks.size() >= m_sweepAt) {
        std::erase_if(m_marks, [](const auto &entry) { return entry.second.expired(); });
        m_sweepAt = std::max<size_t>(64, m_marks.size() * 2);
    }
    m_marks[object.get()] = object;
}

bool WeakMark::isMarked(const void *object) const
{
    if (!object)
        return false;
    auto it = m_marks.find(object);
    // An expired entry belongs to a dead object whose address was reused.
    return it != m_marks.end() && !it->second.expired();
}

WeakMark &VykErrorBoundary::reportedMark()
{
    static WeakMark mark("vykErrorReported");
    return mark;
}

WeakMark &VykErrorBoundary::surfacedMark()
{
    static WeakMark mark("vykErrorSurfaced");
    return mark;
}

WeakMark &VykErrorBoundary::awaitedInTryMark()
{
    static WeakMark mark("vykAwaitedInTry");
    return mark;
}

void VykErrorBoundary::markSurfaced(const VykProcessError &error) { surfacedMark().mark(error.identity()); }

void VykErrorBoundary::markSurfaced(const vyk::Value &value) { surfacedMark().mark(markable(value)); }

bool VykErrorBoundary::isSurfaced(const VykProcessError &error) { return surfacedMark().isMarked(error.identity().get()); }

bool VykErrorBoundary::isSurfaced(const vyk::Value &value)
{
    auto object = markable(value);
    return object && surfacedMark().isMarked(object.get());
}

bool VykErrorBoundary::isReported(const VykProcessError &error) { return reportedMark().isMarked(error.identity().get()); }

bool VykErrorBoundary::isAwaitedInTry(const vyk::FutureObj &future) { return awaitedInTryMark().isMarked(&future); }

bool VykErrorBoundary::markAwaitedInTry(const std::shared_ptr<vyk::FutureObj> &future)
{
    awaitedInTryMark().mark(future);
    return true;
}

// ------------------------------------------------------------ sorting

bool VykErrorBoundary::isHostException(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const AppException &) {
        return true;
    } catch (...) {
    }
    HostErrorKind kind = hostErrorKindOf(error);
    return kind == HostErrorKind::formatError || kind == HostErrorKind::integerDivisionByZero;
}

bool VykErrorBoundary::isUserFault(HostErrorKind kind, bool typeErrors)
{
    switch (kind) {
    case HostErrorKind::typeError:
        return typeErrors;
    case HostErrorKind::argumentError:
    case HostErrorKind::stateError:
    case HostErrorKind::formatError:
    case HostErrorKind::concurrentModification:
    case HostErrorKind::integerDivisionByZero:
    case HostErrorKind::unsupported:
        return true;
    case HostErrorKind::notImplemented:
    case HostErrorKind::other:
        return false;
    }
    return false;
}

void VykErrorBoundary::rethrowSorted(std::exception_ptr error)
{
    if (isUserFault(hostErrorKindOf(error), true))
        throw VykUserOperationError(error);
    std::rethrow_exception(error);
}

VykProcessError VykErrorBoundary::userError(const std::exception_ptr &error, const std::string &scopeName)
{
    return VykProcessError(hostErrorText(error), scopeName,
                           hostErrorKindOf(error) == HostErrorKind::typeError ? VykProcessErrorType::typeError
                                                                              : VykProcessErrorType::runtimeError);
}

VykProcessError VykErrorBoundary::hostCallError(const std::exception_ptr &error, const std::string &trace,
                                                bool userErrors, const std::string &scopeName)
{
    try {
        std::rethrow_exception(error);
    } catch (const VykUserOperationError &wrapped) {
        return userError(wrapped.error(), scopeName);
    } catch (...) {
    }
    if (userErrors && isUserFault(hostErrorKindOf(error), false))
        return userError(error, scopeName);
    return internal(error, trace, scopeName);
}

VykErrorBoundary::InternalErrorReporter &VykErrorBoundary::reportInternalError()
{
    static InternalErrorReporter reporter = [](std::exception_ptr error, const std::string &trace,
                                               const std::string &scopeName) {
        runDetached(recordNonFatalError(std::move(error), trace, kInternalErrorReason, CrashContext{{"scope", scopeName}}));
    };
    return reporter;
}

void VykErrorBoundary::report(const std::exception_ptr &error, const std::string &trace, const std::string &scopeName)
{
    // Reporting must never turn one failure into another.
    try {
        if (auto &reporter = reportInternalError())
            reporter(error, trace, scopeName);
    } catch (...) {
    }
}

VykProcessError VykErrorBoundary::internal(const std::exception_ptr &error, const std::string &trace,
                                           const std::string &scopeName, std::optional<std::string> code,
                                           std::optional<Location> location)
{
    report(error, trace, scopeName);
    VykProcessError result(hostErrorText(error), scopeName, VykProcessErrorType::internalError);
    result.setLocation(location);
    result.setCode(std::move(code));
    result.setTrace(trace);
    reportedMark().mark(result.identity());
    return result;
}

std::optional<VykProcessError> VykErrorBoundary::unhandledAsyncError(const vyk::FutureFailure &failure,
                                                                     const std::string &scopeName)
{
    if (failure.error && isSurfaced(*failure.error))
        return std::nullopt;
    if (failure.thrown && isSurfaced(*failure.thrown))
        return std::nullopt;
    std::optional<VykProcessError> result;
    if (failure.error) {
        result = *failure.error;
        if (result->type() == VykProcessErrorType::internalError && !isReported(*result)) {
            report(std::make_exception_ptr(*result), failure.trace, scopeName);
            reportedMark().mark(result->identity());
        }
    } else if (failure.host) {
        if (isHostException(failure.host))
            result = VykProcessError(hostErrorText(failure.host), scopeName, VykProcessErrorType::runtimeError);
        else
            result = internal(failure.host, failure.trace, scopeName);
    } else {
        // A value user code threw: shown with its text, the value kept.
        result = failure.toError(scopeName);
    }
    if (failure.error)
        markSurfaced(*failure.error);
    if (failure.thrown)
        markSurfaced(*failure.thrown);
    markSurfaced(*result);
    return result;
}

} // namespace brevane

#pragma once

// The coroutine type of action executions. An `ExecutionTask` keeps the
// execution scope that was published when it started (the zone of
// `ProcessorProvider::runWithProcessor`): every time it resumes after a wait
// that scope is published again, and while it waits the scope of whoever
// resumed it is back in place. Work an execution awaits is an
// `ExecutionTask` as well, so the scope travels with everything the body
// starts, and two executions interleaving at their waits never see each
// other's scope.
//
// It starts at once, like the project's other tasks, and can be awaited
// from QCoro coroutines. A task dropped before it ends runs on; a failure
// nobody awaits goes to the uncaught-error handler.

#include "common/task.h"
#include "compiler/processor/processor.h"
#include "models/vyk_ui_core/component/processor_provider.h"

#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

namespace brevane {

template<typename T = void>
class ExecutionTask;

namespace detail {

template<typename A>
decltype(auto) executionAwaiterOf(A &&awaitable)
{
    if constexpr (requires { std::forward<A>(awaitable).operator co_await(); })
        return std::forward<A>(awaitable).operator co_await();
    else
        return std::forward<A>(awaitable);
}

struct ExecutionPromiseBase {
    // The scope this execution publishes, and a hold on it while it waits.
    Processor *zone = ProcessorProvider::executionProcessor();
    std::shared_ptr<Processor> hold = zone ? zone->weak_from_this().lock() : nullptr;
    // The scope of whoever last resumed this execution.
    Processor *outer = zone;
    std::coroutine_handle<> continuation;
    std::exception_ptr error;
    bool detached = false;
    bool observed = false; // someone took the result

    std::suspend_never initial_suspend() noexcept { return {}; }

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template<typename P>
        std::coroutine_handle<> await_suspend(std::coroutine_handle<P> handle) noexcept
        {
            ExecutionPromiseBase &promise = handle.promise();
            ProcessorProvider::setExecutionProcessor(promise.outer);
            if (promise.detached) {
                if (promise.error)
                    handleUncaughtError(promise.error, currentStackTrace());
                handle.destroy();
                return std::noop_coroutine();
            }
            if (promise.continuation)
                return promise.continuation;
            return std::noop_coroutine();
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() { error = std::current_exception(); }

    // Every wait hands the scope back while suspended and takes it again on
    // resumption.
    template<typename Inner>
    struct ZoneAwaiter {
        Inner inner;
        ExecutionPromiseBase *promise;
        bool await_ready() { return inner.await_ready(); }
        template<typename H>
        auto await_suspend(H handle)
        {
            ProcessorProvider::setExecutionProcessor(promise->outer);
            using R = decltype(inner.await_suspend(handle));
            if constexpr (std::is_same_v<R, bool>) {
                const bool suspended = inner.await_suspend(handle);
                if (!suspended)
                    ProcessorProvider::setExecutionProcessor(promise->zone);
                return suspended;
            } else {
                return inner.await_suspend(handle);
            }
        }
        decltype(auto) await_resume()
        {
            promise->outer = ProcessorProvider::executionProcessor();
            ProcessorProvider::setExecutionProcessor(promise->zone);
            return inner.await_resume();
        }
    };

    template<typename A>
    auto await_transform(A &&awaitable)
    {
        // An awaitable named by the caller is awaited in place (it may keep
        // the waiting handle); a temporary is moved into the awaiter.
        using Awaited = decltype(executionAwaiterOf(std::forward<A>(awaitable)));
        using Inner = std::conditional_t<std::is_lvalue_reference_v<Awaited>, Awaited, std::remove_cvref_t<Awaited>>;
        return ZoneAwaiter<Inner>{executionAwaiterOf(std::forward<A>(awaitable)), this};
    }
};

template<typename T>
struct ExecutionPromise : ExecutionPromiseBase {
    std::optional<T> value;
    ExecutionTask<T> get_return_object();
    template<typename V>
    void return_value(V &&v)
    {
        value.emplace(std::forward<V>(v));
    }
};

template<>
struct ExecutionPromise<void> : ExecutionPromiseBase {
    ExecutionTask<void> get_return_object();
    void return_void() {}
};

} // namespace detail

template<typename T>
class [[nodiscard]] ExecutionTask {
public:
    using promise_type = detail::ExecutionPromise<T>;
    using Handle = std::coroutine_handle<promise_type>;

    explicit ExecutionTask(Handle handle) : m_handle(handle) {}
    ExecutionTask(ExecutionTask &&other) noexcept : m_handle(std::exchange(other.m_handle, {})) {}
    ExecutionTask &operator=(ExecutionTask &&other) noexcept
    {
        if (this != &other) {
            release();
            m_handle = std::exchange(other.m_handle, {});
        }
        return *this;
    }
    ExecutionTask(const ExecutionTask &) = delete;
    ExecutionTask &operator=(const ExecutionTask &) = delete;
    ~ExecutionTask() { release(); }

    bool isDone() const { return !m_handle || m_handle.done(); }

    bool await_ready() const noexcept { return isDone(); }
    void await_suspend(std::coroutine_handle<> awaiting) noexcept { m_handle.promise().continuation = awaiting; }
    T await_resume()
    {
        auto &promise = m_handle.promise();
        promise.observed = true;
        if (promise.error)
            std::rethrow_exception(promise.error);
        if constexpr (!std::is_void_v<T>)
            return std::move(*promise.value);
    }

private:
    // A running task lets its frame end by itself; a finished one is freed.
    void release()
    {
        if (!m_handle)
            return;
        if (m_handle.done()) {
            auto &promise = m_handle.promise();
            if (promise.error && !promise.observed)
                handleUncaughtError(promise.error, currentStackTrace());
            m_handle.destroy();
        }
        else
            m_handle.promise().detached = true;
        m_handle = {};
    }
    Handle m_handle;
};

namespace detail {
template<typename T>
ExecutionTask<T> ExecutionPromise<T>::get_return_object()
{
    return ExecutionTask<T>(std::coroutine_handle<ExecutionPromise<T>>::from_promise(*this));
}
inline ExecutionTask<void> ExecutionPromise<void>::get_return_object()
{
    return ExecutionTask<void>(std::coroutine_handle<ExecutionPromise<void>>::from_promise(*this));
}

template<typename T, typename F>
ExecutionTask<T> callOwnedExecution(F function)
{
    if constexpr (std::is_void_v<T>)
        co_await function();
    else
        co_return co_await function();
}
} // namespace detail

} // namespace brevane

#pragma once

// Asynchronous work: QCoro tasks on the one UI thread's event loop.
//
// QCoro 0.8 starts a task eagerly and lets it run on when the Task object
// is dropped; an exception escaping such a dropped task is stored in its
// frame and silently lost. Every fire-and-forget coroutine therefore goes
// through `runDetached`, which hands an escaping exception to the
// uncaught-error handler (the guarded zone of start-up) instead.
//
// Pitfalls of this toolchain (g++ 12, QCoro 0.8), each seen to crash or hang:
// - A braced temporary inside a co_await expression (`co_await f(T{...})`,
//   `co_await f({...})`, or a braced default argument) is destroyed twice.
//   Name it in a variable first; `std::move(named)` is fine.
// - `co_return x;` with an lvalue `x` that outlives the coroutine (a member,
//   a static, a capture) moves from `x`. Return a copy.
// - A coroutine lambda's captures live in the lambda object, not in the
//   coroutine frame: a temporary lambda dangles once it suspends. Use
//   runDetachedCall, which keeps the lambda alive.
// - QCoro::waitFor never returns when the task fails; tests use runTask
//   (tests/support/test_support.h).

#include "common/app_exception.h"
#include "common/error_info.h"

#include <QCoro/QCoroTask>
#include <QtCore/QTimer>

#include <chrono>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace brevane {

// Receives every error that escapes asynchronous work.
using UncaughtErrorHandler = std::function<void(std::exception_ptr error, const StackTrace &stack)>;

// Installs the zone's handler; returns the previous one (empty by default).
UncaughtErrorHandler setUncaughtErrorHandler(UncaughtErrorHandler handler);

// Routes an escaped error: to the zone's handler when one is installed,
// otherwise to the platform's uncaught-error hook (common/error_hooks.h),
// otherwise to the debug console. Never throws.
void handleUncaughtError(std::exception_ptr error, const StackTrace &stack);

namespace detail {
template<class T>
QCoro::Task<void> guardDetached(QCoro::Task<T> task)
{
    try {
        co_await task;
    } catch (...) {
        handleUncaughtError(std::current_exception(), currentStackTrace());
    }
}
} // namespace detail

// Lets `task` run on without anyone awaiting it; an exception escaping it
// reaches `handleUncaughtError` instead of being lost.
template<class T>
void runDetached(QCoro::Task<T> task)
{
    detail::guardDetached(std::move(task));
}

namespace detail {
// Owns the lambda for as long as its coroutine runs: a coroutine lambda's
// captures live in the closure, not in the coroutine frame.
template<class Body>
QCoro::Task<void> callOwned(Body body)
{
    co_await body();
}
} // namespace detail

// Runs the coroutine lambda `body` detached, keeping the lambda alive.
template<class Body>
void runDetachedCall(Body body)
{
    runDetached(detail::callOwned(std::move(body)));
}

// Completes after `duration` on the event loop.
QCoro::Task<void> delay(std::chrono::milliseconds duration);

// The failure of an operation that did not finish within its time limit.
class TimeoutException : public AppException {
public:
    explicit TimeoutException(std::chrono::milliseconds limit, const std::string &what = {});
    std::chrono::milliseconds limit() const { return m_limit; }

private:
    std::chrono::milliseconds m_limit;
};

// Posts `action` to the event loop (runs it directly without an application).
void postToEventLoop(std::function<void()> action);

// A result that several parties can await; completes once, with a value or
// an error. Later attempts to complete it are ignored. Waiters resume on a
// later turn of the event loop, in the order they started waiting. Copies
// share the same result.
template<class T = void>
class SharedCompletion {
    struct Unit {};
    using Stored = std::conditional_t<std::is_void_v<T>, Unit, T>;
    struct State {
        bool done = false;
        std::optional<Stored> value;
        std::exception_ptr error;
        std::vector<std::coroutine_handle<>> waiters;
        std::vector<std::function<void()>> callbacks;
    };

public:
    SharedCompletion() : m_state(std::make_shared<State>()) {}

    bool isCompleted() const { return m_state->done; }
    bool hasError() const { return m_state->done && m_state->error; }

    // Completes with a value; false when already completed.
    template<class... V>
    bool complete(V &&...value)
    {
        if (m_state->done)
            return false;
        if constexpr (std::is_void_v<T>)
            m_state->value.emplace();
        else
            m_state->value.emplace(std::forward<V>(value)...);
        finish();
        return true;
    }

    bool fail(std::exception_ptr error)
    {
        if (m_state->done)
            return false;
        m_state->error = std::move(error);
        finish();
        return true;
    }

    // Runs `callback` once completed (on a later turn when already so).
    void onComplete(std::function<void()> callback)
    {
        if (m_state->done)
            postToEventLoop(std::move(callback));
        else
            m_state->callbacks.push_back(std::move(callback));
    }

    // The value, or a rethrow of the error. Only once completed.
    decltype(auto) result() const
    {
        if (m_state->error)
            std::rethrow_exception(m_state->error);
        if constexpr (!std::is_void_v<T>)
            return static_cast<const T &>(*m_state->value);
    }

    auto operator co_await() const noexcept
    {
        struct Awaiter {
            std::shared_ptr<State> state;
            bool await_ready() const noexcept { return state->done; }
            void await_suspend(std::coroutine_handle<> waiter) { state->waiters.push_back(waiter); }
            auto await_resume() const
            {
                if (state->error)
                    std::rethrow_exception(state->error);
                if constexpr (!std::is_void_v<T>)
                    return T(*state->value);
            }
        };
        return Awaiter{m_state};
    }

    // A task that completes with this completion (for APIs taking tasks).
    QCoro::Task<T> wait() const
    {
        SharedCompletion self = *this;
        if constexpr (std::is_void_v<T>)
            co_await self;
        else
            co_return co_await self;
    }

private:
    void finish()
    {
        m_state->done = true;
        auto waiters = std::move(m_state->waiters);
        auto callbacks = std::move(m_state->callbacks);
        m_state->waiters.clear();
        m_state->callbacks.clear();
        // Keep the state alive until every waiter has resumed.
        for (auto waiter : waiters)
            postToEventLoop([waiter, keep = m_state] { waiter.resume(); });
        for (auto &callback : callbacks)
            postToEventLoop(std::move(callback));
    }

    std::shared_ptr<State> m_state;
};

namespace detail {
template<class T>
QCoro::Task<void> completeFrom(QCoro::Task<T> task, SharedCompletion<T> done)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await task;
            done.complete();
        } else {
            done.complete(co_await task);
        }
    } catch (...) {
        done.fail(std::current_exception());
    }
}
} // namespace detail

// Awaits `task` for at most `limit`; past it fails with TimeoutException.
// The task itself runs on (as a future that timed out does); its late result
// or failure is dropped.
template<class T>
QCoro::Task<T> withTimeout(QCoro::Task<T> task, std::chrono::milliseconds limit)
{
    SharedCompletion<T> done;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, [done, limit]() mutable {
        done.fail(std::make_exception_ptr(TimeoutException(limit)));
    });
    timer.start(limit);
    detail::completeFrom(std::move(task), done);
    if constexpr (std::is_void_v<T>)
        co_await done;
    else
        co_return co_await done;
}

} // namespace brevane

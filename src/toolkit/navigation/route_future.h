#pragma once

#include <any>
#include <coroutine>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace brevane::toolkit {

// The result of a pushed route, delivered when it is popped. Callers either
// register a callback or co_await it inside a coroutine. Completing twice is
// ignored (a route popped twice gives its first result).
class RouteFuture {
public:
    RouteFuture() : m_state(std::make_shared<StateData>()) {}

    bool isCompleted() const { return m_state->completed; }
    const std::any &value() const { return m_state->value; }
    template<typename T>
    std::optional<T> valueAs() const
    {
        if (const T *v = std::any_cast<T>(&m_state->value))
            return *v;
        return std::nullopt;
    }
    void then(std::function<void(const std::any &)> callback) const
    {
        if (m_state->completed)
            callback(m_state->value);
        else
            m_state->callbacks.push_back(std::move(callback));
    }
    void complete(std::any value) const
    {
        if (m_state->completed)
            return;
        m_state->completed = true;
        m_state->value = std::move(value);
        auto callbacks = std::move(m_state->callbacks);
        for (auto &callback : callbacks)
            callback(m_state->value);
        auto waiters = std::move(m_state->waiters);
        for (auto handle : waiters)
            handle.resume();
    }

    bool await_ready() const noexcept { return m_state->completed; }
    void await_suspend(std::coroutine_handle<> handle) const { m_state->waiters.push_back(handle); }
    std::any await_resume() const { return m_state->value; }

private:
    struct StateData {
        bool completed = false;
        std::any value;
        std::vector<std::function<void(const std::any &)>> callbacks;
        std::vector<std::coroutine_handle<>> waiters;
    };
    std::shared_ptr<StateData> m_state;
};

} // namespace brevane::toolkit

#pragma once

#include <concepts>
#include <functional>
#include <map>
#include <vector>
#include <memory>
#include <utility>

namespace brevane {

// Holds one immutable state; `emit` replaces it and tells every listener.
// When State has `==`, emitting a state equal to the current one is skipped
// (no listener runs); without `==` every emit notifies.
//
// Listeners run in subscription order on the emitting thread. A listener may
// subscribe, unsubscribe or emit again while it runs; a listener removed
// during a notification is not called afterwards.
template<class State>
class Cubit {
public:
    using Listener = std::function<void(const State &)>;

    // Unsubscribes when destroyed (or on `cancel`). Safe to outlive the cubit.
    class Subscription {
    public:
        Subscription() = default;
        Subscription(Subscription &&) noexcept = default;
        Subscription &operator=(Subscription &&other) noexcept
        {
            if (this != &other) {
                cancel();
                m_listeners = std::move(other.m_listeners);
                m_id = other.m_id;
            }
            return *this;
        }
        ~Subscription() { cancel(); }

        void cancel()
        {
            if (auto listeners = m_listeners.lock())
                listeners->erase(m_id);
            m_listeners.reset();
        }
        bool isActive() const { return !m_listeners.expired(); }

    private:
        friend class Cubit;
        using Map = std::map<unsigned long, Listener>;
        Subscription(std::weak_ptr<Map> listeners, unsigned long id) : m_listeners(std::move(listeners)), m_id(id) {}
        std::weak_ptr<Map> m_listeners;
        unsigned long m_id = 0;
    };

    explicit Cubit(State initial) : m_state(std::move(initial)) {}
    virtual ~Cubit() = default;
    Cubit(const Cubit &) = delete;
    Cubit &operator=(const Cubit &) = delete;

    const State &state() const { return m_state; }

    void emit(State next)
    {
        if constexpr (std::equality_comparable<State>) {
            if (m_hasEmitted && next == m_state)
                return;
        }
        m_hasEmitted = true;
        m_state = std::move(next);
        // Copy the ids first: listeners may change the map while they run.
        std::vector<unsigned long> ids;
        ids.reserve(m_listeners->size());
        for (const auto &entry : *m_listeners)
            ids.push_back(entry.first);
        auto keepAlive = m_listeners;
        for (unsigned long id : ids) {
            auto it = keepAlive->find(id);
            if (it == keepAlive->end())
                continue;
            Listener listener = it->second;
            listener(m_state);
        }
    }

    [[nodiscard]] Subscription listen(Listener listener)
    {
        const unsigned long id = ++m_nextId;
        m_listeners->emplace(id, std::move(listener));
        return Subscription(m_listeners, id);
    }

    size_t listenerCount() const { return m_listeners->size(); }

private:
    State m_state;
    // The first emit always notifies, even when equal to the initial state:
    // an initial state is not an emitted one.
    bool m_hasEmitted = false;
    std::shared_ptr<typename Subscription::Map> m_listeners = std::make_shared<typename Subscription::Map>();
    unsigned long m_nextId = 0;
};

} // namespace brevane

#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace brevane::toolkit {

// Something listeners can subscribe to; the id returned removes the listener.
class Listenable {
public:
    using Listener = std::function<void()>;
    virtual ~Listenable() = default;
    virtual int addListener(Listener listener) = 0;
    virtual void removeListener(int id) = 0;
};

// Calls its listeners when notified. Listeners may add or remove listeners
// (themselves included) while being called.
class ChangeNotifier : public Listenable {
public:
    int addListener(Listener listener) override
    {
        const int id = m_nextId++;
        m_listeners.emplace_back(id, std::move(listener));
        return id;
    }
    void removeListener(int id) override
    {
        for (auto &entry : m_listeners)
            if (entry.first == id)
                entry.first = 0; // swept after the current notification
        if (m_notifying == 0)
            sweep();
    }
    bool hasListeners() const
    {
        for (const auto &entry : m_listeners)
            if (entry.first != 0)
                return true;
        return false;
    }
    void notifyListeners()
    {
        ++m_notifying;
        const std::size_t count = m_listeners.size();
        for (std::size_t i = 0; i < count && i < m_listeners.size(); ++i) {
            if (m_listeners[i].first == 0)
                continue;
            auto listener = m_listeners[i].second; // the entry may move while it runs
            listener();
        }
        if (--m_notifying == 0)
            sweep();
    }

private:
    void sweep()
    {
        std::erase_if(m_listeners, [](const auto &entry) { return entry.first == 0; });
    }

    std::vector<std::pair<int, Listener>> m_listeners;
    int m_nextId = 1;
    int m_notifying = 0;
};

// Holds one value and notifies when it changes.
template<typename T>
class ValueNotifier : public ChangeNotifier {
public:
    explicit ValueNotifier(T value) : m_value(std::move(value)) {}
    const T &value() const { return m_value; }
    void setValue(T value)
    {
        if (m_value == value)
            return;
        m_value = std::move(value);
        notifyListeners();
    }

private:
    T m_value;
};

} // namespace brevane::toolkit

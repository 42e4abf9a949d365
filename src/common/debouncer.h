#pragma once

#include <chrono>
#include <functional>
#include <memory>

class QTimer;

namespace brevane {

// Runs only the last action handed to `run` within the delay, one delay
// after that call.
class Debouncer {
public:
    explicit Debouncer(int milliseconds);
    ~Debouncer();
    Debouncer(const Debouncer &) = delete;
    Debouncer &operator=(const Debouncer &) = delete;

    void run(std::function<void()> action);
    void cancel();
    bool isPending() const;
    int milliseconds() const { return m_milliseconds; }

private:
    int m_milliseconds;
    std::unique_ptr<QTimer> m_timer;
    std::function<void()> m_action;
};

// The same with a duration; there is no separate cancel.
class Debounce {
public:
    explicit Debounce(std::chrono::milliseconds delay);
    ~Debounce();
    Debounce(const Debounce &) = delete;
    Debounce &operator=(const Debounce &) = delete;

    void run(std::function<void()> action);
    std::chrono::milliseconds delay() const { return m_delay; }

private:
    std::chrono::milliseconds m_delay;
    std::unique_ptr<QTimer> m_timer;
    std::function<void()> m_action;
};

} // namespace brevane

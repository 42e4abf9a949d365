#pragma once

// Stackful coroutines for the bodies of async functions: a body runs on its
// own stack, and an await switches back to whoever resumed it. The event
// loop resumes it later, so the whole evaluator (calls, loops, try/finally)
// works unchanged inside async bodies.

#include <cstddef>
#include <functional>
#include <memory>

namespace brevane {
struct VykTryBody;
}

namespace brevane::vyk {

class Fiber : public std::enable_shared_from_this<Fiber> {
public:
    explicit Fiber(std::function<void()> body);
    ~Fiber();
    Fiber(const Fiber &) = delete;
    Fiber &operator=(const Fiber &) = delete;

    // Runs the body until it suspends or ends. Must not be called on the
    // running fiber itself.
    void resume();
    bool finished() const { return m_finished; }
    bool running() const { return m_running; }

    // The fiber whose body runs now; null on the thread's own stack.
    static Fiber *current();
    // Switches from the current fiber back to its resumer.
    static void suspend();
    // True while a suspended fiber is unwound because nobody will resume it.
    static bool cancelling();
    // Fibers alive now (each holds a stack).
    static int liveCount();

    // Native stack range of the fiber for the evaluator's stack guard.
    char *stackTop() const;
    std::size_t stackSize() const;

    // Interpreter state that belongs to the body while it is suspended.
    struct Saved {
        int callDepth = 0;
        std::shared_ptr<VykTryBody> tryZone;
        char *stackBase = nullptr;
        long stackBudget = 0;
    };
    Saved saved;

private:
    struct Impl;
    std::unique_ptr<Impl> m;
    std::function<void()> m_body;
    bool m_started = false;
    bool m_finished = false;
    bool m_running = false;
    bool m_cancel = false;
    static void entry(unsigned lo, unsigned hi);
};

// Raised inside a suspended fiber that is being discarded; never caught by
// user code.
struct FiberCancelled {};

} // namespace brevane::vyk

#pragma once

#include "toolkit/rendering/frame_scheduler.h"

#include <functional>
#include <map>
#include <memory>

class QObject;

namespace brevane::toolkit {

using Duration = FrameScheduler::Duration;

// Time for the interaction layer: the frame scheduler that drives tickers,
// and one-shot timers (long-press and double-tap deadlines, tooltip delays).
// With a fake clock (tests, benchmarks) time only moves when advanceClock()
// is called, and due timers run in order of their deadline; otherwise timers
// are Qt timers on the event loop.
//
// The newest living binding is the current one; it sits under one host.
class SchedulerBinding {
public:
    SchedulerBinding(FrameScheduler *scheduler, bool fakeClock);
    ~SchedulerBinding();
    SchedulerBinding(const SchedulerBinding &) = delete;
    SchedulerBinding &operator=(const SchedulerBinding &) = delete;

    static SchedulerBinding *instance();

    FrameScheduler *scheduler() const { return m_scheduler; }
    bool hasFakeClock() const { return m_fake; }

    // Runs `callback` once after `delay`; the id cancels it. Ids are unique
    // across bindings, so cancelling on the wrong one does nothing.
    int startTimer(Duration delay, std::function<void()> callback);
    void cancelTimer(int id);
    bool isTimerActive(int id) const;
    int pendingTimerCount() const;

    // The time timers are measured against.
    Duration now() const;
    // Fake clock only: moves time to `to`, running every timer due by then.
    void advanceClock(Duration to);

private:
    struct Pending {
        Duration deadline;
        std::function<void()> callback;
    };

    FrameScheduler *m_scheduler;
    bool m_fake;
    Duration m_now{0};
    std::map<int, Pending> m_timers; // fake clock
    std::map<int, QObject *> m_qtTimers;
    std::unique_ptr<QObject> m_context;
    SchedulerBinding *m_previous = nullptr;
};

} // namespace brevane::toolkit

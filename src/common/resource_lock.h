#pragma once

#include "common/task.h"

#include <deque>

namespace brevane {

// A counting lock for asynchronous tasks: at most `capacity` holders; the
// others wait and are served first come, first served. A released slot
// passes straight to the oldest waiter. Every release must match one
// finished acquire (release in a cleanup step so failures leak no slot).
// There is no time-out.
class ResourceLock {
public:
    explicit ResourceLock(int capacity);
    ResourceLock(const ResourceLock &) = delete;
    ResourceLock &operator=(const ResourceLock &) = delete;

    // Completes once the caller holds a slot: on the next turn of the event
    // loop when one is free, otherwise when its turn comes.
    QCoro::Task<void> acquire();
    void release();

    int capacity() const { return m_capacity; }
    int active() const { return m_active; }
    size_t waiting() const { return m_waiters.size(); }

private:
    int m_capacity;
    int m_active = 0;
    std::deque<SharedCompletion<void>> m_waiters;
};

} // namespace brevane

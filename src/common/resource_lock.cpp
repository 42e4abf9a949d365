#include "common/resource_lock.h"

#include <algorithm>

namespace brevane {

ResourceLock::ResourceLock(int capacity) : m_capacity(std::max(1, capacity)) {}

QCoro::Task<void> ResourceLock::acquire()
{
    SharedCompletion<void> turn;
    if (m_active < m_capacity) {
        ++m_active;
        // The caller does not wait in line, but resumes on the next turn.
        postToEventLoop([turn]() mutable { turn.complete(); });
    } else {
        m_waiters.push_back(turn);
    }
    co_await turn;
}

void ResourceLock::release()
{
    if (!m_waiters.empty()) {
        SharedCompletion<void> next = m_waiters.front();
        m_waiters.pop_front();
        next.complete();
        return;
    }
    if (m_active > 0)
        --m_active;
}

} // namespace brevane

#include "toolkit/scheduler/scheduler_binding.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>

namespace brevane::toolkit {

namespace {
SchedulerBinding *g_current = nullptr;
int g_nextTimerId = 1;

Duration wallClock()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return Duration(clock.nsecsElapsed() / 1000);
}
} // namespace

SchedulerBinding::SchedulerBinding(FrameScheduler *scheduler, bool fakeClock)
    : m_scheduler(scheduler), m_fake(fakeClock), m_context(std::make_unique<QObject>()), m_previous(g_current)
{
    g_current = this;
}

SchedulerBinding::~SchedulerBinding()
{
    for (auto &[id, timer] : m_qtTimers)
        delete timer;
    if (g_current == this)
        g_current = m_previous;
}

SchedulerBinding *SchedulerBinding::instance()
{
    return g_current;
}

Duration SchedulerBinding::now() const
{
    return m_fake ? m_now : wallClock();
}

int SchedulerBinding::startTimer(Duration delay, std::function<void()> callback)
{
    const int id = g_nextTimerId++;
    if (delay.count() < 0)
        delay = Duration(0);
    if (m_fake) {
        m_timers.emplace(id, Pending{m_now + delay, std::move(callback)});
        return id;
    }
    auto *timer = new QTimer(m_context.get());
    timer->setSingleShot(true);
    timer->setInterval(int((delay.count() + 999) / 1000));
    QObject::connect(timer, &QTimer::timeout, m_context.get(), [this, id, callback = std::move(callback)] {
        auto it = m_qtTimers.find(id);
        if (it == m_qtTimers.end())
            return;
        it->second->deleteLater();
        m_qtTimers.erase(it);
        callback();
    });
    m_qtTimers.emplace(id, timer);
    timer->start();
    return id;
}

void SchedulerBinding::cancelTimer(int id)
{
    m_timers.erase(id);
    if (auto it = m_qtTimers.find(id); it != m_qtTimers.end()) {
        it->second->deleteLater();
        m_qtTimers.erase(it);
    }
}

bool SchedulerBinding::isTimerActive(int id) const
{
    return m_timers.count(id) || m_qtTimers.count(id);
}

int SchedulerBinding::pendingTimerCount() const
{
    return int(m_timers.size() + m_qtTimers.size());
}

void SchedulerBinding::advanceClock(Duration to)
{
    if (!m_fake)
        return;
    // Timers started by a running timer run too when they fall due.
    for (;;) {
        auto next = m_timers.end();
        for (auto it = m_timers.begin(); it != m_timers.end(); ++it)
            if (it->second.deadline <= to && (next == m_timers.end() || it->second.deadline < next->second.deadline))
                next = it;
        if (next == m_timers.end())
            break;
        m_now = std::max(m_now, next->second.deadline);
        auto callback = std::move(next->second.callback);
        m_timers.erase(next);
        callback();
    }
    m_now = std::max(m_now, to);
}

} // namespace brevane::toolkit

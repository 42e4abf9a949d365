#include "common/debouncer.h"

#include <QtCore/QTimer>

namespace brevane {

namespace {

// One single-shot timer per debouncer; restarting it cancels the pending run.
std::unique_ptr<QTimer> makeTimer(std::function<void()> *action)
{
    auto timer = std::make_unique<QTimer>();
    timer->setSingleShot(true);
    QObject::connect(timer.get(), &QTimer::timeout, [action] {
        // Move out first: the action may call run() again.
        std::function<void()> run = std::move(*action);
        *action = nullptr;
        if (run)
            run();
    });
    return timer;
}

} // namespace

Debouncer::Debouncer(int milliseconds) : m_milliseconds(milliseconds) {}
Debouncer::~Debouncer() = default;

void Debouncer::run(std::function<void()> action)
{
    if (!m_timer)
        m_timer = makeTimer(&m_action);
    m_timer->stop();
    m_action = std::move(action);
    m_timer->start(m_milliseconds);
}

void Debouncer::cancel()
{
    if (m_timer)
        m_timer->stop();
    m_action = nullptr;
}

bool Debouncer::isPending() const
{
    return m_timer && m_timer->isActive();
}

Debounce::Debounce(std::chrono::milliseconds delay) : m_delay(delay) {}
Debounce::~Debounce() = default;

void Debounce::run(std::function<void()> action)
{
    if (!m_timer)
        m_timer = makeTimer(&m_action);
    m_timer->stop();
    m_action = std::move(action);
    m_timer->start(m_delay);
}

} // namespace brevane

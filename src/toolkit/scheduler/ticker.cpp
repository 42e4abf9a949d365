#include "toolkit/scheduler/ticker.h"

#include "toolkit/foundation/diagnostics.h"

namespace brevane::toolkit {

namespace {
void reportTickerMisuse(const QString &message)
{
    FrameworkError::report(FrameworkErrorDetails{message, QStringLiteral("scheduler library"),
                                                 QStringLiteral("while using a Ticker")});
}
} // namespace

Ticker::Ticker(TickerCallback onTick) : m_onTick(std::move(onTick)) {}

Ticker::~Ticker()
{
    *m_alive = false;
    unscheduleTick();
}

void Ticker::start()
{
    if (m_disposed) {
        reportTickerMisuse(QStringLiteral("Ticker.start() called after dispose()."));
        return;
    }
    if (isActive()) {
        reportTickerMisuse(QStringLiteral("A ticker was started twice."));
        return;
    }
    // Elapsed time counts from the first frame after start.
    m_waitingForFirstFrame = true;
    if (!m_muted)
        scheduleTick();
}

void Ticker::stop()
{
    if (!isActive())
        return;
    m_startTime.reset();
    m_waitingForFirstFrame = false;
    unscheduleTick();
}

void Ticker::dispose()
{
    stop();
    m_disposed = true;
}

void Ticker::setMuted(bool value)
{
    if (value == m_muted)
        return;
    m_muted = value;
    if (value)
        unscheduleTick();
    else if (isActive())
        scheduleTick();
}

void Ticker::scheduleTick()
{
    if (m_callbackId)
        return;
    SchedulerBinding *binding = SchedulerBinding::instance();
    m_scheduler = binding ? binding->scheduler() : nullptr;
    if (!m_scheduler) {
        reportTickerMisuse(QStringLiteral("No frame scheduler is running; the ticker cannot tick."));
        return;
    }
    m_callbackId = m_scheduler->scheduleFrameCallback([this](Duration timeStamp) {
        m_callbackId = 0;
        tick(timeStamp);
    });
}

void Ticker::unscheduleTick()
{
    if (m_callbackId && m_scheduler)
        m_scheduler->cancelFrameCallback(m_callbackId);
    m_callbackId = 0;
}

void Ticker::tick(Duration timeStamp)
{
    if (m_waitingForFirstFrame) {
        m_startTime = timeStamp;
        m_waitingForFirstFrame = false;
    }
    if (!m_startTime)
        return;
    const Duration start = *m_startTime;
    // The callback may stop, restart or even destroy this ticker.
    std::weak_ptr<bool> alive = m_alive;
    if (auto callback = m_onTick)
        callback(timeStamp - start);
    if (alive.expired() || !*alive.lock())
        return;
    if (isActive() && !m_muted)
        scheduleTick();
}

} // namespace brevane::toolkit

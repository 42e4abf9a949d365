#pragma once

#include "toolkit/scheduler/scheduler_binding.h"

#include <functional>
#include <memory>
#include <optional>

namespace brevane::toolkit {

// Calls its callback once per frame with the time elapsed since start().
// A muted ticker keeps time but does not call back.
class Ticker {
public:
    using TickerCallback = std::function<void(Duration elapsed)>;

    explicit Ticker(TickerCallback onTick);
    ~Ticker();

    Ticker(const Ticker &) = delete;
    Ticker &operator=(const Ticker &) = delete;

    // Starting an active or disposed ticker is reported and ignored.
    void start();
    void stop();
    void dispose();

    bool isActive() const { return m_startTime.has_value() || m_waitingForFirstFrame; }
    bool isTicking() const { return isActive() && !m_muted; }
    bool muted() const { return m_muted; }
    void setMuted(bool value);
    bool isDisposed() const { return m_disposed; }

private:
    void scheduleTick();
    void unscheduleTick();
    void tick(Duration timeStamp);

    TickerCallback m_onTick;
    std::optional<Duration> m_startTime;
    bool m_waitingForFirstFrame = false;
    bool m_muted = false;
    bool m_disposed = false;
    int m_callbackId = 0;
    FrameScheduler *m_scheduler = nullptr;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// Makes tickers for animation controllers; states holding controllers
// implement it (or use TickerProviderMixin).
class TickerProvider {
public:
    virtual ~TickerProvider() = default;
    virtual std::unique_ptr<Ticker> createTicker(Ticker::TickerCallback onTick) = 0;
};

// The plain provider: every ticker runs on the current scheduler.
class TickerProviderMixin : public TickerProvider {
public:
    std::unique_ptr<Ticker> createTicker(Ticker::TickerCallback onTick) override
    {
        return std::make_unique<Ticker>(std::move(onTick));
    }
};

} // namespace brevane::toolkit

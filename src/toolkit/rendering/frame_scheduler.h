#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <vector>

namespace brevane::toolkit {

// Frame timing: transient callbacks (tickers, animations) run at the start of
// a frame with its time stamp, post-frame callbacks after it was drawn. The
// host decides when frames happen (a timer in the window, a fake clock in
// tests).
class FrameScheduler {
public:
    using Duration = std::chrono::microseconds;
    using FrameCallback = std::function<void(Duration timeStamp)>;

    int scheduleFrameCallback(FrameCallback callback);
    void cancelFrameCallback(int id);
    void addPostFrameCallback(std::function<void()> callback);
    int transientCallbackCount() const { return int(m_transient.size()); }

    // Asks the host for a frame.
    void scheduleFrame();
    bool hasScheduledFrame() const { return m_frameScheduled; }
    std::function<void()> onScheduleFrame;

    void handleBeginFrame(Duration timeStamp);
    void handleDrawFrameDone();
    Duration currentFrameTimeStamp() const { return m_timeStamp; }
    // Between the start of a frame and its post-frame callbacks: the
    // transient callbacks, build, layout and paint.
    bool inFrame() const { return m_inFrame; }

private:
    std::map<int, FrameCallback> m_transient;
    std::vector<std::function<void()>> m_postFrame;
    int m_nextId = 1;
    bool m_frameScheduled = false;
    bool m_inFrame = false;
    Duration m_timeStamp{0};
};

} // namespace brevane::toolkit

#include "toolkit/rendering/frame_scheduler.h"

namespace brevane::toolkit {

int FrameScheduler::scheduleFrameCallback(FrameCallback callback)
{
    const int id = m_nextId++;
    m_transient.emplace(id, std::move(callback));
    scheduleFrame();
    return id;
}

void FrameScheduler::cancelFrameCallback(int id)
{
    m_transient.erase(id);
}

void FrameScheduler::addPostFrameCallback(std::function<void()> callback)
{
    m_postFrame.push_back(std::move(callback));
}

void FrameScheduler::scheduleFrame()
{
    if (m_frameScheduled)
        return;
    m_frameScheduled = true;
    if (onScheduleFrame)
        onScheduleFrame();
}

void FrameScheduler::handleBeginFrame(Duration timeStamp)
{
    m_frameScheduled = false;
    m_inFrame = true;
    m_timeStamp = timeStamp;
    // Callbacks scheduled while these run belong to the next frame.
    auto callbacks = std::move(m_transient);
    m_transient.clear();
    for (auto &[id, callback] : callbacks)
        callback(timeStamp);
}

void FrameScheduler::handleDrawFrameDone()
{
    m_inFrame = false;
    auto callbacks = std::move(m_postFrame);
    m_postFrame.clear();
    for (auto &callback : callbacks)
        callback();
}

} // namespace brevane::toolkit

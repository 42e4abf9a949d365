#pragma once

#include "toolkit/rendering/pointer_event.h"
#include "toolkit/scheduler/scheduler_binding.h"

#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <unordered_set>
#include <vector>

namespace brevane::toolkit {

class FocusManager;
class HitTestResult;
class RenderMouseRegion;
class RenderObject;
class WidgetHost;
struct KeyEvent;

// Connects one host's widget tree to input: pointer events are hit-tested
// (on down, hover and scroll) and sent along the path, then to the gesture
// recognizers; mouse regions learn about enter, exit and hover and choose the
// cursor; key events go to the focused node. It owns the host's clock for
// timers and its focus manager. The newest living binding is the current one.
//
// Paths kept between a down and its up are checked against the live render
// tree before each use, so a widget removed mid-gesture gets no events.
class WidgetsBinding {
public:
    explicit WidgetsBinding(WidgetHost &host, bool fakeClock = false);
    ~WidgetsBinding();
    WidgetsBinding(const WidgetsBinding &) = delete;
    WidgetsBinding &operator=(const WidgetsBinding &) = delete;

    static WidgetsBinding *instance();

    WidgetHost &host() const { return m_host; }
    SchedulerBinding &schedulerBinding() { return m_scheduler; }
    FocusManager &focusManager() { return *m_focusManager; }

    void handlePointerEvent(const PointerEvent &event);
    // True when some node handled the key.
    bool handleKeyEvent(const KeyEvent &event);
    // The mouse left the window: exits every region, cancels nothing.
    void handleMouseLeave();

    // The cursor the regions under the mouse ask for (a Qt::CursorShape).
    int mouseCursor() const { return m_cursor; }
    std::function<void(int cursor)> onCursorChanged;

    bool isPointerDown(int pointer) const { return m_paths.count(pointer) > 0; }

private:
    std::unordered_set<const RenderObject *> liveRenderObjects() const;
    void dispatch(const PointerEvent &event, const HitTestResult &path);
    void updateMouse(const Offset &position, bool present, bool moved);
    void schedulePostFrameHoverCheck();

    WidgetHost &m_host;
    SchedulerBinding m_scheduler;
    std::unique_ptr<FocusManager> m_focusManager;
    std::map<int, std::unique_ptr<HitTestResult>> m_paths;
    struct HoveredRegion {
        RenderMouseRegion *region;
        quint64 serial;
    };
    std::vector<HoveredRegion> m_hovered; // outermost first
    std::optional<Offset> m_mousePosition;
    int m_cursor = 0; // Qt::ArrowCursor
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    WidgetsBinding *m_previous = nullptr;
};

} // namespace brevane::toolkit

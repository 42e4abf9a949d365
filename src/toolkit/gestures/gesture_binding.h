#pragma once

#include "toolkit/gestures/gesture_arena.h"
#include "toolkit/rendering/pointer_event.h"

#include <functional>
#include <map>
#include <vector>

namespace brevane::toolkit {

// Sends the events of a pointer to whoever tracks it (the recognizers),
// after the hit-test path has seen them.
class PointerRouter {
public:
    using Route = std::function<void(const PointerEvent &)>;
    void addRoute(int pointer, const void *owner, Route route);
    void removeRoute(int pointer, const void *owner);
    void addGlobalRoute(const void *owner, Route route);
    void removeGlobalRoute(const void *owner);
    void route(const PointerEvent &event);
    bool hasRoutes(int pointer) const;

private:
    std::map<int, std::vector<std::pair<const void *, Route>>> m_routes;
    std::vector<std::pair<const void *, Route>> m_global;
};

// Several handlers may want one scroll-wheel signal; the first registered
// (the deepest in the hit path) gets it.
class PointerSignalResolver {
public:
    void registerEvent(const PointerEvent &event, std::function<void(const PointerEvent &)> callback);
    void resolve(const PointerEvent &event);

private:
    std::function<void(const PointerEvent &)> m_first;
    PointerEvent m_event;
    bool m_pending = false;
};

// The process-wide gesture state: routes, arenas and signal resolution.
// Pointer ids are unique while pointers are down, so several hosts share it.
class GestureBinding {
public:
    static GestureBinding &instance();

    // Runs after the hit-test path got `event`: routes it, closes the arena
    // on down, sweeps it on up and resolves scroll signals.
    void handleEvent(const PointerEvent &event);

    PointerRouter pointerRouter;
    GestureArenaManager gestureArena;
    PointerSignalResolver pointerSignalResolver;
};

} // namespace brevane::toolkit

#include "toolkit/gestures/gesture_binding.h"

#include <algorithm>

namespace brevane::toolkit {

void PointerRouter::addRoute(int pointer, const void *owner, Route route)
{
    auto &routes = m_routes[pointer];
    std::erase_if(routes, [owner](const auto &r) { return r.first == owner; });
    routes.emplace_back(owner, std::move(route));
}

void PointerRouter::removeRoute(int pointer, const void *owner)
{
    auto it = m_routes.find(pointer);
    if (it == m_routes.end())
        return;
    std::erase_if(it->second, [owner](const auto &r) { return r.first == owner; });
    if (it->second.empty())
        m_routes.erase(it);
}

void PointerRouter::addGlobalRoute(const void *owner, Route route)
{
    removeGlobalRoute(owner);
    m_global.emplace_back(owner, std::move(route));
}

void PointerRouter::removeGlobalRoute(const void *owner)
{
    std::erase_if(m_global, [owner](const auto &r) { return r.first == owner; });
}

bool PointerRouter::hasRoutes(int pointer) const
{
    return m_routes.count(pointer) > 0;
}

void PointerRouter::route(const PointerEvent &event)
{
    // Routes may be added or removed while routing: call each one that is
    // still registered at its turn.
    auto stillThere = [](const auto &list, const void *owner) {
        return std::any_of(list.begin(), list.end(), [owner](const auto &r) { return r.first == owner; });
    };
    if (auto it = m_routes.find(event.pointer); it != m_routes.end()) {
        const auto copy = it->second;
        for (const auto &[owner, fn] : copy) {
            auto now = m_routes.find(event.pointer);
            if (now != m_routes.end() && stillThere(now->second, owner))
                fn(event);
        }
    }
    const auto global = m_global;
    for (const auto &[owner, fn] : global)
        if (stillThere(m_global, owner))
            fn(event);
}

void PointerSignalResolver::registerEvent(const PointerEvent &event, std::function<void(const PointerEvent &)> callback)
{
    if (m_pending)
        return;
    m_pending = true;
    m_event = event;
    m_first = std::move(callback);
}

void PointerSignalResolver::resolve(const PointerEvent &event)
{
    if (!m_pending)
        return;
    auto callback = std::move(m_first);
    const PointerEvent registered = m_event;
    m_first = nullptr;
    m_pending = false;
    callback(registered);
}

GestureBinding &GestureBinding::instance()
{
    // Never destroyed: members may leave arenas during static destruction.
    static auto *binding = new GestureBinding();
    return *binding;
}

void GestureBinding::handleEvent(const PointerEvent &event)
{
    gestureArena.beginEvent();
    struct End {
        GestureArenaManager &arena;
        ~End() { arena.endEvent(); }
    } end{gestureArena};
    pointerRouter.route(event);
    switch (event.kind) {
    case PointerEventKind::down: gestureArena.close(event.pointer); break;
    case PointerEventKind::up: gestureArena.sweep(event.pointer); break;
    case PointerEventKind::scroll: pointerSignalResolver.resolve(event); break;
    default: break;
    }
}

} // namespace brevane::toolkit

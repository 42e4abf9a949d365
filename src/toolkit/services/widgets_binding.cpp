#include "toolkit/services/widgets_binding.h"

#include "toolkit/foundation/diagnostics.h"
#include "toolkit/gestures/gesture_binding.h"
#include "toolkit/gestures/pointer_listener.h"
#include "toolkit/host/widget_host.h"
#include "toolkit/services/focus_manager.h"
#include "toolkit/services/keyboard.h"

#include <algorithm>

namespace brevane::toolkit {

namespace {
WidgetsBinding *g_current = nullptr;
}

WidgetsBinding::WidgetsBinding(WidgetHost &host, bool fakeClock)
    : m_host(host), m_scheduler(&host.scheduler(), fakeClock), m_focusManager(std::make_unique<FocusManager>()),
      m_previous(g_current)
{
    g_current = this;
    schedulePostFrameHoverCheck();
}

WidgetsBinding::~WidgetsBinding()
{
    *m_alive = false;
    if (g_current == this)
        g_current = m_previous;
}

WidgetsBinding *WidgetsBinding::instance()
{
    return g_current;
}

std::unordered_set<const RenderObject *> WidgetsBinding::liveRenderObjects() const
{
    std::unordered_set<const RenderObject *> live;
    std::function<void(RenderObject *)> visit = [&](RenderObject *node) {
        live.insert(node);
        node->visitChildren(visit);
    };
    visit(m_host.renderView());
    return live;
}

void WidgetsBinding::dispatch(const PointerEvent &event, const HitTestResult &path)
{
    for (const HitTestEntry &entry : path.path()) {
        PointerEvent local = event;
        local.localPosition = entry.transform.map(event.position);
        try {
            entry.target->handleEvent(local, entry);
        } catch (const std::exception &error) {
            FrameworkError::report(FrameworkErrorDetails{QString::fromUtf8(error.what()),
                                                         QStringLiteral("gesture library"),
                                                         QStringLiteral("while dispatching a pointer event")});
        }
    }
}

void WidgetsBinding::handlePointerEvent(const PointerEvent &event)
{
    switch (event.kind) {
    case PointerEventKind::down: {
        // A second down for a pointer that is still down ends the old gesture.
        if (m_paths.count(event.pointer)) {
            PointerEvent cancel = event;
            cancel.kind = PointerEventKind::cancel;
            handlePointerEvent(cancel);
        }
        auto path = std::make_unique<HitTestResult>(m_host.hitTest(event.position));
        const HitTestResult &ref = *path;
        m_paths[event.pointer] = std::move(path);
        dispatch(event, ref);
        break;
    }
    case PointerEventKind::move:
    case PointerEventKind::up:
    case PointerEventKind::cancel: {
        auto it = m_paths.find(event.pointer);
        if (it == m_paths.end()) {
            // Moves of a pointer that is not down are hovers; an up or cancel
            // without a down (it went down outside the window) is dropped.
            if (event.kind == PointerEventKind::move) {
                PointerEvent hover = event;
                hover.kind = PointerEventKind::hover;
                handlePointerEvent(hover);
            }
            return;
        }
        // Drop the parts of the path whose render objects have gone.
        const auto live = liveRenderObjects();
        std::vector<HitTestEntry> entries;
        for (const HitTestEntry &entry : it->second->path())
            if (live.count(entry.target))
                entries.push_back(entry);
        if (event.kind != PointerEventKind::move)
            m_paths.erase(it);
        for (const HitTestEntry &entry : entries) {
            PointerEvent local = event;
            local.localPosition = entry.transform.map(event.position);
            try {
                entry.target->handleEvent(local, entry);
            } catch (const std::exception &error) {
                FrameworkError::report(FrameworkErrorDetails{QString::fromUtf8(error.what()),
                                                             QStringLiteral("gesture library"),
                                                             QStringLiteral("while dispatching a pointer event")});
            }
        }
        break;
    }
    case PointerEventKind::hover:
    case PointerEventKind::scroll: dispatch(event, m_host.hitTest(event.position)); break;
    }
    GestureBinding::instance().handleEvent(event);
    updateMouse(event.position, event.kind != PointerEventKind::cancel,
                event.kind == PointerEventKind::hover || event.kind == PointerEventKind::move);
}

void WidgetsBinding::handleMouseLeave()
{
    updateMouse(Offset(), false, false);
}

void WidgetsBinding::updateMouse(const Offset &position, bool present, bool moved)
{
    m_mousePosition = present ? std::optional<Offset>(position) : std::nullopt;
    std::vector<RenderMouseRegion *> now;
    std::vector<Offset> locals;
    if (present) {
        const HitTestResult result = m_host.hitTest(position);
        // The path is deepest first; regions are kept outermost first.
        for (auto it = result.path().rbegin(); it != result.path().rend(); ++it)
            if (auto *region = dynamic_cast<RenderMouseRegion *>(it->target))
                now.push_back(region);
    }
    // Only regions entered before can have gone; skip the walk otherwise.
    const auto live = m_hovered.empty() ? std::unordered_set<const RenderObject *>() : liveRenderObjects();
    auto localOf = [&](RenderMouseRegion *r) { return r->globalToLocal(position); };
    // A remembered region is the same one only while it lives with the same
    // serial: a new region may have taken a gone one's address.
    auto same = [&live](const HoveredRegion &h, const RenderMouseRegion *r) {
        return h.region == r && live.count(r) && r->serial == h.serial;
    };
    auto contains = [&](const std::vector<RenderMouseRegion *> &regions, const HoveredRegion &h) {
        return std::any_of(regions.begin(), regions.end(), [&](RenderMouseRegion *r) { return same(h, r); });
    };
    // Exits, deepest first, for regions still alive that the mouse left.
    for (auto it = m_hovered.rbegin(); it != m_hovered.rend(); ++it) {
        RenderMouseRegion *region = it->region;
        if (!live.count(region) || region->serial != it->serial || contains(now, *it))
            continue;
        if (region->onExit) {
            auto callback = region->onExit;
            callback(PointerExitEvent{position, localOf(region)});
        }
    }
    const std::vector<HoveredRegion> before = std::move(m_hovered);
    m_hovered.clear();
    for (RenderMouseRegion *region : now)
        m_hovered.push_back(HoveredRegion{region, region->serial});
    for (RenderMouseRegion *region : now) {
        if (std::any_of(before.begin(), before.end(), [&](const HoveredRegion &h) { return same(h, region); }))
            continue;
        if (region->onEnter) {
            auto callback = region->onEnter;
            callback(PointerEnterEvent{position, localOf(region)});
        }
    }
    if (moved)
        for (RenderMouseRegion *region : now)
            if (region->onHover) {
                auto callback = region->onHover;
                callback(PointerHoverEvent{position, localOf(region)});
            }
    int cursor = Qt::ArrowCursor;
    for (auto it = now.rbegin(); it != now.rend(); ++it)
        if ((*it)->cursor != kDeferCursor) {
            cursor = (*it)->cursor;
            break;
        }
    if (cursor != m_cursor) {
        m_cursor = cursor;
        if (onCursorChanged)
            onCursorChanged(cursor);
    }
}

void WidgetsBinding::schedulePostFrameHoverCheck()
{
    std::weak_ptr<bool> alive = m_alive;
    m_host.scheduler().addPostFrameCallback([this, alive] {
        auto token = alive.lock();
        if (!token || !*token)
            return;
        // Layout may have moved regions under a mouse that did not move.
        if (m_mousePosition)
            updateMouse(*m_mousePosition, true, false);
        schedulePostFrameHoverCheck();
    });
}

bool WidgetsBinding::handleKeyEvent(const KeyEvent &event)
{
    return m_focusManager->handleKeyEvent(event);
}

} // namespace brevane::toolkit

#include "toolkit/gestures/pointer_listener.h"

namespace brevane::toolkit {

namespace {
// Half-open, as RenderBox::hitTest tests its bounds.
bool inside(const Size &size, const Offset &p)
{
    return p.x() >= 0 && p.x() < size.width() && p.y() >= 0 && p.y() < size.height();
}
} // namespace

bool RenderProxyBoxWithHitTestBehavior::hitTest(HitTestResult &result, const Offset &position)
{
    bool hitTarget = false;
    if (inside(size(), position)) {
        hitTarget = hitTestChildren(result, position) || hitTestSelf(position);
        if (hitTarget || behavior == HitTestBehavior::translucent)
            result.add(this, position);
    }
    return hitTarget;
}

void RenderPointerListener::handleEvent(const PointerEvent &event, const HitTestEntry &entry)
{
    const TransformedPointerListener *listener = nullptr;
    switch (event.kind) {
    case PointerEventKind::down: listener = &onPointerDown; break;
    case PointerEventKind::move: listener = &onPointerMove; break;
    case PointerEventKind::up: listener = &onPointerUp; break;
    case PointerEventKind::cancel: listener = &onPointerCancel; break;
    case PointerEventKind::hover: listener = &onPointerHover; break;
    case PointerEventKind::scroll: listener = &onPointerSignal; break;
    }
    if (listener && *listener) {
        auto callback = *listener; // the callback may rebuild and replace it
        callback(event, entry.transform);
    }
}

namespace {
TransformedPointerListener plain(const PointerEventListener &l)
{
    if (!l)
        return {};
    return [l](const PointerEvent &e, const QTransform &) { l(e); };
}

void configure(RenderPointerListener &r, const Listener::Args &a)
{
    auto down = plain(a.onPointerDown);
    auto transformed = a.onPointerDownTransformed;
    if (transformed && down)
        r.onPointerDown = [down, transformed](const PointerEvent &e, const QTransform &t) {
            transformed(e, t);
            down(e, t);
        };
    else
        r.onPointerDown = transformed ? transformed : down;
    r.onPointerMove = plain(a.onPointerMove);
    r.onPointerUp = plain(a.onPointerUp);
    r.onPointerCancel = plain(a.onPointerCancel);
    r.onPointerHover = plain(a.onPointerHover);
    r.onPointerSignal = plain(a.onPointerSignal);
    r.behavior = a.behavior;
}
} // namespace

std::unique_ptr<RenderObject> Listener::createRenderObject(BuildContext &) const
{
    auto r = std::make_unique<RenderPointerListener>(args.behavior);
    configure(*r, args);
    return r;
}

void Listener::updateRenderObject(BuildContext &, RenderObject &renderObject) const
{
    configure(static_cast<RenderPointerListener &>(renderObject), args);
}

bool RenderMouseRegion::hitTest(HitTestResult &result, const Offset &position)
{
    return RenderProxyBoxWithHitTestBehavior::hitTest(result, position) && opaque;
}

void RenderMouseRegion::handleEvent(const PointerEvent &event, const HitTestEntry &entry)
{
    // Hover is reported by the mouse tracker, which also sees regions that
    // the pointer reaches without a hit-test path (after layout changes).
}

std::unique_ptr<RenderObject> MouseRegion::createRenderObject(BuildContext &context) const
{
    auto r = std::make_unique<RenderMouseRegion>();
    updateRenderObject(context, *r);
    return r;
}

void MouseRegion::updateRenderObject(BuildContext &, RenderObject &renderObject) const
{
    auto &r = static_cast<RenderMouseRegion &>(renderObject);
    r.onEnter = args.onEnter;
    r.onExit = args.onExit;
    r.onHover = args.onHover;
    r.opaque = args.opaque;
    r.behavior = args.hitTestBehavior;
    if (r.cursor != args.cursor) {
        r.cursor = args.cursor;
        r.markNeedsPaint(); // the tracker re-checks cursors after each frame
    }
}

bool RenderAbsorbPointer::hitTest(HitTestResult &result, const Offset &position)
{
    if (absorbing)
        return inside(size(), position);
    return RenderProxyBox::hitTest(result, position);
}

std::unique_ptr<RenderObject> AbsorbPointer::createRenderObject(BuildContext &) const
{
    auto r = std::make_unique<RenderAbsorbPointer>();
    r->absorbing = absorbing;
    return r;
}

void AbsorbPointer::updateRenderObject(BuildContext &, RenderObject &renderObject) const
{
    static_cast<RenderAbsorbPointer &>(renderObject).absorbing = absorbing;
}

bool RenderIgnorePointer::hitTest(HitTestResult &result, const Offset &position)
{
    return !ignoring && RenderProxyBox::hitTest(result, position);
}

std::unique_ptr<RenderObject> IgnorePointer::createRenderObject(BuildContext &) const
{
    auto r = std::make_unique<RenderIgnorePointer>();
    r->ignoring = ignoring;
    return r;
}

void IgnorePointer::updateRenderObject(BuildContext &, RenderObject &renderObject) const
{
    static_cast<RenderIgnorePointer &>(renderObject).ignoring = ignoring;
}

} // namespace brevane::toolkit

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

void RenderTransformedPointerListener::handleEvent(const PointerEvent &event, const HitTestEntry &entry)
{
    if (event.kind == PointerEventKind::down && onPointerDown) {
        auto callback = onPointerDown; // the callback may rebuild and replace it
        callback(event, entry.transform);
    }
}

std::unique_ptr<RenderObject> TransformedPointerListenerWidget::createRenderObject(BuildContext &) const
{
    auto r = std::make_unique<RenderTransformedPointerListener>(behavior);
    r->onPointerDown = onPointerDown;
    return r;
}

void TransformedPointerListenerWidget::updateRenderObject(BuildContext &, RenderObject &renderObject) const
{
    auto &r = static_cast<RenderTransformedPointerListener &>(renderObject);
    r.onPointerDown = onPointerDown;
    r.behavior = behavior;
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

} // namespace brevane::toolkit

#pragma once

#include "toolkit/rendering/render_box.h"
#include "toolkit/widgets/framework.h"

#include <QtCore/Qt>

#include <functional>
#include <optional>

// Mouse regions (enter, exit, hover, cursor) and the pointer listener that
// gesture detectors sit on.

namespace brevane::toolkit {

// With the transform from surface coordinates into the listener's own.
using TransformedPointerListener = std::function<void(const PointerEvent &, const QTransform &)>;

class RenderProxyBoxWithHitTestBehavior : public RenderProxyBox {
public:
    explicit RenderProxyBoxWithHitTestBehavior(HitTestBehavior behavior) : behavior(behavior) {}
    bool hitTest(HitTestResult &result, const Offset &position) override;
    bool hitTestSelf(const Offset &) override { return behavior == HitTestBehavior::opaque; }
    HitTestBehavior behavior;
};

// A listener that also hands on the hit-test transform, which gesture
// recognizers keep to report local positions.
class RenderTransformedPointerListener : public RenderProxyBoxWithHitTestBehavior {
public:
    using RenderProxyBoxWithHitTestBehavior::RenderProxyBoxWithHitTestBehavior;
    QString typeName() const override { return QStringLiteral("RenderPointerListener"); }
    void handleEvent(const PointerEvent &event, const HitTestEntry &entry) override;
    TransformedPointerListener onPointerDown;
};

class TransformedPointerListenerWidget : public SingleChildRenderObjectWidget {
public:
    TransformedPointerListenerWidget(TransformedPointerListener onPointerDown, HitTestBehavior behavior, WidgetRef child)
        : SingleChildRenderObjectWidget(Key(), std::move(child)), onPointerDown(std::move(onPointerDown)),
          behavior(behavior) {}
    QString typeName() const override { return QStringLiteral("Listener"); }
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override;
    void updateRenderObject(BuildContext &context, RenderObject &renderObject) const override;
    const TransformedPointerListener onPointerDown;
    const HitTestBehavior behavior;
};

// The cursor a mouse region asks for; `deferCursor` lets regions below decide.
inline constexpr int kDeferCursor = -1;

struct PointerEnterEvent {
    Offset position, localPosition;
};
using PointerExitEvent = PointerEnterEvent;
using PointerHoverEvent = PointerEnterEvent;

// A region that tracks the mouse: enter, exit, hover and the cursor. The
// host's mouse tracker calls it.
class RenderMouseRegion : public RenderProxyBoxWithHitTestBehavior {
public:
    RenderMouseRegion() : RenderProxyBoxWithHitTestBehavior(HitTestBehavior::opaque), serial(++s_lastSerial) {}
    QString typeName() const override { return QStringLiteral("RenderMouseRegion"); }
    bool hitTest(HitTestResult &result, const Offset &position) override;
    bool hitTestSelf(const Offset &) override { return opaque; }
    void handleEvent(const PointerEvent &event, const HitTestEntry &entry) override;

    std::function<void(const PointerEnterEvent &)> onEnter, onExit, onHover;
    int cursor = kDeferCursor; // a Qt::CursorShape or kDeferCursor
    bool opaque = true;
    bool validForMouseTracker = true;
    // Tells this region from a gone one that had the same address, which
    // the mouse tracker still remembers as hovered.
    const quint64 serial;

private:
    static inline quint64 s_lastSerial = 0;
};

class MouseRegion : public SingleChildRenderObjectWidget {
public:
    struct Args {
        Key key{};
        std::function<void(const PointerEnterEvent &)> onEnter{}, onExit{}, onHover{};
        int cursor = kDeferCursor;
        bool opaque = true;
        HitTestBehavior hitTestBehavior = HitTestBehavior::opaque;
        WidgetRef child{};
    };
    explicit MouseRegion(Args a) : SingleChildRenderObjectWidget(a.key, a.child), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<MouseRegion>(std::move(a)); }
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override;
    void updateRenderObject(BuildContext &context, RenderObject &renderObject) const override;

    const Args args;
};

} // namespace brevane::toolkit

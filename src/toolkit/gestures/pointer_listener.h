#pragma once

#include "toolkit/rendering/render_box.h"
#include "toolkit/widgets/framework.h"

#include <QtCore/Qt>

#include <functional>
#include <optional>

// Widgets that see raw pointer events or change how hit testing reaches
// their child: Listener, MouseRegion, AbsorbPointer, IgnorePointer.

namespace brevane::toolkit {

// How a box takes part in hit testing.
enum class HitTestBehavior {
    deferToChild, // hit only when a child is hit
    opaque,       // hit within its bounds; hides what is behind
    translucent,  // hit within its bounds; what is behind is hit too
};

using PointerEventListener = std::function<void(const PointerEvent &)>;
// With the transform from surface coordinates into the listener's own.
using TransformedPointerListener = std::function<void(const PointerEvent &, const QTransform &)>;

class RenderProxyBoxWithHitTestBehavior : public RenderProxyBox {
public:
    explicit RenderProxyBoxWithHitTestBehavior(HitTestBehavior behavior) : behavior(behavior) {}
    bool hitTest(HitTestResult &result, const Offset &position) override;
    bool hitTestSelf(const Offset &) override { return behavior == HitTestBehavior::opaque; }
    HitTestBehavior behavior;
};

class RenderPointerListener : public RenderProxyBoxWithHitTestBehavior {
public:
    using RenderProxyBoxWithHitTestBehavior::RenderProxyBoxWithHitTestBehavior;
    QString typeName() const override { return QStringLiteral("RenderPointerListener"); }
    void handleEvent(const PointerEvent &event, const HitTestEntry &entry) override;

    TransformedPointerListener onPointerDown, onPointerMove, onPointerUp, onPointerCancel, onPointerHover,
        onPointerSignal;
};

// Calls back for the pointer events that reach it through hit testing.
class Listener : public SingleChildRenderObjectWidget {
public:
    struct Args {
        Key key{};
        PointerEventListener onPointerDown{}, onPointerMove{}, onPointerUp{}, onPointerCancel{}, onPointerHover{},
            onPointerSignal{};
        // For gesture recognizers, which keep the transform of the down.
        TransformedPointerListener onPointerDownTransformed{};
        HitTestBehavior behavior = HitTestBehavior::deferToChild;
        WidgetRef child{};
    };
    explicit Listener(Args a) : SingleChildRenderObjectWidget(a.key, a.child), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<Listener>(std::move(a)); }
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override;
    void updateRenderObject(BuildContext &context, RenderObject &renderObject) const override;

    const Args args;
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
    RenderMouseRegion() : RenderProxyBoxWithHitTestBehavior(HitTestBehavior::opaque) {}
    QString typeName() const override { return QStringLiteral("RenderMouseRegion"); }
    bool hitTest(HitTestResult &result, const Offset &position) override;
    bool hitTestSelf(const Offset &) override { return opaque; }
    void handleEvent(const PointerEvent &event, const HitTestEntry &entry) override;

    std::function<void(const PointerEnterEvent &)> onEnter, onExit, onHover;
    int cursor = kDeferCursor; // a Qt::CursorShape or kDeferCursor
    bool opaque = true;
    bool validForMouseTracker = true;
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

// Takes the hits within its bounds while absorbing, so nothing below (its
// subtree included) gets them.
class RenderAbsorbPointer : public RenderProxyBox {
public:
    QString typeName() const override { return QStringLiteral("RenderAbsorbPointer"); }
    bool hitTest(HitTestResult &result, const Offset &position) override;
    bool absorbing = true;
};

class AbsorbPointer : public SingleChildRenderObjectWidget {
public:
    struct Args {
        Key key{};
        bool absorbing = true;
        WidgetRef child{};
    };
    explicit AbsorbPointer(Args a) : SingleChildRenderObjectWidget(a.key, a.child), absorbing(a.absorbing) {}
    static WidgetRef make(Args a) { return std::make_shared<AbsorbPointer>(std::move(a)); }
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override;
    void updateRenderObject(BuildContext &context, RenderObject &renderObject) const override;
    const bool absorbing;
};

// Invisible to hit testing while ignoring: hits go to what is behind.
class RenderIgnorePointer : public RenderProxyBox {
public:
    QString typeName() const override { return QStringLiteral("RenderIgnorePointer"); }
    bool hitTest(HitTestResult &result, const Offset &position) override;
    bool ignoring = true;
};

class IgnorePointer : public SingleChildRenderObjectWidget {
public:
    struct Args {
        Key key{};
        bool ignoring = true;
        WidgetRef child{};
    };
    explicit IgnorePointer(Args a) : SingleChildRenderObjectWidget(a.key, a.child), ignoring(a.ignoring) {}
    static WidgetRef make(Args a) { return std::make_shared<IgnorePointer>(std::move(a)); }
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override;
    void updateRenderObject(BuildContext &context, RenderObject &renderObject) const override;
    const bool ignoring;
};

} // namespace brevane::toolkit

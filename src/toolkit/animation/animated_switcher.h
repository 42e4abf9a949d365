#pragma once

#include "toolkit/animation/animation.h"
#include "toolkit/animation/animation_controller.h"
#include "toolkit/animation/curves.h"
#include "toolkit/painting/alignment.h"
#include "toolkit/rendering/render_box.h"
#include "toolkit/widgets/framework.h"

#include <functional>
#include <optional>

namespace brevane::toolkit {

// Cross-fades (or runs another transition) from its old child to a new one
// whenever the child changes identity (another class or key). The first
// child shows at once; a child that changes only its settings updates in
// place. Outgoing children stay (laid out by layoutBuilder, under the
// incoming one) until their transition has run backwards.
class AnimatedSwitcher : public StatefulWidget {
public:
    using TransitionBuilder = std::function<WidgetRef(const WidgetRef &child, const std::shared_ptr<Animation<double>> &)>;
    using LayoutBuilder = std::function<WidgetRef(const WidgetRef &currentChild, const WidgetList &previousChildren)>;
    struct Args {
        Key key{};
        Duration duration{0};
        std::optional<Duration> reverseDuration{};
        CurveRef switchInCurve{};
        CurveRef switchOutCurve{};
        TransitionBuilder transitionBuilder{};
        LayoutBuilder layoutBuilder{};
        WidgetRef child{};
    };
    explicit AnimatedSwitcher(Args a) : StatefulWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<AnimatedSwitcher>(std::move(a)); }
    std::unique_ptr<State> createState() const override;
    // The defaults: a fade, and a centred stack with the current child on top.
    static WidgetRef defaultTransitionBuilder(const WidgetRef &child, const std::shared_ptr<Animation<double>> &animation);
    static WidgetRef defaultLayoutBuilder(const WidgetRef &currentChild, const WidgetList &previousChildren);
    const Args args;
};

// Sizes itself to its child's size, animating there over `duration` when
// the child's size changes; the child is aligned and clipped meanwhile.
class RenderAnimatedSize : public RenderBoxWithChild {
public:
    explicit RenderAnimatedSize(AnimationControllerRef controller);
    ~RenderAnimatedSize() override;
    QString typeName() const override { return QStringLiteral("RenderAnimatedSize"); }
    Alignment alignment = Alignment::center;
    CurveRef curve;
    Clip clipBehavior = Clip::hardEdge;
    void performLayout() override;
    void paint(PaintingContext &context, const Offset &offset) override;
    bool hitTestChildren(HitTestResult &result, const Offset &position) override;

protected:
    Size computeDryLayout(const BoxConstraints &constraints) override;

private:
    Size current() const;
    AnimationControllerRef m_controller;
    int m_listener = 0;
    std::optional<Size> m_begin, m_end;
    bool m_inLayout = false;
};

class AnimatedSize : public StatefulWidget {
public:
    struct Args {
        Key key{};
        Alignment alignment = Alignment::center;
        CurveRef curve{};
        Duration duration{0};
        std::optional<Duration> reverseDuration{};
        Clip clipBehavior = Clip::hardEdge;
        std::function<void()> onEnd{};
        WidgetRef child{};
    };
    explicit AnimatedSize(Args a) : StatefulWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<AnimatedSize>(std::move(a)); }
    std::unique_ptr<State> createState() const override;
    const Args args;
};

} // namespace brevane::toolkit

#pragma once

#include "toolkit/animation/animation.h"
#include "toolkit/animation/implicitly_animated_widget.h"
#include "toolkit/painting/alignment.h"
#include "toolkit/rendering/render_box.h"
#include "toolkit/scheduler/scheduler_binding.h"
#include "toolkit/widgets/framework.h"

#include <chrono>

namespace brevane::toolkit {

// Paints its child faded as one group, within its own box (the group is
// not padded, so fading stays cheap while recording layers).
class RenderAnimatedOpacity : public RenderProxyBox {
public:
    QString typeName() const override { return QStringLiteral("RenderAnimatedOpacity"); }
    double opacity() const { return m_opacity; }
    void setOpacity(double value);
    void paint(PaintingContext &context, const Offset &offset) override;

private:
    double m_opacity = 1.0;
    int m_alpha = 255;
};

// Rebuilds whenever `listenable` notifies.
class AnimatedWidget : public StatefulWidget {
public:
    AnimatedWidget(Key key, std::shared_ptr<Listenable> listenable)
        : StatefulWidget(std::move(key)), listenable(std::move(listenable)) {}
    virtual WidgetRef build(BuildContext &context) const = 0;
    std::unique_ptr<State> createState() const override;
    const std::shared_ptr<Listenable> listenable;
};

class AnimatedBuilder : public AnimatedWidget {
public:
    using BuilderFn = std::function<WidgetRef(BuildContext &, const WidgetRef &child)>;
    struct Args {
        Key key{};
        std::shared_ptr<Listenable> animation{};
        BuilderFn builder{};
        WidgetRef child{};
    };
    explicit AnimatedBuilder(Args a) : AnimatedWidget(a.key, a.animation), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<AnimatedBuilder>(std::move(a)); }
    WidgetRef build(BuildContext &context) const override { return args.builder(context, args.child); }
    const Args args;
};

// Fades its child by an animated opacity.
class FadeTransition : public AnimatedWidget {
public:
    struct Args {
        Key key{};
        std::shared_ptr<Animation<double>> opacity{};
        WidgetRef child{};
    };
    explicit FadeTransition(Args a) : AnimatedWidget(a.key, a.opacity), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<FadeTransition>(std::move(a)); }
    WidgetRef build(BuildContext &context) const override;
    const Args args;
};

// Scales its child about `alignment` (the centre by default).
class ScaleTransition : public AnimatedWidget {
public:
    struct Args {
        Key key{};
        std::shared_ptr<Animation<double>> scale{};
        Alignment alignment = Alignment::center;
        WidgetRef child{};
    };
    explicit ScaleTransition(Args a) : AnimatedWidget(a.key, a.scale), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<ScaleTransition>(std::move(a)); }
    WidgetRef build(BuildContext &context) const override;
    const Args args;
};

// Moves its child by a fraction of its own size.
class SlideTransition : public AnimatedWidget {
public:
    struct Args {
        Key key{};
        std::shared_ptr<Animation<Offset>> position{};
        bool transformHitTests = true;
        WidgetRef child{};
    };
    explicit SlideTransition(Args a) : AnimatedWidget(a.key, a.position), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<SlideTransition>(std::move(a)); }
    WidgetRef build(BuildContext &context) const override;
    const Args args;
};

// Clips its child to a fraction of its size along an axis.
class SizeTransition : public AnimatedWidget {
public:
    struct Args {
        Key key{};
        std::shared_ptr<Animation<double>> sizeFactor{};
        Axis axis = Axis::vertical;
        double axisAlignment = 0.0;
        WidgetRef child{};
    };
    explicit SizeTransition(Args a) : AnimatedWidget(a.key, a.sizeFactor), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<SizeTransition>(std::move(a)); }
    WidgetRef build(BuildContext &context) const override;
    const Args args;
};

// Animates its opacity to a new value over `duration` whenever it changes.
class AnimatedOpacity : public ImplicitlyAnimatedWidget {
public:
    struct Args {
        Key key{};
        double opacity = 1.0;
        Duration duration{0};
        CurveRef curve{};
        std::function<void()> onEnd{};
        WidgetRef child{};
    };
    explicit AnimatedOpacity(Args a) : ImplicitlyAnimatedWidget(a.key, a.duration, a.curve, a.onEnd), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<AnimatedOpacity>(std::move(a)); }
    std::unique_ptr<State> createState() const override;
    const Args args;
};

} // namespace brevane::toolkit

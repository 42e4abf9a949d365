#pragma once

#include "toolkit/painting/alignment.h"
#include "toolkit/painting/color.h"
#include "toolkit/painting/edge_insets.h"
#include "toolkit/painting/canvas.h"
#include "toolkit/rendering/box_constraints.h"
#include "toolkit/rendering/pointer_event.h"
#include "toolkit/widgets/framework.h"

#include <QtGui/QTransform>

#include <optional>

// The basic layout and painting widgets. Each takes one aggregate of named
// arguments, so call sites read like the toolkit's:
//   SizedBox::make({.width = 100, .child = ColoredBox::make({.color = Color(0xFF2196F3)})})

namespace brevane::toolkit {

// The reading direction for the subtree below.
class Directionality : public InheritedWidget {
public:
    struct Args {
        Key key{};
        TextDirection textDirection = TextDirection::ltr;
        WidgetRef child{};
    };
    explicit Directionality(Args a) : InheritedWidget(std::move(a.key), std::move(a.child)), textDirection(a.textDirection) {}
    static WidgetRef make(Args a) { return std::make_shared<Directionality>(std::move(a)); }
    bool updateShouldNotify(const InheritedWidget &old) const override
    {
        return static_cast<const Directionality &>(old).textDirection != textDirection;
    }
    // The nearest direction, left-to-right when there is none.
    static TextDirection of(BuildContext &context);
    static std::optional<TextDirection> maybeOf(BuildContext &context);

    const TextDirection textDirection;
};

// A box of a given width and/or height; absent extents follow the child.
class SizedBox : public SingleChildRenderObjectWidget {
public:
    struct Args {
        Key key{};
        std::optional<double> width{};
        std::optional<double> height{};
        WidgetRef child{};
    };
    explicit SizedBox(Args a)
        : SingleChildRenderObjectWidget(std::move(a.key), std::move(a.child)), width(a.width), height(a.height) {}
    static WidgetRef make(Args a) { return std::make_shared<SizedBox>(std::move(a)); }
    // As large as the parent allows.
    static WidgetRef expand(WidgetRef child = {}, Key key = {});
    // As small as the parent allows.
    static WidgetRef shrink(WidgetRef child = {}, Key key = {});
    static WidgetRef square(double dimension, WidgetRef child = {}, Key key = {});
    static WidgetRef fromSize(const Size &size, WidgetRef child = {}, Key key = {});

    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override;
    void updateRenderObject(BuildContext &context, RenderObject &renderObject) const override;

    const std::optional<double> width, height;

private:
    BoxConstraints additionalConstraints() const { return BoxConstraints::tightFor(width, height); }
};

class ConstrainedBox : public SingleChildRenderObjectWidget {
public:
    struct Args {
        Key key{};
        BoxConstraints constraints{};
        WidgetRef child{};
    };
    explicit ConstrainedBox(Args a)
        : SingleChildRenderObjectWidget(std::move(a.key), std::move(a.child)), constraints(a.constraints) {}
    static WidgetRef make(Args a) { return std::make_shared<ConstrainedBox>(std::move(a)); }
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override;
    void updateRenderObject(BuildContext &context, RenderObject &renderObject) const override;

    const BoxConstraints constraints;
};

class LimitedBox : public SingleChildRenderObjectWidget {
public:
    struct Args {
        Key key{};
        double maxWidth = kInfinity;
        double maxHeight = kInfinity;
        WidgetRef child{};
    };
    explicit LimitedBox(Args a)
        : SingleChildRenderObjectWidget(std::move(a.key), std::move(a.child)), maxWidth(a.maxWidth), maxHeight(a.maxHeight) {}
    static WidgetRef make(Args a) { return std::make_shared<LimitedBox>(std::move(a)); }
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override;
    void updateRenderObject(BuildContext &context, RenderObject &renderObject) const override;

    const double maxWidth, maxHeight;
};

class ColoredBox : public SingleChildRenderObjectWidget {
public:
    struct Args {
        Key key{};
        Color color{};
        WidgetRef child{};
    };
    explicit ColoredBox(Args a) : SingleChildRenderObjectWidget(std::move(a.key), std::move(a.child)), color(a.color) {}
    static WidgetRef make(Args a) { return std::make_shared<ColoredBox>(std::move(a)); }
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override;
    void updateRenderObject(BuildContext &context, RenderObject &renderObject) const override;

    const Color color;
};

class Padding : public SingleChildRenderObjectWidget {
public:
    struct Args {
        Key key{};
        EdgeInsets padding{};
        WidgetRef child{};
    };
    explicit Padding(Args a) : SingleChildRenderObjectWidget(std::move(a.key), std::move(a.child)), padding(a.padding) {}
    static WidgetRef make(Args a) { return std::make_shared<Padding>(std::move(a)); }
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override;
    void updateRenderObject(BuildContext &context, RenderObject &renderObject) const override;

    const EdgeInsets padding;
};

class Align : public SingleChildRenderObjectWidget {
public:
    struct Args {
        Key key{};
        Alignment alignment = Alignment::center;
        std::optional<double> widthFactor{};
        std::optional<double> heightFactor{};
        WidgetRef child{};
    };
    explicit Align(Args a)
        : SingleChildRenderObjectWidget(std::move(a.key), std::move(a.child)), alignment(a.alignment),
          widthFactor(a.widthFactor), heightFactor(a.heightFactor) {}
    static WidgetRef make(Args a) { return std::make_shared<Align>(std::move(a)); }
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override;
    void updateRenderObject(BuildContext &context, RenderObject &renderObject) const override;

    const Alignment alignment;
    const std::optional<double> widthFactor, heightFactor;
};

// Align with the centre alignment.
class Center : public Align {
public:
    struct Args {
        Key key{};
        std::optional<double> widthFactor{};
        std::optional<double> heightFactor{};
        WidgetRef child{};
    };
    explicit Center(Args a)
        : Align(Align::Args{std::move(a.key), Alignment::center, a.widthFactor, a.heightFactor, std::move(a.child)}) {}
    static WidgetRef make(Args a) { return std::make_shared<Center>(std::move(a)); }
};

class RepaintBoundary : public SingleChildRenderObjectWidget {
public:
    struct Args {
        Key key{};
        WidgetRef child{};
    };
    explicit RepaintBoundary(Args a) : SingleChildRenderObjectWidget(std::move(a.key), std::move(a.child)) {}
    static WidgetRef make(Args a) { return std::make_shared<RepaintBoundary>(std::move(a)); }
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override;
};

// A stateless widget built by a function (handy for small wrappers).
class Builder : public StatelessWidget {
public:
    using BuildFn = std::function<WidgetRef(BuildContext &)>;
    struct Args {
        Key key{};
        BuildFn builder{};
    };
    explicit Builder(Args a) : StatelessWidget(std::move(a.key)), builder(std::move(a.builder)) {}
    static WidgetRef make(Args a) { return std::make_shared<Builder>(std::move(a)); }
    WidgetRef build(BuildContext &context) const override { return builder(context); }

    const BuildFn builder;
};


using PointerCallback = std::function<void(const PointerEvent &)>;
using PathClipper = std::function<QPainterPath(const Size &)>;
class CustomPainter;

// Gives its child other constraints (absent limits pass through); the child may overflow.
class OverflowBox : public SingleChildRenderObjectWidget {
public:
    struct Args {
        Key key{};
        Alignment alignment = Alignment::center;
        std::optional<double> minWidth{};
        std::optional<double> maxWidth{};
        std::optional<double> minHeight{};
        std::optional<double> maxHeight{};
        OverflowBoxFit fit = OverflowBoxFit::max;
        WidgetRef child{};
    };
    explicit OverflowBox(Args a) : SingleChildRenderObjectWidget(a.key, a.child), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<OverflowBox>(std::move(a)); }
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override;
    void updateRenderObject(BuildContext &context, RenderObject &renderObject) const override;

    const Args args;
};

// Lets its child size itself without constraints (except on constrainedAxis); overflow is marked.
class UnconstrainedBox : public SingleChildRenderObjectWidget {
public:
    struct Args {
        Key key{};
        Alignment alignment = Alignment::center;
        std::optional<TextDirection> textDirection{};
        std::optional<Axis> constrainedAxis{};
        Clip clipBehavior = Clip::none;
        WidgetRef child{};
    };
    explicit UnconstrainedBox(Args a) : SingleChildRenderObjectWidget(a.key, a.child), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<UnconstrainedBox>(std::move(a)); }
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override;
    void updateRenderObject(BuildContext &context, RenderObject &renderObject) const override;

    const Args args;
};

// Sizes its child to a fraction of the space available.
class FractionallySizedBox : public SingleChildRenderObjectWidget {
public:
    struct Args {
        Key key{};
        Alignment alignment = Alignment::center;
        std::optional<double> widthFactor{};
        std::optional<double> heightFactor{};
        WidgetRef child{};
    };
    explicit FractionallySizedBox(Args a) : SingleChildRenderObjectWidget(a.key, a.child), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<FractionallySizedBox>(std::move(a)); }
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override;
    void updateRenderObject(BuildContext &context, RenderObject &renderObject) const override;

    const Args args;
};

// Sizes itself (and its child) to a width-to-height ratio.
class AspectRatio : public SingleChildRenderObjectWidget {
public:
    struct Args {
        Key key{};
        double aspectRatio = 1.0;
        WidgetRef child{};
    };
    explicit AspectRatio(Args a) : SingleChildRenderObjectWidget(a.key, a.child), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<AspectRatio>(std::move(a)); }
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override;
    void updateRenderObject(BuildContext &context, RenderObject &renderObject) const override;

    const Args args;
};

// Sizes its child to the child's maximum intrinsic width.
class IntrinsicWidth : public SingleChildRenderObjectWidget {
public:
    struct Args {
        Key key{};
        std::optional<double> stepWidth{};
        std::optional<double> stepHeight{};
        WidgetRef child{};
    };
    explicit IntrinsicWidth(Args a) : SingleChildRenderObjectWidget(a.key, a.child), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<IntrinsicWidth>(std::move(a)); }
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override;
    void updateRenderObject(BuildContext &context, RenderObject &renderObject) const override;

    const Args args;
};

// Sizes its child to the child's maximum intrinsic height.
class IntrinsicHeight : public SingleChildRenderObjectWidget {
public:
    struct Args {
        Key key{};
        WidgetRef child{};
    };
    explicit IntrinsicHeight(Args a) : SingleChildRenderObjectWidget(a.key, a.child), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<IntrinsicHeight>(std::move(a)); }
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override;
    void updateRenderObject(BuildContext &context, RenderObject &renderObject) const override;

    const Args args;
};

// Keeps its child in the tree but hidden, sizeless and untouchable while offstage.
class Offstage : public SingleChildRenderObjectWidget {
public:
    struct Args {
        Key key{};
        bool offstage = true;
        WidgetRef child{};
    };
    explicit Offstage(Args a) : SingleChildRenderObjectWidget(a.key, a.child), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<Offstage>(std::move(a)); }
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override;
    void updateRenderObject(BuildContext &context, RenderObject &renderObject) const override;

    const Args args;
};

// Paints its child partly transparent.
class Opacity : public SingleChildRenderObjectWidget {
public:
    struct Args {
        Key key{};
        double opacity = 1.0;
        WidgetRef child{};
    };
    explicit Opacity(Args a) : SingleChildRenderObjectWidget(a.key, a.child), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<Opacity>(std::move(a)); }
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override;
    void updateRenderObject(BuildContext &context, RenderObject &renderObject) const override;

    const Args args;
};

// Hides its subtree from pointer events.
class IgnorePointer : public SingleChildRenderObjectWidget {
public:
    struct Args {
        Key key{};
        bool ignoring = true;
        WidgetRef child{};
    };
    explicit IgnorePointer(Args a) : SingleChildRenderObjectWidget(a.key, a.child), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<IgnorePointer>(std::move(a)); }
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override;
    void updateRenderObject(BuildContext &context, RenderObject &renderObject) const override;

    const Args args;
};

// Takes pointer events itself so its subtree gets none.
class AbsorbPointer : public SingleChildRenderObjectWidget {
public:
    struct Args {
        Key key{};
        bool absorbing = true;
        WidgetRef child{};
    };
    explicit AbsorbPointer(Args a) : SingleChildRenderObjectWidget(a.key, a.child), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<AbsorbPointer>(std::move(a)); }
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override;
    void updateRenderObject(BuildContext &context, RenderObject &renderObject) const override;

    const Args args;
};

// Reports raw pointer events that reach its box.
class Listener : public SingleChildRenderObjectWidget {
public:
    struct Args {
        Key key{};
        PointerCallback onPointerDown{};
        PointerCallback onPointerMove{};
        PointerCallback onPointerUp{};
        PointerCallback onPointerCancel{};
        PointerCallback onPointerHover{};
        PointerCallback onPointerSignal{};
        HitTestBehavior behavior = HitTestBehavior::deferToChild;
        WidgetRef child{};
    };
    explicit Listener(Args a) : SingleChildRenderObjectWidget(a.key, a.child), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<Listener>(std::move(a)); }
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override;
    void updateRenderObject(BuildContext &context, RenderObject &renderObject) const override;

    const Args args;
};

// Clips its child to its box.
class ClipRect : public SingleChildRenderObjectWidget {
public:
    struct Args {
        Key key{};
        Clip clipBehavior = Clip::hardEdge;
        WidgetRef child{};
    };
    explicit ClipRect(Args a) : SingleChildRenderObjectWidget(a.key, a.child), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<ClipRect>(std::move(a)); }
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override;
    void updateRenderObject(BuildContext &context, RenderObject &renderObject) const override;

    const Args args;
};

// Clips its child to a rounded rectangle.
class ClipRRect : public SingleChildRenderObjectWidget {
public:
    struct Args {
        Key key{};
        BorderRadius borderRadius = BorderRadius::zero();
        Clip clipBehavior = Clip::antiAlias;
        WidgetRef child{};
    };
    explicit ClipRRect(Args a) : SingleChildRenderObjectWidget(a.key, a.child), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<ClipRRect>(std::move(a)); }
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override;
    void updateRenderObject(BuildContext &context, RenderObject &renderObject) const override;

    const Args args;
};

// Clips its child to the oval inscribed in its box.
class ClipOval : public SingleChildRenderObjectWidget {
public:
    struct Args {
        Key key{};
        Clip clipBehavior = Clip::antiAlias;
        WidgetRef child{};
    };
    explicit ClipOval(Args a) : SingleChildRenderObjectWidget(a.key, a.child), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<ClipOval>(std::move(a)); }
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override;
    void updateRenderObject(BuildContext &context, RenderObject &renderObject) const override;

    const Args args;
};

// Clips its child to a path made from its size (its box without a clipper).
class ClipPath : public SingleChildRenderObjectWidget {
public:
    struct Args {
        Key key{};
        PathClipper clipper{};
        int clipperIdentity = 0;
        Clip clipBehavior = Clip::antiAlias;
        WidgetRef child{};
    };
    explicit ClipPath(Args a) : SingleChildRenderObjectWidget(a.key, a.child), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<ClipPath>(std::move(a)); }
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override;
    void updateRenderObject(BuildContext &context, RenderObject &renderObject) const override;

    const Args args;
};

// Paints its child transformed (hit tests follow unless told otherwise).
class Transform : public SingleChildRenderObjectWidget {
public:
    struct Args {
        Key key{};
        QTransform transform{};
        std::optional<Offset> origin{};
        std::optional<Alignment> alignment{};
        bool transformHitTests = true;
        WidgetRef child{};
    };
    explicit Transform(Args a) : SingleChildRenderObjectWidget(a.key, a.child), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<Transform>(std::move(a)); }
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override;
    void updateRenderObject(BuildContext &context, RenderObject &renderObject) const override;
    // Rotation by `angle` radians (clockwise) about the centre.
    static WidgetRef rotate(double angle, WidgetRef child, Key key = {});
    static WidgetRef scale(double scale, WidgetRef child, Key key = {});
    static WidgetRef scaleXY(double scaleX, double scaleY, WidgetRef child, Key key = {});
    static WidgetRef translate(const Offset &offset, WidgetRef child, Key key = {});

    const Args args;
};

// Rotates its child by whole quarter turns, before layout.
class RotatedBox : public SingleChildRenderObjectWidget {
public:
    struct Args {
        Key key{};
        int quarterTurns = 0;
        WidgetRef child{};
    };
    explicit RotatedBox(Args a) : SingleChildRenderObjectWidget(a.key, a.child), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<RotatedBox>(std::move(a)); }
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override;
    void updateRenderObject(BuildContext &context, RenderObject &renderObject) const override;

    const Args args;
};

// Scales and positions its child within itself by a BoxFit.
class FittedBox : public SingleChildRenderObjectWidget {
public:
    struct Args {
        Key key{};
        BoxFit fit = BoxFit::contain;
        Alignment alignment = Alignment::center;
        Clip clipBehavior = Clip::none;
        WidgetRef child{};
    };
    explicit FittedBox(Args a) : SingleChildRenderObjectWidget(a.key, a.child), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<FittedBox>(std::move(a)); }
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override;
    void updateRenderObject(BuildContext &context, RenderObject &renderObject) const override;

    const Args args;
};

// Paints its child through a colour filter.
class ColorFiltered : public SingleChildRenderObjectWidget {
public:
    struct Args {
        Key key{};
        ColorFilter colorFilter{};
        WidgetRef child{};
    };
    explicit ColorFiltered(Args a) : SingleChildRenderObjectWidget(a.key, a.child), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<ColorFiltered>(std::move(a)); }
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override;
    void updateRenderObject(BuildContext &context, RenderObject &renderObject) const override;

    const Args args;
};

// Blurs what is painted behind it, then paints its child.
class BackdropFilter : public SingleChildRenderObjectWidget {
public:
    struct Args {
        Key key{};
        double sigmaX = 0;
        double sigmaY = 0;
        BlendMode blendMode = BlendMode::srcOver;
        bool enabled = true;
        WidgetRef child{};
    };
    explicit BackdropFilter(Args a) : SingleChildRenderObjectWidget(a.key, a.child), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<BackdropFilter>(std::move(a)); }
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override;
    void updateRenderObject(BuildContext &context, RenderObject &renderObject) const override;

    const Args args;
};

// Paints with custom painters behind and in front of its child.
class CustomPaint : public SingleChildRenderObjectWidget {
public:
    struct Args {
        Key key{};
        std::shared_ptr<const CustomPainter> painter{};
        std::shared_ptr<const CustomPainter> foregroundPainter{};
        Size size{0, 0};
        WidgetRef child{};
    };
    explicit CustomPaint(Args a) : SingleChildRenderObjectWidget(a.key, a.child), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<CustomPaint>(std::move(a)); }
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override;
    void updateRenderObject(BuildContext &context, RenderObject &renderObject) const override;

    const Args args;
};

// Shows its child, or a replacement when not visible; the maintain flags keep
// the hidden child's state, size and interactivity.
class Visibility : public StatelessWidget {
public:
    struct Args {
        Key key{};
        WidgetRef replacement{};
        bool visible = true;
        bool maintainState = false;
        bool maintainAnimation = false;
        bool maintainSize = false;
        bool maintainInteractivity = false;
        WidgetRef child{};
    };
    explicit Visibility(Args a) : StatelessWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<Visibility>(std::move(a)); }
    WidgetRef build(BuildContext &context) const override;

    const Args args;
};

} // namespace brevane::toolkit

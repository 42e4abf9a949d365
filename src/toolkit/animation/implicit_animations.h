#pragma once

#include "toolkit/animation/implicitly_animated_widget.h"
#include "toolkit/painting/alignment.h"
#include "toolkit/painting/decoration.h"
#include "toolkit/painting/edge_insets.h"
#include "toolkit/rendering/box_constraints.h"
#include "toolkit/text/text_style.h"


namespace brevane::toolkit {

// Values an implicit animation can run between.
double lerpDouble(double a, double b, double t);
EdgeInsets lerpEdgeInsets(const EdgeInsets &a, const EdgeInsets &b, double t);
Alignment lerpAlignment(const Alignment &a, const Alignment &b, double t);
BoxConstraints lerpBoxConstraints(const BoxConstraints &a, const BoxConstraints &b, double t);
// Colours, radii and shadows blend; what cannot blend (images, gradients,
// borders, shape) switches half-way.
BoxDecoration lerpBoxDecoration(const BoxDecoration &a, const BoxDecoration &b, double t);
// Sizes, spacing and colours blend; the rest switches half-way.
TextStyle lerpTextStyle(const TextStyle &a, const TextStyle &b, double t);

// A Container whose alignment, padding, colour or decoration, size
// constraints, margin and transform animate to their new values.
class AnimatedContainer : public ImplicitlyAnimatedWidget {
public:
    struct Args {
        Key key{};
        std::optional<Alignment> alignment{};
        std::optional<EdgeInsets> padding{};
        std::optional<Color> color{};
        std::optional<BoxDecoration> decoration{};
        std::optional<BoxDecoration> foregroundDecoration{};
        std::optional<double> width{};
        std::optional<double> height{};
        std::optional<BoxConstraints> constraints{};
        std::optional<EdgeInsets> margin{};
        std::optional<QTransform> transform{};
        std::optional<Alignment> transformAlignment{};
        Clip clipBehavior = Clip::none;
        Duration duration{0};
        CurveRef curve{};
        std::function<void()> onEnd{};
        WidgetRef child{};
    };
    explicit AnimatedContainer(Args a);
    static WidgetRef make(Args a) { return std::make_shared<AnimatedContainer>(std::move(a)); }
    std::unique_ptr<State> createState() const override;
    const Args args;
    // Width and height folded into the constraints, colour into the decoration.
    const std::optional<BoxConstraints> effectiveConstraints;
    const std::optional<BoxDecoration> effectiveDecoration;
};

// Padding that animates to a new value.
class AnimatedPadding : public ImplicitlyAnimatedWidget {
public:
    struct Args {
        Key key{};
        EdgeInsets padding{};
        Duration duration{0};
        CurveRef curve{};
        std::function<void()> onEnd{};
        WidgetRef child{};
    };
    explicit AnimatedPadding(Args a) : ImplicitlyAnimatedWidget(a.key, a.duration, a.curve, a.onEnd), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<AnimatedPadding>(std::move(a)); }
    std::unique_ptr<State> createState() const override;
    const Args args;
};

// Align that animates to a new alignment.
class AnimatedAlign : public ImplicitlyAnimatedWidget {
public:
    struct Args {
        Key key{};
        Alignment alignment = Alignment::center;
        std::optional<double> widthFactor{};
        std::optional<double> heightFactor{};
        Duration duration{0};
        CurveRef curve{};
        std::function<void()> onEnd{};
        WidgetRef child{};
    };
    explicit AnimatedAlign(Args a) : ImplicitlyAnimatedWidget(a.key, a.duration, a.curve, a.onEnd), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<AnimatedAlign>(std::move(a)); }
    std::unique_ptr<State> createState() const override;
    const Args args;
};

// The default text style below it animates to a new style (the other
// properties switch at once).
class AnimatedDefaultTextStyle : public ImplicitlyAnimatedWidget {
public:
    struct Args {
        Key key{};
        TextStyle style{};
        std::optional<TextAlign> textAlign{};
        bool softWrap = true;
        TextOverflow overflow = TextOverflow::clip;
        std::optional<int> maxLines{};
        Duration duration{0};
        CurveRef curve{};
        std::function<void()> onEnd{};
        WidgetRef child{};
    };
    explicit AnimatedDefaultTextStyle(Args a)
        : ImplicitlyAnimatedWidget(a.key, a.duration, a.curve, a.onEnd), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<AnimatedDefaultTextStyle>(std::move(a)); }
    std::unique_ptr<State> createState() const override;
    const Args args;
};

} // namespace brevane::toolkit

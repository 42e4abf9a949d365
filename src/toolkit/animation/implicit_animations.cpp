#include "toolkit/animation/implicit_animations.h"

#include "toolkit/text/default_text_style.h"
#include "toolkit/widgets/basic.h"
#include "toolkit/widgets/container.h"

#include <algorithm>
#include <cmath>

namespace brevane::toolkit {

// ------------------------------------------------------------------- lerps

double lerpDouble(double a, double b, double t)
{
    if (a == b || (std::isnan(a) && std::isnan(b)))
        return a;
    // An unbounded end stays unbounded (a loose maximum).
    if (std::isinf(a) || std::isinf(b))
        return t < 0.5 ? a : b;
    return a + (b - a) * t;
}

EdgeInsets lerpEdgeInsets(const EdgeInsets &a, const EdgeInsets &b, double t)
{
    auto make = b.isDirectional() ? EdgeInsets::directional : EdgeInsets::fromLTRB;
    return make(lerpDouble(a.left(), b.left(), t), lerpDouble(a.top(), b.top(), t), lerpDouble(a.right(), b.right(), t),
                lerpDouble(a.bottom(), b.bottom(), t));
}

Alignment lerpAlignment(const Alignment &a, const Alignment &b, double t)
{
    return Alignment(lerpDouble(a.x(), b.x(), t), lerpDouble(a.y(), b.y(), t));
}

BoxConstraints lerpBoxConstraints(const BoxConstraints &a, const BoxConstraints &b, double t)
{
    return BoxConstraints(lerpDouble(a.minWidth(), b.minWidth(), t), lerpDouble(a.maxWidth(), b.maxWidth(), t),
                          lerpDouble(a.minHeight(), b.minHeight(), t), lerpDouble(a.maxHeight(), b.maxHeight(), t));
}

namespace {

Radius lerpRadius(const Radius &a, const Radius &b, double t)
{
    return Radius{lerpDouble(a.x, b.x, t), lerpDouble(a.y, b.y, t)};
}

std::optional<Color> lerpColor(const std::optional<Color> &a, const std::optional<Color> &b, double t)
{
    if (!a && !b)
        return std::nullopt;
    // A missing colour fades from or to transparent.
    if (!a)
        return Color::lerp(b->withAlpha(0), *b, t);
    if (!b)
        return Color::lerp(*a, a->withAlpha(0), t);
    return Color::lerp(*a, *b, t);
}

BoxShadow scaledShadow(const BoxShadow &s, double f)
{
    BoxShadow r = s;
    r.color = s.color.withAlpha(int(std::lround(s.color.alpha() * f)));
    r.offset = s.offset * f;
    r.blurRadius = s.blurRadius * f;
    r.spreadRadius = s.spreadRadius * f;
    return r;
}

QTransform lerpTransform(const QTransform &a, const QTransform &b, double t)
{
    auto l = [t](double x, double y) { return x + (y - x) * t; };
    return QTransform(l(a.m11(), b.m11()), l(a.m12(), b.m12()), l(a.m13(), b.m13()), l(a.m21(), b.m21()),
                      l(a.m22(), b.m22()), l(a.m23(), b.m23()), l(a.m31(), b.m31()), l(a.m32(), b.m32()),
                      l(a.m33(), b.m33()));
}

template<typename T>
std::optional<T> halfway(const std::optional<T> &a, const std::optional<T> &b, double t)
{
    return t < 0.5 ? a : b;
}

std::optional<double> lerpOptional(const std::optional<double> &a, const std::optional<double> &b, double t)
{
    if (a && b)
        return lerpDouble(*a, *b, t);
    return t < 0.5 ? a : b;
}

} // namespace

BoxDecoration lerpBoxDecoration(const BoxDecoration &a, const BoxDecoration &b, double t)
{
    BoxDecoration r = t < 0.5 ? a : b;
    r.color = lerpColor(a.color, b.color, t);
    if (a.borderRadius || b.borderRadius) {
        const BorderRadius ra = a.borderRadius.value_or(BorderRadius()), rb = b.borderRadius.value_or(BorderRadius());
        r.borderRadius = BorderRadius::only(lerpRadius(ra.topLeft(), rb.topLeft(), t), lerpRadius(ra.topRight(), rb.topRight(), t),
                                            lerpRadius(ra.bottomLeft(), rb.bottomLeft(), t),
                                            lerpRadius(ra.bottomRight(), rb.bottomRight(), t));
    }
    // Shadows blend pairwise; extra ones grow from or shrink to nothing.
    r.boxShadow.clear();
    const std::size_t n = std::max(a.boxShadow.size(), b.boxShadow.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (i < a.boxShadow.size() && i < b.boxShadow.size()) {
            const BoxShadow &x = a.boxShadow[i], &y = b.boxShadow[i];
            BoxShadow s = y;
            s.color = Color::lerp(x.color, y.color, t);
            s.offset = x.offset + (y.offset - x.offset) * t;
            s.blurRadius = lerpDouble(x.blurRadius, y.blurRadius, t);
            s.spreadRadius = lerpDouble(x.spreadRadius, y.spreadRadius, t);
            r.boxShadow.push_back(s);
        } else if (i < a.boxShadow.size()) {
            r.boxShadow.push_back(scaledShadow(a.boxShadow[i], 1.0 - t));
        } else {
            r.boxShadow.push_back(scaledShadow(b.boxShadow[i], t));
        }
    }
    return r;
}

TextStyle lerpTextStyle(const TextStyle &a, const TextStyle &b, double t)
{
    TextStyle r = t < 0.5 ? a : b;
    r.color = lerpColor(a.color, b.color, t);
    r.backgroundColor = lerpColor(a.backgroundColor, b.backgroundColor, t);
    r.decorationColor = lerpColor(a.decorationColor, b.decorationColor, t);
    r.fontSize = lerpOptional(a.fontSize, b.fontSize, t);
    r.letterSpacing = lerpOptional(a.letterSpacing, b.letterSpacing, t);
    r.wordSpacing = lerpOptional(a.wordSpacing, b.wordSpacing, t);
    r.height = lerpOptional(a.height, b.height, t);
    r.decorationThickness = lerpOptional(a.decorationThickness, b.decorationThickness, t);
    if (a.fontWeight && b.fontWeight) {
        // Weights step by hundreds.
        const int w = int(std::lround(lerpDouble(int(*a.fontWeight), int(*b.fontWeight), t) / 100.0)) * 100;
        r.fontWeight = FontWeight(std::clamp(w, 100, 900));
    } else {
        r.fontWeight = halfway(a.fontWeight, b.fontWeight, t);
    }
    return r;
}

// ----------------------------------------------------------- the widgets

namespace {

std::optional<BoxConstraints> foldSize(const AnimatedContainer::Args &a)
{
    if (!a.width && !a.height)
        return a.constraints;
    return a.constraints ? a.constraints->tighten(a.width, a.height) : BoxConstraints::tightFor(a.width, a.height);
}

std::optional<BoxDecoration> foldColor(const AnimatedContainer::Args &a)
{
    if (a.decoration || !a.color)
        return a.decoration;
    return BoxDecoration{.color = a.color};
}

template<typename T>
using Lerp = std::function<T(const T &, const T &, double)>;

class AnimatedContainerState : public ImplicitlyAnimatedStateBase {
public:
    WidgetRef build(BuildContext &) override
    {
        const auto &w = static_cast<const AnimatedContainer &>(widgetBase());
        const auto &a = w.args;
        return Container::make({.alignment = evaluate(m_alignment, Lerp<Alignment>(lerpAlignment)),
                                .padding = evaluate(m_padding, Lerp<EdgeInsets>(lerpEdgeInsets)),
                                // Both given is the Container's error to report.
                                .color = a.decoration ? a.color : std::nullopt,
                                .decoration = evaluate(m_decoration, Lerp<BoxDecoration>(lerpBoxDecoration)),
                                .foregroundDecoration = evaluate(m_foreground, Lerp<BoxDecoration>(lerpBoxDecoration)),
                                .constraints = evaluate(m_constraints, Lerp<BoxConstraints>(lerpBoxConstraints)),
                                .margin = evaluate(m_margin, Lerp<EdgeInsets>(lerpEdgeInsets)),
                                .transform = evaluate(m_transform, Lerp<QTransform>(lerpTransform)),
                                .transformAlignment = evaluate(m_transformAlignment, Lerp<Alignment>(lerpAlignment)),
                                .clipBehavior = a.clipBehavior,
                                .child = a.child});
    }

protected:
    void forEachTween(bool update) override
    {
        const auto &w = static_cast<const AnimatedContainer &>(widgetBase());
        const auto &a = w.args;
        visit(m_alignment, a.alignment, update, Lerp<Alignment>(lerpAlignment));
        visit(m_padding, a.padding, update, Lerp<EdgeInsets>(lerpEdgeInsets));
        visit(m_decoration, w.effectiveDecoration, update, Lerp<BoxDecoration>(lerpBoxDecoration));
        visit(m_foreground, a.foregroundDecoration, update, Lerp<BoxDecoration>(lerpBoxDecoration));
        visit(m_constraints, w.effectiveConstraints, update, Lerp<BoxConstraints>(lerpBoxConstraints));
        visit(m_margin, a.margin, update, Lerp<EdgeInsets>(lerpEdgeInsets));
        visit(m_transform, a.transform, update, Lerp<QTransform>(lerpTransform));
        visit(m_transformAlignment, a.transformAlignment, update, Lerp<Alignment>(lerpAlignment));
    }

private:
    ImplicitTween<Alignment> m_alignment, m_transformAlignment;
    ImplicitTween<EdgeInsets> m_padding, m_margin;
    ImplicitTween<BoxDecoration> m_decoration, m_foreground;
    ImplicitTween<BoxConstraints> m_constraints;
    ImplicitTween<QTransform> m_transform;
};

class AnimatedPaddingState : public ImplicitlyAnimatedStateBase {
public:
    WidgetRef build(BuildContext &) override
    {
        const auto &a = static_cast<const AnimatedPadding &>(widgetBase()).args;
        const EdgeInsets p = evaluate(m_padding, Lerp<EdgeInsets>(lerpEdgeInsets)).value_or(a.padding);
        // Overshooting curves must not make the padding negative.
        return Padding::make({.padding = EdgeInsets::fromLTRB(std::max(0.0, p.left()), std::max(0.0, p.top()),
                                                              std::max(0.0, p.right()), std::max(0.0, p.bottom())),
                              .child = a.child});
    }

protected:
    void forEachTween(bool update) override
    {
        const auto &a = static_cast<const AnimatedPadding &>(widgetBase()).args;
        visit(m_padding, std::optional<EdgeInsets>(a.padding), update, Lerp<EdgeInsets>(lerpEdgeInsets));
    }

private:
    ImplicitTween<EdgeInsets> m_padding;
};

class AnimatedAlignState : public ImplicitlyAnimatedStateBase {
public:
    WidgetRef build(BuildContext &) override
    {
        const auto &a = static_cast<const AnimatedAlign &>(widgetBase()).args;
        return Align::make({.alignment = evaluate(m_alignment, Lerp<Alignment>(lerpAlignment)).value_or(a.alignment),
                            .widthFactor = evaluate(m_widthFactor, Lerp<double>(lerpDouble)),
                            .heightFactor = evaluate(m_heightFactor, Lerp<double>(lerpDouble)),
                            .child = a.child});
    }

protected:
    void forEachTween(bool update) override
    {
        const auto &a = static_cast<const AnimatedAlign &>(widgetBase()).args;
        visit(m_alignment, std::optional<Alignment>(a.alignment), update, Lerp<Alignment>(lerpAlignment));
        visit(m_widthFactor, a.widthFactor, update, Lerp<double>(lerpDouble));
        visit(m_heightFactor, a.heightFactor, update, Lerp<double>(lerpDouble));
    }

private:
    ImplicitTween<Alignment> m_alignment;
    ImplicitTween<double> m_widthFactor, m_heightFactor;
};

class AnimatedDefaultTextStyleState : public ImplicitlyAnimatedStateBase {
public:
    WidgetRef build(BuildContext &) override
    {
        const auto &a = static_cast<const AnimatedDefaultTextStyle &>(widgetBase()).args;
        return DefaultTextStyle::make({.style = evaluate(m_style, Lerp<TextStyle>(lerpTextStyle)).value_or(a.style),
                                       .textAlign = a.textAlign,
                                       .softWrap = a.softWrap,
                                       .overflow = a.overflow,
                                       .maxLines = a.maxLines,
                                       .child = a.child});
    }

protected:
    void forEachTween(bool update) override
    {
        const auto &a = static_cast<const AnimatedDefaultTextStyle &>(widgetBase()).args;
        visit(m_style, std::optional<TextStyle>(a.style), update, Lerp<TextStyle>(lerpTextStyle));
    }

private:
    ImplicitTween<TextStyle> m_style;
};

} // namespace

AnimatedContainer::AnimatedContainer(Args a)
    : ImplicitlyAnimatedWidget(a.key, a.duration, a.curve, a.onEnd), args(std::move(a)),
      effectiveConstraints(foldSize(args)), effectiveDecoration(foldColor(args))
{
}

std::unique_ptr<State> AnimatedContainer::createState() const
{
    return std::make_unique<AnimatedContainerState>();
}

std::unique_ptr<State> AnimatedPadding::createState() const
{
    return std::make_unique<AnimatedPaddingState>();
}

std::unique_ptr<State> AnimatedAlign::createState() const
{
    return std::make_unique<AnimatedAlignState>();
}

std::unique_ptr<State> AnimatedDefaultTextStyle::createState() const
{
    return std::make_unique<AnimatedDefaultTextStyleState>();
}

} // namespace brevane::toolkit

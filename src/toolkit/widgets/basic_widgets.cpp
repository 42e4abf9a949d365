#include "toolkit/widgets/basic.h"

#include "toolkit/rendering/proxy_box.h"
#include "toolkit/rendering/rotated_box.h"
#include "toolkit/rendering/shifted_box.h"

#include <cmath>

namespace brevane::toolkit {

std::unique_ptr<RenderObject> OverflowBox::createRenderObject(BuildContext &context) const
{
    auto box = std::make_unique<RenderConstrainedOverflowBox>(args.alignment, Directionality::of(context));
    updateRenderObject(context, *box);
    return box;
}
void OverflowBox::updateRenderObject(BuildContext &context, RenderObject &r) const
{
    auto &box = static_cast<RenderConstrainedOverflowBox &>(r);
    box.setAlignment(args.alignment);
    box.setTextDirection(Directionality::of(context));
    box.setLimits(args.minWidth, args.maxWidth, args.minHeight, args.maxHeight);
    box.setFit(args.fit);
}

namespace {
RenderConstraintsTransformBox::Transform unconstrainedTransform(std::optional<Axis> axis)
{
    if (!axis)
        return [](const BoxConstraints &) { return BoxConstraints(); };
    if (*axis == Axis::horizontal)
        return [](const BoxConstraints &c) { return c.widthConstraints(); };
    return [](const BoxConstraints &c) { return c.heightConstraints(); };
}
} // namespace

std::unique_ptr<RenderObject> UnconstrainedBox::createRenderObject(BuildContext &context) const
{
    auto box = std::make_unique<RenderConstraintsTransformBox>(unconstrainedTransform(args.constrainedAxis),
                                                               args.alignment, Directionality::of(context));
    updateRenderObject(context, *box);
    return box;
}
void UnconstrainedBox::updateRenderObject(BuildContext &context, RenderObject &r) const
{
    auto &box = static_cast<RenderConstraintsTransformBox &>(r);
    box.setTransform(unconstrainedTransform(args.constrainedAxis), args.constrainedAxis ? int(*args.constrainedAxis) : 2);
    box.setAlignment(args.alignment);
    box.setTextDirection(args.textDirection ? *args.textDirection : Directionality::of(context));
    box.setClipBehavior(args.clipBehavior);
}

std::unique_ptr<RenderObject> FractionallySizedBox::createRenderObject(BuildContext &context) const
{
    return std::make_unique<RenderFractionallySizedOverflowBox>(args.widthFactor, args.heightFactor, args.alignment,
                                                                Directionality::of(context));
}
void FractionallySizedBox::updateRenderObject(BuildContext &context, RenderObject &r) const
{
    auto &box = static_cast<RenderFractionallySizedOverflowBox &>(r);
    box.setFactors(args.widthFactor, args.heightFactor);
    box.setAlignment(args.alignment);
    box.setTextDirection(Directionality::of(context));
}

std::unique_ptr<RenderObject> AspectRatio::createRenderObject(BuildContext &) const
{
    return std::make_unique<RenderAspectRatio>(args.aspectRatio);
}
void AspectRatio::updateRenderObject(BuildContext &, RenderObject &r) const
{
    static_cast<RenderAspectRatio &>(r).setAspectRatio(args.aspectRatio);
}

std::unique_ptr<RenderObject> IntrinsicWidth::createRenderObject(BuildContext &) const
{
    return std::make_unique<RenderIntrinsicWidth>(args.stepWidth, args.stepHeight);
}
void IntrinsicWidth::updateRenderObject(BuildContext &, RenderObject &r) const
{
    static_cast<RenderIntrinsicWidth &>(r).setSteps(args.stepWidth, args.stepHeight);
}

std::unique_ptr<RenderObject> IntrinsicHeight::createRenderObject(BuildContext &) const
{
    return std::make_unique<RenderIntrinsicHeight>();
}
void IntrinsicHeight::updateRenderObject(BuildContext &, RenderObject &) const {}

std::unique_ptr<RenderObject> Offstage::createRenderObject(BuildContext &) const
{
    return std::make_unique<RenderOffstage>(args.offstage);
}
void Offstage::updateRenderObject(BuildContext &, RenderObject &r) const
{
    static_cast<RenderOffstage &>(r).setOffstage(args.offstage);
}

std::unique_ptr<RenderObject> Opacity::createRenderObject(BuildContext &) const
{
    return std::make_unique<RenderOpacity>(args.opacity);
}
void Opacity::updateRenderObject(BuildContext &, RenderObject &r) const
{
    static_cast<RenderOpacity &>(r).setOpacity(args.opacity);
}

std::unique_ptr<RenderObject> IgnorePointer::createRenderObject(BuildContext &) const
{
    return std::make_unique<RenderIgnorePointer>(args.ignoring, false);
}
void IgnorePointer::updateRenderObject(BuildContext &, RenderObject &r) const
{
    static_cast<RenderIgnorePointer &>(r).setIgnoring(args.ignoring);
}

std::unique_ptr<RenderObject> AbsorbPointer::createRenderObject(BuildContext &) const
{
    return std::make_unique<RenderIgnorePointer>(args.absorbing, true);
}
void AbsorbPointer::updateRenderObject(BuildContext &, RenderObject &r) const
{
    static_cast<RenderIgnorePointer &>(r).setIgnoring(args.absorbing);
}

std::unique_ptr<RenderObject> Listener::createRenderObject(BuildContext &context) const
{
    auto listener = std::make_unique<RenderPointerListener>();
    updateRenderObject(context, *listener);
    return listener;
}
void Listener::updateRenderObject(BuildContext &, RenderObject &r) const
{
    auto &l = static_cast<RenderPointerListener &>(r);
    l.onPointerDown = args.onPointerDown;
    l.onPointerMove = args.onPointerMove;
    l.onPointerUp = args.onPointerUp;
    l.onPointerCancel = args.onPointerCancel;
    l.onPointerHover = args.onPointerHover;
    l.onPointerSignal = args.onPointerSignal;
    l.behavior = RenderPointerListener::Behavior(int(args.behavior));
}

std::unique_ptr<RenderObject> ClipRect::createRenderObject(BuildContext &) const
{
    return std::make_unique<RenderClip>(ClipShapeKind::rect, args.clipBehavior);
}
void ClipRect::updateRenderObject(BuildContext &, RenderObject &r) const
{
    static_cast<RenderClip &>(r).setClipBehavior(args.clipBehavior);
}

std::unique_ptr<RenderObject> ClipRRect::createRenderObject(BuildContext &context) const
{
    auto clip = std::make_unique<RenderClip>(ClipShapeKind::rrect, args.clipBehavior);
    updateRenderObject(context, *clip);
    return clip;
}
void ClipRRect::updateRenderObject(BuildContext &context, RenderObject &r) const
{
    auto &clip = static_cast<RenderClip &>(r);
    clip.setClipBehavior(args.clipBehavior);
    clip.setBorderRadius(args.borderRadius.resolve(Directionality::of(context)));
}

std::unique_ptr<RenderObject> ClipOval::createRenderObject(BuildContext &) const
{
    return std::make_unique<RenderClip>(ClipShapeKind::oval, args.clipBehavior);
}
void ClipOval::updateRenderObject(BuildContext &, RenderObject &r) const
{
    static_cast<RenderClip &>(r).setClipBehavior(args.clipBehavior);
}

std::unique_ptr<RenderObject> ClipPath::createRenderObject(BuildContext &context) const
{
    auto clip = std::make_unique<RenderClip>(ClipShapeKind::path, args.clipBehavior);
    updateRenderObject(context, *clip);
    return clip;
}
void ClipPath::updateRenderObject(BuildContext &, RenderObject &r) const
{
    auto &clip = static_cast<RenderClip &>(r);
    clip.setClipBehavior(args.clipBehavior);
    clip.setClipper(args.clipper, args.clipperIdentity);
}

std::unique_ptr<RenderObject> Transform::createRenderObject(BuildContext &context) const
{
    auto t = std::make_unique<RenderTransform>();
    updateRenderObject(context, *t);
    return t;
}
void Transform::updateRenderObject(BuildContext &context, RenderObject &r) const
{
    auto &t = static_cast<RenderTransform &>(r);
    t.setTransform(args.transform);
    t.setOrigin(args.origin);
    t.setAlignment(args.alignment, Directionality::of(context));
    t.setTransformHitTests(args.transformHitTests);
}

WidgetRef Transform::rotate(double angle, WidgetRef child, Key key)
{
    QTransform m;
    m.rotateRadians(std::isfinite(angle) ? angle : 0.0);
    return make({.key = std::move(key), .transform = m, .alignment = Alignment::center, .child = std::move(child)});
}

WidgetRef Transform::scale(double s, WidgetRef child, Key key)
{
    return scaleXY(s, s, std::move(child), std::move(key));
}

WidgetRef Transform::scaleXY(double sx, double sy, WidgetRef child, Key key)
{
    return make({.key = std::move(key), .transform = QTransform::fromScale(sx, sy), .alignment = Alignment::center,
                 .child = std::move(child)});
}

WidgetRef Transform::translate(const Offset &offset, WidgetRef child, Key key)
{
    return make({.key = std::move(key), .transform = QTransform::fromTranslate(offset.x(), offset.y()),
                 .child = std::move(child)});
}

std::unique_ptr<RenderObject> RotatedBox::createRenderObject(BuildContext &) const
{
    return std::make_unique<RenderRotatedBox>(args.quarterTurns);
}
void RotatedBox::updateRenderObject(BuildContext &, RenderObject &r) const
{
    static_cast<RenderRotatedBox &>(r).setQuarterTurns(args.quarterTurns);
}

std::unique_ptr<RenderObject> FittedBox::createRenderObject(BuildContext &context) const
{
    return std::make_unique<RenderFittedBox>(args.fit, args.alignment, Directionality::of(context), args.clipBehavior);
}
void FittedBox::updateRenderObject(BuildContext &context, RenderObject &r) const
{
    auto &box = static_cast<RenderFittedBox &>(r);
    box.setFit(args.fit);
    box.setAlignment(args.alignment, Directionality::of(context));
    box.setClipBehavior(args.clipBehavior);
}

std::unique_ptr<RenderObject> ColorFiltered::createRenderObject(BuildContext &) const
{
    return std::make_unique<RenderColorFiltered>(args.colorFilter);
}
void ColorFiltered::updateRenderObject(BuildContext &, RenderObject &r) const
{
    static_cast<RenderColorFiltered &>(r).setColorFilter(args.colorFilter);
}

std::unique_ptr<RenderObject> BackdropFilter::createRenderObject(BuildContext &) const
{
    return std::make_unique<RenderBackdropFilter>(args.sigmaX, args.sigmaY, args.blendMode, args.enabled);
}
void BackdropFilter::updateRenderObject(BuildContext &, RenderObject &r) const
{
    auto &f = static_cast<RenderBackdropFilter &>(r);
    f.setFilter(args.sigmaX, args.sigmaY);
    f.setBlendMode(args.blendMode);
    f.setEnabled(args.enabled);
}

std::unique_ptr<RenderObject> CustomPaint::createRenderObject(BuildContext &) const
{
    return std::make_unique<RenderCustomPaint>(args.painter, args.foregroundPainter, args.size);
}
void CustomPaint::updateRenderObject(BuildContext &, RenderObject &r) const
{
    auto &p = static_cast<RenderCustomPaint &>(r);
    p.setPainter(args.painter);
    p.setForegroundPainter(args.foregroundPainter);
    p.setPreferredSize(args.size);
}

WidgetRef Visibility::build(BuildContext &) const
{
    const WidgetRef child = args.child ? args.child : SizedBox::shrink();
    if (args.maintainSize) {
        // Keeps its size: painted transparent and, unless interactive, untouchable.
        WidgetRef result = Opacity::make({.opacity = args.visible ? 1.0 : 0.0, .child = child});
        if (!args.maintainInteractivity)
            result = IgnorePointer::make({.ignoring = !args.visible, .child = result});
        return result;
    }
    if (args.maintainState)
        return Offstage::make({.offstage = !args.visible, .child = child});
    if (args.visible)
        return child;
    return args.replacement ? args.replacement : SizedBox::shrink();
}

} // namespace brevane::toolkit

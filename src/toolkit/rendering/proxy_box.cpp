#include "toolkit/rendering/proxy_box.h"

#include "toolkit/foundation/diagnostics.h"
#include "toolkit/painting/box_fit.h"

#include <algorithm>

namespace brevane::toolkit {

// ------------------------------------------------------ RenderConstrainedBox

RenderConstrainedBox::RenderConstrainedBox(BoxConstraints additionalConstraints)
    : m_additional(additionalConstraints.normalize())
{
}

void RenderConstrainedBox::setAdditionalConstraints(const BoxConstraints &value)
{
    const BoxConstraints normalized = value.normalize();
    if (normalized == m_additional)
        return;
    m_additional = normalized;
    markNeedsLayout();
}

Size RenderConstrainedBox::computeSize(const BoxConstraints &constraints, bool dry)
{
    // 1. The child gets the additional constraints clamped into ours.
    // 2. Without a child the box is as small as those allow.
    const BoxConstraints enforced = m_additional.enforce(constraints);
    if (RenderBox *c = child()) {
        if (dry)
            return c->getDryLayout(enforced);
        c->layout(enforced, true);
        return c->size();
    }
    return enforced.constrain(Size(0, 0));
}

void RenderConstrainedBox::performLayout()
{
    setSize(computeSize(constraints(), false));
}

Size RenderConstrainedBox::computeDryLayout(const BoxConstraints &constraints)
{
    return computeSize(constraints, true);
}

double RenderConstrainedBox::computeMinIntrinsicWidth(double height)
{
    if (m_additional.hasBoundedWidth() && m_additional.hasTightWidth())
        return m_additional.minWidth();
    const double w = RenderProxyBox::computeMinIntrinsicWidth(height);
    return m_additional.hasInfiniteWidth() ? w : m_additional.constrainWidth(w);
}

double RenderConstrainedBox::computeMaxIntrinsicWidth(double height)
{
    if (m_additional.hasBoundedWidth() && m_additional.hasTightWidth())
        return m_additional.minWidth();
    const double w = RenderProxyBox::computeMaxIntrinsicWidth(height);
    return m_additional.hasInfiniteWidth() ? w : m_additional.constrainWidth(w);
}

double RenderConstrainedBox::computeMinIntrinsicHeight(double width)
{
    if (m_additional.hasBoundedHeight() && m_additional.hasTightHeight())
        return m_additional.minHeight();
    const double h = RenderProxyBox::computeMinIntrinsicHeight(width);
    return m_additional.hasInfiniteHeight() ? h : m_additional.constrainHeight(h);
}

double RenderConstrainedBox::computeMaxIntrinsicHeight(double width)
{
    if (m_additional.hasBoundedHeight() && m_additional.hasTightHeight())
        return m_additional.minHeight();
    const double h = RenderProxyBox::computeMaxIntrinsicHeight(width);
    return m_additional.hasInfiniteHeight() ? h : m_additional.constrainHeight(h);
}

// ---------------------------------------------------------- RenderLimitedBox

RenderLimitedBox::RenderLimitedBox(double maxWidth, double maxHeight)
    : m_maxWidth(std::max(0.0, maxWidth)), m_maxHeight(std::max(0.0, maxHeight))
{
}

void RenderLimitedBox::setMaxWidth(double value)
{
    value = std::max(0.0, value);
    if (value == m_maxWidth)
        return;
    m_maxWidth = value;
    markNeedsLayout();
}

void RenderLimitedBox::setMaxHeight(double value)
{
    value = std::max(0.0, value);
    if (value == m_maxHeight)
        return;
    m_maxHeight = value;
    markNeedsLayout();
}

BoxConstraints RenderLimitedBox::limitConstraints(const BoxConstraints &c) const
{
    return BoxConstraints(c.minWidth(), c.hasBoundedWidth() ? c.maxWidth() : c.constrainWidth(m_maxWidth),
                          c.minHeight(), c.hasBoundedHeight() ? c.maxHeight() : c.constrainHeight(m_maxHeight));
}

Size RenderLimitedBox::computeSize(const BoxConstraints &constraints, bool dry)
{
    // 1. Unbounded maxima become the limits; 2. the child sizes under those;
    // 3. without a child the box takes the smallest allowed size.
    const BoxConstraints limited = limitConstraints(constraints);
    if (RenderBox *c = child()) {
        if (dry)
            return constraints.constrain(c->getDryLayout(limited));
        c->layout(limited, true);
        return constraints.constrain(c->size());
    }
    return limited.constrain(Size(0, 0));
}

void RenderLimitedBox::performLayout()
{
    setSize(computeSize(constraints(), false));
}

Size RenderLimitedBox::computeDryLayout(const BoxConstraints &constraints)
{
    return computeSize(constraints, true);
}

// ---------------------------------------------------------- RenderColoredBox

void RenderColoredBox::setColor(Color value)
{
    if (value == m_color)
        return;
    m_color = value;
    markNeedsPaint();
}

void RenderColoredBox::paint(PaintingContext &context, const Offset &offset)
{
    if (size().width() > 0 && size().height() > 0 && !m_color.isTransparent()) {
        Paint paint;
        paint.color = m_color;
        paint.isAntiAlias = false;
        context.canvas().drawRect(Rect(offset, size()), paint);
    }
    RenderProxyBox::paint(context, offset);
}

// --------------------------------------------------------- RenderAspectRatio

void RenderAspectRatio::setAspectRatio(double value)
{
    if (value == m_aspectRatio)
        return;
    m_aspectRatio = value;
    markNeedsLayout();
}

Size RenderAspectRatio::applyAspectRatio(const BoxConstraints &constraints) const
{
    FrameworkError::check(m_aspectRatio > 0 && std::isfinite(m_aspectRatio),
                          QStringLiteral("AspectRatio was given an aspect ratio that is not positive and finite: %1.")
                              .arg(m_aspectRatio));
    // 1.
    if (constraints.isTight())
        return constraints.smallest();
    // 3.
    FrameworkError::check(constraints.hasBoundedWidth() || constraints.hasBoundedHeight(),
                          QStringLiteral("AspectRatio was given unbounded constraints on both axes: %1.")
                              .arg(constraints.toString()));
    // 2.
    double width = constraints.maxWidth();
    double height;
    if (std::isfinite(width)) {
        height = width / m_aspectRatio;
    } else {
        height = constraints.maxHeight();
        width = height * m_aspectRatio;
    }
    if (width > constraints.maxWidth()) {
        width = constraints.maxWidth();
        height = width / m_aspectRatio;
    }
    if (height > constraints.maxHeight()) {
        height = constraints.maxHeight();
        width = height * m_aspectRatio;
    }
    if (width < constraints.minWidth()) {
        width = constraints.minWidth();
        height = width / m_aspectRatio;
    }
    if (height < constraints.minHeight()) {
        height = constraints.minHeight();
        width = height * m_aspectRatio;
    }
    return constraints.constrain(Size(width, height));
}

void RenderAspectRatio::performLayout()
{
    setSize(applyAspectRatio(constraints()));
    if (child())
        child()->layout(BoxConstraints::tight(size()));
}

Size RenderAspectRatio::computeDryLayout(const BoxConstraints &constraints)
{
    return applyAspectRatio(constraints);
}

double RenderAspectRatio::computeMinIntrinsicWidth(double height)
{
    if (std::isfinite(height))
        return height * m_aspectRatio;
    return child() ? child()->getMinIntrinsicWidth(height) : 0;
}
double RenderAspectRatio::computeMaxIntrinsicWidth(double height)
{
    if (std::isfinite(height))
        return height * m_aspectRatio;
    return child() ? child()->getMaxIntrinsicWidth(height) : 0;
}
double RenderAspectRatio::computeMinIntrinsicHeight(double width)
{
    if (std::isfinite(width))
        return width / m_aspectRatio;
    return child() ? child()->getMinIntrinsicHeight(width) : 0;
}
double RenderAspectRatio::computeMaxIntrinsicHeight(double width)
{
    if (std::isfinite(width))
        return width / m_aspectRatio;
    return child() ? child()->getMaxIntrinsicHeight(width) : 0;
}

// ------------------------------------------------ intrinsic width and height

namespace {
double applyStep(double input, std::optional<double> step)
{
    if (!step || *step <= 0)
        return input;
    return std::ceil(input / *step) * *step;
}
} // namespace

void RenderIntrinsicWidth::setSteps(std::optional<double> stepWidth, std::optional<double> stepHeight)
{
    if (stepWidth == m_stepWidth && stepHeight == m_stepHeight)
        return;
    m_stepWidth = stepWidth;
    m_stepHeight = stepHeight;
    markNeedsLayout();
}

Size RenderIntrinsicWidth::computeSize(const BoxConstraints &given, bool dry)
{
    // 1. Unless the width is tight, tighten it to the child's maximum
    //    intrinsic width at the maximum height (stepped).
    // 2. With a height step, tighten the height likewise.
    RenderBox *c = child();
    if (!c)
        return given.smallest();
    BoxConstraints constraints = given;
    if (!constraints.hasTightWidth())
        constraints = constraints.tighten(applyStep(c->getMaxIntrinsicWidth(constraints.maxHeight()), m_stepWidth), std::nullopt);
    if (m_stepHeight)
        constraints = constraints.tighten(std::nullopt, applyStep(c->getMaxIntrinsicHeight(constraints.maxWidth()), m_stepHeight));
    if (dry)
        return c->getDryLayout(constraints);
    c->layout(constraints, true);
    return c->size();
}

void RenderIntrinsicWidth::performLayout() { setSize(computeSize(constraints(), false)); }
Size RenderIntrinsicWidth::computeDryLayout(const BoxConstraints &c) { return computeSize(c, true); }

double RenderIntrinsicWidth::computeMaxIntrinsicWidth(double height)
{
    return child() ? applyStep(child()->getMaxIntrinsicWidth(height), m_stepWidth) : 0;
}

double RenderIntrinsicWidth::computeMinIntrinsicHeight(double width)
{
    if (!child())
        return 0;
    if (!std::isfinite(width))
        width = computeMaxIntrinsicWidth(kInfinity);
    return applyStep(child()->getMinIntrinsicHeight(width), m_stepHeight);
}

double RenderIntrinsicWidth::computeMaxIntrinsicHeight(double width)
{
    if (!child())
        return 0;
    if (!std::isfinite(width))
        width = computeMaxIntrinsicWidth(kInfinity);
    return applyStep(child()->getMaxIntrinsicHeight(width), m_stepHeight);
}

Size RenderIntrinsicHeight::computeSize(const BoxConstraints &given, bool dry)
{
    // Unless the height is tight, tighten it to the child's maximum intrinsic
    // height at the maximum width.
    RenderBox *c = child();
    if (!c)
        return given.smallest();
    BoxConstraints constraints = given;
    if (!constraints.hasTightHeight())
        constraints = constraints.tighten(std::nullopt, c->getMaxIntrinsicHeight(constraints.maxWidth()));
    if (dry)
        return c->getDryLayout(constraints);
    c->layout(constraints, true);
    return c->size();
}

void RenderIntrinsicHeight::performLayout() { setSize(computeSize(constraints(), false)); }
Size RenderIntrinsicHeight::computeDryLayout(const BoxConstraints &c) { return computeSize(c, true); }

double RenderIntrinsicHeight::computeMinIntrinsicWidth(double height)
{
    if (!child())
        return 0;
    if (!std::isfinite(height))
        height = child()->getMaxIntrinsicHeight(kInfinity);
    return child()->getMinIntrinsicWidth(height);
}

// ------------------------------------------------------------ RenderOffstage

void RenderOffstage::setOffstage(bool value)
{
    if (value == m_offstage)
        return;
    m_offstage = value;
    markNeedsLayout();
    markNeedsPaint();
}

void RenderOffstage::performLayout()
{
    if (m_offstage) {
        // Laid out so its state stays current, but takes no space.
        if (child())
            child()->layout(constraints());
        setSize(constraints().smallest());
        return;
    }
    RenderProxyBox::performLayout();
}

Size RenderOffstage::computeDryLayout(const BoxConstraints &constraints)
{
    return m_offstage ? constraints.smallest() : RenderProxyBox::computeDryLayout(constraints);
}

std::optional<double> RenderOffstage::computeDistanceToActualBaseline(TextBaseline baseline)
{
    return m_offstage ? std::nullopt : RenderProxyBox::computeDistanceToActualBaseline(baseline);
}

void RenderOffstage::paint(PaintingContext &context, const Offset &offset)
{
    if (!m_offstage)
        RenderProxyBox::paint(context, offset);
}

bool RenderOffstage::hitTest(HitTestResult &result, const Offset &position)
{
    return !m_offstage && RenderProxyBox::hitTest(result, position);
}

// ------------------------------------------------------------- RenderOpacity

namespace {
int alphaOf(double opacity)
{
    return int(std::lround(std::clamp(std::isnan(opacity) ? 0.0 : opacity, 0.0, 1.0) * 255));
}
} // namespace

RenderOpacity::RenderOpacity(double opacity) : m_opacity(opacity), m_alpha(alphaOf(opacity)) {}

void RenderOpacity::setOpacity(double value)
{
    if (value == m_opacity)
        return;
    m_opacity = value;
    m_alpha = alphaOf(value);
    markNeedsPaint();
}

void RenderOpacity::paint(PaintingContext &context, const Offset &offset)
{
    if (!child() || m_alpha == 0)
        return;
    if (m_alpha == 255) {
        RenderProxyBox::paint(context, offset);
        return;
    }
    // The whole subtree is faded as one group, as the toolkit's layer does.
    context.pushOpacity(offset, m_alpha, paintBounds().adjusted(-1e4, -1e4, 1e4, 1e4),
                        [this](PaintingContext &c, const Offset &o) { RenderProxyBox::paint(c, o); });
}

// ------------------------------------------------------- RenderIgnorePointer

bool RenderIgnorePointer::hitTest(HitTestResult &result, const Offset &position)
{
    if (!m_ignoring)
        return RenderProxyBox::hitTest(result, position);
    if (!m_absorb)
        return false;
    if (position.x() < 0 || position.y() < 0 || position.x() >= size().width() || position.y() >= size().height())
        return false;
    result.add(this, position);
    return true;
}

// ----------------------------------------------------- RenderPointerListener

bool RenderPointerListener::hitTest(HitTestResult &result, const Offset &position)
{
    if (position.x() < 0 || position.y() < 0 || position.x() >= size().width() || position.y() >= size().height())
        return false;
    const bool hitChild = hitTestChildren(result, position);
    if (hitChild || hitTestSelf(position) || behavior == Behavior::translucent) {
        result.add(this, position);
        // Translucent targets also let what is behind them be hit.
        return behavior == Behavior::translucent ? hitChild : true;
    }
    return false;
}

void RenderPointerListener::handleEvent(const PointerEvent &event, const HitTestEntry &)
{
    const Callback *callback = nullptr;
    switch (event.kind) {
    case PointerEventKind::down: callback = &onPointerDown; break;
    case PointerEventKind::move: callback = &onPointerMove; break;
    case PointerEventKind::up: callback = &onPointerUp; break;
    case PointerEventKind::cancel: callback = &onPointerCancel; break;
    case PointerEventKind::hover: callback = &onPointerHover; break;
    case PointerEventKind::scroll: callback = &onPointerSignal; break;
    }
    if (callback && *callback)
        (*callback)(event);
}

// ---------------------------------------------------------------- RenderClip

QString RenderClip::typeName() const
{
    switch (m_kind) {
    case ClipShapeKind::rect: return QStringLiteral("RenderClipRect");
    case ClipShapeKind::rrect: return QStringLiteral("RenderClipRRect");
    case ClipShapeKind::oval: return QStringLiteral("RenderClipOval");
    case ClipShapeKind::path: return QStringLiteral("RenderClipPath");
    }
    return QStringLiteral("RenderClip");
}

void RenderClip::setClipBehavior(Clip value)
{
    if (value == m_clip)
        return;
    m_clip = value;
    markNeedsPaint();
}

void RenderClip::setBorderRadius(const BorderRadius &value)
{
    if (value == m_radius)
        return;
    m_radius = value;
    markNeedsPaint();
}

void RenderClip::setClipper(PathClipper clipper, int identity)
{
    m_clipper = std::move(clipper);
    if (identity == m_clipperIdentity)
        return;
    m_clipperIdentity = identity;
    markNeedsPaint();
}

QPainterPath RenderClip::clipPath() const
{
    const Rect box(Offset(), size());
    if (m_clipper)
        return m_clipper(size());
    QPainterPath path;
    switch (m_kind) {
    case ClipShapeKind::rect:
    case ClipShapeKind::path:
        path.addRect(box);
        break;
    case ClipShapeKind::rrect:
        path = m_radius.toRRect(box).toPath();
        break;
    case ClipShapeKind::oval:
        path.addEllipse(box);
        break;
    }
    return path;
}

void RenderClip::paint(PaintingContext &context, const Offset &offset)
{
    if (!child())
        return;
    auto paintChild = [this](PaintingContext &c, const Offset &o) { RenderProxyBox::paint(c, o); };
    if (m_clip == Clip::none) {
        paintChild(context, offset);
        return;
    }
    const Rect bounds(Offset(), size());
    if (m_kind == ClipShapeKind::rect && !m_clipper)
        context.pushClipRect(offset, bounds, paintChild, m_clip);
    else if (m_kind == ClipShapeKind::rrect && !m_clipper)
        context.pushClipRRect(offset, bounds, m_radius.toRRect(bounds), paintChild, m_clip);
    else
        context.pushClipPath(offset, bounds, clipPath(), paintChild, m_clip);
}

bool RenderClip::hitTest(HitTestResult &result, const Offset &position)
{
    if (m_clip != Clip::none && m_kind != ClipShapeKind::rect && !clipPath().contains(position))
        return false;
    return RenderProxyBox::hitTest(result, position);
}

// ----------------------------------------------------------- RenderTransform

void RenderTransform::setTransform(const QTransform &value)
{
    if (value == m_transform)
        return;
    m_transform = value;
    markNeedsPaint();
}

void RenderTransform::setOrigin(std::optional<Offset> value)
{
    if (value == m_origin)
        return;
    m_origin = value;
    markNeedsPaint();
}

void RenderTransform::setAlignment(std::optional<Alignment> value, TextDirection direction)
{
    if (value == m_alignment && direction == m_direction)
        return;
    m_alignment = value;
    m_direction = direction;
    markNeedsPaint();
}

QTransform RenderTransform::effectiveTransform() const
{
    Offset pivot = m_origin.value_or(Offset());
    if (m_alignment)
        pivot += m_alignment->resolve(m_direction).alongSize(size());
    if (pivot.isNull())
        return m_transform;
    return QTransform::fromTranslate(-pivot.x(), -pivot.y()) * m_transform
           * QTransform::fromTranslate(pivot.x(), pivot.y());
}

void RenderTransform::paint(PaintingContext &context, const Offset &offset)
{
    if (!child())
        return;
    const QTransform t = effectiveTransform();
    if (t.isIdentity()) {
        RenderProxyBox::paint(context, offset);
        return;
    }
    // A transform that collapses everything paints nothing.
    if (std::abs(t.determinant()) < 1e-12)
        return;
    context.pushTransform(offset, t, [this](PaintingContext &c, const Offset &o) { RenderProxyBox::paint(c, o); });
}

bool RenderTransform::hitTestChildren(HitTestResult &result, const Offset &position)
{
    if (!m_transformHitTests)
        return RenderProxyBox::hitTestChildren(result, position);
    RenderBox *c = child();
    if (!c)
        return false;
    return result.addWithPaintTransform(effectiveTransform(), position,
                                        [c](HitTestResult &r, const Offset &p) { return c->hitTest(r, p); });
}

void RenderTransform::applyPaintTransform(RenderObject *, QTransform &transform) const
{
    transform = transform * effectiveTransform();
}

// ----------------------------------------------------------- RenderFittedBox

void RenderFittedBox::setFit(BoxFit v)
{
    if (v == m_fit)
        return;
    m_fit = v;
    markNeedsLayout();
}

void RenderFittedBox::setAlignment(Alignment v, TextDirection direction)
{
    if (v == m_alignment && direction == m_direction)
        return;
    m_alignment = v;
    m_direction = direction;
    markNeedsLayout();
}

void RenderFittedBox::setClipBehavior(Clip v)
{
    if (v == m_clip)
        return;
    m_clip = v;
    markNeedsPaint();
}

Size RenderFittedBox::computeSize(const BoxConstraints &constraints, bool dry)
{
    // 1. The child is laid out without constraints.
    // 2. scaleDown never grows it; other fits keep its aspect ratio within
    //    our constraints.
    RenderBox *c = child();
    if (!c)
        return constraints.smallest();
    Size childSize;
    if (dry) {
        childSize = c->getDryLayout(BoxConstraints());
    } else {
        c->layout(BoxConstraints(), true);
        childSize = c->size();
    }
    if (m_fit == BoxFit::scaleDown)
        return constraints.constrain(constraints.loosen().constrainSizeAndAttemptToPreserveAspectRatio(childSize));
    return constraints.constrainSizeAndAttemptToPreserveAspectRatio(childSize);
}

void RenderFittedBox::performLayout()
{
    setSize(computeSize(constraints(), false));
    updatePaintData();
}

Size RenderFittedBox::computeDryLayout(const BoxConstraints &constraints)
{
    return computeSize(constraints, true);
}

void RenderFittedBox::updatePaintData()
{
    // 3. Scale the part of the child the fit shows onto the box, both placed
    //    by the alignment.
    RenderBox *c = child();
    m_paintTransform = QTransform();
    m_hasVisualOverflow = false;
    if (!c || c->size().isEmpty() || size().isEmpty())
        return;
    const Alignment alignment = m_alignment.resolve(m_direction);
    const FittedSizes sizes = applyBoxFit(m_fit, c->size(), size());
    if (sizes.source.isEmpty())
        return;
    const double scaleX = sizes.destination.width() / sizes.source.width();
    const double scaleY = sizes.destination.height() / sizes.source.height();
    const Rect sourceRect = alignment.inscribe(sizes.source, Rect(Offset(), c->size()));
    const Rect destinationRect = alignment.inscribe(sizes.destination, Rect(Offset(), size()));
    m_hasVisualOverflow = sourceRect.width() < c->size().width() || sourceRect.height() < c->size().height();
    m_paintTransform = QTransform::fromTranslate(-sourceRect.left(), -sourceRect.top())
                       * QTransform::fromScale(scaleX, scaleY)
                       * QTransform::fromTranslate(destinationRect.left(), destinationRect.top());
}

void RenderFittedBox::paint(PaintingContext &context, const Offset &offset)
{
    RenderBox *c = child();
    if (!c || c->size().isEmpty() || size().isEmpty())
        return;
    if (std::abs(m_paintTransform.determinant()) < 1e-12)
        return;
    auto paintTransformed = [this](PaintingContext &ctx, const Offset &o) {
        ctx.pushTransform(o, m_paintTransform, [this](PaintingContext &inner, const Offset &io) {
            RenderProxyBox::paint(inner, io);
        });
    };
    if (m_hasVisualOverflow && m_clip != Clip::none)
        context.pushClipRect(offset, Rect(Offset(), size()), paintTransformed, m_clip);
    else
        paintTransformed(context, offset);
}

bool RenderFittedBox::hitTestChildren(HitTestResult &result, const Offset &position)
{
    RenderBox *c = child();
    if (!c || size().isEmpty() || c->size().isEmpty())
        return false;
    return result.addWithPaintTransform(m_paintTransform, position,
                                        [c](HitTestResult &r, const Offset &p) { return c->hitTest(r, p); });
}

void RenderFittedBox::applyPaintTransform(RenderObject *, QTransform &transform) const
{
    transform = transform * m_paintTransform;
}

// ------------------------------------------------------- RenderColorFiltered

void RenderColorFiltered::setColorFilter(const ColorFilter &value)
{
    if (value == m_filter)
        return;
    m_filter = value;
    markNeedsPaint();
}

void RenderColorFiltered::paint(PaintingContext &context, const Offset &offset)
{
    if (!child())
        return;
    if (m_filter.isNone()) {
        RenderProxyBox::paint(context, offset);
        return;
    }
    context.pushColorFilter(offset, m_filter, paintBounds().adjusted(-1e4, -1e4, 1e4, 1e4),
                            [this](PaintingContext &c, const Offset &o) { RenderProxyBox::paint(c, o); });
}

// ------------------------------------------------------ RenderBackdropFilter

void RenderBackdropFilter::setFilter(double sigmaX, double sigmaY)
{
    if (sigmaX == m_sigmaX && sigmaY == m_sigmaY)
        return;
    m_sigmaX = sigmaX;
    m_sigmaY = sigmaY;
    markNeedsPaint();
}

void RenderBackdropFilter::setBlendMode(BlendMode value)
{
    if (value == m_blendMode)
        return;
    m_blendMode = value;
    markNeedsPaint();
}

void RenderBackdropFilter::setEnabled(bool value)
{
    if (value == m_enabled)
        return;
    m_enabled = value;
    markNeedsPaint();
}

void RenderBackdropFilter::paint(PaintingContext &context, const Offset &offset)
{
    if (needsDevice()) {
        if (context.isRecording()) {
            context.markNeedsDevice();
            return;
        }
        QPainter *painter = context.canvas().painter();
        auto *image = dynamic_cast<QImage *>(painter->device());
        if (image) {
            // The toolkit blurs everything behind within the clip (the
            // whole surface without one); here: within the clip, else our box.
            QRectF area = painter->hasClipping()
                              ? painter->worldTransform().mapRect(painter->clipBoundingRect())
                              : painter->worldTransform().mapRect(Rect(offset, size()));
            const QRect pixels = area.toAlignedRect().intersected(image->rect());
            if (!pixels.isEmpty()) {
                QImage region = image->copy(pixels);
                const double scale = std::sqrt(std::abs(painter->worldTransform().determinant()));
                blurImage(region, m_sigmaX * scale, m_sigmaY * scale);
                painter->save();
                painter->resetTransform();
                painter->setCompositionMode(toCompositionMode(m_blendMode == BlendMode::srcOver ? BlendMode::src : m_blendMode));
                painter->setClipping(false);
                painter->drawImage(pixels.topLeft(), region);
                painter->restore();
            }
        }
    }
    RenderProxyBox::paint(context, offset);
}

// --------------------------------------------------------- RenderCustomPaint

void RenderCustomPaint::setPainter(std::shared_ptr<const CustomPainter> value)
{
    if (value == m_painter)
        return;
    const bool repaint = !value || !m_painter || typeid(*value) != typeid(*m_painter) || value->shouldRepaint(*m_painter);
    m_painter = std::move(value);
    if (repaint)
        markNeedsPaint();
}

void RenderCustomPaint::setForegroundPainter(std::shared_ptr<const CustomPainter> value)
{
    if (value == m_foreground)
        return;
    const bool repaint =
        !value || !m_foreground || typeid(*value) != typeid(*m_foreground) || value->shouldRepaint(*m_foreground);
    m_foreground = std::move(value);
    if (repaint)
        markNeedsPaint();
}

void RenderCustomPaint::setPreferredSize(const Size &value)
{
    if (value == m_preferredSize)
        return;
    m_preferredSize = value;
    markNeedsLayout();
}

Size RenderCustomPaint::computeDryLayout(const BoxConstraints &constraints)
{
    return child() ? child()->getDryLayout(constraints) : constraints.constrain(m_preferredSize);
}

void RenderCustomPaint::performLayout()
{
    if (child())
        RenderProxyBox::performLayout();
    else
        setSize(constraints().constrain(m_preferredSize));
}

void RenderCustomPaint::performLayoutNoChild()
{
    setSize(constraints().constrain(m_preferredSize));
}

void RenderCustomPaint::paintWith(const CustomPainter &painter, PaintingContext &context, const Offset &offset)
{
    Canvas &canvas = context.canvas();
    const int count = canvas.saveCount();
    canvas.save();
    if (!offset.isNull())
        canvas.translate(offset.x(), offset.y());
    painter.paint(canvas, size());
    // A painter that forgot to restore must not leak its state.
    canvas.restoreToCount(count);
}

void RenderCustomPaint::paint(PaintingContext &context, const Offset &offset)
{
    if (m_painter)
        paintWith(*m_painter, context, offset);
    RenderProxyBox::paint(context, offset);
    if (m_foreground)
        paintWith(*m_foreground, context, offset);
}

bool RenderCustomPaint::hitTestChildren(HitTestResult &result, const Offset &position)
{
    if (m_foreground && !m_foreground->hitTest(position).value_or(true))
        return false;
    return RenderProxyBox::hitTestChildren(result, position);
}

bool RenderCustomPaint::hitTestSelf(const Offset &position)
{
    return m_painter && m_painter->hitTest(position).value_or(true);
}

} // namespace brevane::toolkit

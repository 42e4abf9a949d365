#pragma once

#include "toolkit/painting/alignment.h"
#include "toolkit/painting/border_radius.h"
#include "toolkit/rendering/render_box.h"

namespace brevane::toolkit {

// Adds extra constraints to its child: the child gets
// additionalConstraints.enforce(constraints).
class RenderConstrainedBox : public RenderProxyBox {
public:
    explicit RenderConstrainedBox(BoxConstraints additionalConstraints = {});
    QString typeName() const override { return QStringLiteral("RenderConstrainedBox"); }
    const BoxConstraints &additionalConstraints() const { return m_additional; }
    void setAdditionalConstraints(const BoxConstraints &value);
    void performLayout() override;

protected:
    double computeMinIntrinsicWidth(double height) override;
    double computeMaxIntrinsicWidth(double height) override;
    double computeMinIntrinsicHeight(double width) override;
    double computeMaxIntrinsicHeight(double width) override;
    Size computeDryLayout(const BoxConstraints &constraints) override;

private:
    // The one sizing function shared by real and dry layout.
    Size computeSize(const BoxConstraints &constraints, bool dry);
    BoxConstraints m_additional;
};

// Caps an unbounded maximum at a limit; bounded constraints pass unchanged.
class RenderLimitedBox : public RenderProxyBox {
public:
    RenderLimitedBox(double maxWidth, double maxHeight);
    QString typeName() const override { return QStringLiteral("RenderLimitedBox"); }
    double maxWidth() const { return m_maxWidth; }
    double maxHeight() const { return m_maxHeight; }
    void setMaxWidth(double value);
    void setMaxHeight(double value);
    void performLayout() override;

protected:
    Size computeDryLayout(const BoxConstraints &constraints) override;

private:
    BoxConstraints limitConstraints(const BoxConstraints &constraints) const;
    Size computeSize(const BoxConstraints &constraints, bool dry);
    double m_maxWidth, m_maxHeight;
};

// Fills its box with a colour behind its child.
class RenderColoredBox : public RenderProxyBox {
public:
    explicit RenderColoredBox(Color color) : m_color(color) {}
    QString typeName() const override { return QStringLiteral("RenderColoredBox"); }
    Color color() const { return m_color; }
    void setColor(Color value);
    void paint(PaintingContext &context, const Offset &offset) override;
    bool hitTestSelf(const Offset &) override { return true; }

private:
    Color m_color;
};

// Paints its subtree into a cached picture of its own.
class RenderRepaintBoundary : public RenderProxyBox {
public:
    QString typeName() const override { return QStringLiteral("RenderRepaintBoundary"); }
    bool isRepaintBoundary() const override { return true; }
};

// Sizes itself to a width-to-height ratio within its constraints.
//
// 1. Tight constraints decide alone.
// 2. Start from the maximum width (or, unbounded, the maximum height), derive
//    the other extent, then pull both back within the maxima and up to the
//    minima, keeping the ratio while possible.
// 3. Unbounded on both axes there is no finite size: an error.
class RenderAspectRatio : public RenderProxyBox {
public:
    explicit RenderAspectRatio(double aspectRatio) : m_aspectRatio(aspectRatio) {}
    QString typeName() const override { return QStringLiteral("RenderAspectRatio"); }
    double aspectRatio() const { return m_aspectRatio; }
    void setAspectRatio(double value);
    void performLayout() override;

protected:
    double computeMinIntrinsicWidth(double height) override;
    double computeMaxIntrinsicWidth(double height) override;
    double computeMinIntrinsicHeight(double width) override;
    double computeMaxIntrinsicHeight(double width) override;
    Size computeDryLayout(const BoxConstraints &constraints) override;

private:
    Size applyAspectRatio(const BoxConstraints &constraints) const;
    double m_aspectRatio;
};

// Sizes its child to the child's maximum intrinsic width (rounded up to a
// multiple of stepWidth), and optionally height (stepHeight).
class RenderIntrinsicWidth : public RenderProxyBox {
public:
    RenderIntrinsicWidth(std::optional<double> stepWidth, std::optional<double> stepHeight)
        : m_stepWidth(stepWidth), m_stepHeight(stepHeight) {}
    QString typeName() const override { return QStringLiteral("RenderIntrinsicWidth"); }
    void setSteps(std::optional<double> stepWidth, std::optional<double> stepHeight);
    void performLayout() override;

protected:
    double computeMinIntrinsicWidth(double height) override { return computeMaxIntrinsicWidth(height); }
    double computeMaxIntrinsicWidth(double height) override;
    double computeMinIntrinsicHeight(double width) override;
    double computeMaxIntrinsicHeight(double width) override;
    Size computeDryLayout(const BoxConstraints &constraints) override;

private:
    Size computeSize(const BoxConstraints &constraints, bool dry);
    std::optional<double> m_stepWidth, m_stepHeight;
};

// Sizes its child to the child's maximum intrinsic height.
class RenderIntrinsicHeight : public RenderProxyBox {
public:
    QString typeName() const override { return QStringLiteral("RenderIntrinsicHeight"); }
    void performLayout() override;

protected:
    double computeMinIntrinsicWidth(double height) override;
    double computeMinIntrinsicHeight(double width) override { return computeMaxIntrinsicHeight(width); }
    Size computeDryLayout(const BoxConstraints &constraints) override;

private:
    Size computeSize(const BoxConstraints &constraints, bool dry);
};

// Lays out its child but, while offstage, takes no space, paints nothing
// and is never hit.
class RenderOffstage : public RenderProxyBox {
public:
    explicit RenderOffstage(bool offstage = true) : m_offstage(offstage) {}
    QString typeName() const override { return QStringLiteral("RenderOffstage"); }
    bool offstage() const { return m_offstage; }
    void setOffstage(bool value);
    bool sizedByParent() const override { return m_offstage; }
    void performLayout() override;
    void paint(PaintingContext &context, const Offset &offset) override;
    bool hitTest(HitTestResult &result, const Offset &position) override;

protected:
    double computeMinIntrinsicWidth(double h) override { return m_offstage ? 0 : RenderProxyBox::computeMinIntrinsicWidth(h); }
    double computeMaxIntrinsicWidth(double h) override { return m_offstage ? 0 : RenderProxyBox::computeMaxIntrinsicWidth(h); }
    double computeMinIntrinsicHeight(double w) override { return m_offstage ? 0 : RenderProxyBox::computeMinIntrinsicHeight(w); }
    double computeMaxIntrinsicHeight(double w) override { return m_offstage ? 0 : RenderProxyBox::computeMaxIntrinsicHeight(w); }
    Size computeDryLayout(const BoxConstraints &constraints) override;
    std::optional<double> computeDistanceToActualBaseline(TextBaseline baseline) override;

private:
    bool m_offstage;
};

// Paints its child with an opacity from 0 (invisible, not painted) to 1.
class RenderOpacity : public RenderProxyBox {
public:
    explicit RenderOpacity(double opacity = 1.0);
    QString typeName() const override { return QStringLiteral("RenderOpacity"); }
    double opacity() const { return m_opacity; }
    void setOpacity(double value);
    void paint(PaintingContext &context, const Offset &offset) override;

private:
    double m_opacity;
    int m_alpha;
};

// Hides its subtree from hit tests while ignoring (or absorbs them: the box
// itself is hit but nothing below).
class RenderIgnorePointer : public RenderProxyBox {
public:
    explicit RenderIgnorePointer(bool ignoring = true, bool absorb = false) : m_ignoring(ignoring), m_absorb(absorb) {}
    QString typeName() const override { return m_absorb ? QStringLiteral("RenderAbsorbPointer") : QStringLiteral("RenderIgnorePointer"); }
    void setIgnoring(bool value) { m_ignoring = value; }
    bool hitTest(HitTestResult &result, const Offset &position) override;

private:
    bool m_ignoring;
    bool m_absorb;
};

// Passes pointer events that reach it to callbacks.
class RenderPointerListener : public RenderProxyBox {
public:
    using Callback = std::function<void(const PointerEvent &)>;
    QString typeName() const override { return QStringLiteral("RenderPointerListener"); }
    Callback onPointerDown, onPointerMove, onPointerUp, onPointerCancel, onPointerHover, onPointerSignal;
    // Opaque: hit itself even where no child is; translucent: also lets
    // what is behind be hit; deferToChild: only where a child is hit.
    enum class Behavior { deferToChild, opaque, translucent };
    Behavior behavior = Behavior::deferToChild;
    bool hitTest(HitTestResult &result, const Offset &position) override;
    bool hitTestSelf(const Offset &) override { return behavior == Behavior::opaque; }
    void handleEvent(const PointerEvent &event, const HitTestEntry &entry) override;
};

enum class ClipShapeKind { rect, rrect, oval, path };

// Clips its child to its box, a rounded rectangle, an oval or a path given
// by a clipper; hit tests outside the clip miss.
class RenderClip : public RenderProxyBox {
public:
    using PathClipper = std::function<QPainterPath(const Size &)>;
    RenderClip(ClipShapeKind kind, Clip clipBehavior) : m_kind(kind), m_clip(clipBehavior) {}
    QString typeName() const override;
    void setClipBehavior(Clip value);
    void setBorderRadius(const BorderRadius &value);
    // A custom clip; `identity` changes when the clip does.
    void setClipper(PathClipper clipper, int identity);
    void paint(PaintingContext &context, const Offset &offset) override;
    bool hitTest(HitTestResult &result, const Offset &position) override;

private:
    QPainterPath clipPath() const;
    ClipShapeKind m_kind;
    Clip m_clip;
    BorderRadius m_radius;
    PathClipper m_clipper;
    int m_clipperIdentity = -1;
};

// Applies a transform to its child's painting (and hit tests, when asked).
class RenderTransform : public RenderProxyBox {
public:
    RenderTransform() = default;
    QString typeName() const override { return QStringLiteral("RenderTransform"); }
    void setTransform(const QTransform &value);
    void setOrigin(std::optional<Offset> value);
    void setAlignment(std::optional<Alignment> value, TextDirection direction);
    void setTransformHitTests(bool value) { m_transformHitTests = value; }
    // Child to parent, including origin and alignment.
    QTransform effectiveTransform() const;
    void paint(PaintingContext &context, const Offset &offset) override;
    bool hitTestChildren(HitTestResult &result, const Offset &position) override;
    void applyPaintTransform(RenderObject *child, QTransform &transform) const override;

private:
    QTransform m_transform;
    std::optional<Offset> m_origin;
    std::optional<Alignment> m_alignment;
    TextDirection m_direction = TextDirection::ltr;
    bool m_transformHitTests = true;
};

// Scales and positions its child (laid out unconstrained) to fit its own
// size by a BoxFit.
class RenderFittedBox : public RenderProxyBox {
public:
    RenderFittedBox(BoxFit fit, Alignment alignment, TextDirection direction, Clip clip)
        : m_fit(fit), m_alignment(alignment), m_direction(direction), m_clip(clip) {}
    QString typeName() const override { return QStringLiteral("RenderFittedBox"); }
    void setFit(BoxFit v);
    void setAlignment(Alignment v, TextDirection direction);
    void setClipBehavior(Clip v);
    void performLayout() override;
    void paint(PaintingContext &context, const Offset &offset) override;
    bool hitTestChildren(HitTestResult &result, const Offset &position) override;
    void applyPaintTransform(RenderObject *child, QTransform &transform) const override;

protected:
    Size computeDryLayout(const BoxConstraints &constraints) override;

private:
    Size computeSize(const BoxConstraints &constraints, bool dry);
    void updatePaintData();
    BoxFit m_fit;
    Alignment m_alignment;
    TextDirection m_direction;
    Clip m_clip;
    QTransform m_paintTransform;
    bool m_hasVisualOverflow = false;
};

// Paints its child through a colour filter.
class RenderColorFiltered : public RenderProxyBox {
public:
    explicit RenderColorFiltered(ColorFilter filter) : m_filter(filter) {}
    QString typeName() const override { return QStringLiteral("RenderColorFiltered"); }
    void setColorFilter(const ColorFilter &value);
    void paint(PaintingContext &context, const Offset &offset) override;

private:
    ColorFilter m_filter;
};

// Blurs what is already painted behind its box, then paints its child.
class RenderBackdropFilter : public RenderProxyBox {
public:
    RenderBackdropFilter(double sigmaX, double sigmaY, BlendMode blendMode = BlendMode::srcOver, bool enabled = true)
        : m_sigmaX(sigmaX), m_sigmaY(sigmaY), m_blendMode(blendMode), m_enabled(enabled) {}
    QString typeName() const override { return QStringLiteral("RenderBackdropFilter"); }
    void setFilter(double sigmaX, double sigmaY);
    void setBlendMode(BlendMode value);
    void setEnabled(bool value);
    // Reads the pixels behind, which cached pictures cannot hold.
    bool needsDevice() const { return m_enabled && (m_sigmaX > 0 || m_sigmaY > 0); }
    void paint(PaintingContext &context, const Offset &offset) override;

private:
    double m_sigmaX, m_sigmaY;
    BlendMode m_blendMode;
    bool m_enabled;
};

// Paints with a painter object before (behind) and after (in front of) the child.
class CustomPainter {
public:
    virtual ~CustomPainter() = default;
    virtual void paint(Canvas &canvas, const Size &size) const = 0;
    // Whether a new painter paints differently from `oldDelegate`.
    virtual bool shouldRepaint(const CustomPainter &oldDelegate) const = 0;
    // Whether a point hits the painting; absent means the whole box.
    virtual std::optional<bool> hitTest(const Offset &position) const { return std::nullopt; }
};

class RenderCustomPaint : public RenderProxyBox {
public:
    RenderCustomPaint(std::shared_ptr<const CustomPainter> painter, std::shared_ptr<const CustomPainter> foreground,
                      Size preferredSize)
        : m_painter(std::move(painter)), m_foreground(std::move(foreground)), m_preferredSize(preferredSize) {}
    QString typeName() const override { return QStringLiteral("RenderCustomPaint"); }
    void setPainter(std::shared_ptr<const CustomPainter> value);
    void setForegroundPainter(std::shared_ptr<const CustomPainter> value);
    void setPreferredSize(const Size &value);
    void paint(PaintingContext &context, const Offset &offset) override;
    bool hitTestChildren(HitTestResult &result, const Offset &position) override;
    bool hitTestSelf(const Offset &position) override;

    void performLayout() override;

protected:
    Size computeDryLayout(const BoxConstraints &constraints) override;
    void performLayoutNoChild();

private:
    void paintWith(const CustomPainter &painter, PaintingContext &context, const Offset &offset);
    std::shared_ptr<const CustomPainter> m_painter, m_foreground;
    Size m_preferredSize{0, 0};
};

} // namespace brevane::toolkit

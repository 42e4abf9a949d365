#pragma once

#include "toolkit/painting/alignment.h"
#include "toolkit/painting/edge_insets.h"
#include "toolkit/rendering/debug_overflow_indicator.h"
#include "toolkit/rendering/render_box.h"

namespace brevane::toolkit {

// Insets its child by padding.
class RenderPadding : public RenderShiftedBox {
public:
    explicit RenderPadding(EdgeInsets padding, TextDirection direction = TextDirection::ltr);
    QString typeName() const override { return QStringLiteral("RenderPadding"); }
    const EdgeInsets &padding() const { return m_padding; }
    void setPadding(const EdgeInsets &value);
    void setTextDirection(TextDirection value);
    void performLayout() override;

protected:
    double computeMinIntrinsicWidth(double height) override;
    double computeMaxIntrinsicWidth(double height) override;
    double computeMinIntrinsicHeight(double width) override;
    double computeMaxIntrinsicHeight(double width) override;
    Size computeDryLayout(const BoxConstraints &constraints) override;
    std::optional<double> computeDryBaseline(const BoxConstraints &constraints, TextBaseline baseline) override;

private:
    EdgeInsets resolved() const;
    Size computeSize(const BoxConstraints &constraints, bool dry);
    EdgeInsets m_padding;
    TextDirection m_direction;
};

// Base of boxes that place their child by an alignment.
class RenderAligningShiftedBox : public RenderShiftedBox {
public:
    RenderAligningShiftedBox(Alignment alignment, TextDirection direction);
    Alignment alignment() const { return m_alignment; }
    void setAlignment(Alignment value);
    TextDirection textDirection() const { return m_direction; }
    void setTextDirection(TextDirection value);

protected:
    Alignment resolvedAlignment() const { return m_alignment.resolve(m_direction); }
    // Places the child (already laid out) in this box by the alignment.
    void alignChild();

private:
    Alignment m_alignment;
    TextDirection m_direction;
};

// Aligns its child within itself; with a factor it sizes itself to the
// child's size times the factor, else it expands where bounded.
class RenderPositionedBox : public RenderAligningShiftedBox {
public:
    RenderPositionedBox(Alignment alignment = Alignment::center, std::optional<double> widthFactor = {},
                        std::optional<double> heightFactor = {}, TextDirection direction = TextDirection::ltr);
    QString typeName() const override { return QStringLiteral("RenderPositionedBox"); }
    void setWidthFactor(std::optional<double> value);
    void setHeightFactor(std::optional<double> value);
    void performLayout() override;

protected:
    Size computeDryLayout(const BoxConstraints &constraints) override;

private:
    Size computeSize(const BoxConstraints &constraints, bool dry);
    std::optional<double> m_widthFactor, m_heightFactor;
};

// Gives its child other constraints than its own (absent limits pass
// through) and aligns it; the child may overflow, which is allowed here.
class RenderConstrainedOverflowBox : public RenderAligningShiftedBox {
public:
    RenderConstrainedOverflowBox(Alignment alignment, TextDirection direction)
        : RenderAligningShiftedBox(alignment, direction) {}
    QString typeName() const override { return QStringLiteral("RenderConstrainedOverflowBox"); }
    void setLimits(std::optional<double> minWidth, std::optional<double> maxWidth, std::optional<double> minHeight,
                   std::optional<double> maxHeight);
    void setFit(OverflowBoxFit fit);
    bool sizedByParent() const override { return m_fit == OverflowBoxFit::max; }
    void performLayout() override;

protected:
    Size computeDryLayout(const BoxConstraints &constraints) override;

private:
    BoxConstraints innerConstraints(const BoxConstraints &constraints) const;
    std::optional<double> m_minWidth, m_maxWidth, m_minHeight, m_maxHeight;
    OverflowBoxFit m_fit = OverflowBoxFit::max;
};

// Lays its child out under constraints derived from its own by a function
// (UnconstrainedBox removes them on one or both axes), sizes itself to the
// child within its own constraints and aligns it. Overflow is measured and
// clipped by the clip behaviour; only when not clipped is it marked in the
// debug look and reported.
class RenderConstraintsTransformBox : public RenderAligningShiftedBox {
public:
    using Transform = std::function<BoxConstraints(const BoxConstraints &)>;
    RenderConstraintsTransformBox(Transform transform, Alignment alignment, TextDirection direction)
        : RenderAligningShiftedBox(alignment, direction), m_transform(std::move(transform)) {}
    QString typeName() const override { return QStringLiteral("RenderConstraintsTransformBox"); }
    // The transform is compared by the key the widget gives it.
    void setTransform(Transform transform, int identity);
    void setClipBehavior(Clip clip);
    bool hasOverflow() const { return m_overflow; }
    void performLayout() override;
    void paint(PaintingContext &context, const Offset &offset) override;

protected:
    Size computeDryLayout(const BoxConstraints &constraints) override;

private:
    Transform m_transform;
    int m_identity = -1;
    Clip m_clip = Clip::none;
    bool m_overflow = false;
    OverflowIndicator m_indicator;
};

// Sizes its child to a fraction of the available space and aligns it.
class RenderFractionallySizedOverflowBox : public RenderAligningShiftedBox {
public:
    RenderFractionallySizedOverflowBox(std::optional<double> widthFactor, std::optional<double> heightFactor,
                                       Alignment alignment, TextDirection direction)
        : RenderAligningShiftedBox(alignment, direction), m_widthFactor(widthFactor), m_heightFactor(heightFactor) {}
    QString typeName() const override { return QStringLiteral("RenderFractionallySizedOverflowBox"); }
    void setFactors(std::optional<double> widthFactor, std::optional<double> heightFactor);
    void performLayout() override;

protected:
    Size computeDryLayout(const BoxConstraints &constraints) override;
    double computeMinIntrinsicWidth(double height) override;
    double computeMaxIntrinsicWidth(double height) override;
    double computeMinIntrinsicHeight(double width) override;
    double computeMaxIntrinsicHeight(double width) override;

private:
    BoxConstraints innerConstraints(const BoxConstraints &constraints) const;
    Size computeSize(const BoxConstraints &constraints, bool dry);
    std::optional<double> m_widthFactor, m_heightFactor;
};

} // namespace brevane::toolkit

#pragma once

#include "toolkit/rendering/debug_overflow_indicator.h"
#include "toolkit/rendering/render_box.h"

namespace brevane::toolkit {

enum class FlexFit { tight, loose };
enum class MainAxisSize { min, max };
enum class MainAxisAlignment { start, end, center, spaceBetween, spaceAround, spaceEvenly };
enum class CrossAxisAlignment { start, end, center, stretch, baseline };

class FlexParentData : public BoxParentData {
public:
    int flex = 0; // 0: not flexible
    FlexFit fit = FlexFit::tight;
};

// Lays its children out in a line along the main axis.
//
// 1. Inflexible children (flex 0) are laid out with an unbounded main axis
//    and, on the cross axis, tight to the maximum when stretching, else
//    loose up to it; their main extents and the spacing are added up.
// 2. The free space left of a bounded main axis is shared by the flexible
//    children in proportion to their flex; the last flexible child gets what
//    remains so rounding loses nothing. A tight fit forces the share, a loose
//    one allows up to it. Flexible children on an unbounded main axis are an
//    error.
// 3. With baseline alignment the cross size also covers the largest extents
//    above and below the common baseline.
// 4. The main size is the maximum when the main axis is bounded and the size
//    is max, else the sum; both constrained.
// 5. Leading and between space come from the main-axis alignment plus the
//    spacing; children are placed in order (reversed for right-to-left rows
//    and upward columns) and aligned on the cross axis.
// 6. Children reaching past the box are an overflow: measured, clipped when
//    asked, and marked in the debug look, never thrown.
class RenderFlex : public RenderBoxContainer {
public:
    RenderFlex() = default;
    QString typeName() const override { return QStringLiteral("RenderFlex"); }

    Axis direction() const { return m_direction; }
    void setDirection(Axis v) { setField(m_direction, v); }
    MainAxisAlignment mainAxisAlignment() const { return m_mainAxisAlignment; }
    void setMainAxisAlignment(MainAxisAlignment v) { setField(m_mainAxisAlignment, v); }
    MainAxisSize mainAxisSize() const { return m_mainAxisSize; }
    void setMainAxisSize(MainAxisSize v) { setField(m_mainAxisSize, v); }
    CrossAxisAlignment crossAxisAlignment() const { return m_crossAxisAlignment; }
    void setCrossAxisAlignment(CrossAxisAlignment v) { setField(m_crossAxisAlignment, v); }
    TextDirection textDirection() const { return m_textDirection; }
    void setTextDirection(TextDirection v) { setField(m_textDirection, v); }
    VerticalDirection verticalDirection() const { return m_verticalDirection; }
    void setVerticalDirection(VerticalDirection v) { setField(m_verticalDirection, v); }
    std::optional<TextBaseline> textBaseline() const { return m_textBaseline; }
    void setTextBaseline(std::optional<TextBaseline> v) { setField(m_textBaseline, v); }
    double spacing() const { return m_spacing; }
    void setSpacing(double v) { setField(m_spacing, v); }
    Clip clipBehavior() const { return m_clipBehavior; }
    void setClipBehavior(Clip v);

    // How far the children reach past the main axis (0 when they fit).
    double overflow() const { return m_overflow; }
    bool hasOverflow() const { return m_overflow > 1e-10; }

    void setupParentData(RenderObject *child) override;
    void performLayout() override;
    void paint(PaintingContext &context, const Offset &offset) override;
    bool hitTestChildren(HitTestResult &result, const Offset &position) override { return defaultHitTestChildren(result, position); }

protected:
    double computeMinIntrinsicWidth(double height) override;
    double computeMaxIntrinsicWidth(double height) override;
    double computeMinIntrinsicHeight(double width) override;
    double computeMaxIntrinsicHeight(double width) override;
    Size computeDryLayout(const BoxConstraints &constraints) override;
    std::optional<double> computeDistanceToActualBaseline(TextBaseline baseline) override;

private:
    template<typename T>
    void setField(T &field, const T &value)
    {
        if (field == value)
            return;
        field = value;
        markNeedsLayout();
    }
    struct Sizes {
        double mainSize = 0, crossSize = 0, allocatedSize = 0;
        double maxBaseline = 0; // when aligning by baseline
    };
    static int flexOf(const RenderBox *child);
    static FlexFit fitOf(const RenderBox *child);
    Sizes computeSizes(const BoxConstraints &constraints, bool dry);
    double intrinsicSize(Axis sizingDirection, double extent, IntrinsicDimension dimension);
    bool flipMainAxis() const;
    bool flipCrossAxis() const;

    Axis m_direction = Axis::horizontal;
    MainAxisAlignment m_mainAxisAlignment = MainAxisAlignment::start;
    MainAxisSize m_mainAxisSize = MainAxisSize::max;
    CrossAxisAlignment m_crossAxisAlignment = CrossAxisAlignment::center;
    TextDirection m_textDirection = TextDirection::ltr;
    VerticalDirection m_verticalDirection = VerticalDirection::down;
    std::optional<TextBaseline> m_textBaseline;
    double m_spacing = 0;
    Clip m_clipBehavior = Clip::none;
    double m_overflow = 0;
    OverflowIndicator m_indicator;
};

} // namespace brevane::toolkit

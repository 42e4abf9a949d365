#pragma once

#include "toolkit/rendering/debug_overflow_indicator.h"
#include "toolkit/rendering/render_box.h"

#include <functional>
#include <optional>
#include <vector>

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
// 1. Children without flex, and every child when the main axis is
//    unbounded, are laid out with an unbounded main axis and, on the cross
//    axis, tight to the maximum when stretching, else loose up to it; their
//    main extents and the spacing are added up.
// 2. On a bounded main axis the free space left is shared by the flexible
//    children: each may take free space / total flex x its flex. A tight fit
//    forces the share, a loose one allows up to it. A flexible child under
//    an unbounded main axis is an error when the fit is tight or the size is
//    max (a loose child of a min-sized flex just takes its own size).
// 3. With baseline alignment (rows only), children that have a baseline
//    also make the cross size cover the largest extents above and below
//    the common baseline; children without one count by their height only.
// 4. The main size is the maximum when the main axis is bounded and the size
//    is max, else the sum; both constrained.
// 5. Leading and between space come from the main-axis alignment plus the
//    spacing; children are placed in order (reversed for right-to-left rows
//    and upward columns). Across, baseline-aligned children with a baseline
//    sit on the common one; the others follow the alignment, where baseline
//    and stretch mean the top (left).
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
    std::optional<double> computeDryBaseline(const BoxConstraints &constraints, TextBaseline baseline) override;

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
        double mainSize = 0, crossSize = 0;
        double freeSpace = 0;                 // main size less what the children and spacing take
        std::optional<double> baselineOffset; // the common baseline, when aligning by one
        std::optional<double> spacePerFlex;   // when some child took a flex share
    };
    // How a pass sizes a child (real, dry or intrinsic) and reads its baseline.
    using LayoutChild = std::function<Size(RenderBox *, const BoxConstraints &)>;
    using ChildBaseline = std::function<std::optional<double>(RenderBox *, const BoxConstraints &, TextBaseline)>;
    static int flexOf(const RenderBox *child);
    static FlexFit fitOf(const RenderBox *child);
    bool isBaselineAligned() const { return m_crossAxisAlignment == CrossAxisAlignment::baseline && m_direction == Axis::horizontal; }
    // Raises the errors of constraints this flex cannot lay out under.
    void checkConstraints(const BoxConstraints &constraints) const;
    BoxConstraints nonFlexChildConstraints(const BoxConstraints &constraints) const;
    BoxConstraints flexChildConstraints(const RenderBox *child, const BoxConstraints &constraints, double maxExtent) const;
    BoxConstraints constraintsForChild(const RenderBox *child, const BoxConstraints &constraints, const Sizes &s) const;
    Sizes computeSizes(const BoxConstraints &constraints, const LayoutChild &layoutChild, const ChildBaseline &baselineOf);
    Sizes computeDrySizes(const BoxConstraints &constraints);
    // Main-axis positions of children of the given extents, in child order.
    std::vector<double> mainPositions(const std::vector<double> &extents, double freeSpace) const;
    double crossPosition(double freeCrossSpace) const;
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

#pragma once

#include "toolkit/rendering/render_box.h"

namespace brevane::toolkit {

enum class WrapAlignment { start, end, center, spaceBetween, spaceAround, spaceEvenly };
enum class WrapCrossAlignment { start, end, center };

// Lays its children out in runs along the main axis, starting a new run
// when the next child would pass the main-axis limit.
//
// 1. Children get the main-axis maximum and are otherwise unconstrained.
// 2. A child starts a new run when the run's extent plus spacing plus the
//    child's extent exceeds the limit (a run always takes at least one).
// 3. The size is the longest run by the runs' cross extents plus the run
//    spacing, constrained.
// 4. Runs are placed by the run alignment in the free cross space, children
//    in a run by the alignment in the run's free main space plus spacing,
//    and within the run's cross extent by the cross alignment; reversed for
//    right-to-left and upward directions.
// 5. Children past the box are clipped by the clip behaviour.
class RenderWrap : public RenderBoxContainer {
public:
    QString typeName() const override { return QStringLiteral("RenderWrap"); }
    Axis direction = Axis::horizontal;
    WrapAlignment alignment = WrapAlignment::start;
    double spacing = 0;
    WrapAlignment runAlignment = WrapAlignment::start;
    double runSpacing = 0;
    WrapCrossAlignment crossAxisAlignment = WrapCrossAlignment::start;
    TextDirection textDirection = TextDirection::ltr;
    VerticalDirection verticalDirection = VerticalDirection::down;
    Clip clipBehavior = Clip::none;

    bool hasVisualOverflow() const { return m_hasVisualOverflow; }
    void performLayout() override;
    void paint(PaintingContext &context, const Offset &offset) override;
    bool hitTestChildren(HitTestResult &result, const Offset &position) override { return defaultHitTestChildren(result, position); }

protected:
    double computeMinIntrinsicWidth(double height) override;
    double computeMaxIntrinsicWidth(double height) override;
    double computeMinIntrinsicHeight(double width) override;
    double computeMaxIntrinsicHeight(double width) override;
    Size computeDryLayout(const BoxConstraints &constraints) override;
    std::optional<double> computeDistanceToActualBaseline(TextBaseline baseline) override
    {
        return defaultComputeDistanceToHighestActualBaseline(baseline);
    }

private:
    struct Run {
        double mainExtent = 0, crossExtent = 0;
        std::vector<RenderBox *> children;
    };
    std::vector<Run> computeRuns(const BoxConstraints &constraints, bool dry, double *mainExtent, double *crossExtent);
    // Intrinsic cross extent when the main axis is limited to `limit`.
    double intrinsicCross(double limit);
    double mainExtent_(const Size &s) const { return mainExtent(s, direction); }
    double crossExtent_(const Size &s) const { return crossExtent(s, direction); }
    bool m_hasVisualOverflow = false;
};

} // namespace brevane::toolkit

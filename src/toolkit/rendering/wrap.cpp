#include "toolkit/rendering/wrap.h"

#include "toolkit/foundation/diagnostics.h"

#include <algorithm>

namespace brevane::toolkit {

namespace {

void distribute(WrapAlignment alignment, double freeSpace, int count, double &leading, double &between)
{
    leading = 0;
    between = 0;
    switch (alignment) {
    case WrapAlignment::start: break;
    case WrapAlignment::end: leading = freeSpace; break;
    case WrapAlignment::center: leading = freeSpace / 2; break;
    case WrapAlignment::spaceBetween: between = count > 1 ? freeSpace / (count - 1) : 0; break;
    case WrapAlignment::spaceAround:
        between = count > 0 ? freeSpace / count : 0;
        leading = between / 2;
        break;
    case WrapAlignment::spaceEvenly:
        between = count > 0 ? freeSpace / (count + 1) : 0;
        leading = between;
        break;
    }
}

} // namespace

std::vector<RenderWrap::Run> RenderWrap::computeRuns(const BoxConstraints &constraints, bool dry, double *mainOut,
                                                     double *crossOut)
{
    FrameworkError::check(std::isfinite(spacing) && spacing >= 0 && std::isfinite(runSpacing) && runSpacing >= 0,
                          QStringLiteral("RenderWrap was given a negative or infinite spacing."));
    // 1.
    const BoxConstraints childConstraints = direction == Axis::horizontal ? BoxConstraints(0, constraints.maxWidth(), 0, kInfinity)
                                                                          : BoxConstraints(0, kInfinity, 0, constraints.maxHeight());
    const double limit = direction == Axis::horizontal ? constraints.maxWidth() : constraints.maxHeight();
    std::vector<Run> runs;
    Run current;
    double mainExtent = 0, crossExtent = 0;
    auto closeRun = [&] {
        mainExtent = std::max(mainExtent, current.mainExtent);
        crossExtent += current.crossExtent;
        if (!runs.empty())
            crossExtent += runSpacing;
        runs.push_back(std::move(current));
        current = Run{};
    };
    for (RenderBox *child : children()) {
        Size childSize;
        if (dry) {
            childSize = child->getDryLayout(childConstraints);
        } else {
            child->layout(childConstraints, true);
            childSize = child->size();
        }
        const double childMain = mainExtent_(childSize);
        const double childCross = crossExtent_(childSize);
        // 2.
        if (!current.children.empty() && current.mainExtent + spacing + childMain > limit)
            closeRun();
        if (!current.children.empty())
            current.mainExtent += spacing;
        current.mainExtent += childMain;
        current.crossExtent = std::max(current.crossExtent, childCross);
        current.children.push_back(child);
    }
    if (!current.children.empty())
        closeRun();
    *mainOut = mainExtent;
    *crossOut = crossExtent;
    return runs;
}

Size RenderWrap::computeDryLayout(const BoxConstraints &constraints)
{
    double main = 0, cross = 0;
    computeRuns(constraints, true, &main, &cross);
    return constraints.constrain(sizeOnAxis(direction, main, cross));
}

void RenderWrap::performLayout()
{
    double mainExtent = 0, crossExtent = 0;
    const std::vector<Run> runs = computeRuns(constraints(), false, &mainExtent, &crossExtent);
    // 3.
    setSize(constraints().constrain(sizeOnAxis(direction, mainExtent, crossExtent)));
    const double containerMain = mainExtent_(size());
    const double containerCross = crossExtent_(size());
    m_hasVisualOverflow = containerMain < mainExtent || containerCross < crossExtent;

    // 4.
    const bool horizontal = direction == Axis::horizontal;
    const bool flipMain = horizontal ? textDirection == TextDirection::rtl : verticalDirection == VerticalDirection::up;
    const bool flipCross = horizontal ? verticalDirection == VerticalDirection::up : textDirection == TextDirection::rtl;
    double runLeading = 0, runBetween = 0;
    distribute(runAlignment, std::max(0.0, containerCross - crossExtent), int(runs.size()), runLeading, runBetween);
    runBetween += runSpacing;
    double crossOffset = flipCross ? containerCross - runLeading : runLeading;
    for (const Run &run : runs) {
        double childLeading = 0, childBetween = 0;
        distribute(alignment, std::max(0.0, containerMain - run.mainExtent), int(run.children.size()), childLeading,
                   childBetween);
        childBetween += spacing;
        double mainPosition = flipMain ? containerMain - childLeading : childLeading;
        if (flipCross)
            crossOffset -= run.crossExtent;
        for (RenderBox *child : run.children) {
            const double childMain = mainExtent_(child->size());
            const double free = run.crossExtent - crossExtent_(child->size());
            double childCross = 0;
            switch (crossAxisAlignment) {
            case WrapCrossAlignment::start: childCross = flipCross ? free : 0; break;
            case WrapCrossAlignment::end: childCross = flipCross ? 0 : free; break;
            case WrapCrossAlignment::center: childCross = free / 2; break;
            }
            if (flipMain)
                mainPosition -= childMain;
            setChildOffset(child, offsetOnAxis(direction, mainPosition, crossOffset + childCross));
            mainPosition = flipMain ? mainPosition - childBetween : mainPosition + childMain + childBetween;
        }
        crossOffset = flipCross ? crossOffset - runBetween : crossOffset + run.crossExtent + runBetween;
    }
}

void RenderWrap::paint(PaintingContext &context, const Offset &offset)
{
    // 5.
    if (m_hasVisualOverflow && clipBehavior != Clip::none) {
        context.pushClipRect(offset, Rect(Offset(), size()),
                             [this](PaintingContext &c, const Offset &o) { defaultPaint(c, o); }, clipBehavior);
        return;
    }
    defaultPaint(context, offset);
}

double RenderWrap::intrinsicCross(double limit)
{
    double total = 0, runMain = 0, runCross = 0;
    int inRun = 0, runCount = 0;
    for (RenderBox *child : children()) {
        const double childMain = direction == Axis::horizontal ? child->getMaxIntrinsicWidth(kInfinity)
                                                               : child->getMaxIntrinsicHeight(kInfinity);
        const double childCross = direction == Axis::horizontal ? child->getMaxIntrinsicHeight(childMain)
                                                                : child->getMaxIntrinsicWidth(childMain);
        if (inRun > 0 && runMain + spacing + childMain > limit) {
            total += runCross + (runCount > 0 ? runSpacing : 0);
            ++runCount;
            runMain = runCross = 0;
            inRun = 0;
        }
        runMain += childMain + (inRun > 0 ? spacing : 0);
        runCross = std::max(runCross, childCross);
        ++inRun;
    }
    if (inRun > 0)
        total += runCross + (runCount > 0 ? runSpacing : 0);
    return total;
}

double RenderWrap::computeMinIntrinsicWidth(double height)
{
    if (direction == Axis::vertical)
        return intrinsicCross(height);
    double result = 0;
    for (RenderBox *child : children())
        result = std::max(result, child->getMinIntrinsicWidth(kInfinity));
    return result;
}

double RenderWrap::computeMaxIntrinsicWidth(double height)
{
    if (direction == Axis::vertical)
        return intrinsicCross(height);
    double result = children().empty() ? 0 : spacing * double(children().size() - 1);
    for (RenderBox *child : children())
        result += child->getMaxIntrinsicWidth(kInfinity);
    return result;
}

double RenderWrap::computeMinIntrinsicHeight(double width)
{
    if (direction == Axis::horizontal)
        return intrinsicCross(width);
    double result = 0;
    for (RenderBox *child : children())
        result = std::max(result, child->getMinIntrinsicHeight(kInfinity));
    return result;
}

double RenderWrap::computeMaxIntrinsicHeight(double width)
{
    if (direction == Axis::horizontal)
        return intrinsicCross(width);
    double result = children().empty() ? 0 : spacing * double(children().size() - 1);
    for (RenderBox *child : children())
        result += child->getMaxIntrinsicHeight(kInfinity);
    return result;
}

} // namespace brevane::toolkit

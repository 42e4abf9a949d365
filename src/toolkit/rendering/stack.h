#pragma once

#include "toolkit/painting/alignment.h"
#include "toolkit/rendering/render_box.h"

namespace brevane::toolkit {

enum class StackFit { loose, expand, passthrough };

class StackParentData : public BoxParentData {
public:
    std::optional<double> top, right, bottom, left, width, height;
    bool isPositioned() const { return top || right || bottom || left || width || height; }
    // The constraints of a positioned child in a stack of `stackSize`.
    BoxConstraints positionedChildConstraints(const Size &stackSize) const;
};

// Layers its children; positioned children are placed by their edges.
//
// 1. Without children the stack is as big as allowed when that is finite,
//    else as small as allowed.
// 2. Non-positioned children are laid out with the constraints loosened
//    (loose fit), tight to the largest size (expand) or unchanged
//    (passthrough); the stack takes the largest of their sizes, at least
//    the minimum constraints. With only positioned children the stack takes
//    the largest size allowed, which must be finite.
// 3. Non-positioned children are placed by the alignment.
// 4. Positioned children get tight extents where two opposite edges or an
//    explicit extent are given, are otherwise unconstrained, and are placed
//    by left/top, else right/bottom, else the alignment.
// 5. Children past the stack's bounds are clipped by the clip behaviour.
class RenderStack : public RenderBoxContainer {
public:
    QString typeName() const override { return QStringLiteral("RenderStack"); }
    void setAlignment(Alignment v);
    void setTextDirection(TextDirection v);
    void setFit(StackFit v);
    void setClipBehavior(Clip v);
    Alignment alignment() const { return m_alignment; }
    StackFit fit() const { return m_fit; }
    Clip clipBehavior() const { return m_clip; }
    bool hasVisualOverflow() const { return m_hasVisualOverflow; }

    void setupParentData(RenderObject *child) override;
    void performLayout() override;
    void paint(PaintingContext &context, const Offset &offset) override;
    bool hitTestChildren(HitTestResult &result, const Offset &position) override;

protected:
    double computeMinIntrinsicWidth(double height) override;
    double computeMaxIntrinsicWidth(double height) override;
    double computeMinIntrinsicHeight(double width) override;
    double computeMaxIntrinsicHeight(double width) override;
    Size computeDryLayout(const BoxConstraints &constraints) override;
    std::optional<double> computeDistanceToActualBaseline(TextBaseline baseline) override;
    virtual void paintStack(PaintingContext &context, const Offset &offset) { defaultPaint(context, offset); }
    Alignment resolvedAlignment() const { return m_alignment.resolve(m_textDirection); }

private:
    Size computeSize(const BoxConstraints &constraints, bool dry);
    double maxNonPositioned(const std::function<double(RenderBox *)> &measure) const;

    Alignment m_alignment = Alignment::topStart;
    TextDirection m_textDirection = TextDirection::ltr;
    StackFit m_fit = StackFit::loose;
    Clip m_clip = Clip::hardEdge;
    bool m_hasVisualOverflow = false;
};

// A stack that shows only the child at `index` (none when out of range);
// every child still takes part in sizing.
class RenderIndexedStack : public RenderStack {
public:
    QString typeName() const override { return QStringLiteral("RenderIndexedStack"); }
    std::optional<int> index() const { return m_index; }
    void setIndex(std::optional<int> v);
    bool hitTestChildren(HitTestResult &result, const Offset &position) override;

protected:
    void paintStack(PaintingContext &context, const Offset &offset) override;

private:
    RenderBox *displayedChild() const;
    std::optional<int> m_index = 0;
};

} // namespace brevane::toolkit

#pragma once

#include "toolkit/rendering/render_box.h"

namespace brevane::toolkit {

// Rotates its child by quarter turns clockwise; odd turns swap the axes of
// the constraints, the size and the intrinsics.
class RenderRotatedBox : public RenderBoxWithChild {
public:
    explicit RenderRotatedBox(int quarterTurns) : m_quarterTurns(quarterTurns) {}
    QString typeName() const override { return QStringLiteral("RenderRotatedBox"); }
    int quarterTurns() const { return m_quarterTurns; }
    void setQuarterTurns(int value);
    void performLayout() override;
    void paint(PaintingContext &context, const Offset &offset) override;
    bool hitTestChildren(HitTestResult &result, const Offset &position) override;
    void applyPaintTransform(RenderObject *child, QTransform &transform) const override;

protected:
    double computeMinIntrinsicWidth(double height) override;
    double computeMaxIntrinsicWidth(double height) override;
    double computeMinIntrinsicHeight(double width) override;
    double computeMaxIntrinsicHeight(double width) override;
    Size computeDryLayout(const BoxConstraints &constraints) override;

private:
    bool isVertical() const { return ((m_quarterTurns % 4) + 4) % 2 == 1; }
    QTransform paintTransform() const;
    int m_quarterTurns;
};

} // namespace brevane::toolkit

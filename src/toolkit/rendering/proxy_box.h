#pragma once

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

} // namespace brevane::toolkit

#pragma once

#include "toolkit/painting/alignment.h"
#include "toolkit/painting/edge_insets.h"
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

} // namespace brevane::toolkit

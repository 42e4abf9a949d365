#pragma once

#include "toolkit/rendering/render_box.h"
#include "toolkit/text/text_painter.h"

namespace brevane::toolkit {

// A box showing a paragraph of styled text.
//
// Layout:
//  1. The text is laid out between the constraints' minimum and maximum
//     width; without soft wrap (and without an ellipsis) the maximum is
//     unbounded so the text stays on its hard lines.
//  2. The box takes the text's size, constrained.
//  3. Text wider or taller than the box, or lines dropped by maxLines, is an
//     overflow; it is clipped (clip, ellipsis), faded out over the width of
//     an ellipsis (fade) or left drawn outside (visible).
class RenderParagraph : public RenderBox {
public:
    explicit RenderParagraph(TextSpan text, TextAlign textAlign = TextAlign::start,
                             TextDirection textDirection = TextDirection::ltr, bool softWrap = true,
                             TextOverflow overflow = TextOverflow::clip, double textScaleFactor = 1.0,
                             std::optional<int> maxLines = {}, TextWidthBasis textWidthBasis = TextWidthBasis::parent);
    QString typeName() const override { return QStringLiteral("RenderParagraph"); }

    const TextSpan &text() const { return *m_painter.text(); }
    void setText(const TextSpan &value);
    void setTextAlign(TextAlign value);
    void setTextDirection(TextDirection value);
    bool softWrap() const { return m_softWrap; }
    void setSoftWrap(bool value);
    TextOverflow overflow() const { return m_overflow; }
    void setOverflow(TextOverflow value);
    void setTextScaleFactor(double value);
    void setMaxLines(std::optional<int> value);
    void setTextWidthBasis(TextWidthBasis value);

    const TextPainter &textPainter() const { return m_painter; }
    Size textSize() const { return m_painter.size(); }
    bool didExceedMaxLines() const { return m_painter.didExceedMaxLines(); }
    bool hasVisualOverflow() const { return m_overflowWidth || m_overflowHeight; }
    // The span under a local position, for the gesture layer.
    const TextSpan *spanAt(const Offset &position) const { return m_painter.spanForPosition(position); }

    void performLayout() override;
    void paint(PaintingContext &context, const Offset &offset) override;
    bool hitTestSelf(const Offset &) override { return true; }

protected:
    double computeMinIntrinsicWidth(double height) override;
    double computeMaxIntrinsicWidth(double height) override;
    double computeMinIntrinsicHeight(double width) override;
    double computeMaxIntrinsicHeight(double width) override;
    Size computeDryLayout(const BoxConstraints &constraints) override;
    std::optional<double> computeDistanceToActualBaseline(TextBaseline baseline) override;
    std::optional<double> computeDryBaseline(const BoxConstraints &constraints, TextBaseline baseline) override;

private:
    void layoutText(double minWidth, double maxWidth);
    void layoutWithConstraints(const BoxConstraints &constraints);
    void textLayoutChanged();

    TextPainter m_painter;
    bool m_softWrap;
    TextOverflow m_overflow;
    bool m_overflowWidth = false, m_overflowHeight = false;
    Size m_fadeSize{0, 0}; // the ellipsis's size, over which fade runs
};

} // namespace brevane::toolkit

#include "toolkit/text/render_paragraph.h"

#include <QtGui/QLinearGradient>

namespace brevane::toolkit {

namespace {
const QString kEllipsis = QStringLiteral("\u2026");
}

RenderParagraph::RenderParagraph(TextSpan text, TextAlign textAlign, TextDirection textDirection, bool softWrap,
                                 TextOverflow overflow, double textScaleFactor, std::optional<int> maxLines,
                                 TextWidthBasis textWidthBasis)
    : m_softWrap(softWrap), m_overflow(overflow)
{
    m_painter.setText(std::move(text));
    m_painter.setTextAlign(textAlign);
    m_painter.setTextDirection(textDirection);
    m_painter.setTextScaleFactor(textScaleFactor);
    m_painter.setMaxLines(maxLines);
    m_painter.setTextWidthBasis(textWidthBasis);
    m_painter.setEllipsis(overflow == TextOverflow::ellipsis ? std::optional<QString>(kEllipsis) : std::nullopt);
}

void RenderParagraph::textLayoutChanged()
{
    markNeedsLayout();
}

void RenderParagraph::setText(const TextSpan &value)
{
    if (m_painter.text() && m_painter.text()->sameLayout(value)) {
        const bool repaint = !(*m_painter.text() == value);
        m_painter.setText(value);
        if (repaint)
            markNeedsPaint();
        return;
    }
    m_painter.setText(value);
    textLayoutChanged();
}

void RenderParagraph::setTextAlign(TextAlign value)
{
    if (value == m_painter.textAlign())
        return;
    m_painter.setTextAlign(value);
    markNeedsPaint();
    textLayoutChanged();
}

void RenderParagraph::setTextDirection(TextDirection value)
{
    if (value == m_painter.textDirection())
        return;
    m_painter.setTextDirection(value);
    textLayoutChanged();
}

void RenderParagraph::setSoftWrap(bool value)
{
    if (value == m_softWrap)
        return;
    m_softWrap = value;
    textLayoutChanged();
}

void RenderParagraph::setOverflow(TextOverflow value)
{
    if (value == m_overflow)
        return;
    m_overflow = value;
    m_painter.setEllipsis(value == TextOverflow::ellipsis ? std::optional<QString>(kEllipsis) : std::nullopt);
    textLayoutChanged();
}

void RenderParagraph::setTextScaleFactor(double value)
{
    if (value == m_painter.textScaleFactor())
        return;
    m_painter.setTextScaleFactor(value);
    textLayoutChanged();
}

void RenderParagraph::setMaxLines(std::optional<int> value)
{
    if (value == m_painter.maxLines())
        return;
    m_painter.setMaxLines(value);
    textLayoutChanged();
}

void RenderParagraph::setTextWidthBasis(TextWidthBasis value)
{
    m_painter.setTextWidthBasis(value);
    textLayoutChanged();
}

void RenderParagraph::layoutText(double minWidth, double maxWidth)
{
    // Step 1: the width matters only when lines may wrap or be cut.
    const bool widthMatters = m_softWrap || m_overflow == TextOverflow::ellipsis;
    m_painter.layout(minWidth, widthMatters ? maxWidth : kInfinity);
}

void RenderParagraph::layoutWithConstraints(const BoxConstraints &constraints)
{
    layoutText(constraints.minWidth(), constraints.maxWidth());
}

double RenderParagraph::computeMinIntrinsicWidth(double)
{
    return m_painter.minIntrinsicWidth();
}

double RenderParagraph::computeMaxIntrinsicWidth(double)
{
    return m_painter.maxIntrinsicWidth();
}

double RenderParagraph::computeMinIntrinsicHeight(double width)
{
    layoutText(width, width);
    return m_painter.height();
}

double RenderParagraph::computeMaxIntrinsicHeight(double width)
{
    return computeMinIntrinsicHeight(width);
}

Size RenderParagraph::computeDryLayout(const BoxConstraints &constraints)
{
    layoutWithConstraints(constraints);
    return constraints.constrain(m_painter.size());
}

std::optional<double> RenderParagraph::computeDistanceToActualBaseline(TextBaseline baseline)
{
    layoutWithConstraints(constraints());
    return m_painter.computeDistanceToActualBaseline(baseline);
}

std::optional<double> RenderParagraph::computeDryBaseline(const BoxConstraints &constraints, TextBaseline baseline)
{
    layoutWithConstraints(constraints);
    return m_painter.computeDistanceToActualBaseline(baseline);
}

void RenderParagraph::performLayout()
{
    // Step 2: the box takes the text's size.
    layoutWithConstraints(constraints());
    const Size textSize = m_painter.size();
    setSize(constraints().constrain(textSize));
    // Step 3: measure overflow.
    m_overflowWidth = size().width() < textSize.width() - 1e-9;
    m_overflowHeight = size().height() < textSize.height() - 1e-9 || m_painter.didExceedMaxLines();
    m_fadeSize = Size(0, 0);
    if (hasVisualOverflow() && m_overflow == TextOverflow::fade) {
        TextPainter fade;
        fade.setText(TextSpan{.text = kEllipsis, .style = m_painter.text() ? m_painter.text()->style : std::nullopt});
        fade.setTextDirection(m_painter.textDirection());
        fade.setTextScaleFactor(m_painter.textScaleFactor());
        fade.layout();
        m_fadeSize = fade.size();
    }
}

void RenderParagraph::paint(PaintingContext &context, const Offset &offset)
{
    // Lay out again when a dry layout or intrinsic query moved the painter.
    layoutWithConstraints(constraints());
    Canvas &canvas = context.canvas();
    const bool clip = hasVisualOverflow() && m_overflow != TextOverflow::visible;
    const Rect bounds(offset, size());
    if (clip) {
        canvas.save();
        canvas.clipRect(bounds);
    }
    const bool fade = clip && m_overflow == TextOverflow::fade;
    if (fade)
        canvas.saveLayer(bounds, Paint{});
    m_painter.paint(canvas, offset);
    if (fade) {
        // Fade the end of the last line (too wide) or the bottom (too tall).
        QLinearGradient gradient;
        if (m_overflowWidth) {
            const bool ltr = m_painter.textDirection() == TextDirection::ltr;
            const double end = ltr ? offset.x() + size().width() : offset.x();
            const double start = ltr ? end - m_fadeSize.width() : end + m_fadeSize.width();
            gradient = QLinearGradient(QPointF(start, 0), QPointF(end, 0));
        } else {
            const double end = offset.y() + size().height();
            gradient = QLinearGradient(QPointF(0, end - m_fadeSize.height() / 2), QPointF(0, end));
        }
        gradient.setColorAt(0, QColor(0, 0, 0, 255));
        gradient.setColorAt(1, QColor(0, 0, 0, 0));
        Paint mask;
        mask.shader = QBrush(gradient);
        mask.blendMode = BlendMode::dstIn;
        canvas.drawRect(bounds, mask);
        canvas.restore();
    }
    if (clip)
        canvas.restore();
}

} // namespace brevane::toolkit

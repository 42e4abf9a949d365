#pragma once

#include "toolkit/painting/basic_types.h"
#include "toolkit/text/text_span.h"

#include <memory>
#include <optional>
#include <vector>

class QTextLayout;

namespace brevane::toolkit {

class Canvas;

// The measurements of one laid-out line.
struct LineMetrics {
    bool hardBreak = false; // ends with a newline or the end of the text
    double ascent = 0;
    double descent = 0;
    double height = 0;
    double width = 0;
    double left = 0;
    double baseline = 0;    // from the top of the paragraph
    int lineNumber = 0;
};

// Lays out and paints a tree of text spans with Qt's text shaping.
//
// Layout:
//  1. The spans become one plain text with a format per styled run.
//  2. Lines are broken at word boundaries (anywhere inside a word too long
//     for a line) within the maximum width, up to `maxLines`.
//  3. With an ellipsis, the last kept line is cut by grapheme clusters so that
//     it and the ellipsis fit the maximum width; an ellipsis without
//     `maxLines` keeps one line.
//  4. Each line is as tall as its tallest run: the font's ascent and descent,
//     or `height` times the font size shared out in the font's proportion.
//  5. The width is the widest line (or the width needed without wrapping for
//     the parent basis) clamped to [minWidth, maxWidth]; lines are aligned
//     inside it.
class TextPainter {
public:
    TextPainter();
    ~TextPainter();
    TextPainter(const TextPainter &) = delete;
    TextPainter &operator=(const TextPainter &) = delete;

    const std::optional<TextSpan> &text() const { return m_text; }
    void setText(std::optional<TextSpan> text);
    TextAlign textAlign() const { return m_textAlign; }
    void setTextAlign(TextAlign value);
    TextDirection textDirection() const { return m_textDirection; }
    void setTextDirection(TextDirection value);
    double textScaleFactor() const { return m_textScaleFactor; }
    void setTextScaleFactor(double value);
    std::optional<int> maxLines() const { return m_maxLines; }
    void setMaxLines(std::optional<int> value);
    // The text that replaces what does not fit ("\u2026" for the ellipsis).
    const std::optional<QString> &ellipsis() const { return m_ellipsis; }
    void setEllipsis(std::optional<QString> value);
    void setTextWidthBasis(TextWidthBasis value);
    // The style runs inherit from (what DefaultTextStyle gives).
    void setBaseStyle(const TextStyle &style);

    void layout(double minWidth = 0, double maxWidth = kInfinity);
    bool hasLayout() const { return m_laidOut; }

    double width() const { return m_width; }
    double height() const { return m_height; }
    Size size() const { return Size(m_width, m_height); }
    double minIntrinsicWidth();
    double maxIntrinsicWidth();
    // True when lines were dropped because of maxLines (or the ellipsis).
    bool didExceedMaxLines() const { return m_didExceedMaxLines; }
    double computeDistanceToActualBaseline(TextBaseline baseline) const;
    // The height of one line of the base style.
    double preferredLineHeight();
    const std::vector<LineMetrics> &computeLineMetrics() const { return m_lineMetrics; }

    void paint(Canvas &canvas, const Offset &offset) const;

    // Hit testing and carets over the laid-out text.
    const TextSpan *spanForPosition(const Offset &position) const;
    int positionForOffset(const Offset &position) const;
    Offset offsetForCaret(int position) const;
    QString plainText() const { return m_plain; }

private:
    struct Run;
    struct Line;
    void markNeedsLayout();
    void rebuild();
    void computeIntrinsics();
    std::unique_ptr<QTextLayout> makeEllipsisLine(int start, double maxWidth) const;
    double lineLeft(double naturalWidth) const;

    std::optional<TextSpan> m_text;
    TextStyle m_baseStyle;
    TextAlign m_textAlign = TextAlign::start;
    TextDirection m_textDirection = TextDirection::ltr;
    double m_textScaleFactor = 1.0;
    std::optional<int> m_maxLines;
    std::optional<QString> m_ellipsis;
    TextWidthBasis m_widthBasis = TextWidthBasis::parent;

    // Built from the spans (step 1).
    bool m_needsRebuild = true;
    QString m_plain;
    std::vector<Run> m_runs;
    std::unique_ptr<QTextLayout> m_layout;
    std::unique_ptr<QTextLayout> m_ellipsisLayout;
    std::optional<double> m_minIntrinsic, m_maxIntrinsic;

    // Layout results.
    bool m_laidOut = false;
    double m_lastMinWidth = -1, m_lastMaxWidth = -1;
    std::vector<Line> m_lines;
    std::vector<LineMetrics> m_lineMetrics;
    double m_width = 0, m_height = 0;
    bool m_didExceedMaxLines = false;
};

} // namespace brevane::toolkit

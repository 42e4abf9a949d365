#pragma once

#include "toolkit/editing/text_editing_value.h"
#include "toolkit/rendering/render_box.h"
#include "toolkit/text/text_style.h"

#include <memory>
#include <optional>
#include <vector>

class QTextLayout;

namespace brevane::toolkit {

// The box of an editable text: lays out the text, paints the selection,
// the composing underline and the caret, and maps between points and text
// positions.
//
// The text is kept as one block per paragraph (hard line), each with its own
// line layout, so an edit lays out only the paragraphs it touched.
//
// Layout:
//  1. Paragraphs whose text changed (or all, when the wrap width changed)
//     are laid out: wrapped at the width less the caret's margin when more
//     than one line is allowed, on one line otherwise. Every line is one
//     line height of the style tall.
//  2. Paragraph tops are summed up.
//  3. The width is the maximum width with forceLine (or unbounded
//     constraints' text width), else the text width plus the caret's margin,
//     constrained. The height is one line for a single-line field; the text's
//     height, at least minLines lines, for an unlimited one; otherwise the
//     text's height clamped to minLines..maxLines lines; then constrained.
//  4. Text that does not fit scrolls (sideways on one line, down otherwise);
//     after an edit or a caret move the offset moves just enough to show the
//     caret.
class RenderEditable : public RenderBox {
public:
    RenderEditable();
    ~RenderEditable() override;
    QString typeName() const override { return QStringLiteral("RenderEditable"); }

    const QString &text() const { return m_text; }
    void setText(const QString &text);
    void setStyle(const TextStyle &style);
    void setTextScaleFactor(double value);
    void setTextAlign(TextAlign value);
    void setObscureText(bool value);
    void setObscuringCharacter(QChar value);
    std::optional<int> maxLines() const { return m_maxLines; }
    void setMaxLines(std::optional<int> value);
    void setMinLines(std::optional<int> value);
    void setForceLine(bool value);
    const TextSelection &selection() const { return m_selection; }
    void setSelection(const TextSelection &value);
    void setComposing(const TextRange &value);
    void setShowCursor(bool value);
    bool showCursor() const { return m_showCursor; }
    void setCursorColor(Color value);
    void setCursorWidth(double value);
    void setCursorHeight(std::optional<double> value);
    void setCursorRadius(double value);
    // Unset paints no selection (an unfocused field).
    void setSelectionColor(std::optional<Color> value);
    // Scroll so the caret shows after the next layout.
    void revealCaret();

    // Geometry, in this box's coordinates (scrolling applied).
    double preferredLineHeight();
    int positionForPoint(const Offset &point) const;
    Rect caretRectFor(int position) const;
    // The boxes the selection covers, one per line.
    std::vector<Rect> selectionRects(const TextRange &range) const;
    Offset scrollOffset() const { return m_scroll; }
    void setScrollOffset(const Offset &offset);
    Offset maxScrollOffset() const;

    // Text navigation over the displayed text.
    TextRange wordBoundaryAt(int position) const;
    TextRange lineBoundaryAt(int position) const;
    int nextCharacter(int position) const;
    int previousCharacter(int position) const;
    int nextWordEnd(int position) const;
    int previousWordStart(int position) const;
    // The position `lines` lines below (above when negative) at x, or the
    // text's end (start) when there is no such line.
    int verticalMove(int position, int lines, double x) const;

    // How many paragraphs were laid out for the last layout (for measuring).
    int lastLaidOutParagraphs() const { return m_lastLaidOut; }
    int paragraphCount() const;

    void performLayout() override;
    void paint(PaintingContext &context, const Offset &offset) override;
    bool hitTestSelf(const Offset &) override { return true; }
    void handleEvent(const PointerEvent &event, const HitTestEntry &entry) override;

protected:
    double computeMinIntrinsicWidth(double height) override;
    double computeMaxIntrinsicWidth(double height) override;
    double computeMinIntrinsicHeight(double width) override;
    double computeMaxIntrinsicHeight(double width) override;
    Size computeDryLayout(const BoxConstraints &constraints) override;
    std::optional<double> computeDistanceToActualBaseline(TextBaseline baseline) override;

private:
    struct Block;
    void rebuildAllBlocks();
    std::vector<Block> makeBlocks(int from, int to) const;
    void markAllBlocksDirty();
    void measureStyle();
    bool isMultiline() const { return !m_maxLines || *m_maxLines > 1; }
    double caretMargin() const { return 1.0 + m_cursorWidth; }
    double wrapWidthFor(double maxWidth) const;
    // Lays out dirty paragraphs at `wrapWidth` and sums their tops.
    void layoutBlocks(double wrapWidth);
    double textWidth() const;
    double textHeight() const;
    Size sizeFor(const BoxConstraints &constraints);
    int blockIndexAt(int position) const;
    int blockIndexAtY(double y) const;
    double lineLeft(double naturalWidth) const;
    QString displayText(const Block &block) const;
    void layoutBlock(Block &block, double wrapWidth) const;
    void clampScroll();
    // Lays out paragraphs that an edit made since the last layout, at the
    // last width, so geometry asked for before the next frame is right.
    void ensureBlocks() const;

    QString m_text;
    TextStyle m_style;
    double m_textScale = 1.0;
    TextAlign m_textAlign = TextAlign::start;
    bool m_obscure = false;
    QChar m_obscuringCharacter = QChar(0x2022);
    std::optional<int> m_maxLines = 1;
    std::optional<int> m_minLines;
    bool m_forceLine = true;
    TextSelection m_selection;
    TextRange m_composing;
    bool m_showCursor = false;
    Color m_cursorColor{0xFF000000};
    double m_cursorWidth = 2.0;
    std::optional<double> m_cursorHeight;
    double m_cursorRadius = 0;
    std::optional<Color> m_selectionColor;

    // Style measurements.
    bool m_styleMeasured = false;
    double m_lineHeight = 0, m_ascent = 0;
    std::unique_ptr<QFont> m_font;

    std::vector<Block> m_blocks;
    double m_wrapWidth = -1;
    bool m_hasFreshBlocks = true;
    int m_lastLaidOut = 0;
    int m_laidOutSinceLayout = 0;
    Offset m_scroll;
    bool m_revealCaret = false;
};

} // namespace brevane::toolkit

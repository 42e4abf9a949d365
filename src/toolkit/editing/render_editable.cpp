#include "toolkit/editing/render_editable.h"

#include "toolkit/text/text_painter.h"
#include "toolkit/text/text_span.h"

#include <QtCore/QTextBoundaryFinder>
#include <QtGui/QFont>
#include <QtGui/QPainter>
#include <QtGui/QTextLayout>

#include <cmath>

namespace brevane::toolkit {

namespace {
constexpr double kUnboundedLineWidth = 1e7;
// The caret is inset from the line's top and bottom (not on Apple systems).
constexpr double kCaretHeightOffset = 2.0;
} // namespace

// One paragraph: the text between two line breaks.
struct RenderEditable::Block {
    int start = 0;  // offset of its first unit in the text
    int length = 0; // without the line break
    std::unique_ptr<QTextLayout> layout;
    bool dirty = true;
    double top = 0;
    int lineCount = 1;
    double width = 0; // widest line
};

RenderEditable::RenderEditable()
{
    rebuildAllBlocks();
}

RenderEditable::~RenderEditable() = default;

int RenderEditable::paragraphCount() const
{
    return int(m_blocks.size());
}

// ------------------------------------------------------------ configuration

void RenderEditable::setText(const QString &text)
{
    if (text == m_text)
        return;
    // Only the paragraphs between the common start and end change.
    const int oldLength = int(m_text.size()), newLength = int(text.size());
    int prefix = 0;
    const int limit = std::min(oldLength, newLength);
    while (prefix < limit && m_text.at(prefix) == text.at(prefix))
        ++prefix;
    int suffix = 0;
    while (suffix < limit - prefix && m_text.at(oldLength - 1 - suffix) == text.at(newLength - 1 - suffix))
        ++suffix;
    const int first = blockIndexAt(prefix);
    const int last = blockIndexAt(oldLength - suffix);
    const int delta = newLength - oldLength;
    const int from = m_blocks[first].start;
    const int to = m_blocks[last].start + m_blocks[last].length + delta;
    m_text = text;
    std::vector<Block> fresh = makeBlocks(from, to);
    const int added = int(fresh.size());
    m_blocks.erase(m_blocks.begin() + first, m_blocks.begin() + last + 1);
    m_blocks.insert(m_blocks.begin() + first, std::make_move_iterator(fresh.begin()),
                    std::make_move_iterator(fresh.end()));
    for (std::size_t i = first + added; i < m_blocks.size(); ++i)
        m_blocks[i].start += delta;
    m_hasFreshBlocks = true;
    m_revealCaret = true;
    markNeedsLayout();
}

void RenderEditable::ensureBlocks() const
{
    if (m_hasFreshBlocks && m_wrapWidth >= 0)
        const_cast<RenderEditable *>(this)->layoutBlocks(m_wrapWidth);
}

void RenderEditable::setStyle(const TextStyle &style)
{
    if (style == m_style)
        return;
    m_style = style;
    m_styleMeasured = false;
    markAllBlocksDirty();
}

void RenderEditable::setTextScaleFactor(double value)
{
    if (!(value > 0) || !std::isfinite(value))
        value = 1.0;
    if (value == m_textScale)
        return;
    m_textScale = value;
    m_styleMeasured = false;
    markAllBlocksDirty();
}

void RenderEditable::setTextAlign(TextAlign value)
{
    if (value == m_textAlign)
        return;
    m_textAlign = value;
    markNeedsPaint();
}

void RenderEditable::setObscureText(bool value)
{
    if (value == m_obscure)
        return;
    m_obscure = value;
    markAllBlocksDirty();
}

void RenderEditable::setObscuringCharacter(QChar value)
{
    if (value == m_obscuringCharacter)
        return;
    m_obscuringCharacter = value;
    if (m_obscure)
        markAllBlocksDirty();
}

void RenderEditable::setMaxLines(std::optional<int> value)
{
    if (value && *value < 1)
        value = 1;
    if (value == m_maxLines)
        return;
    m_maxLines = value;
    markAllBlocksDirty();
}

void RenderEditable::setMinLines(std::optional<int> value)
{
    if (value && *value < 1)
        value = 1;
    if (value == m_minLines)
        return;
    m_minLines = value;
    markNeedsLayout();
}

void RenderEditable::setForceLine(bool value)
{
    if (value == m_forceLine)
        return;
    m_forceLine = value;
    markNeedsLayout();
}

void RenderEditable::setSelection(const TextSelection &value)
{
    if (value == m_selection)
        return;
    const bool extentMoved = value.extentOffset != m_selection.extentOffset;
    m_selection = value;
    if (extentMoved)
        revealCaret();
    markNeedsPaint();
}

void RenderEditable::setComposing(const TextRange &value)
{
    if (value == m_composing)
        return;
    m_composing = value;
    markNeedsPaint();
}

void RenderEditable::setShowCursor(bool value)
{
    if (value == m_showCursor)
        return;
    m_showCursor = value;
    markNeedsPaint();
}

void RenderEditable::setCursorColor(Color value)
{
    if (value == m_cursorColor)
        return;
    m_cursorColor = value;
    markNeedsPaint();
}

void RenderEditable::setCursorWidth(double value)
{
    if (value == m_cursorWidth)
        return;
    m_cursorWidth = value;
    markAllBlocksDirty();
}

void RenderEditable::setCursorHeight(std::optional<double> value)
{
    if (value == m_cursorHeight)
        return;
    m_cursorHeight = value;
    markNeedsPaint();
}

void RenderEditable::setCursorRadius(double value)
{
    if (value == m_cursorRadius)
        return;
    m_cursorRadius = value;
    markNeedsPaint();
}

void RenderEditable::setSelectionColor(std::optional<Color> value)
{
    if (value == m_selectionColor)
        return;
    m_selectionColor = value;
    markNeedsPaint();
}

void RenderEditable::revealCaret()
{
    m_revealCaret = true;
    markNeedsLayout();
}

// ------------------------------------------------------------------ blocks

std::vector<RenderEditable::Block> RenderEditable::makeBlocks(int from, int to) const
{
    std::vector<Block> blocks;
    int start = from;
    while (true) {
        int end = int(m_text.indexOf(QLatin1Char('\n'), start));
        if (end < 0 || end >= to)
            end = to;
        Block block;
        block.start = start;
        block.length = end - start;
        blocks.push_back(std::move(block));
        if (end >= to)
            break;
        start = end + 1;
    }
    return blocks;
}

void RenderEditable::rebuildAllBlocks()
{
    m_blocks = makeBlocks(0, int(m_text.size()));
    markNeedsLayout();
}

void RenderEditable::markAllBlocksDirty()
{
    for (Block &block : m_blocks)
        block.dirty = true;
    markNeedsLayout();
}

void RenderEditable::measureStyle()
{
    if (m_styleMeasured)
        return;
    // The same line measurements a Text of this style gets.
    TextPainter painter;
    painter.setBaseStyle(m_style);
    painter.setTextScaleFactor(m_textScale);
    painter.setText(TextSpan{.text = QString()});
    painter.layout();
    m_lineHeight = painter.preferredLineHeight();
    m_ascent = painter.computeDistanceToActualBaseline(TextBaseline::alphabetic);
    m_font = std::make_unique<QFont>(m_style.toFont(m_textScale));
    m_styleMeasured = true;
}

QString RenderEditable::displayText(const Block &block) const
{
    if (m_obscure)
        return QString(block.length, m_obscuringCharacter);
    return m_text.mid(block.start, block.length);
}

void RenderEditable::layoutBlock(Block &block, double wrapWidth) const
{
    block.layout = std::make_unique<QTextLayout>(displayText(block), *m_font);
    QTextOption option;
    option.setWrapMode(isMultiline() ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    option.setAlignment(Qt::Alignment(Qt::AlignLeft | Qt::AlignAbsolute));
    option.setUseDesignMetrics(true);
    block.layout->setTextOption(option);
    block.layout->setCacheEnabled(true);
    block.layout->beginLayout();
    int lines = 0;
    block.width = 0;
    for (QTextLine line = block.layout->createLine(); line.isValid(); line = block.layout->createLine()) {
        line.setLineWidth(isMultiline() ? wrapWidth : kUnboundedLineWidth);
        line.setPosition(QPointF(0, lines * m_lineHeight + m_ascent - line.ascent()));
        block.width = std::max(block.width, line.naturalTextWidth());
        ++lines;
    }
    block.layout->endLayout();
    block.lineCount = std::max(1, lines);
    block.dirty = false;
}

double RenderEditable::wrapWidthFor(double maxWidth) const
{
    if (!std::isfinite(maxWidth))
        return kUnboundedLineWidth;
    return std::max(0.0, maxWidth - caretMargin());
}

void RenderEditable::layoutBlocks(double wrapWidth)
{
    measureStyle();
    // On one line the wrap width does not matter.
    const bool widthChanged = isMultiline() && wrapWidth != m_wrapWidth;
    m_wrapWidth = wrapWidth;
    // Step 1: lay out what changed.
    double top = 0;
    for (Block &block : m_blocks) {
        if (block.dirty || widthChanged || !block.layout) {
            layoutBlock(block, wrapWidth);
            ++m_laidOutSinceLayout;
        }
        // Step 2: tops.
        block.top = top;
        top += block.lineCount * m_lineHeight;
    }
    m_hasFreshBlocks = false;
}

double RenderEditable::textWidth() const
{
    double width = 0;
    for (const Block &block : m_blocks)
        width = std::max(width, block.width);
    return std::ceil(width * 1000) / 1000;
}

double RenderEditable::textHeight() const
{
    if (m_blocks.empty())
        return m_lineHeight;
    const Block &last = m_blocks.back();
    return last.top + last.lineCount * m_lineHeight;
}

Size RenderEditable::sizeFor(const BoxConstraints &constraints)
{
    layoutBlocks(wrapWidthFor(constraints.maxWidth()));
    // Step 3.
    double width;
    if (m_forceLine && std::isfinite(constraints.maxWidth()))
        width = constraints.maxWidth();
    else
        width = constraints.constrainWidth(textWidth() + caretMargin());
    const double lh = m_lineHeight;
    double height;
    if (!isMultiline())
        height = lh;
    else if (!m_maxLines)
        height = std::max(textHeight(), m_minLines.value_or(1) * lh);
    else
        height = std::clamp(textHeight(), m_minLines.value_or(1) * lh, std::max(m_minLines.value_or(1), *m_maxLines) * lh);
    return constraints.constrain(Size(width, height));
}

Size RenderEditable::computeDryLayout(const BoxConstraints &constraints)
{
    return sizeFor(constraints);
}

void RenderEditable::performLayout()
{
    setSize(sizeFor(constraints()));
    m_lastLaidOut = m_laidOutSinceLayout;
    m_laidOutSinceLayout = 0;
    // Step 4.
    clampScroll();
    if (m_revealCaret && m_selection.isValid()) {
        const Rect caret = caretRectFor(m_selection.extentOffset);
        Offset scroll = m_scroll;
        if (isMultiline()) {
            if (caret.top() - kCaretHeightOffset < 0)
                scroll.ry() += caret.top() - kCaretHeightOffset;
            else if (caret.bottom() + kCaretHeightOffset > m_size.height())
                scroll.ry() += caret.bottom() + kCaretHeightOffset - m_size.height();
        } else {
            if (caret.left() < 0)
                scroll.rx() += caret.left();
            else if (caret.right() > m_size.width())
                scroll.rx() += caret.right() - m_size.width();
        }
        m_scroll = scroll;
        clampScroll();
    }
    m_revealCaret = false;
}

Offset RenderEditable::maxScrollOffset() const
{
    if (isMultiline())
        return Offset(0, std::max(0.0, textHeight() - m_size.height()));
    return Offset(std::max(0.0, textWidth() + caretMargin() - m_size.width()), 0);
}

void RenderEditable::clampScroll()
{
    const Offset max = maxScrollOffset();
    m_scroll = Offset(std::clamp(m_scroll.x(), 0.0, max.x()), std::clamp(m_scroll.y(), 0.0, max.y()));
}

void RenderEditable::setScrollOffset(const Offset &offset)
{
    const Offset old = m_scroll;
    m_scroll = offset;
    clampScroll();
    if (m_scroll != old)
        markNeedsPaint();
}

void RenderEditable::handleEvent(const PointerEvent &event, const HitTestEntry &)
{
    if (event.kind == PointerEventKind::scroll)
        setScrollOffset(m_scroll + (isMultiline() ? Offset(0, event.scrollDelta.y())
                                                  : Offset(event.scrollDelta.x() + event.scrollDelta.y(), 0)));
}

double RenderEditable::computeMinIntrinsicWidth(double height)
{
    return computeMaxIntrinsicWidth(height);
}

double RenderEditable::computeMaxIntrinsicWidth(double)
{
    measureStyle();
    double width = 0;
    for (const Block &block : m_blocks) {
        QTextLayout probe(displayText(block), *m_font);
        probe.beginLayout();
        QTextLine line = probe.createLine();
        if (line.isValid()) {
            line.setLineWidth(kUnboundedLineWidth);
            width = std::max(width, line.naturalTextWidth());
        }
        probe.endLayout();
    }
    return std::ceil(width * 1000) / 1000 + caretMargin();
}

double RenderEditable::computeMinIntrinsicHeight(double width)
{
    return computeMaxIntrinsicHeight(width);
}

double RenderEditable::computeMaxIntrinsicHeight(double width)
{
    return getDryLayout(BoxConstraints(0, width, 0, kInfinity)).height();
}

std::optional<double> RenderEditable::computeDistanceToActualBaseline(TextBaseline baseline)
{
    measureStyle();
    return baseline == TextBaseline::alphabetic ? m_ascent : m_lineHeight;
}

double RenderEditable::preferredLineHeight()
{
    measureStyle();
    return m_lineHeight;
}

// ---------------------------------------------------------------- geometry

int RenderEditable::blockIndexAt(int position) const
{
    // The last block starting at or before `position`.
    auto it = std::upper_bound(m_blocks.begin(), m_blocks.end(), position,
                               [](int p, const Block &b) { return p < b.start; });
    return std::max(0, int(it - m_blocks.begin()) - 1);
}

int RenderEditable::blockIndexAtY(double y) const
{
    auto it = std::upper_bound(m_blocks.begin(), m_blocks.end(), y, [](double v, const Block &b) { return v < b.top; });
    return std::max(0, int(it - m_blocks.begin()) - 1);
}

double RenderEditable::lineLeft(double naturalWidth) const
{
    const double free = std::max(0.0, m_size.width() - caretMargin() - naturalWidth);
    switch (m_textAlign) {
    case TextAlign::right:
    case TextAlign::end: return free;
    case TextAlign::center: return free / 2;
    default: return 0;
    }
}

Rect RenderEditable::caretRectFor(int position) const
{
    ensureBlocks();
    const double height = m_cursorHeight.value_or(m_lineHeight - 2 * kCaretHeightOffset);
    if (m_blocks.empty() || !m_blocks.front().layout)
        return Rect(lineLeft(0) - m_scroll.x(), kCaretHeightOffset - m_scroll.y(), m_cursorWidth, height);
    position = std::clamp(position, 0, int(m_text.size()));
    const Block &block = m_blocks[blockIndexAt(position)];
    const int local = std::clamp(position - block.start, 0, block.length);
    int lineIndex = 0;
    double x = lineLeft(0);
    if (block.layout->lineCount() > 0) {
        lineIndex = std::max(0, block.layout->lineForTextPosition(local).lineNumber());
        const QTextLine line = block.layout->lineAt(lineIndex);
        x = lineLeft(line.naturalTextWidth()) + line.cursorToX(local);
    }
    const double top = block.top + lineIndex * m_lineHeight;
    return Rect(x - m_scroll.x(), top + (m_lineHeight - height) / 2 - m_scroll.y(), m_cursorWidth, height);
}

int RenderEditable::positionForPoint(const Offset &point) const
{
    ensureBlocks();
    if (m_blocks.empty() || !m_blocks.front().layout)
        return 0;
    const Offset p = point + m_scroll;
    if (p.y() < 0)
        return 0;
    const Block &block = m_blocks[blockIndexAtY(p.y())];
    const int lineIndex = std::clamp(int(std::floor((p.y() - block.top) / m_lineHeight)), 0, block.lineCount - 1);
    if (block.layout->lineCount() == 0)
        return block.start;
    const QTextLine line = block.layout->lineAt(std::min(lineIndex, block.layout->lineCount() - 1));
    const int local = line.xToCursor(p.x() - lineLeft(line.naturalTextWidth()), QTextLine::CursorBetweenCharacters);
    return block.start + std::clamp(local, 0, block.length);
}

std::vector<Rect> RenderEditable::selectionRects(const TextRange &range) const
{
    ensureBlocks();
    std::vector<Rect> rects;
    if (!range.isValid() || range.isCollapsed() || m_blocks.empty() || !m_blocks.front().layout)
        return rects;
    const int from = std::min(range.start, range.end), to = std::max(range.start, range.end);
    for (int i = blockIndexAt(from); i < int(m_blocks.size()) && m_blocks[i].start <= to; ++i) {
        const Block &block = m_blocks[i];
        const int a = std::clamp(from - block.start, 0, block.length), b = std::clamp(to - block.start, 0, block.length);
        for (int l = 0; l < block.layout->lineCount(); ++l) {
            const QTextLine line = block.layout->lineAt(l);
            const int s = std::max(a, line.textStart()), e = std::min(b, line.textStart() + line.textLength());
            // A selected line break shows as a small box at the line's end.
            const bool breakSelected = l == block.layout->lineCount() - 1 && to > block.start + block.length;
            if (s > e || (s == e && !breakSelected))
                continue;
            int cs = s, ce = e;
            const double left = lineLeft(line.naturalTextWidth());
            double x1 = line.cursorToX(&cs), x2 = line.cursorToX(&ce);
            if (x1 > x2)
                std::swap(x1, x2);
            if (breakSelected)
                x2 += m_lineHeight / 4;
            const double top = block.top + l * m_lineHeight;
            rects.push_back(Rect(left + x1 - m_scroll.x(), top - m_scroll.y(), x2 - x1, m_lineHeight));
        }
    }
    return rects;
}

// -------------------------------------------------------------- navigation

TextRange RenderEditable::wordBoundaryAt(int position) const
{
    position = std::clamp(position, 0, int(m_text.size()));
    if (m_obscure)
        return {0, int(m_text.size())}; // words of a password are not shown
    const Block &block = m_blocks[blockIndexAt(position)];
    const QString text = m_text.mid(block.start, block.length);
    const int local = std::clamp(position - block.start, 0, block.length);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
    finder.setPosition(local);
    int start = local, end = local;
    if (!finder.isAtBoundary() || local == 0) {
        if (local > 0)
            start = int(finder.toPreviousBoundary());
        finder.setPosition(local);
        end = int(finder.toNextBoundary());
    } else {
        // At a boundary the word (or the space) that starts here counts,
        // unless this is the text's end.
        finder.setPosition(local);
        const qsizetype next = finder.toNextBoundary();
        if (next > 0) {
            end = int(next);
        } else {
            finder.setPosition(local);
            start = int(finder.toPreviousBoundary());
        }
    }
    if (start < 0)
        start = 0;
    if (end < 0)
        end = block.length;
    return {block.start + start, block.start + end};
}

TextRange RenderEditable::lineBoundaryAt(int position) const
{
    ensureBlocks();
    position = std::clamp(position, 0, int(m_text.size()));
    const Block &block = m_blocks[blockIndexAt(position)];
    if (!block.layout || block.layout->lineCount() == 0)
        return {block.start, block.start + block.length};
    const int local = std::clamp(position - block.start, 0, block.length);
    const QTextLine line = block.layout->lineForTextPosition(local);
    if (!line.isValid())
        return {block.start, block.start + block.length};
    int end = line.textStart() + line.textLength();
    // A wrapped line ends before the space it broke at.
    if (end < block.length && end > line.textStart() && m_text.at(block.start + end - 1).isSpace())
        --end;
    return {block.start + line.textStart(), block.start + end};
}

int RenderEditable::nextCharacter(int position) const
{
    const int length = int(m_text.size());
    if (position >= length)
        return length;
    const Block &block = m_blocks[blockIndexAt(position)];
    const int local = position - block.start;
    if (local >= block.length)
        return position + 1; // over the line break
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, m_text.mid(block.start, block.length));
    finder.setPosition(local);
    const qsizetype next = finder.toNextBoundary();
    return next < 0 ? block.start + block.length : block.start + int(next);
}

int RenderEditable::previousCharacter(int position) const
{
    if (position <= 0)
        return 0;
    const Block &block = m_blocks[blockIndexAt(position)];
    const int local = position - block.start;
    if (local <= 0)
        return position - 1; // over the line break
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, m_text.mid(block.start, block.length));
    finder.setPosition(local);
    const qsizetype previous = finder.toPreviousBoundary();
    return previous < 0 ? block.start : block.start + int(previous);
}

int RenderEditable::nextWordEnd(int position) const
{
    const int length = int(m_text.size());
    if (m_obscure)
        return length;
    while (position < length) {
        const Block &block = m_blocks[blockIndexAt(position)];
        const QString text = m_text.mid(block.start, block.length);
        QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
        finder.setPosition(position - block.start);
        for (qsizetype p = finder.toNextBoundary(); p > 0; p = finder.toNextBoundary())
            if (finder.boundaryReasons() & QTextBoundaryFinder::EndOfItem)
                return block.start + int(p);
        if (block.start + block.length >= length)
            return length;
        position = block.start + block.length + 1; // on to the next line
    }
    return length;
}

int RenderEditable::previousWordStart(int position) const
{
    if (m_obscure)
        return 0;
    while (position > 0) {
        const Block &block = m_blocks[blockIndexAt(position)];
        const QString text = m_text.mid(block.start, block.length);
        QTextBoundaryFinder finder(QTextBoundaryFinder::Word, text);
        finder.setPosition(std::min(position - block.start, block.length));
        for (qsizetype p = finder.toPreviousBoundary(); p >= 0; p = finder.toPreviousBoundary())
            if (finder.boundaryReasons() & QTextBoundaryFinder::StartOfItem)
                return block.start + int(p);
        if (block.start == 0)
            return 0;
        position = block.start - 1; // back to the previous line's end
    }
    return 0;
}

int RenderEditable::verticalMove(int position, int lines, double x) const
{
    ensureBlocks();
    if (m_blocks.empty() || !m_blocks.front().layout)
        return position;
    position = std::clamp(position, 0, int(m_text.size()));
    int blockIndex = blockIndexAt(position);
    const Block &block = m_blocks[blockIndex];
    int lineIndex = block.layout->lineCount() > 0
        ? std::max(0, block.layout->lineForTextPosition(std::clamp(position - block.start, 0, block.length)).lineNumber())
        : 0;
    lineIndex += lines;
    while (lineIndex < 0) {
        if (--blockIndex < 0)
            return 0;
        lineIndex += m_blocks[blockIndex].lineCount;
    }
    while (lineIndex >= m_blocks[blockIndex].lineCount) {
        lineIndex -= m_blocks[blockIndex].lineCount;
        if (++blockIndex >= int(m_blocks.size()))
            return int(m_text.size());
    }
    const Block &target = m_blocks[blockIndex];
    if (target.layout->lineCount() == 0)
        return target.start;
    const QTextLine line = target.layout->lineAt(std::min(lineIndex, target.layout->lineCount() - 1));
    int local = line.xToCursor(x - lineLeft(line.naturalTextWidth()), QTextLine::CursorBetweenCharacters);
    return target.start + std::clamp(local, 0, target.length);
}

// ------------------------------------------------------------------- paint

void RenderEditable::paint(PaintingContext &context, const Offset &offset)
{
    if (m_blocks.empty() || !m_blocks.front().layout)
        return;
    auto paintContents = [this](PaintingContext &context, const Offset &offset) {
        QPainter *painter = context.canvas().painter();
        painter->save();
        const Offset origin = offset - m_scroll;
        // Selection boxes under the text.
        if (m_selectionColor && m_selection.isValid() && !m_selection.isCollapsed())
            for (const Rect &rect : selectionRects(m_selection.textRange()))
                painter->fillRect(rect.translated(offset), m_selectionColor->toQColor());
        // Only the paragraphs inside the box are drawn.
        painter->setPen(m_style.effectiveColor().toQColor());
        const int first = blockIndexAtY(m_scroll.y());
        for (int i = first; i < int(m_blocks.size()); ++i) {
            const Block &block = m_blocks[i];
            if (block.top - m_scroll.y() > m_size.height())
                break;
            for (int l = 0; l < block.layout->lineCount(); ++l) {
                const QTextLine line = block.layout->lineAt(l);
                line.draw(painter, origin + QPointF(lineLeft(line.naturalTextWidth()), block.top));
            }
        }
        // The composing text is underlined.
        if (m_composing.isValid() && !m_composing.isCollapsed() && m_composing.end <= m_text.size()) {
            QPen pen(m_style.effectiveColor().toQColor(), 1.0);
            painter->setPen(pen);
            for (const Rect &rect : selectionRects(m_composing)) {
                const double y = rect.top() + m_ascent + 2;
                painter->drawLine(QPointF(rect.left(), y) + offset, QPointF(rect.right(), y) + offset);
            }
        }
        if (m_showCursor && m_selection.isValid() && m_selection.isCollapsed()) {
            const Rect caret = caretRectFor(m_selection.extentOffset).translated(offset);
            painter->setRenderHint(QPainter::Antialiasing, m_cursorRadius > 0);
            if (m_cursorRadius > 0) {
                painter->setPen(Qt::NoPen);
                painter->setBrush(m_cursorColor.toQColor());
                painter->drawRoundedRect(caret, m_cursorRadius, m_cursorRadius);
            } else {
                painter->fillRect(caret, m_cursorColor.toQColor());
            }
        }
        painter->restore();
    };
    const Offset max = maxScrollOffset();
    if (max.x() > 0 || max.y() > 0)
        context.pushClipRect(offset, Rect(Offset(), m_size), paintContents);
    else
        paintContents(context, offset);
}

} // namespace brevane::toolkit

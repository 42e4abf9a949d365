#include "toolkit/text/text_painter.h"

#include "toolkit/painting/canvas.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QPainter>
#include <QtGui/QRawFont>
#include <QtCore/QHash>
#include <QtGui/QTextLayout>
#include <QtCore/QTextBoundaryFinder>

#include <algorithm>
#include <climits>
#include <cmath>

Q_GUI_EXPORT int qt_defaultDpiY();

namespace brevane::toolkit {

namespace {
// Stands in for an unbounded line width (Qt wants a finite one).
constexpr double kUnboundedLineWidth = 1e7;

QTextOption optionFor(TextDirection direction, QTextOption::WrapMode wrap, bool justify)
{
    QTextOption option;
    option.setWrapMode(wrap);
    option.setTextDirection(direction == TextDirection::rtl ? Qt::RightToLeft : Qt::LeftToRight);
    // Lines start at x = 0; alignment is applied when painting.
    option.setAlignment(justify ? Qt::AlignJustify : Qt::Alignment(Qt::AlignLeft | Qt::AlignAbsolute));
    option.setUseDesignMetrics(true);
    return option;
}
// The font's own ascent and descent (its horizontal header), as the
// toolkit's engine measures lines; Qt may prefer the Windows metrics, which
// make lines taller. Cached per face.
std::pair<double, double> verticalMetrics(const QFont &font)
{
    static QHash<QString, std::pair<double, double>> cache;
    const QString key = font.key();
    auto it = cache.find(key);
    if (it == cache.end()) {
        std::pair<double, double> ratios{0, 0};
        const QRawFont raw = QRawFont::fromFont(font);
        const QByteArray hhea = raw.isValid() ? raw.fontTable("hhea") : QByteArray();
        if (hhea.size() >= 10 && raw.unitsPerEm() > 0) {
            auto read16 = [&hhea](int at) {
                return qint16((quint8(hhea[at]) << 8) | quint8(hhea[at + 1]));
            };
            ratios = {read16(4) / raw.unitsPerEm(), -read16(6) / raw.unitsPerEm()};
        }
        if (ratios.first + ratios.second <= 0) {
            const QFontMetricsF fm(font);
            const double px = std::max(1e-6, font.pointSizeF() * qt_defaultDpiY() / 72.0);
            ratios = {fm.ascent() / px, fm.descent() / px};
        }
        it = cache.insert(key, ratios);
    }
    const double px = font.pointSizeF() * qt_defaultDpiY() / 72.0;
    return {it->first * px, it->second * px};
}

} // namespace

// One styled run of the plain text.
struct TextPainter::Run {
    int start = 0;
    int length = 0;
    TextStyle style;
    const TextSpan *span = nullptr;
    QFont font;
    double ascent = 0;  // with the height factor applied
    double descent = 0;
};

// A part of a line drawn with one run's style, in its layout's positions.
struct Segment {
    int from = 0, to = 0;
    int run = 0;
};

struct TextPainter::Line {
    QTextLayout *layout = nullptr;
    int qtLine = 0;
    int textOffset = 0; // plain-text index of the layout's position 0
    int start = 0, end = 0;
    std::vector<Segment> segments;
    double top = 0, ascent = 0, descent = 0, left = 0, naturalWidth = 0;
    bool hardBreak = false;
    QTextLine qt() const { return layout->lineAt(qtLine); }
};

TextPainter::TextPainter() = default;
TextPainter::~TextPainter() = default;

void TextPainter::markNeedsLayout()
{
    m_laidOut = false;
}

void TextPainter::setText(std::optional<TextSpan> text)
{
    const bool sameLayout = m_text.has_value() == text.has_value() && (!text || m_text->sameLayout(*text));
    m_text = std::move(text);
    if (!sameLayout) {
        m_needsRebuild = true;
        markNeedsLayout();
        return;
    }
    // Only recognizers or labels changed: keep the layout, re-point the runs.
    if (!m_needsRebuild && m_text) {
        std::size_t i = 0;
        m_text->visitTextSpans(m_baseStyle, [&](const TextSpan &span, const TextStyle &, int) {
            if (i < m_runs.size())
                m_runs[i++].span = &span;
        });
    }
}

void TextPainter::setTextAlign(TextAlign value)
{
    if (value == m_textAlign)
        return;
    m_textAlign = value;
    markNeedsLayout();
}

void TextPainter::setTextDirection(TextDirection value)
{
    if (value == m_textDirection)
        return;
    m_textDirection = value;
    m_needsRebuild = true;
    markNeedsLayout();
}

void TextPainter::setTextScaleFactor(double value)
{
    if (!(value > 0) || !std::isfinite(value))
        value = 1.0;
    if (value == m_textScaleFactor)
        return;
    m_textScaleFactor = value;
    m_needsRebuild = true;
    markNeedsLayout();
}

void TextPainter::setMaxLines(std::optional<int> value)
{
    if (value && *value < 1)
        value = 1;
    if (value == m_maxLines)
        return;
    m_maxLines = value;
    markNeedsLayout();
}

void TextPainter::setEllipsis(std::optional<QString> value)
{
    if (value && value->isEmpty())
        value.reset();
    if (value == m_ellipsis)
        return;
    m_ellipsis = std::move(value);
    markNeedsLayout();
}

void TextPainter::setTextWidthBasis(TextWidthBasis value)
{
    if (value == m_widthBasis)
        return;
    m_widthBasis = value;
    markNeedsLayout();
}

void TextPainter::setBaseStyle(const TextStyle &style)
{
    if (style == m_baseStyle)
        return;
    m_baseStyle = style;
    m_needsRebuild = true;
    markNeedsLayout();
}

void TextPainter::rebuild()
{
    m_needsRebuild = false;
    m_runs.clear();
    m_plain.clear();
    m_minIntrinsic.reset();
    m_maxIntrinsic.reset();
    m_ellipsisLayout.reset();
    m_lines.clear();
    auto makeRun = [this](int start, int length, const TextStyle &style, const TextSpan *span) {
        Run run{start, length, style, span, style.toFont(m_textScaleFactor)};
        const auto [ascent, descent] = verticalMetrics(run.font);
        run.ascent = ascent;
        run.descent = descent;
        if (style.height && *style.height > 0) {
            // The line height is shared out in the font's own proportion.
            const double total = style.effectiveFontSize() * m_textScaleFactor * *style.height;
            const double sum = run.ascent + run.descent;
            const double a = sum > 0 ? run.ascent / sum * total : total;
            run.descent = total - a;
            run.ascent = a;
        }
        return run;
    };
    if (m_text)
        m_text->visitTextSpans(m_baseStyle, [&](const TextSpan &span, const TextStyle &style, int offset) {
            m_runs.push_back(makeRun(offset, int(span.text->size()), style, &span));
            m_plain += *span.text;
        });
    // A run for the base style measures empty text and empty lines.
    if (m_runs.empty())
        m_runs.push_back(makeRun(0, 0, m_text ? m_baseStyle.merge(m_text->style) : m_baseStyle, nullptr));

    QString layoutText = m_plain;
    layoutText.replace(QLatin1Char('\n'), QChar::LineSeparator);
    m_layout = std::make_unique<QTextLayout>(layoutText, m_runs.front().font);
    QList<QTextLayout::FormatRange> formats;
    for (const Run &run : m_runs) {
        if (run.length == 0)
            continue;
        QTextLayout::FormatRange range;
        range.start = run.start;
        range.length = run.length;
        range.format.setFont(run.font);
        range.format.setForeground(run.style.effectiveColor().toQColor());
        formats.append(range);
    }
    m_layout->setFormats(formats);
    m_layout->setCacheEnabled(true);
}

void TextPainter::computeIntrinsics()
{
    if (m_needsRebuild)
        rebuild();
    if (m_minIntrinsic && m_maxIntrinsic)
        return;
    auto widest = [this](double lineWidth, QTextOption::WrapMode wrap) {
        m_layout->setTextOption(optionFor(m_textDirection, wrap, false));
        m_layout->beginLayout();
        double w = 0;
        for (QTextLine line = m_layout->createLine(); line.isValid(); line = m_layout->createLine()) {
            line.setLineWidth(lineWidth);
            w = std::max(w, line.naturalTextWidth());
        }
        m_layout->endLayout();
        return w;
    };
    m_maxIntrinsic = std::ceil(widest(kUnboundedLineWidth, QTextOption::NoWrap) * 1000) / 1000;
    // The longest word: every break opportunity taken.
    m_minIntrinsic = std::min(*m_maxIntrinsic, std::ceil(widest(0, QTextOption::WordWrap) * 1000) / 1000);
    m_laidOut = false; // the passes above replaced the lines
}

double TextPainter::minIntrinsicWidth()
{
    computeIntrinsics();
    return *m_minIntrinsic;
}

double TextPainter::maxIntrinsicWidth()
{
    computeIntrinsics();
    return *m_maxIntrinsic;
}

std::unique_ptr<QTextLayout> TextPainter::makeEllipsisLine(int start, double maxWidth) const
{
    int end = int(m_plain.indexOf(QLatin1Char('\n'), start));
    if (end < 0)
        end = int(m_plain.size());
    const QString candidate = m_plain.mid(start, end - start);
    auto formatsFor = [this, start](int length) {
        QList<QTextLayout::FormatRange> formats;
        for (const Run &run : m_runs) {
            const int from = std::max(run.start, start), to = std::min(run.start + run.length, start + length);
            if (from >= to)
                continue;
            QTextLayout::FormatRange range;
            range.start = from - start;
            range.length = to - from;
            range.format.setFont(run.font);
            range.format.setForeground(run.style.effectiveColor().toQColor());
            formats.append(range);
        }
        return formats;
    };
    auto runAt = [this](int index) -> const Run & {
        for (const Run &run : m_runs)
            if (index >= run.start && index < run.start + run.length)
                return run;
        return m_runs.back();
    };
    const QTextOption option = optionFor(m_textDirection, QTextOption::NoWrap, false);

    // Measure the whole rest of the line once; each cut is then a lookup.
    QTextLayout probe(candidate, m_runs.front().font);
    probe.setFormats(formatsFor(int(candidate.size())));
    probe.setTextOption(option);
    probe.beginLayout();
    QTextLine probeLine = probe.createLine();
    if (probeLine.isValid())
        probeLine.setLineWidth(kUnboundedLineWidth);
    probe.endLayout();

    int best = 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, candidate);
    for (qsizetype p = finder.toNextBoundary(); p > 0; p = finder.toNextBoundary()) {
        const Run &run = runAt(start + int(p) - 1);
        const double ellipsisWidth = QFontMetricsF(run.font).horizontalAdvance(*m_ellipsis);
        int cursor = int(p);
        const double x = probeLine.isValid() ? probeLine.cursorToX(&cursor) : 0;
        if (x + ellipsisWidth > maxWidth)
            break;
        best = int(p);
    }

    auto layout = std::make_unique<QTextLayout>(candidate.left(best) + *m_ellipsis, m_runs.front().font);
    auto formats = formatsFor(best);
    QTextLayout::FormatRange tail;
    tail.start = best;
    tail.length = int(m_ellipsis->size());
    const Run &last = runAt(start + std::max(0, best - 1));
    tail.format.setFont(last.font);
    tail.format.setForeground(last.style.effectiveColor().toQColor());
    formats.append(tail);
    layout->setFormats(formats);
    layout->setTextOption(option);
    layout->beginLayout();
    QTextLine line = layout->createLine();
    if (line.isValid())
        line.setLineWidth(kUnboundedLineWidth);
    layout->endLayout();
    return layout;
}

void TextPainter::layout(double minWidth, double maxWidth)
{
    if (m_needsRebuild)
        rebuild();
    if (m_laidOut && minWidth == m_lastMinWidth && maxWidth == m_lastMaxWidth)
        return;
    if (m_widthBasis == TextWidthBasis::parent)
        computeIntrinsics();
    maxWidth = std::max(0.0, maxWidth);
    minWidth = std::clamp(minWidth, 0.0, maxWidth);
    const bool bounded = std::isfinite(maxWidth);
    const double lineWidth = bounded ? maxWidth : kUnboundedLineWidth;
    const int limit = m_maxLines ? *m_maxLines : (m_ellipsis ? 1 : INT_MAX);

    // Step 2: break lines.
    m_layout->setTextOption(optionFor(m_textDirection, QTextOption::WrapAtWordBoundaryOrAnywhere,
                                      bounded && m_textAlign == TextAlign::justify));
    m_lines.clear();
    m_ellipsisLayout.reset();
    m_didExceedMaxLines = false;
    const int textLength = int(m_plain.size());
    m_layout->beginLayout();
    while (int(m_lines.size()) < limit) {
        QTextLine ql = m_layout->createLine();
        if (!ql.isValid())
            break;
        ql.setLineWidth(lineWidth);
        Line line;
        line.layout = m_layout.get();
        line.qtLine = ql.lineNumber();
        line.start = ql.textStart();
        line.end = ql.textStart() + ql.textLength();
        line.naturalWidth = ql.naturalTextWidth();
        line.hardBreak = line.end >= textLength || m_plain.at(line.end - 1) == QLatin1Char('\n');
        m_lines.push_back(line);
    }
    m_layout->endLayout();
    if (!m_lines.empty() && m_lines.back().end < textLength)
        m_didExceedMaxLines = true;

    // Step 3: the ellipsis replaces the last kept line.
    if (m_didExceedMaxLines && m_ellipsis) {
        Line &last = m_lines.back();
        m_ellipsisLayout = makeEllipsisLine(last.start, lineWidth);
        last.layout = m_ellipsisLayout.get();
        last.qtLine = 0;
        last.textOffset = last.start;
        last.naturalWidth = m_ellipsisLayout->lineAt(0).naturalTextWidth();
        last.hardBreak = true;
    }

    // Step 4: line heights and positions.
    double top = 0;
    m_lineMetrics.clear();
    for (Line &line : m_lines) {
        const bool cut = line.layout == m_ellipsisLayout.get();
        const int layoutEnd = cut ? int(line.layout->text().size()) : line.end - line.textOffset;
        const int cutKept = cut ? layoutEnd - int(m_ellipsis->size()) : 0;
        line.segments.clear();
        line.ascent = line.descent = 0;
        int lastRun = -1;
        for (int i = 0; i < int(m_runs.size()); ++i) {
            const Run &run = m_runs[i];
            const int runFrom = run.start - line.textOffset, runTo = run.start + run.length - line.textOffset;
            const int from = std::max(runFrom, line.start - line.textOffset);
            const int to = std::min(runTo, cut ? cutKept : layoutEnd);
            if (from < to) {
                line.segments.push_back({from, to, i});
                lastRun = i;
            }
        }
        if (cut)
            line.segments.push_back({cutKept, layoutEnd, lastRun >= 0 ? lastRun : 0});
        // An empty line measures with the run that precedes it.
        if (line.segments.empty()) {
            int runIndex = 0;
            for (int i = 0; i < int(m_runs.size()); ++i)
                if (m_runs[i].start < std::max(1, line.start))
                    runIndex = i;
            line.segments.push_back({0, 0, runIndex});
        }
        for (const Segment &s : line.segments) {
            line.ascent = std::max(line.ascent, m_runs[s.run].ascent);
            line.descent = std::max(line.descent, m_runs[s.run].descent);
        }
        line.top = top;
        QTextLine ql = line.qt();
        ql.setPosition(QPointF(0, top + line.ascent - ql.ascent()));
        top += line.ascent + line.descent;
    }
    if (m_lines.empty()) {
        // Empty text still takes one line of its style.
        m_height = m_runs.front().ascent + m_runs.front().descent;
    } else {
        m_height = top;
    }

    // Step 5: width and alignment.
    double longest = 0;
    for (const Line &line : m_lines)
        longest = std::max(longest, line.naturalWidth);
    const double basis = m_widthBasis == TextWidthBasis::parent && !m_didExceedMaxLines
        ? std::max(longest, *m_maxIntrinsic)
        : longest;
    m_width = std::clamp(std::ceil(basis * 1000) / 1000, minWidth, std::max(minWidth, maxWidth));
    for (int i = 0; i < int(m_lines.size()); ++i) {
        Line &line = m_lines[i];
        const bool justified = m_textAlign == TextAlign::justify && bounded && !line.hardBreak;
        line.left = justified ? 0 : lineLeft(line.naturalWidth);
        LineMetrics metrics;
        metrics.hardBreak = line.hardBreak;
        metrics.ascent = line.ascent;
        metrics.descent = line.descent;
        metrics.height = line.ascent + line.descent;
        metrics.width = line.naturalWidth;
        metrics.left = line.left;
        metrics.baseline = line.top + line.ascent;
        metrics.lineNumber = i;
        m_lineMetrics.push_back(metrics);
    }
    m_laidOut = true;
    m_lastMinWidth = minWidth;
    m_lastMaxWidth = maxWidth;
}

double TextPainter::lineLeft(double naturalWidth) const
{
    const double free = m_width - naturalWidth;
    const bool ltr = m_textDirection == TextDirection::ltr;
    switch (m_textAlign) {
    case TextAlign::left: return 0;
    case TextAlign::right: return free;
    case TextAlign::center: return free / 2;
    case TextAlign::start:
    case TextAlign::justify: return ltr ? 0 : free;
    case TextAlign::end: return ltr ? free : 0;
    }
    return 0;
}

double TextPainter::computeDistanceToActualBaseline(TextBaseline baseline) const
{
    const double ascent = m_lines.empty() ? m_runs.front().ascent : m_lines.front().ascent;
    const double descent = m_lines.empty() ? m_runs.front().descent : m_lines.front().descent;
    return baseline == TextBaseline::alphabetic ? ascent : ascent + descent;
}

double TextPainter::preferredLineHeight()
{
    if (m_needsRebuild)
        rebuild();
    // The base style alone, as an empty text would measure.
    const Run &run = m_runs.front();
    return run.ascent + run.descent;
}

void TextPainter::paint(Canvas &canvas, const Offset &offset) const
{
    if (!m_laidOut)
        return;
    QPainter *painter = canvas.painter();
    painter->save();
    for (const Line &line : m_lines) {
        const QTextLine ql = line.qt();
        const QPointF origin = offset + QPointF(line.left, 0);
        const double baseline = origin.y() + line.top + line.ascent;
        auto xRange = [&ql, &origin](const Segment &s) {
            int a = s.from, b = s.to;
            double x1 = ql.cursorToX(&a), x2 = ql.cursorToX(&b);
            if (x1 > x2)
                std::swap(x1, x2);
            return std::make_pair(origin.x() + x1, origin.x() + x2);
        };
        for (const Segment &s : line.segments)
            if (const auto &bg = m_runs[s.run].style.backgroundColor; bg && s.from < s.to) {
                const auto [x1, x2] = xRange(s);
                painter->fillRect(QRectF(x1, origin.y() + line.top, x2 - x1, line.ascent + line.descent),
                                  bg->toQColor());
            }
        ql.draw(painter, origin);
        for (const Segment &s : line.segments) {
            const Run &run = m_runs[s.run];
            const TextDecoration decoration = run.style.decoration.value_or(TextDecoration::none());
            if (decoration.isNone() || s.from >= s.to)
                continue;
            // Plain names: the lambdas below capture them.
            const auto range = xRange(s);
            const double x1 = range.first, x2 = range.second;
            const QFontMetricsF fm(run.font);
            const double thickness = std::max(1.0, fm.lineWidth()) * run.style.decorationThickness.value_or(1.0);
            const Color color = run.style.decorationColor.value_or(run.style.effectiveColor());
            const auto style = run.style.decorationStyle.value_or(TextDecorationStyle::solid);
            QPen pen(color.toQColor(), thickness);
            pen.setCapStyle(Qt::FlatCap);
            if (style == TextDecorationStyle::dotted)
                pen.setStyle(Qt::DotLine);
            else if (style == TextDecorationStyle::dashed)
                pen.setStyle(Qt::DashLine);
            painter->setPen(pen);
            painter->setBrush(Qt::NoBrush);
            auto drawAt = [&](double y) {
                if (style == TextDecorationStyle::wavy) {
                    QPainterPath path(QPointF(x1, y));
                    const double step = thickness * 2, amplitude = thickness;
                    int i = 0;
                    for (double x = x1; x < x2; x += step, ++i)
                        path.quadTo(QPointF(x + step / 2, y + (i % 2 ? amplitude : -amplitude)),
                                    QPointF(std::min(x + step, x2), y));
                    painter->drawPath(path);
                    return;
                }
                painter->drawLine(QPointF(x1, y), QPointF(x2, y));
                if (style == TextDecorationStyle::double_)
                    painter->drawLine(QPointF(x1, y + thickness * 2), QPointF(x2, y + thickness * 2));
            };
            if (decoration.contains(TextDecoration::underline()))
                drawAt(baseline + std::max(fm.underlinePos(), thickness));
            if (decoration.contains(TextDecoration::overline()))
                drawAt(baseline - fm.ascent());
            if (decoration.contains(TextDecoration::lineThrough()))
                drawAt(baseline - fm.strikeOutPos());
        }
    }
    painter->restore();
}

int TextPainter::positionForOffset(const Offset &position) const
{
    if (m_lines.empty())
        return 0;
    const Line *line = &m_lines.back();
    for (const Line &l : m_lines)
        if (position.y() < l.top + l.ascent + l.descent) {
            line = &l;
            break;
        }
    const int cursor = line->qt().xToCursor(position.x() - line->left, QTextLine::CursorBetweenCharacters);
    return std::clamp(cursor + line->textOffset, line->start, std::max(line->start, line->end));
}

const TextSpan *TextPainter::spanForPosition(const Offset &position) const
{
    if (m_lines.empty() || position.y() < 0 || position.y() >= m_height)
        return nullptr;
    const Line *line = &m_lines.back();
    for (const Line &l : m_lines)
        if (position.y() < l.top + l.ascent + l.descent) {
            line = &l;
            break;
        }
    const QTextLine ql = line->qt();
    const double x = position.x() - line->left;
    if (x < 0 || x > line->naturalWidth)
        return nullptr;
    const int cursor = ql.xToCursor(x, QTextLine::CursorOnCharacter);
    for (const Segment &s : line->segments)
        if (cursor >= s.from && cursor < s.to)
            return m_runs[s.run].span;
    return nullptr;
}

Offset TextPainter::offsetForCaret(int position) const
{
    if (m_lines.empty())
        return Offset(lineLeft(0), 0);
    for (const Line &line : m_lines) {
        if (position <= line.end || &line == &m_lines.back()) {
            int cursor = std::clamp(position - line.textOffset, 0, int(line.layout->text().size()));
            return Offset(line.left + line.qt().cursorToX(&cursor), line.top);
        }
    }
    return Offset();
}

} // namespace brevane::toolkit

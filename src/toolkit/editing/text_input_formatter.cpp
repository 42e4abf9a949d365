#include "toolkit/editing/text_input_formatter.h"

#include <QtCore/QTextBoundaryFinder>

namespace brevane::toolkit {

int characterCount(const QString &text)
{
    int count = 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

TextInputFormatterRef FilteringTextInputFormatter::allowPattern(const QString &pattern, const QString &replacement)
{
    return std::make_shared<FilteringTextInputFormatter>(QRegularExpression(pattern), true, replacement);
}

TextInputFormatterRef FilteringTextInputFormatter::denyPattern(const QString &pattern, const QString &replacement)
{
    return std::make_shared<FilteringTextInputFormatter>(QRegularExpression(pattern), false, replacement);
}

TextInputFormatterRef FilteringTextInputFormatter::digitsOnly()
{
    static const TextInputFormatterRef formatter = allowPattern(QStringLiteral("[0-9]"));
    return formatter;
}

TextInputFormatterRef FilteringTextInputFormatter::singleLineFormatter()
{
    static const TextInputFormatterRef formatter = denyPattern(QStringLiteral("\n"));
    return formatter;
}

TextEditingValue FilteringTextInputFormatter::formatEditUpdate(const TextEditingValue &,
                                                               const TextEditingValue &newValue) const
{
    if (!filterPattern.isValid())
        return newValue;
    const QString &text = newValue.text;
    // The pieces of the old text in order: kept as they are, or replaced.
    struct Piece {
        int from, to;
        bool kept;
    };
    std::vector<Piece> pieces;
    int position = 0;
    auto matches = filterPattern.globalMatch(text);
    while (matches.hasNext()) {
        const auto match = matches.next();
        const int from = int(match.capturedStart()), to = int(match.capturedEnd());
        if (to == from)
            continue; // empty matches keep or remove nothing
        if (from > position)
            pieces.push_back({position, from, !allow});
        pieces.push_back({from, to, allow});
        position = to;
    }
    if (position < text.size())
        pieces.push_back({position, int(text.size()), !allow});

    QString result;
    // Where each old offset lands in the result.
    auto mapOffset = [&](int offset) {
        if (offset < 0)
            return offset;
        int mapped = 0;
        for (const Piece &p : pieces) {
            const int length = p.kept ? p.to - p.from : int(replacementString.size());
            if (offset <= p.from)
                return mapped;
            if (offset < p.to)
                return mapped + (p.kept ? offset - p.from : length);
            mapped += length;
        }
        return mapped;
    };
    for (const Piece &p : pieces)
        result += p.kept ? text.mid(p.from, p.to - p.from) : replacementString;
    if (result == text)
        return newValue;
    TextEditingValue formatted;
    formatted.text = result;
    formatted.selection = newValue.selection;
    formatted.selection.baseOffset = mapOffset(newValue.selection.baseOffset);
    formatted.selection.extentOffset = mapOffset(newValue.selection.extentOffset);
    if (newValue.composing.isValid()) {
        formatted.composing = {mapOffset(newValue.composing.start), mapOffset(newValue.composing.end)};
        if (formatted.composing.isCollapsed())
            formatted.composing = {};
    }
    return formatted;
}

TextEditingValue LengthLimitingTextInputFormatter::truncate(const TextEditingValue &value, int maxLength)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, value.text);
    int count = 0;
    qsizetype cut = 0;
    while (count < maxLength) {
        const qsizetype next = finder.toNextBoundary();
        if (next <= 0)
            break;
        cut = next;
        ++count;
    }
    if (cut >= value.text.size())
        return value;
    TextEditingValue result = value;
    result.text = value.text.left(cut);
    result = result.clamped();
    if (value.composing.isValid() && value.composing.end > cut)
        result.composing = value.composing.start < cut ? TextRange{value.composing.start, int(cut)} : TextRange{};
    return result;
}

TextEditingValue LengthLimitingTextInputFormatter::formatEditUpdate(const TextEditingValue &oldValue,
                                                                    const TextEditingValue &newValue) const
{
    if (!maxLength || *maxLength < 0 || characterCount(newValue.text) <= *maxLength)
        return newValue;
    switch (maxLengthEnforcement) {
    case MaxLengthEnforcement::none: return newValue;
    case MaxLengthEnforcement::enforced:
        // At the limit already with nothing selected: the new input is refused.
        if (characterCount(oldValue.text) == *maxLength && oldValue.selection.isCollapsed())
            return oldValue;
        return truncate(newValue, *maxLength);
    case MaxLengthEnforcement::truncateAfterCompositionEnds:
        if (characterCount(oldValue.text) == *maxLength && !oldValue.composing.isValid())
            return oldValue;
        if (newValue.composing.isValid())
            return newValue;
        return truncate(newValue, *maxLength);
    }
    return newValue;
}

} // namespace brevane::toolkit

#pragma once

#include <QtCore/QString>

#include <algorithm>

// Positions are UTF-16 code units into the text, as the toolkit counts them.

namespace brevane::toolkit {

// A range of text; -1 on both ends means no range.
struct TextRange {
    int start = -1;
    int end = -1;

    static TextRange empty() { return {}; }
    static TextRange collapsed(int offset) { return {offset, offset}; }
    bool isValid() const { return start >= 0 && end >= 0; }
    bool isCollapsed() const { return start == end; }
    bool isNormalized() const { return end >= start; }
    // Whether the range lies inside `text`.
    bool isWithin(const QString &text) const { return isValid() && std::max(start, end) <= text.size(); }
    QString textBefore(const QString &text) const { return text.left(std::min(start, end)); }
    QString textAfter(const QString &text) const { return text.mid(std::max(start, end)); }
    QString textInside(const QString &text) const
    {
        return text.mid(std::min(start, end), std::abs(end - start));
    }
    bool operator==(const TextRange &) const = default;
};

// Which side of a line break a caret between two lines belongs to.
enum class TextAffinity { upstream, downstream };

// A selection: the base stays put while the extent moves (shift+arrow,
// dragging). start/end are the ordered ends.
struct TextSelection {
    int baseOffset = -1;
    int extentOffset = -1;
    TextAffinity affinity = TextAffinity::downstream;
    bool isDirectional = false;

    static TextSelection collapsed(int offset, TextAffinity affinity = TextAffinity::downstream)
    {
        return {offset, offset, affinity, false};
    }
    static TextSelection range(int base, int extent) { return {base, extent}; }
    int start() const { return std::min(baseOffset, extentOffset); }
    int end() const { return std::max(baseOffset, extentOffset); }
    TextRange textRange() const { return {start(), end()}; }
    bool isValid() const { return baseOffset >= 0 && extentOffset >= 0; }
    bool isCollapsed() const { return baseOffset == extentOffset; }
    bool isNormalized() const { return baseOffset <= extentOffset; }
    bool isWithin(const QString &text) const { return isValid() && end() <= text.size(); }
    // Keeps the base and moves the extent.
    TextSelection extendTo(int offset) const { return {baseOffset, offset, affinity, isDirectional}; }
    // Grows the selection to include `offset`, keeping what it covers.
    TextSelection expandTo(int offset) const;
    bool operator==(const TextSelection &) const = default;
};

// The whole editing state: text, selection and the composing range of an
// input method.
struct TextEditingValue {
    QString text;
    TextSelection selection = TextSelection::collapsed(-1);
    TextRange composing;

    static TextEditingValue fromText(const QString &text)
    {
        return {text, TextSelection::collapsed(int(text.size())), {}};
    }
    bool isComposingRangeValid() const { return composing.isValid() && composing.isNormalized() && composing.end <= text.size(); }
    // `replacement` in place of `range`; the selection and the composing
    // range follow the text around them.
    TextEditingValue replaced(const TextRange &range, const QString &replacement) const;
    // The selection and composing range clamped into the text.
    TextEditingValue clamped() const;
    bool operator==(const TextEditingValue &) const = default;
};

} // namespace brevane::toolkit

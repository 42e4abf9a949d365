#include "toolkit/editing/text_editing_value.h"

namespace brevane::toolkit {

TextSelection TextSelection::expandTo(int offset) const
{
    if (offset >= start() && offset <= end())
        return *this;
    const bool normalized = isNormalized();
    if (offset <= start())
        return normalized ? TextSelection{end(), offset, affinity, isDirectional}
                          : TextSelection{offset, end(), affinity, isDirectional};
    return normalized ? TextSelection{start(), offset, affinity, isDirectional}
                      : TextSelection{offset, start(), affinity, isDirectional};
}

namespace {
// Where an offset ends up after `range` became `length` units long.
int shifted(int offset, const TextRange &range, int length)
{
    if (offset < range.start)
        return offset;
    if (offset >= range.end)
        return offset - (range.end - range.start) + length;
    return range.start + length; // inside the replaced part: after the new text
}
} // namespace

TextEditingValue TextEditingValue::replaced(const TextRange &range, const QString &replacement) const
{
    if (!range.isWithin(text))
        return *this;
    const TextRange r{std::min(range.start, range.end), std::max(range.start, range.end)};
    TextEditingValue result = *this;
    result.text = text.left(r.start) + replacement + text.mid(r.end);
    const int length = int(replacement.size());
    if (selection.isValid()) {
        result.selection.baseOffset = shifted(selection.baseOffset, r, length);
        result.selection.extentOffset = shifted(selection.extentOffset, r, length);
    }
    if (composing.isValid()) {
        result.composing = {shifted(composing.start, r, length), shifted(composing.end, r, length)};
        if (result.composing.isCollapsed())
            result.composing = {};
    }
    return result;
}

TextEditingValue TextEditingValue::clamped() const
{
    TextEditingValue result = *this;
    const int length = int(text.size());
    if (selection.isValid()) {
        result.selection.baseOffset = std::clamp(selection.baseOffset, 0, length);
        result.selection.extentOffset = std::clamp(selection.extentOffset, 0, length);
    }
    if (!isComposingRangeValid())
        result.composing = {};
    return result;
}

} // namespace brevane::toolkit

#pragma once

#include "toolkit/editing/text_editing_value.h"

#include <QtCore/QRegularExpression>

#include <memory>
#include <optional>
#include <vector>

namespace brevane::toolkit {

// Rewrites an edit before it reaches the controller; formatters run in
// order, each on the previous one's result.
class TextInputFormatter {
public:
    virtual ~TextInputFormatter() = default;
    virtual TextEditingValue formatEditUpdate(const TextEditingValue &oldValue, const TextEditingValue &newValue) const = 0;
};

using TextInputFormatterRef = std::shared_ptr<const TextInputFormatter>;

// Keeps only what matches the pattern (allow) or removes what matches it
// (deny), putting `replacementString` in place of each removed part. The
// selection and composing range follow the kept text.
class FilteringTextInputFormatter : public TextInputFormatter {
public:
    FilteringTextInputFormatter(QRegularExpression pattern, bool allow, QString replacementString = {})
        : filterPattern(std::move(pattern)), allow(allow), replacementString(std::move(replacementString)) {}
    static TextInputFormatterRef allowPattern(const QString &pattern, const QString &replacement = {});
    static TextInputFormatterRef denyPattern(const QString &pattern, const QString &replacement = {});
    static TextInputFormatterRef digitsOnly();
    // Removes line breaks (what single-line fields use).
    static TextInputFormatterRef singleLineFormatter();

    TextEditingValue formatEditUpdate(const TextEditingValue &oldValue, const TextEditingValue &newValue) const override;

    const QRegularExpression filterPattern;
    const bool allow;
    const QString replacementString;
};

enum class MaxLengthEnforcement { none, enforced, truncateAfterCompositionEnds };

// Caps the text at `maxLength` characters (grapheme clusters). Under
// `enforced`, input at the limit is refused and longer input (a paste) is
// cut; `truncateAfterCompositionEnds` lets a composition run over and cuts
// when it is committed.
class LengthLimitingTextInputFormatter : public TextInputFormatter {
public:
    explicit LengthLimitingTextInputFormatter(std::optional<int> maxLength,
                                              MaxLengthEnforcement enforcement = MaxLengthEnforcement::enforced)
        : maxLength(maxLength), maxLengthEnforcement(enforcement) {}
    TextEditingValue formatEditUpdate(const TextEditingValue &oldValue, const TextEditingValue &newValue) const override;
    // `value` cut to its first `maxLength` characters.
    static TextEditingValue truncate(const TextEditingValue &value, int maxLength);

    const std::optional<int> maxLength;
    const MaxLengthEnforcement maxLengthEnforcement;
};

// The number of user-perceived characters (grapheme clusters) in `text`.
int characterCount(const QString &text);

} // namespace brevane::toolkit

#pragma once

// Bound code in the exported app: reads that the interpreter spells its own
// way and the exported support code spells another.

#include "common/json.h"
#include "models/vyk_ui_core/value_source.h"

#include <string>

namespace brevane {

// The exported reader of related records: "related" + the relationship id in
// upper camel case + "Forward"/"Inverse", called with the nested record's
// exported code, then the field (or, for many records, each record's field).
std::string relatedRecordDartExpression(const Json &origin);

// The exported expression of a binding: its code, rewritten.
std::string exportDartCode(const ValueSource &binding, bool requireNonNullFormReceiver = false);

// The options of a record selector: a binding read for its items and the
// code naming one item's reference value (over `_dynamicItem`). It reads
// like its binding; only its export differs.
struct RecordOptionsSource {
    ValueSource source;
    std::string valueExpression;

    // The binding's rewrite, kept to one item per reference value when the
    // value expression is not blank.
    std::string rewriteForDartExport(const std::string &code, bool requireNonNullFormReceiver = false) const;
    std::string exportDartCode(bool requireNonNullFormReceiver = false) const;
    // Bound code of the options: code that is not the binding's own stays.
    std::string exportBoundCode(const std::string &code) const;
};

// The options of a record selector in the exported app: the source list,
// keeping the first item of each reference value (texts spelling a number
// count as that number) and dropping items without one.
std::string recordOptionsDartExpression(const std::string &source, const std::string &valueExpression);

} // namespace brevane

#pragma once

// Bound code in the exported app: reads that the interpreter spells its own
// way and the exported support code spells another.

#include "common/json.h"

#include <string>

namespace brevane {

// The exported reader of related records: "related" + the relationship id in
// upper camel case + "Forward"/"Inverse", called with the nested record's
// exported code, then the field (or, for many records, each record's field).
std::string relatedRecordDartExpression(const Json &origin);

} // namespace brevane

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace brevane {

// The comparison of a data-loader filter condition.
enum class DataLoaderFilterOperator {
    equals,
    notEquals,
    contains,
    greaterThan,
    greaterThanOrEqual,
    lessThan,
    lessThanOrEqual,
    isNull,
    isNotNull,
    inList,
    notIn,
};

// The operator's own name ("inList" for inList).
std::string_view dataLoaderFilterOperatorName(DataLoaderFilterOperator op);

struct DataLoaderFilterOperatorSemantics {
    // The name stored in documents: "in" for inList, else the operator's name.
    static std::string_view wireName(DataLoaderFilterOperator op);
};

// Reads a stored name: surrounding blanks are ignored, "in" and "inList" give
// inList, names compare case-sensitively, and anything else gives equals.
DataLoaderFilterOperator dataLoaderFilterOperatorFromWire(const std::optional<std::string> &text);

} // namespace brevane

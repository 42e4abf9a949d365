#pragma once

#include "common/json.h"
#include "compiler/data_type.h"

#include <optional>
#include <string>
#include <vector>

namespace brevane {

class ValueSource;

// The one operation a binding applies to the value it reads (its
// "operation"): a member ("getter:length", "method:contains"), a comparison
// ("operator:equals", "operator:isNull", ...) or "prefix:not", with
// argument code texts.
struct ValueTransform {
    std::string id;
    std::vector<std::string> arguments;

    // None for a non-map or a map without a usable id; the older "kind" and
    // "argumentCode" keys are read too.
    static std::optional<ValueTransform> fromJson(const Json &json);
    // The binding's transform, when its "operation" holds a readable one.
    static std::optional<ValueTransform> of(const ValueSource &binding);
    Json toJson() const;

    // The code of the transform applied to the receiver code. With a
    // declared type the comparisons take the catalogue's form, which keeps a
    // stored argument even for the null tests; unknown ids leave the code.
    std::string applyTo(const std::string &receiver, const std::optional<DataType> &type) const;
    // The form older versions wrote: members read on the receiver in
    // parentheses.
    std::string applyLegacyTo(const std::string &receiver, const std::optional<DataType> &type) const;

    bool operator==(const ValueTransform &) const = default;
};

} // namespace brevane

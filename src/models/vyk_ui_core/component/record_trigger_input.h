#pragma once

#include "common/json.h"

#include <optional>
#include <string>

namespace brevane {

// Where a Record handed to an action flow comes from: the tapped row of a
// list or the current selection of a selector.
enum class RecordInputSource { row, selection };

// A Record input a component hands to the actions of one of its triggers.
struct RecordTriggerInput {
    std::string name;
    std::string collection;
    // A list of Records rather than one.
    bool many = false;
    RecordInputSource source = RecordInputSource::row;
    // The options binding the chosen values are matched against (selection
    // inputs only).
    std::optional<Json> candidates;
    bool optional = false;
};

} // namespace brevane

#pragma once

// How deep stored documents may nest. The reader refuses deeper texts, and
// the writers (and the models that copy held values) refuse deeper values:
// copying and writing recurse once per level, and a value deep enough
// exhausts the stack.

#include "common/json.h"

#include <string>

namespace brevane {

inline constexpr size_t kMaxJsonDepth = 2000;
// "JSON is nested more than 2000 levels deep".
std::string tooDeepMessage();
// True when maps and lists nest deeper than `limit` (found without recursion).
bool jsonDeeperThan(const Json &value, size_t limit = kMaxJsonDepth);

} // namespace brevane

#pragma once

// Strict reads of stored documents: a required key, or an optional key whose
// value has the wrong type, fails with a type error naming the document and
// the key. Tolerant reads use the json* helpers of common/json.h.

#include "common/json.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace brevane {

[[noreturn]] void throwTypeError(std::string_view document, std::string_view key, std::string_view expected);

// Present and a text, else a type error.
std::string requireString(const Json &object, std::string_view key, std::string_view document);
// Absent or null: none; a text: it; anything else: a type error.
std::optional<std::string> strictOptString(const Json &object, std::string_view key, std::string_view document);
std::optional<bool> strictOptBool(const Json &object, std::string_view key, std::string_view document);
std::optional<int64_t> strictOptInt(const Json &object, std::string_view key, std::string_view document);
// Absent or null: none; else must be a list / map.
const Json *strictOptList(const Json &object, std::string_view key, std::string_view document);
const Json *strictOptMap(const Json &object, std::string_view key, std::string_view document);
// A list whose entries must all be texts; absent or null gives none.
std::optional<std::vector<std::string>> strictOptStringList(const Json &object, std::string_view key, std::string_view document);

} // namespace brevane

#pragma once

// The one JSON type of the code base: every stored or exchanged document is
// an ordered_json, so writers keep the key order they chose. Readers are
// tolerant: the helpers below answer a default for a missing or wrongly
// typed value instead of throwing.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace brevane {

using Json = nlohmann::ordered_json;

// The member `key` of an object, or null when `object` is no object or has
// no such member. Never throws.
const Json &jsonMember(const Json &object, std::string_view key);

bool jsonHas(const Json &object, std::string_view key);

// Typed reads with a default for absent, null or wrongly typed values.
// Numbers read as text are not converted; integers read as doubles are.
std::string jsonString(const Json &object, std::string_view key, std::string_view fallback = {});
std::optional<std::string> jsonOptString(const Json &object, std::string_view key);
// A present non-null member as text: strings as they are, other values as
// their JSON text.
std::optional<std::string> jsonOptText(const Json &object, std::string_view key);
int64_t jsonInt(const Json &object, std::string_view key, int64_t fallback = 0);
std::optional<int64_t> jsonOptInt(const Json &object, std::string_view key);
double jsonDouble(const Json &object, std::string_view key, double fallback = 0);
std::optional<double> jsonOptDouble(const Json &object, std::string_view key);
bool jsonBool(const Json &object, std::string_view key, bool fallback = false);
std::optional<bool> jsonOptBool(const Json &object, std::string_view key);

// The member as an object or array, or an empty one when absent or of
// another type.
Json jsonObject(const Json &object, std::string_view key);
Json jsonArray(const Json &object, std::string_view key);

// Parses text; nullopt (never an exception) on malformed input. Depth is
// capped so that hostile nesting cannot exhaust the stack.
std::optional<Json> parseJson(std::string_view text, size_t maxDepth = 2000);

// Compact text of a document, invalid UTF-8 replaced rather than thrown.
std::string dumpJson(const Json &value, int indent = -1);

} // namespace brevane

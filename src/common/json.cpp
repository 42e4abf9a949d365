#include "common/json.h"

#include "common/app_exception.h"
#include "common/json_limits.h"
#include "common/json_text.h"

#include <utility>
#include <vector>

namespace brevane {

namespace {
const Json &nullJson()
{
    static const Json null;
    return null;
}
} // namespace

const Json &jsonMember(const Json &object, std::string_view key)
{
    if (!object.is_object())
        return nullJson();
    auto it = object.find(key);
    return it == object.end() ? nullJson() : *it;
}

bool jsonHas(const Json &object, std::string_view key)
{
    return object.is_object() && object.contains(key);
}

std::string jsonString(const Json &object, std::string_view key, std::string_view fallback)
{
    const Json &v = jsonMember(object, key);
    return v.is_string() ? v.get<std::string>() : std::string(fallback);
}

std::optional<std::string> jsonOptString(const Json &object, std::string_view key)
{
    const Json &v = jsonMember(object, key);
    if (v.is_string())
        return v.get<std::string>();
    return std::nullopt;
}

std::optional<std::string> jsonOptText(const Json &object, std::string_view key)
{
    const Json &value = jsonMember(object, key);
    if (value.is_null())
        return std::nullopt;
    if (value.is_string())
        return value.get<std::string>();
    return dumpJson(value);
}

int64_t jsonInt(const Json &object, std::string_view key, int64_t fallback)
{
    return jsonOptInt(object, key).value_or(fallback);
}

std::optional<int64_t> jsonOptInt(const Json &object, std::string_view key)
{
    const Json &v = jsonMember(object, key);
    if (v.is_number_integer())
        return v.get<int64_t>();
    if (v.is_number_float()) {
        double d = v.get<double>();
        if (d >= -9.2e18 && d <= 9.2e18)
            return int64_t(d);
    }
    return std::nullopt;
}

double jsonDouble(const Json &object, std::string_view key, double fallback)
{
    return jsonOptDouble(object, key).value_or(fallback);
}

std::optional<double> jsonOptDouble(const Json &object, std::string_view key)
{
    const Json &v = jsonMember(object, key);
    if (v.is_number())
        return v.get<double>();
    return std::nullopt;
}

bool jsonBool(const Json &object, std::string_view key, bool fallback)
{
    return jsonOptBool(object, key).value_or(fallback);
}

std::optional<bool> jsonOptBool(const Json &object, std::string_view key)
{
    const Json &v = jsonMember(object, key);
    if (v.is_boolean())
        return v.get<bool>();
    return std::nullopt;
}

Json jsonObject(const Json &object, std::string_view key)
{
    const Json &v = jsonMember(object, key);
    return v.is_object() ? v : Json::object();
}

Json jsonArray(const Json &object, std::string_view key)
{
    const Json &v = jsonMember(object, key);
    return v.is_array() ? v : Json::array();
}

std::optional<Json> parseJson(std::string_view text, size_t maxDepth)
{
    return detail::JsonTextParser(text, maxDepth).parse();
}

std::string tooDeepMessage()
{
    return "JSON is nested more than " + std::to_string(kMaxJsonDepth) + " levels deep";
}

bool jsonDeeperThan(const Json &value, size_t limit)
{
    std::vector<std::pair<const Json *, size_t>> open{{&value, 0}};
    while (!open.empty()) {
        const auto [at, depth] = open.back();
        open.pop_back();
        if (!at->is_object() && !at->is_array())
            continue;
        if (depth + 1 > limit)
            return true;
        for (const Json &item : *at)
            if (item.is_object() || item.is_array())
                open.emplace_back(&item, depth + 1);
    }
    return false;
}

std::string dumpJson(const Json &value, int indent)
{
    if (indent >= 0) {
        // The library's writer recurses once per level.
        if (jsonDeeperThan(value))
            throw AppException(tooDeepMessage());
        return value.dump(indent, ' ', false, Json::error_handler_t::replace);
    }
    // One buffer per thread keeps its room, and a text leaves it at its
    // final size: no regrowing for each of the many small texts written. A
    // large text takes the buffer along rather than being copied.
    thread_local std::string buffer;
    buffer.clear();
    detail::writeJsonText(value, buffer);
    if (buffer.size() > 64 * 1024)
        return std::exchange(buffer, std::string());
    return buffer;
}

} // namespace brevane

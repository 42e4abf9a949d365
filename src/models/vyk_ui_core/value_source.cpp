#include "models/vyk_ui_core/value_source.h"

namespace brevane {
namespace {

bool isWordChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

// Rewrites every text of a JSON value that holds code references; answers
// whether anything changed.
bool remapCodeIn(Json &value, const IdMap &ids)
{
    bool changed = false;
    if (value.is_string()) {
        std::string text = value.get<std::string>();
        std::string mapped = WidgetStateValueOrigin::remapCode(text, ids);
        if (mapped != text) {
            value = mapped;
            changed = true;
        }
    } else if (value.is_array() || value.is_object()) {
        for (auto &item : value)
            changed = remapCodeIn(item, ids) || changed;
    }
    return changed;
}

bool remapSourceJson(Json &binding, const IdMap &ids);

bool remapOrigin(Json &origin, const IdMap &ids)
{
    if (!origin.is_object())
        return false;
    const std::string type = jsonString(origin, "type");
    auto remapKey = [&](const char *key) {
        auto it = origin.find(key);
        if (it == origin.end() || !it->is_string())
            return false;
        auto found = ids.find(it->get<std::string>());
        if (found == ids.end() || found->second == it->get<std::string>())
            return false;
        *it = found->second;
        return true;
    };
    if (type == "widgetState")
        return remapKey("componentId");
    if (type == "listItem")
        return remapKey("builderId");
    if (type == "custom") {
        bool changed = false;
        if (auto it = origin.find("code"); it != origin.end())
            changed = remapCodeIn(*it, ids) || changed;
        if (auto it = origin.find("graph"); it != origin.end())
            changed = remapCodeIn(*it, ids) || changed;
        return changed;
    }
    if (type == "related") {
        auto it = origin.find("record");
        return it != origin.end() && remapSourceJson(*it, ids);
    }
    return false;
}

bool remapSourceJson(Json &binding, const IdMap &ids)
{
    if (!binding.is_object())
        return false;
    bool changed = false;
    if (auto it = binding.find("source"); it != binding.end())
        changed = remapOrigin(*it, ids) || changed;
    if (auto it = binding.find("operation"); it != binding.end() && it->is_object()) {
        if (auto args = it->find("arguments"); args != it->end())
            changed = remapCodeIn(*args, ids) || changed;
    }
    return changed;
}

} // namespace

std::optional<ValueSource> ValueSource::fromJson(const Json &json)
{
    if (!json.is_object())
        return std::nullopt;
    const Json &source = jsonMember(json, "source");
    if (!source.is_object() || !jsonMember(source, "type").is_string())
        return std::nullopt;
    return ValueSource(json);
}

std::string ValueSource::originType() const
{
    return jsonString(jsonMember(m_json, "source"), "type");
}

std::string ValueSource::widgetStateComponentId() const
{
    if (originType() != "widgetState")
        return {};
    return jsonString(jsonMember(m_json, "source"), "componentId");
}

void ValueSource::remapWidgetStateComponents(std::optional<ValueSource> &binding, const IdMap &ids)
{
    if (binding)
        if (auto remapped = binding->remapWidgetStateComponents(ids))
            binding = std::move(*remapped);
}

std::optional<ValueSource> ValueSource::remapWidgetStateComponents(const IdMap &ids) const
{
    if (ids.empty())
        return std::nullopt;
    Json copy = m_json;
    if (!remapSourceJson(copy, ids))
        return std::nullopt;
    return ValueSource(std::move(copy));
}

std::string WidgetStateValueOrigin::remapCode(const std::string &code, const IdMap &ids)
{
    if (ids.empty() || code.find("widgetState") == std::string::npos)
        return code;
    static const char *const names[] = {"widgetStateRecordField", "widgetStateRecord",
                                        "widgetStateField", "widgetState"};
    std::string out;
    out.reserve(code.size());
    size_t i = 0;
    while (i < code.size()) {
        size_t matched = 0;
        if ((i == 0 || !isWordChar(code[i - 1])) && code.compare(i, 11, "widgetState") == 0) {
            for (const char *name : names) {
                size_t len = std::char_traits<char>::length(name);
                if (code.compare(i, len, name) == 0 && (i + len >= code.size() || !isWordChar(code[i + len]))) {
                    matched = len;
                    break;
                }
            }
        }
        if (!matched) {
            out.push_back(code[i++]);
            continue;
        }
        // name ( blanks quote id quote
        size_t p = i + matched;
        if (p < code.size() && code[p] == '(') {
            size_t q = p + 1;
            while (q < code.size() && (code[q] == ' ' || code[q] == '\t' || code[q] == '\n' || code[q] == '\r'))
                ++q;
            if (q < code.size() && (code[q] == '\'' || code[q] == '"')) {
                char quote = code[q];
                size_t idStart = q + 1;
                size_t idEnd = idStart;
                while (idEnd < code.size() && code[idEnd] != '\'' && code[idEnd] != '"' && code[idEnd] != '\\')
                    ++idEnd;
                if (idEnd > idStart && idEnd < code.size() && code[idEnd] == quote) {
                    std::string id = code.substr(idStart, idEnd - idStart);
                    auto found = ids.find(id);
                    out.append(code, i, idStart - i);
                    out += found != ids.end() ? found->second : id;
                    out.push_back(quote);
                    i = idEnd + 1;
                    continue;
                }
            }
        }
        out.append(code, i, matched);
        i += matched;
    }
    return out;
}

} // namespace brevane

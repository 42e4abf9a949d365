#include "models/vyk_ui_core/action_model.h"

namespace brevane {
namespace {

bool visitBindings(const Json &value, const std::function<bool(const ValueSource &)> &visitor)
{
    if (value.is_object()) {
        if (auto source = ValueSource::fromJson(value)) {
            if (visitor(*source))
                return true;
        }
        for (const auto &item : value) {
            if (visitBindings(item, visitor))
                return true;
        }
    } else if (value.is_array()) {
        for (const auto &item : value) {
            if (visitBindings(item, visitor))
                return true;
        }
    }
    return false;
}

void remapIn(Json &value, const IdMap &ids)
{
    if (value.is_string()) {
        const auto &text = value.get_ref<const std::string &>();
        auto found = ids.find(text);
        if (found != ids.end()) {
            value = found->second;
            return;
        }
        std::string mapped = WidgetStateValueOrigin::remapCode(text, ids);
        if (mapped != text)
            value = std::move(mapped);
        return;
    }
    if (value.is_object()) {
        if (auto source = ValueSource::fromJson(value)) {
            if (auto remapped = source->remapWidgetStateComponents(ids))
                value = remapped->toJson();
        }
    }
    if (value.is_object() || value.is_array()) {
        for (auto &item : value)
            remapIn(item, ids);
    }
}

} // namespace

ActionModel ActionModel::fromJson(const Json &json, const std::string &defaultTrigger)
{
    ActionModel action;
    if (json.is_object())
        action.m_json = json;
    const Json &storedType = jsonMember(action.m_json, "type");
    if (storedType.is_string() && storedType.get<std::string>() == "custom")
        action.m_on.clear();
    else
        action.m_on = jsonString(action.m_json, "on", defaultTrigger);
    return action;
}

Json ActionModel::toJson() const
{
    Json out = m_json;
    if (!m_on.empty() && type() != "custom")
        out["on"] = m_on;
    return out;
}

std::string ActionModel::type() const
{
    return jsonString(m_json, "type", "custom");
}

bool ActionModel::visitValueSources(const std::function<bool(const ValueSource &)> &visitor) const
{
    return visitBindings(m_json, visitor);
}

void ActionModel::updateReferences(const IdMap &ids)
{
    if (ids.empty())
        return;
    for (auto it = m_json.begin(); it != m_json.end(); ++it) {
        // The type key names the kind, never a component.
        if (it.key() == "type")
            continue;
        remapIn(it.value(), ids);
    }
}

} // namespace brevane

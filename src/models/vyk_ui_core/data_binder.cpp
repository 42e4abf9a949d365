#include "models/vyk_ui_core/data_binder.h"

#include "common/app_exception.h"

namespace brevane {

std::unique_ptr<DataBinder> DataBinder::fromJson(const Json &json)
{
    const Json &typeValue = jsonMember(json, "type");
    std::string type = typeValue.is_string() ? typeValue.get<std::string>() : dumpJson(typeValue);
    if (type == "collection" || type == "sheet")
        return std::make_unique<CollectionFieldBinder>(json);
    if (type == "component")
        return std::make_unique<ComponentValueBinder>(jsonString(json, "targetComponentId"),
                                                      jsonString(json, "targetComponentName"));
    if (type == "self")
        throw AppException("SelfValueBinder should not be serialized");
    throw AppException("Unknown DataBinder type: " + type);
}

Json ComponentValueBinder::toJson() const
{
    Json out = Json::object();
    out["type"] = "component";
    out["targetComponentId"] = targetComponentId;
    if (!targetComponentName.empty())
        out["targetComponentName"] = targetComponentName;
    return out;
}

Json SelfValueBinder::toJson() const
{
    throw AppException("SelfValueBinder should not be serialized");
}

DynamicOptionsBinding DynamicOptionsBinding::fromJson(const Json &json)
{
    if (!json.is_object() || !jsonHas(json, "optionsSource") || jsonMember(json, "optionsSource").is_null())
        throw AppException("Dynamic options need \"optionsSource\"");
    DynamicOptionsBinding binding;
    binding.m_json = json;
    return binding;
}

namespace {
std::optional<ViewableBindingRole> roleOf(const std::string &name)
{
    if (name == "view")
        return ViewableBindingRole::view;
    if (name == "edit")
        return ViewableBindingRole::edit;
    if (name == "add")
        return ViewableBindingRole::add;
    return std::nullopt;
}
const char *roleName(ViewableBindingRole role)
{
    switch (role) {
    case ViewableBindingRole::view: return "view";
    case ViewableBindingRole::edit: return "edit";
    case ViewableBindingRole::add: return "add";
    }
    return "view";
}
} // namespace

ViewableDataBinding ViewableDataBinding::fromJson(const Json &json)
{
    ViewableDataBinding binding;
    binding.collection = jsonString(json, "collection");
    const Json &roles = jsonMember(json, "roles");
    if (roles.is_array()) {
        binding.rolesGiven = true;
        for (const auto &role : roles) {
            if (role.is_string()) {
                if (auto r = roleOf(role.get<std::string>()))
                    binding.roles.push_back(*r);
            }
        }
    } else if (auto role = jsonOptString(json, "role")) {
        if (auto r = roleOf(*role))
            binding.roles.push_back(*r);
        binding.rolesGiven = true;
    }
    return binding;
}

Json ViewableDataBinding::toJson() const
{
    Json out = Json::object();
    out["collection"] = collection;
    if (rolesGiven) {
        Json list = Json::array();
        for (auto role : roles)
            list.push_back(roleName(role));
        out["roles"] = list;
    }
    return out;
}

} // namespace brevane

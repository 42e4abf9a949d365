#include "models/project/project_settings_model.h"

namespace brevane {

std::string_view appAuthenticationProviderName(AppAuthenticationProvider provider)
{
    return provider == AppAuthenticationProvider::firebase ? "firebase" : "supabase";
}

std::optional<AppAuthenticationProvider> appAuthenticationProviderFromName(const Json &value)
{
    if (value == "firebase")
        return AppAuthenticationProvider::firebase;
    if (value == "supabase")
        return AppAuthenticationProvider::supabase;
    return std::nullopt;
}

std::optional<ProjectPermission> projectPermissionFromName(const Json &value)
{
    if (value == "owner")
        return ProjectPermission::owner;
    if (value == "editor")
        return ProjectPermission::editor;
    if (value == "viewer")
        return ProjectPermission::viewer;
    return std::nullopt;
}

void copyAppScopedSettings(const AppScopedSettings &from, AppScopedSettings &to)
{
    to.setAuthenticationEnabled(from.authenticationEnabled());
    to.setAuthenticationProvider(from.authenticationProvider());
    to.setUsersCollectionName(from.usersCollectionName());
    to.setSystemDesign(from.systemDesign());
    to.setThemePresetId(from.themePresetId());
    to.setPreservedThemeSystemDesign(from.preservedThemeSystemDesign());
}

ProjectSettingsModel::ProjectSettingsModel()
    : m_json{{"isPublic", false},
             {"collaborators", Json::array()},
             {"firebaseEnabled", false},
             {"supabaseEnabled", false},
             {"authenticationEnabled", false}}
{
}

ProjectSettingsModel ProjectSettingsModel::fromJson(const Json &json)
{
    ProjectSettingsModel settings;
    if (json.is_object())
        settings.m_json = json;
    return settings;
}

ProjectSettingsModel ProjectSettingsModel::clone() const
{
    ProjectSettingsModel copy;
    copy.m_json = m_json;
    if (!copy.m_json.contains("collaborators") || !copy.m_json["collaborators"].is_array())
        copy.m_json["collaborators"] = Json::array();
    return copy;
}

ProjectSettingsModel ProjectSettingsModel::clonePublic() const
{
    ProjectSettingsModel copy = clone();
    copy.m_json["isPublic"] = false;
    copy.m_json["collaborators"] = Json::array();
    copy.m_json["firebaseEnabled"] = false;
    copy.m_json["supabaseEnabled"] = false;
    copy.m_json.erase("firebaseConnect");
    copy.m_json.erase("supabaseConnect");
    copy.m_json.erase("versionControl");
    return copy;
}

bool ProjectSettingsModel::isPublic() const { return jsonBool(m_json, "isPublic"); }
void ProjectSettingsModel::setIsPublic(bool value) { m_json["isPublic"] = value; }

bool ProjectSettingsModel::hasCollaboratorList() const { return jsonMember(m_json, "collaborators").is_array(); }

std::vector<VykCollaborator> ProjectSettingsModel::collaborators() const
{
    std::vector<VykCollaborator> result;
    for (const Json &entry : jsonArray(m_json, "collaborators")) {
        if (!entry.is_object())
            continue;
        result.push_back({jsonOptString(entry, "userId"), jsonOptString(entry, "email"),
                          projectPermissionFromName(jsonMember(entry, "permission"))});
    }
    return result;
}

bool ProjectSettingsModel::firebaseEnabled() const { return jsonBool(m_json, "firebaseEnabled"); }
bool ProjectSettingsModel::supabaseEnabled() const { return jsonBool(m_json, "supabaseEnabled"); }

std::optional<std::string> ProjectSettingsModel::afterLoginScreenId() const { return jsonOptString(m_json, "afterLoginScreenId"); }
void ProjectSettingsModel::setAfterLoginScreenId(std::optional<std::string> value)
{
    setOrErase("afterLoginScreenId", value ? Json(*value) : Json());
}

bool ProjectSettingsModel::authenticationEnabled() const { return jsonBool(m_json, "authenticationEnabled"); }
void ProjectSettingsModel::setAuthenticationEnabled(bool value) { m_json["authenticationEnabled"] = value; }

std::optional<AppAuthenticationProvider> ProjectSettingsModel::authenticationProvider() const
{
    return appAuthenticationProviderFromName(jsonMember(m_json, "authenticationProvider"));
}
void ProjectSettingsModel::setAuthenticationProvider(std::optional<AppAuthenticationProvider> value)
{
    setOrErase("authenticationProvider", value ? Json(appAuthenticationProviderName(*value)) : Json());
}

std::optional<std::string> ProjectSettingsModel::usersCollectionName() const { return jsonOptString(m_json, "usersCollectionName"); }
void ProjectSettingsModel::setUsersCollectionName(std::optional<std::string> value)
{
    setOrErase("usersCollectionName", value ? Json(*value) : Json());
}

std::optional<Json> ProjectSettingsModel::systemDesign() const
{
    const Json &v = jsonMember(m_json, "systemDesign");
    return v.is_object() ? std::optional<Json>(v) : std::nullopt;
}
void ProjectSettingsModel::setSystemDesign(std::optional<Json> value) { setOrErase("systemDesign", value ? *value : Json()); }

std::optional<std::string> ProjectSettingsModel::themePresetId() const { return jsonOptString(m_json, "themePresetId"); }
void ProjectSettingsModel::setThemePresetId(std::optional<std::string> value)
{
    setOrErase("themePresetId", value ? Json(*value) : Json());
}

std::optional<Json> ProjectSettingsModel::preservedThemeSystemDesign() const
{
    const Json &v = jsonMember(m_json, "preservedThemeSystemDesign");
    return v.is_object() ? std::optional<Json>(v) : std::nullopt;
}
void ProjectSettingsModel::setPreservedThemeSystemDesign(std::optional<Json> value)
{
    setOrErase("preservedThemeSystemDesign", value ? *value : Json());
}

void ProjectSettingsModel::setOrErase(const char *key, Json value)
{
    if (value.is_null())
        m_json.erase(key);
    else
        m_json[key] = std::move(value);
}

} // namespace brevane

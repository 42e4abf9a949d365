#include "models/project/project_settings_model.h"

#include "common/app_exception.h"
#include "common/json_limits.h"
#include "common/text_utils.h"
#include "models/document_reading.h"
#include "models/project/project_model.h"

namespace brevane {
namespace {

constexpr std::string_view kSettings = "project settings";

Json optionalText(const std::optional<std::string> &text)
{
    return text ? Json(*text) : Json();
}

// A flag that may be absent or null (false) but not of another type.
bool strictFlag(const Json &json, std::string_view key)
{
    return strictOptBool(json, key, kSettings).value_or(false);
}

// Maps are copied and written level by level: refuse what would exhaust
// the stack.
const Json &shallowEnough(const Json &value, std::string_view document, std::string_view key)
{
    if (jsonDeeperThan(value, kMaxJsonDepth - 8))
        throw AppException("Type error in " + std::string(document) + ": \"" + std::string(key) + "\" "
                           + tooDeepMessage().substr(5));
    return value;
}

const Json &requireMap(const Json &json, std::string_view key, std::string_view document)
{
    const Json &value = jsonMember(json, key);
    if (!value.is_object())
        throwTypeError(document, key, "a map");
    return shallowEnough(value, document, key);
}

std::optional<Json> optionalMap(const Json &json, std::string_view key)
{
    const Json &value = jsonMember(json, key);
    if (value.is_null())
        return std::nullopt;
    if (!value.is_object())
        throwTypeError(kSettings, key, "a map");
    return shallowEnough(value, kSettings, key);
}

Json optionalMapJson(const std::optional<Json> &map, std::string_view key)
{
    return map ? shallowEnough(*map, kSettings, key) : Json();
}

std::vector<VykEntity> entities(const Json &json, std::string_view key)
{
    const Json &list = jsonMember(json, key);
    if (!list.is_array())
        throwTypeError("commit", key, "a list");
    std::vector<VykEntity> out;
    for (const Json &entry : list)
        out.push_back(VykEntity::fromJson(entry));
    return out;
}

Json entitiesJson(const std::vector<VykEntity> &list)
{
    Json out = Json::array();
    for (const VykEntity &e : list)
        out.push_back(e.toJson());
    return out;
}

} // namespace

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

std::string_view projectPermissionName(ProjectPermission permission)
{
    switch (permission) {
    case ProjectPermission::owner:
        return "owner";
    case ProjectPermission::editor:
        return "editor";
    case ProjectPermission::readOnly:
        return "readOnly";
    case ProjectPermission::none:
        break;
    }
    return "none";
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

// ---- nested records

VykCollaborator VykCollaborator::fromJson(const Json &json)
{
    if (!json.is_object())
        throw AppException("Type error in project settings: \"collaborators\" must be a list of maps");
    VykCollaborator c;
    c.userId = strictOptString(json, "userId", "collaborator");
    c.email = requireString(json, "email", "collaborator");
    const std::string permission = requireString(json, "permission", "collaborator");
    bool known = false;
    for (ProjectPermission p : {ProjectPermission::owner, ProjectPermission::editor, ProjectPermission::readOnly,
                                ProjectPermission::none}) {
        if (permission == projectPermissionName(p)) {
            c.permission = p;
            known = true;
        }
    }
    if (!known)
        throw AppException("Invalid collaborator permission \"" + permission
                           + "\": supported values are owner, editor, readOnly, none");
    return c;
}

Json VykCollaborator::toJson() const
{
    return Json{{"userId", optionalText(userId)}, {"email", email}, {"permission", projectPermissionName(permission)}};
}

VykFirebaseConnect VykFirebaseConnect::fromJson(const Json &json)
{
    VykFirebaseConnect c;
    c.json = requireMap(json, "json", "Firebase connection");
    c.cloudFireStoreName = strictOptString(json, "cloudFireStoreName", "Firebase connection");
    return c;
}

Json VykFirebaseConnect::toJson() const
{
    return Json{{"json", shallowEnough(json, "Firebase connection", "json")},
                {"cloudFireStoreName", optionalText(cloudFireStoreName)}};
}

VykSupabaseConnect VykSupabaseConnect::fromJson(const Json &json)
{
    VykSupabaseConnect connect;
    if (!json.is_object())
        return connect;
    connect.projectUrl = jsonOptText(json, "projectUrl").value_or("");
    connect.publishableKey = jsonOptText(json, "publishableKey").value_or(jsonOptText(json, "anonKey").value_or(""));
    connect.schemaName = jsonOptText(json, "schemaName").value_or("public");
    return connect;
}

Json VykSupabaseConnect::toJson() const
{
    return Json{{"projectUrl", projectUrl}, {"publishableKey", publishableKey}, {"schemaName", schemaName}};
}

bool VykSupabaseConnect::isValid() const
{
    return !trimmedText(projectUrl).empty() && !trimmedText(publishableKey).empty();
}

std::string VykSupabaseConnect::maskedKey() const
{
    static const std::string bullets = "\u2022\u2022\u2022\u2022\u2022\u2022\u2022\u2022";
    const std::string key = trimmedText(publishableKey);
    // Characters, not bytes: a key may hold any text.
    std::vector<std::string> chars;
    for (size_t i = 0; i < key.size();) {
        size_t n = 1;
        const auto lead = static_cast<unsigned char>(key[i]);
        if (lead >= 0xF0)
            n = 4;
        else if (lead >= 0xE0)
            n = 3;
        else if (lead >= 0xC0)
            n = 2;
        chars.push_back(key.substr(i, n));
        i += n;
    }
    if (chars.size() <= 10)
        return bullets;
    std::string out;
    for (size_t i = 0; i < 6; ++i)
        out += chars[i];
    out += bullets;
    for (size_t i = chars.size() - 4; i < chars.size(); ++i)
        out += chars[i];
    return out;
}

std::optional<VykSupabaseConnect> VykSupabaseConnect::of(const VykProject &project)
{
    return project.settings.supabaseConnect();
}

VykEntity VykEntity::fromJson(const Json &json)
{
    if (!json.is_object())
        throwTypeError("commit", "screens", "a list of maps");
    return {requireString(json, "id", "commit entity"), requireString(json, "name", "commit entity")};
}

Json VykEntity::toJson() const
{
    return Json{{"id", id}, {"name", name}};
}

VykCommit VykCommit::fromJson(const Json &json)
{
    if (!json.is_object())
        throwTypeError("version control", "commits", "a list of maps");
    VykCommit c;
    c.id = requireString(json, "id", "commit");
    c.message = requireString(json, "message", "commit");
    c.dateTime = timestampToDate(jsonMember(json, "dateTime"));
    c.screens = entities(json, "screens");
    c.customComponents = entities(json, "customComponents");
    c.projectSignature = strictOptString(json, "projectSignature", "commit");
    return c;
}

Json VykCommit::toJson() const
{
    Json out = Json::object();
    out["id"] = id;
    out["message"] = message;
    out["dateTime"] = dateTime ? Json(timestampText(*dateTime)) : Json();
    out["screens"] = entitiesJson(screens);
    out["customComponents"] = entitiesJson(customComponents);
    out["projectSignature"] = optionalText(projectSignature);
    return out;
}

VykVersionControl VykVersionControl::fromJson(const Json &json)
{
    const Json &list = jsonMember(json, "commits");
    if (!list.is_array())
        throwTypeError("version control", "commits", "a list");
    VykVersionControl v;
    for (const Json &entry : list)
        v.commits.push_back(VykCommit::fromJson(entry));
    return v;
}

Json VykVersionControl::toJson() const
{
    Json list = Json::array();
    for (const VykCommit &c : commits)
        list.push_back(c.toJson());
    return Json{{"commits", std::move(list)}};
}

// ---- ProjectSettingsModel

ProjectSettingsModel::ProjectSettingsModel() : m_collaborators(std::vector<VykCollaborator>{}) {}

ProjectSettingsModel ProjectSettingsModel::fromJson(const Json &json)
{
    ProjectSettingsModel s;
    if (!json.is_object())
        return s;
    s.m_isPublic = strictFlag(json, "is_public");
    s.m_collaborators.reset();
    if (const Json *list = strictOptList(json, "collaborators", kSettings)) {
        s.m_collaborators.emplace();
        for (const Json &entry : *list)
            s.m_collaborators->push_back(VykCollaborator::fromJson(entry));
    }
    if (auto connect = optionalMap(json, "firebaseConnect"))
        s.m_firebaseConnect = VykFirebaseConnect::fromJson(*connect);
    s.m_firebaseEnabled = strictFlag(json, "firebaseEnabled");
    if (const Json &connect = jsonMember(json, "supabaseConnect"); !connect.is_null())
        s.m_supabaseConnect = VykSupabaseConnect::fromJson(connect);
    s.m_supabaseEnabled = strictFlag(json, "supabaseEnabled");
    if (auto history = optionalMap(json, "versionControl"))
        s.m_versionControl = std::make_shared<VykVersionControl>(VykVersionControl::fromJson(*history));
    s.m_logoUrl = strictOptString(json, "logoUrl", kSettings);
    s.m_systemDesign = optionalMap(json, "systemDesign");
    s.m_themePresetId = strictOptString(json, "themePresetId", kSettings);
    s.m_preservedThemeSystemDesign = optionalMap(json, "preservedThemeSystemDesign");
    s.m_authenticationEnabled = strictFlag(json, "authenticationEnabled");
    if (const Json &provider = jsonMember(json, "authenticationProvider"); !provider.is_null()) {
        s.m_authenticationProvider = appAuthenticationProviderFromName(provider);
        if (!s.m_authenticationProvider)
            throw AppException("Invalid authentication provider " + dumpJson(provider)
                               + ": supported values are firebase, supabase");
    }
    s.m_afterLoginScreenId = strictOptString(json, "afterLoginScreenId", kSettings);
    s.m_usersCollectionName = strictOptString(json, "usersCollectionName", kSettings);
    return s;
}

Json ProjectSettingsModel::toJson() const
{
    Json out = Json::object();
    out["is_public"] = m_isPublic;
    if (m_collaborators) {
        Json list = Json::array();
        for (const VykCollaborator &c : *m_collaborators)
            list.push_back(c.toJson());
        out["collaborators"] = std::move(list);
    } else {
        out["collaborators"] = nullptr;
    }
    out["firebaseConnect"] = m_firebaseConnect ? m_firebaseConnect->toJson() : Json();
    out["firebaseEnabled"] = m_firebaseEnabled;
    out["supabaseConnect"] = m_supabaseConnect ? m_supabaseConnect->toJson() : Json();
    out["supabaseEnabled"] = m_supabaseEnabled;
    out["versionControl"] = m_versionControl ? m_versionControl->toJson() : Json();
    out["logoUrl"] = optionalText(m_logoUrl);
    out["systemDesign"] = optionalMapJson(m_systemDesign, "systemDesign");
    if (m_themePresetId)
        out["themePresetId"] = *m_themePresetId;
    if (m_preservedThemeSystemDesign)
        out["preservedThemeSystemDesign"] = optionalMapJson(m_preservedThemeSystemDesign, "preservedThemeSystemDesign");
    out["authenticationEnabled"] = m_authenticationEnabled;
    out["authenticationProvider"] =
        m_authenticationProvider ? Json(appAuthenticationProviderName(*m_authenticationProvider)) : Json();
    out["afterLoginScreenId"] = optionalText(m_afterLoginScreenId);
    out["usersCollectionName"] = optionalText(m_usersCollectionName);
    return out;
}

const std::vector<VykCollaborator> &ProjectSettingsModel::collaborators() const
{
    static const std::vector<VykCollaborator> none;
    return m_collaborators ? *m_collaborators : none;
}

ProjectSettingsModel ProjectSettingsModel::clone() const
{
    // Design maps are values here, so a copy is already deep.
    ProjectSettingsModel copy = *this;
    if (!copy.m_collaborators)
        copy.m_collaborators.emplace();
    if (copy.m_firebaseConnect)
        copy.m_firebaseConnect->cloudFireStoreName.reset();
    return copy;
}

ProjectSettingsModel ProjectSettingsModel::clonePublic() const
{
    ProjectSettingsModel copy = clone();
    copy.m_isPublic = false;
    copy.m_collaborators.emplace();
    copy.m_firebaseConnect.reset();
    copy.m_firebaseEnabled = false;
    copy.m_supabaseConnect.reset();
    copy.m_supabaseEnabled = false;
    copy.m_versionControl.reset();
    return copy;
}

ProjectSettingsModel ProjectSettingsModel::cloneForDuplicate() const
{
    ProjectSettingsModel copy = clone();
    copy.m_isPublic = false;
    copy.m_collaborators.emplace();
    copy.m_versionControl.reset();
    return copy;
}

} // namespace brevane

#include "models/project/project_app.h"

#include "models/document_reading.h"

#include <algorithm>
#include <unordered_set>

namespace brevane {

namespace {
constexpr std::string_view kPlatformNames[] = {"mobile", "tablet", "desktop", "web"};
}

std::string_view targetPlatformName(TargetPlatformType type)
{
    return kPlatformNames[size_t(type)];
}

std::optional<TargetPlatformType> targetPlatformFromExactName(std::string_view name)
{
    for (size_t i = 0; i < std::size(kPlatformNames); ++i)
        if (kPlatformNames[i] == name)
            return TargetPlatformType(i);
    return std::nullopt;
}

TargetPlatformType targetPlatformFromName(std::string_view name)
{
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return targetPlatformFromExactName(lower).value_or(TargetPlatformType::mobile);
}

Json targetPlatformsJson(const TargetPlatformSet &platforms)
{
    Json list = Json::array();
    for (TargetPlatformType p : platforms)
        list.push_back(targetPlatformName(p));
    return list;
}

std::string platformTypeText(PlatformType type)
{
    static constexpr std::string_view names[] = {"phone", "tablet", "desktop"};
    return "PlatformType." + std::string(names[size_t(type)]);
}

// ---- VykVersionInfo

VykVersionInfo VykVersionInfo::fromJson(const Json &json)
{
    VykVersionInfo v;
    if (!json.is_object())
        return v;
    constexpr std::string_view doc = "version record";
    v.name = strictOptString(json, "name", doc).value_or("1.0.0");
    const auto code = strictOptInt(json, "code", doc);
    v.code = code.value_or(1);
    v.buildNumber = strictOptInt(json, "buildNumber", doc).value_or(code.value_or(1));
    if (auto t = timestampToDate(jsonMember(json, "createdAt")))
        v.createdAt = *t;
    if (auto t = timestampToDate(jsonMember(json, "updatedAt")))
        v.updatedAt = *t;
    v.published = strictOptBool(json, "published", doc).value_or(false);
    return v;
}

Json VykVersionInfo::toJson() const
{
    return Json{{"name", name},
                {"code", code},
                {"buildNumber", buildNumber},
                {"createdAt", timestampText(createdAt)},
                {"updatedAt", timestampText(updatedAt)},
                {"published", published}};
}

VykVersionInfo VykVersionInfo::copyWith(std::optional<std::string> newName, std::optional<int64_t> newBuild) const
{
    VykVersionInfo copy = *this;
    if (newName)
        copy.name = std::move(*newName);
    if (newBuild)
        copy.buildNumber = *newBuild;
    copy.updatedAt = dateTimeNow();
    return copy;
}

// ---- ProjectAppSettings

ProjectAppSettings ProjectAppSettings::fromJson(const Json &json)
{
    ProjectAppSettings s;
    s.m_authenticationEnabled = jsonMember(json, "authenticationEnabled") == true;
    s.m_authenticationProvider = appAuthenticationProviderFromName(jsonMember(json, "authenticationProvider"));
    s.m_usersCollectionName = jsonOptString(json, "usersCollectionName");
    if (const Json &d = jsonMember(json, "systemDesign"); d.is_object())
        s.m_systemDesign = d;
    s.m_themePresetId = jsonOptString(json, "themePresetId");
    if (const Json &d = jsonMember(json, "preservedThemeSystemDesign"); d.is_object())
        s.m_preservedThemeSystemDesign = d;
    return s;
}

ProjectAppSettings ProjectAppSettings::copyOf(const AppScopedSettings &settings)
{
    ProjectAppSettings s;
    copyAppScopedSettings(settings, s);
    return s;
}

Json ProjectAppSettings::toJson() const
{
    Json json{{"authenticationEnabled", m_authenticationEnabled}};
    if (m_authenticationProvider)
        json["authenticationProvider"] = appAuthenticationProviderName(*m_authenticationProvider);
    if (m_usersCollectionName)
        json["usersCollectionName"] = *m_usersCollectionName;
    if (m_systemDesign)
        json["systemDesign"] = *m_systemDesign;
    if (m_themePresetId)
        json["themePresetId"] = *m_themePresetId;
    if (m_preservedThemeSystemDesign)
        json["preservedThemeSystemDesign"] = *m_preservedThemeSystemDesign;
    return json;
}

// ---- ProjectAppPalette

const std::vector<ProjectAppPalette::Entry> &ProjectAppPalette::entries()
{
    static const std::vector<Entry> palette{
        {"Blue", 0xFF2563EB}, {"Pink", 0xFFDB2777}, {"Green", 0xFF059669}, {"Amber", 0xFFD97706},
        {"Violet", 0xFF7C3AED}, {"Cyan", 0xFF0891B2}, {"Red", 0xFFDC2626}, {"Olive", 0xFF4D7C0F},
    };
    return palette;
}

uint32_t ProjectAppPalette::nextFree(const std::vector<std::optional<uint32_t>> &colors)
{
    std::set<uint32_t> used;
    for (const auto &c : colors)
        if (c)
            used.insert(*c);
    for (const Entry &e : entries())
        if (!used.count(e.value))
            return e.value;
    return entries()[used.size() % entries().size()].value;
}

// ---- OrderedIdSet

bool OrderedIdSet::insert(const std::string &id)
{
    if (contains(id))
        return false;
    m_items.push_back(id);
    return true;
}

bool OrderedIdSet::erase(const std::string &id)
{
    auto it = std::find(m_items.begin(), m_items.end(), id);
    if (it == m_items.end())
        return false;
    m_items.erase(it);
    return true;
}

bool OrderedIdSet::contains(const std::string &id) const
{
    return std::find(m_items.begin(), m_items.end(), id) != m_items.end();
}

// ---- ProjectApp

ProjectApp::ProjectApp(std::string id_, std::string name_) : id(std::move(id_)), name(std::move(name_)) {}

ProjectApp ProjectApp::fromJson(const Json &json)
{
    ProjectApp app(requireString(json, "id", "app record"), jsonString(json, "name"));
    if (const Json &c = jsonMember(json, "color"); c.is_number_integer()) {
        const bool fits = c.is_number_unsigned() ? c.get<uint64_t>() <= 0xFFFFFFFFu
                                                 : c.get<int64_t>() >= 0 && c.get<int64_t>() <= 0xFFFFFFFFll;
        if (fits)
            app.colorValue = uint32_t(c.get<uint64_t>());
        else
            app.unreadColor = c;
    }
    for (const Json &entry : jsonArray(json, "screenIds"))
        if (entry.is_string())
            app.screenIds.insert(entry.get<std::string>());
    app.entryScreenId = jsonOptString(json, "entryScreenId");
    app.afterLoginScreenId = jsonOptString(json, "afterLoginScreenId");
    if (const Json &v = jsonMember(json, "version"); v.is_object())
        app.version = VykVersionInfo::fromJson(v);
    if (const Json &s = jsonMember(json, "settings"); s.is_object())
        app.settings = ProjectAppSettings::fromJson(s);
    if (const Json &p = jsonMember(json, "platforms"); p.is_array()) {
        TargetPlatformSet set;
        for (const Json &entry : p)
            if (entry.is_string())
                if (auto t = targetPlatformFromExactName(entry.get_ref<const std::string &>()))
                    set.insert(*t);
        app.platforms = std::move(set);
    }
    if (const Json &r = jsonMember(json, "rootComponent"); r.is_object())
        app.rootJson = r;
    return app;
}

std::vector<ProjectApp> ProjectApp::listFromJson(const Json &value)
{
    std::vector<ProjectApp> apps;
    if (!value.is_array())
        return apps;
    std::unordered_set<std::string> ids;
    bool hasDefault = false;
    for (const Json &entry : value) {
        if (!entry.is_object() || !jsonMember(entry, "id").is_string())
            continue;
        apps.push_back(fromJson(entry));
        if (!ids.insert(apps.back().id).second)
            return {};
        hasDefault = hasDefault || apps.back().isDefault();
    }
    if (apps.size() < 2 || !hasDefault)
        return {};
    return apps;
}

Json ProjectApp::toJson() const
{
    Json json{{"id", id}, {"name", name}};
    if (colorValue)
        json["color"] = *colorValue;
    else if (unreadColor)
        json["color"] = *unreadColor;
    json["screenIds"] = screenIds.items();
    if (entryScreenId)
        json["entryScreenId"] = *entryScreenId;
    if (afterLoginScreenId)
        json["afterLoginScreenId"] = *afterLoginScreenId;
    if (version)
        json["version"] = version->toJson();
    if (!isDefault()) {
        if (settings)
            json["settings"] = settings->toJson();
        if (platforms)
            json["platforms"] = targetPlatformsJson(*platforms);
        if (materializedRoot)
            json["rootComponent"] = materializedRoot->toJson();
        else if (rootJson)
            json["rootComponent"] = *rootJson;
    }
    return json;
}

ProjectApp ProjectApp::clone(const std::map<std::string, std::string> &screenIdMap) const
{
    auto mapped = [&](const std::optional<std::string> &id) -> std::optional<std::string> {
        if (!id)
            return std::nullopt;
        auto it = screenIdMap.find(*id);
        return it == screenIdMap.end() ? std::nullopt : std::optional<std::string>(it->second);
    };
    ProjectApp copy(id, name);
    copy.colorValue = colorValue;
    copy.unreadColor = unreadColor;
    for (const std::string &sid : screenIds.items())
        if (auto m = mapped(sid))
            copy.screenIds.insert(*m);
    copy.entryScreenId = mapped(entryScreenId);
    copy.afterLoginScreenId = mapped(afterLoginScreenId);
    copy.version = version;
    if (settings)
        copy.settings = ProjectAppSettings::copyOf(*settings);
    copy.platforms = platforms;
    if (materializedRoot)
        copy.rootJson = materializedRoot->toJson();
    else
        copy.rootJson = rootJson;
    return copy;
}

} // namespace brevane

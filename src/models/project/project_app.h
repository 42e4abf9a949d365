#pragma once

// The stored side of the apps of a multi-app project: app records, their
// settings and versions, the palette of app colours and the platforms.

#include "common/json.h"
#include "models/model_time.h"
#include "models/project/project_settings_model.h"
#include "models/vyk_ui_core/component/component_model.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace brevane {

enum class TargetPlatformType { mobile, tablet, desktop, web };
using TargetPlatformSet = std::set<TargetPlatformType>;

std::string_view targetPlatformName(TargetPlatformType type);
// Case-insensitive; any other text gives mobile.
TargetPlatformType targetPlatformFromName(std::string_view name);
// Exact names only.
std::optional<TargetPlatformType> targetPlatformFromExactName(std::string_view name);
Json targetPlatformsJson(const TargetPlatformSet &platforms);

// The device class of the machine the editor runs on.
enum class PlatformType { phone, tablet, desktop };
std::string platformTypeText(PlatformType type);

struct VykVersionInfo {
    std::string name = "1.0.0";
    int64_t code = 1;
    int64_t buildNumber = 1;
    DateTime createdAt = dateTimeNow();
    DateTime updatedAt = dateTimeNow();
    bool published = false;

    // No map gives a new default record; wrongly typed keys fail.
    static VykVersionInfo fromJson(const Json &json);
    Json toJson() const;
    // A new record with the given name and build number, updated now.
    VykVersionInfo copyWith(std::optional<std::string> name = {}, std::optional<int64_t> buildNumber = {}) const;
};

class ProjectAppSettings : public AppScopedSettings {
public:
    static ProjectAppSettings fromJson(const Json &json);
    static ProjectAppSettings copyOf(const AppScopedSettings &settings);
    Json toJson() const;

    bool authenticationEnabled() const override { return m_authenticationEnabled; }
    void setAuthenticationEnabled(bool value) override { m_authenticationEnabled = value; }
    std::optional<AppAuthenticationProvider> authenticationProvider() const override { return m_authenticationProvider; }
    void setAuthenticationProvider(std::optional<AppAuthenticationProvider> value) override { m_authenticationProvider = value; }
    std::optional<std::string> usersCollectionName() const override { return m_usersCollectionName; }
    void setUsersCollectionName(std::optional<std::string> value) override { m_usersCollectionName = std::move(value); }
    std::optional<Json> systemDesign() const override { return m_systemDesign; }
    void setSystemDesign(std::optional<Json> value) override { m_systemDesign = std::move(value); }
    std::optional<std::string> themePresetId() const override { return m_themePresetId; }
    void setThemePresetId(std::optional<std::string> value) override { m_themePresetId = std::move(value); }
    std::optional<Json> preservedThemeSystemDesign() const override { return m_preservedThemeSystemDesign; }
    void setPreservedThemeSystemDesign(std::optional<Json> value) override { m_preservedThemeSystemDesign = std::move(value); }

private:
    bool m_authenticationEnabled = false;
    std::optional<AppAuthenticationProvider> m_authenticationProvider;
    std::optional<std::string> m_usersCollectionName;
    std::optional<Json> m_systemDesign;
    std::optional<std::string> m_themePresetId;
    std::optional<Json> m_preservedThemeSystemDesign;
};

struct ProjectAppPalette {
    struct Entry {
        std::string_view name;
        uint32_t value;
    };
    static const std::vector<Entry> &entries();
    // The first palette colour not used yet; when all are used, the entry at
    // the number of distinct colours used modulo the palette size.
    static uint32_t nextFree(const std::vector<std::optional<uint32_t>> &colors);
};

// An insertion-ordered set of texts.
class OrderedIdSet {
public:
    bool insert(const std::string &id);
    bool erase(const std::string &id);
    bool contains(const std::string &id) const;
    const std::vector<std::string> &items() const { return m_items; }
    size_t size() const { return m_items.size(); }
    bool empty() const { return m_items.empty(); }
    void clear() { m_items.clear(); }

private:
    std::vector<std::string> m_items;
};

class ProjectApp {
public:
    static constexpr std::string_view defaultId = "default";

    ProjectApp(std::string id, std::string name);

    // Fails when "id" is not text or the version is wrongly typed.
    static ProjectApp fromJson(const Json &json);
    // Used only when more than one app, unique ids and a default app.
    static std::vector<ProjectApp> listFromJson(const Json &value);
    Json toJson() const;
    // A copy whose shell tree is the stored form of this one's.
    ProjectApp clone(const std::map<std::string, std::string> &screenIdMap) const;

    bool isDefault() const { return id == defaultId; }

    std::string id;
    std::string name;
    std::optional<uint32_t> colorValue;
    // A stored "color" that is no 32-bit colour: not used, written back as
    // it was while no colour is set.
    std::optional<Json> unreadColor;
    OrderedIdSet screenIds;
    std::optional<std::string> entryScreenId;
    std::optional<std::string> afterLoginScreenId;
    std::optional<VykVersionInfo> version;
    std::optional<ProjectAppSettings> settings;
    std::optional<TargetPlatformSet> platforms;
    // The stored shell tree, read with the project on first use through
    // `AppScope::rootComponent`, which keeps the result in `materializedRoot`.
    std::optional<Json> rootJson;
    ComponentPtr materializedRoot;
};

} // namespace brevane

#pragma once

// App-scoped settings (sign-in and design, per app) and the project settings.
// The project settings document belongs to the settings subsystem; until its
// full model lands this one keeps the stored document as it was read (so a
// round trip loses nothing) and offers typed access to the fields the
// project model reads and writes.

#include "common/json.h"

#include <optional>
#include <string>
#include <vector>

namespace brevane {

enum class AppAuthenticationProvider { firebase, supabase };

std::string_view appAuthenticationProviderName(AppAuthenticationProvider provider);
std::optional<AppAuthenticationProvider> appAuthenticationProviderFromName(const Json &value);

enum class ProjectPermission { owner, editor, viewer };
std::optional<ProjectPermission> projectPermissionFromName(const Json &value);

class AppScopedSettings {
public:
    virtual ~AppScopedSettings() = default;

    virtual bool authenticationEnabled() const = 0;
    virtual void setAuthenticationEnabled(bool value) = 0;
    virtual std::optional<AppAuthenticationProvider> authenticationProvider() const = 0;
    virtual void setAuthenticationProvider(std::optional<AppAuthenticationProvider> value) = 0;
    virtual std::optional<std::string> usersCollectionName() const = 0;
    virtual void setUsersCollectionName(std::optional<std::string> value) = 0;
    virtual std::optional<Json> systemDesign() const = 0;
    virtual void setSystemDesign(std::optional<Json> value) = 0;
    virtual std::optional<std::string> themePresetId() const = 0;
    virtual void setThemePresetId(std::optional<std::string> value) = 0;
    virtual std::optional<Json> preservedThemeSystemDesign() const = 0;
    virtual void setPreservedThemeSystemDesign(std::optional<Json> value) = 0;
};

// Copies the six app-scoped settings, design maps as deep copies.
void copyAppScopedSettings(const AppScopedSettings &from, AppScopedSettings &to);

struct VykCollaborator {
    std::optional<std::string> userId;
    std::optional<std::string> email;
    std::optional<ProjectPermission> permission;
};

class ProjectSettingsModel : public AppScopedSettings {
public:
    // Default settings of a new project: not public, no collaborators, both
    // backends and sign-in disabled.
    ProjectSettingsModel();
    // Reads a stored settings map; anything but a map gives the defaults.
    static ProjectSettingsModel fromJson(const Json &json);
    const Json &toJson() const { return m_json; }

    ProjectSettingsModel clone() const;
    ProjectSettingsModel clonePublic() const;

    bool isPublic() const;
    void setIsPublic(bool value);
    std::vector<VykCollaborator> collaborators() const;
    bool hasCollaboratorList() const;
    bool firebaseEnabled() const;
    bool supabaseEnabled() const;
    std::optional<std::string> afterLoginScreenId() const;
    void setAfterLoginScreenId(std::optional<std::string> value);
    // The "target" map of older documents: platform name to flag.
    Json target() const { return jsonObject(m_json, "target"); }

    bool authenticationEnabled() const override;
    void setAuthenticationEnabled(bool value) override;
    std::optional<AppAuthenticationProvider> authenticationProvider() const override;
    void setAuthenticationProvider(std::optional<AppAuthenticationProvider> value) override;
    std::optional<std::string> usersCollectionName() const override;
    void setUsersCollectionName(std::optional<std::string> value) override;
    std::optional<Json> systemDesign() const override;
    void setSystemDesign(std::optional<Json> value) override;
    std::optional<std::string> themePresetId() const override;
    void setThemePresetId(std::optional<std::string> value) override;
    std::optional<Json> preservedThemeSystemDesign() const override;
    void setPreservedThemeSystemDesign(std::optional<Json> value) override;

private:
    void setOrErase(const char *key, Json value);
    Json m_json;
};

} // namespace brevane

#pragma once

// App-scoped settings (sign-in and design, per app) and the project settings
// with their nested records. The settings own exactly the keys they write:
// reading takes those keys (and the older "anonKey"), writing puts each of
// them back in a fixed order and nothing else.

#include "common/json.h"
#include "models/model_time.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brevane {

class VykProject;

enum class AppAuthenticationProvider { firebase, supabase };

std::string_view appAuthenticationProviderName(AppAuthenticationProvider provider);
// Tolerant: anything but a wire name gives none.
std::optional<AppAuthenticationProvider> appAuthenticationProviderFromName(const Json &value);

enum class ProjectPermission { owner, editor, readOnly, none };
std::string_view projectPermissionName(ProjectPermission permission);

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

// One person who shares the project. The e-mail and the permission are
// required: a stored record without them fails the read.
struct VykCollaborator {
    std::optional<std::string> userId;
    std::string email;
    ProjectPermission permission = ProjectPermission::editor;

    static VykCollaborator fromJson(const Json &json);
    Json toJson() const;
};

// The user's own Firebase project: its pasted web configuration (required).
struct VykFirebaseConnect {
    Json json = Json::object();
    std::optional<std::string> cloudFireStoreName;

    static VykFirebaseConnect fromJson(const Json &json);
    Json toJson() const;
};

// The user's own Supabase project. Never fails to read.
struct VykSupabaseConnect {
    std::string projectUrl;
    std::string publishableKey;
    std::string schemaName = "public";

    // Anything but a map reads as the empty connection; the key falls back
    // to the older "anonKey".
    static VykSupabaseConnect fromJson(const Json &json);
    Json toJson() const;
    // URL and key are both non-blank.
    bool isValid() const;
    // The key with its middle hidden behind eight bullets.
    std::string maskedKey() const;
    // The project's connection; none when none was set up.
    static std::optional<VykSupabaseConnect> of(const VykProject &project);
};

struct VykEntity {
    std::string id;
    std::string name;

    static VykEntity fromJson(const Json &json);
    Json toJson() const;
};

struct VykCommit {
    std::string id;
    std::string message;
    std::optional<DateTime> dateTime;
    std::vector<VykEntity> screens;
    std::vector<VykEntity> customComponents;
    std::optional<std::string> projectSignature;

    static VykCommit fromJson(const Json &json);
    Json toJson() const;
};

struct VykVersionControl {
    std::vector<VykCommit> commits;

    static VykVersionControl fromJson(const Json &json);
    Json toJson() const;
};

class ProjectSettingsModel : public AppScopedSettings {
public:
    // Default settings of a new project: not public, an empty collaborator
    // list, both backends and sign-in disabled, everything else none.
    ProjectSettingsModel();
    // Reads a stored settings map; anything but a map gives the defaults.
    // Throws AppException on a wrongly typed flag or a malformed nested
    // record (a collaborator without an e-mail, say).
    static ProjectSettingsModel fromJson(const Json &json);
    Json toJson() const;

    // Sharing kept, connections copied, history shared.
    ProjectSettingsModel clone() const;
    // No sharing, connections, enable flags or history.
    ProjectSettingsModel clonePublic() const;
    // As clone, without sharing, public flag or history.
    ProjectSettingsModel cloneForDuplicate() const;

    bool isPublic() const { return m_isPublic; }
    void setIsPublic(bool value) { m_isPublic = value; }
    // Empty when the settings hold no list.
    const std::vector<VykCollaborator> &collaborators() const;
    bool hasCollaboratorList() const { return m_collaborators.has_value(); }
    std::optional<std::vector<VykCollaborator>> &collaboratorList() { return m_collaborators; }
    bool firebaseEnabled() const { return m_firebaseEnabled; }
    void setFirebaseEnabled(bool value) { m_firebaseEnabled = value; }
    bool supabaseEnabled() const { return m_supabaseEnabled; }
    void setSupabaseEnabled(bool value) { m_supabaseEnabled = value; }
    const std::optional<VykFirebaseConnect> &firebaseConnect() const { return m_firebaseConnect; }
    void setFirebaseConnect(std::optional<VykFirebaseConnect> value) { m_firebaseConnect = std::move(value); }
    const std::optional<VykSupabaseConnect> &supabaseConnect() const { return m_supabaseConnect; }
    void setSupabaseConnect(std::optional<VykSupabaseConnect> value) { m_supabaseConnect = std::move(value); }
    const std::shared_ptr<VykVersionControl> &versionControl() const { return m_versionControl; }
    void setVersionControl(std::shared_ptr<VykVersionControl> value) { m_versionControl = std::move(value); }
    const std::optional<std::string> &logoUrl() const { return m_logoUrl; }
    void setLogoUrl(std::optional<std::string> value) { m_logoUrl = std::move(value); }
    std::optional<std::string> afterLoginScreenId() const { return m_afterLoginScreenId; }
    void setAfterLoginScreenId(std::optional<std::string> value) { m_afterLoginScreenId = std::move(value); }

    bool authenticationEnabled() const override { return m_authenticationEnabled; }
    void setAuthenticationEnabled(bool value) override { m_authenticationEnabled = value; }
    std::optional<AppAuthenticationProvider> authenticationProvider() const override { return m_authenticationProvider; }
    void setAuthenticationProvider(std::optional<AppAuthenticationProvider> value) override
    {
        m_authenticationProvider = value;
    }
    std::optional<std::string> usersCollectionName() const override { return m_usersCollectionName; }
    void setUsersCollectionName(std::optional<std::string> value) override { m_usersCollectionName = std::move(value); }
    std::optional<Json> systemDesign() const override { return m_systemDesign; }
    void setSystemDesign(std::optional<Json> value) override { m_systemDesign = std::move(value); }
    std::optional<std::string> themePresetId() const override { return m_themePresetId; }
    void setThemePresetId(std::optional<std::string> value) override { m_themePresetId = std::move(value); }
    std::optional<Json> preservedThemeSystemDesign() const override { return m_preservedThemeSystemDesign; }
    void setPreservedThemeSystemDesign(std::optional<Json> value) override
    {
        m_preservedThemeSystemDesign = std::move(value);
    }

private:
    bool m_isPublic = false;
    std::optional<std::vector<VykCollaborator>> m_collaborators;
    std::optional<VykFirebaseConnect> m_firebaseConnect;
    bool m_firebaseEnabled = false;
    std::optional<VykSupabaseConnect> m_supabaseConnect;
    bool m_supabaseEnabled = false;
    // Shared by clone, as the history is one record.
    std::shared_ptr<VykVersionControl> m_versionControl;
    std::optional<std::string> m_logoUrl;
    std::optional<Json> m_systemDesign;
    std::optional<std::string> m_themePresetId;
    std::optional<Json> m_preservedThemeSystemDesign;
    bool m_authenticationEnabled = false;
    std::optional<AppAuthenticationProvider> m_authenticationProvider;
    std::optional<std::string> m_afterLoginScreenId;
    std::optional<std::string> m_usersCollectionName;
};

} // namespace brevane

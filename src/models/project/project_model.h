#pragma once

// The in-memory model of one user project and its project document.
//
// Pages and custom components are stored as documents of their own; the
// project document carries their ids. Nested records whose models belong to
// other layers (component trees, events, collections, relationships,
// endpoints, data-model classes) are held here as their stored JSON, which
// is read tolerantly, copied and written back without loss.

#include "common/json.h"
#include "models/model_time.h"
#include "models/project/project_app.h"
#include "models/project/project_settings_model.h"
#include "models/screen_model.h"
#include "models/state_variable_model.h"
#include "models/variable_model.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace brevane {

struct TemplateSnapshotRef {
    std::string templateId;
    int64_t revision = 0;

    static std::optional<TemplateSnapshotRef> fromJson(const Json &value);
    Json toJson() const { return Json{{"templateId", templateId}, {"revision", revision}}; }
    static bool isSnapshotDocument(const Json &document);
};

struct VykImage {
    std::vector<unsigned char> bytes;  // held in memory only
    std::optional<std::string> id;
    std::optional<std::string> name;
    std::optional<std::string> path;

    static VykImage fromJson(const Json &json);
    Json toJson() const;
    std::string toString() const { return "'" + name.value_or("") + "'"; }
};

// A data collection of the user's app, as stored in the project document.
struct DataCollectionRecord {
    Json json;
    ~DataCollectionRecord();
    std::string collectionName() const;
    bool isSheets() const;
};

// The REST endpoints of a project and their shared variables.
struct ApiGroupRecord {
    Json variables = Json::array();
    Json apis = Json::array();
    bool isEmpty() const { return variables.empty() && apis.empty(); }
};

class AppScope;

struct NewScreenTarget {
    const class VykProject *project = nullptr;
    // Held, so that a target keeps naming apps removed meanwhile.
    std::vector<std::shared_ptr<ProjectApp>> apps;
    bool isExplicit = false;
    AppScope scope() const;
};

struct ProjectCloneOptions {
    bool isPublic = false;
    std::optional<std::string> name;
    std::optional<VykVersionInfo> version;
};

class VykProject {
public:
    static const std::string &defaultProjectCode();
    static constexpr int64_t kSchemaVersion = 3;

    struct Options {
        std::optional<DateTime> createdAt;
        std::vector<std::string> imageList;
        std::optional<std::string> actionCode;
        std::optional<std::string> appOverview;
        std::optional<std::vector<std::string>> collaboratorIds;
        std::optional<Json> createdBy;
        std::optional<std::string> createdByUserId;
        bool generatedUsingFigmaDesign = false;
        bool generatedWithAI = false;
        bool isDraft = true;
        std::vector<Json> models;
        std::optional<TargetPlatformSet> platforms;
        std::optional<std::string> previewDevice;
        std::optional<Json> rootComponent;
        int64_t schemaVersion = kSchemaVersion;
        std::vector<std::string> screenIds;
        std::optional<ProjectSettingsModel> settings;
        std::optional<DateTime> thumbnailUpdatedAt;
        std::optional<DateTime> updatedAt;
        std::vector<VariablePtr> variableList;
        std::optional<VykVersionInfo> version;
    };

    VykProject(std::string name, Options options);
    explicit VykProject(std::string name) : VykProject(std::move(name), Options()) {}
    VykProject(const VykProject &) = delete;
    VykProject &operator=(const VykProject &) = delete;

    // Fails with a type error naming the project document and the key.
    static std::unique_ptr<VykProject> fromJson(const Json &json);
    Json toJson() const;

    // ---- copies and new projects
    using CloneOptions = ProjectCloneOptions;
    std::unique_ptr<VykProject> clone(const std::optional<Json> &user = std::nullopt, CloneOptions options = {}) const;
    static std::unique_ptr<VykProject> createNewProject(std::string name, const Json &user);

    // ---- pages
    void normalizeScreenOrder();
    static std::vector<std::string> evenScreenNames(const std::vector<std::string> &names);
    void ensureEvenScreenNames();
    Screen *insertScreen(std::unique_ptr<Screen> screen);
    void addAllScreens(std::vector<std::unique_ptr<Screen>> screens);
    void removeScreens(const std::set<std::string> &ids);
    Screen *screenById(const std::string &id) const;

    // ---- queries
    std::optional<ProjectPermission> getUserPermission(const std::optional<std::string> &userId) const;
    std::vector<VykImage> getAllUsedImages(const std::function<std::vector<unsigned char>(const std::string &)> &bytesOf = {}) const;
    std::vector<const DataCollectionRecord *> sheetsDataCollections() const;
    std::vector<const DataCollectionRecord *> embeddedDataCollections() const;
    Json persistableDataCollectionsJson() const;
    std::vector<StateVariablePtr> persistableAppStates() const;
    std::string packageName() const;
    static std::string sanitizationPlace(std::string_view ownerName, std::string_view componentName,
                                         std::optional<std::string_view> detail = std::nullopt);

    // Why a binding to the collection (and field) cannot be exported, or none.
    std::optional<std::string> collectionReferenceError(const std::string &collection,
                                                        const std::optional<std::string> &field = std::nullopt) const;

    std::optional<std::string> creatorUserId() const;
    bool hasCustomComponentNamed(const std::string &name, bool lowerCamel) const;
    bool hasRecordClassNamed(const std::string &className) const;

    // ---- export repairs
    // Makes every variable name of the project export-safe: each map (project
    // variables, app state, then per page its variables and page state) gets
    // unique valid identifiers of its own. References in code are not
    // rewritten.
    void sanitizeVariableIdentifiersForExport();
    static void sanitizeIdentifierMap(VariableMap &map);
    static void sanitizeIdentifierMap(StateVariableMap &map);

    // ---- apps (see app_scope.h for the scope view)
    bool isMultiApp() const { return !apps.empty(); }
    Json appsJson() const;
    ProjectApp *appById(const std::optional<std::string> &id) const;
    ProjectApp *defaultApp() const;
    ProjectApp *workingApp() const;
    ProjectApp *activeApp() const;
    AppScope workingScope() const;
    AppScope scope() const;
    AppScope scopeOf(const ProjectApp *app) const;
    bool editorShowsAll() const { return isMultiApp() && showingAllApps; }
    std::vector<Screen *> editorScreens() const;
    AppScope newScreenScope() const;
    NewScreenTarget newScreenTarget(const std::vector<ProjectApp *> &named = {}) const;
    std::shared_ptr<ProjectApp> sharedApp(const ProjectApp *app) const;
    std::optional<std::string> newScreenTargetError(const NewScreenTarget &target) const;
    void assignNewScreen(const Screen &screen, const std::optional<NewScreenTarget> &to = std::nullopt);
    AppScope editorScopeOf(const Screen *screen) const;
    std::vector<AppScopedSettings *> allAppSettings();
    std::optional<std::string> appNameError(const std::string &name, const ProjectApp *editing = nullptr) const;
    ProjectApp *addApp(const std::string &name, const std::string &currentAppName,
                       const std::vector<std::string> &screenIds, std::optional<std::string> id = std::nullopt);
    bool setScreenInApp(const Screen &screen, ProjectApp *app, bool include);
    std::vector<ProjectApp *> appsOf(const Screen &screen) const;
    void removeApp(ProjectApp *app);
    void forgetScreens(const std::set<std::string> &ids);
    // Runs `action` with `app` as the active app; fails when the app is no
    // longer one of the project's.
    void withExecutableApp(const ProjectApp *app, const std::function<void()> &action);
    bool includes(const ProjectApp &app, const std::string &screenId) const;

    // ---- fields
    int dragGeometryRevision = 0;
    std::optional<Json> dataBinding;

    VykVersionInfo version;
    ProjectSettingsModel settings;
    std::string name;
    std::optional<Json> createdBy;
    std::string id;
    std::optional<TargetPlatformSet> platforms;
    std::optional<Json> rootComponent;
    std::optional<DateTime> thumbnailUpdatedAt;
    std::string actionCode;
    std::optional<std::string> previewDevice;
    std::vector<Json> models;
    std::vector<Json> events;
    Screen *mainScreen = nullptr;
    std::vector<std::unique_ptr<Screen>> screens;
    std::vector<std::shared_ptr<ProjectApp>> apps;
    std::optional<std::string> workingAppId;
    bool showingAllApps = false;
    std::vector<std::optional<std::string>> executions;
    // Custom component documents, stored apart from the project document.
    std::vector<Json> customComponents;
    std::vector<std::string> imageList;
    ApiGroupRecord apiGroupModel;
    std::optional<DateTime> createdAt;
    std::optional<DateTime> updatedAt;
    std::optional<std::string> createdByUserId;
    std::optional<std::vector<std::string>> collaboratorIds;
    std::optional<std::string> appOverview;
    std::optional<TemplateSnapshotRef> templateSnapshot;
    std::vector<std::string> screenIds;
    int64_t schemaVersion = kSchemaVersion;
    std::optional<ProjectPermission> permission;
    bool generatedWithAI = false;
    bool generatedUsingFigmaDesign = false;
    bool isDraft = true;
    std::vector<std::unique_ptr<DataCollectionRecord>> dataCollections;
    std::vector<Json> dataRelationships;
    std::optional<std::string> publishIdOverride;
    StateVariableMap appState;
    // The project variables (the project's interpreter scope).
    VariableMap variables;
};

} // namespace brevane

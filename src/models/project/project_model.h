#pragma once

// The in-memory model of one user project and its project document.
//
// Pages and custom components are stored as documents of their own; the
// project document carries their ids. Nested records whose models belong to
// other layers (collections, relationships, endpoints, data-model classes)
// are held here as their stored JSON, which is read tolerantly, copied and
// written back without loss.

#include "common/cubit.h"
#include "common/json.h"
#include "compiler/vyk_converter.h"
#include "models/actions/vyk_event.h"
#include "models/analysis/component_analysis_error.h"
#include "models/analysis/project_sanitization_issue.h"
#include "models/model_time.h"
#include "models/project/project_app.h"
#include "models/project/project_settings_model.h"
#include "models/screen_model.h"
#include "models/state_variable_model.h"
#include "models/variable_model.h"

#include <functional>
#include <memory>

#include <qcoro/qcorofwd.h>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace brevane {

class CommonParam;
class CustomComponent;
class VykModelClass;
struct PreviewDevice;
namespace toolkit {
struct ThemeData;
}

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

class ApiGroupModel;
class AppScope;
class EditorAppView;
class Parameter;

// One run of an app inside the editor; the innermost is the active app.
struct AppExecution {
    std::optional<std::string> appId;
};
class Processor;
class VykProcessError;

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

class VykProject : public Viewable {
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
        std::vector<std::shared_ptr<VykModelClass>> models; // data-model classes
        std::optional<TargetPlatformSet> platforms;
        std::optional<std::string> previewDevice;
        ComponentPtr root;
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
    ~VykProject();
    VykProject(const VykProject &) = delete;
    VykProject &operator=(const VykProject &) = delete;

    // Fails with a type error naming the project document and the key.
    static std::unique_ptr<VykProject> fromJson(const Json &json);
    Json toJson() const;

    std::string viewableId() const override { return id; }
    std::string viewableName() const override { return name; }
    // The scope holding the project variables: the main scope.
    Processor *processor() const override { return m_processor.get(); }
    const std::shared_ptr<Processor> &sharedProcessor() const { return m_processor; }

    // ---- interpreter scope
    // Every project uses the registry's main scope; the project constructed
    // last fills it. `publishVariables` fills it again with this project's
    // variables (and makes this project its owner), so that reading or
    // copying other projects leaves the open project's variables unchanged.
    void publishVariables();
    static const VykProject *scopeOwner();
    // Adds or replaces a project variable, in the ordered list and, when
    // this project owns the main scope, in the scope.
    void putVariable(const VariablePtr &variable);
    bool removeVariable(const std::string &name);

    // ---- export sanitisation: a repaired copy reduced to the active app;
    // its findings are in the copy's `sanitizationIssues`. This project is
    // not changed.
    std::unique_ptr<VykProject> sanitizeProject() const;
    // Reduces a copy to its active app (no-op without apps).
    void collapseToActiveApp();

    // ---- export-readiness analysis: replaces `analysisReport`.
    void analyzeProject();
    // The component checks of one tree (analysis/component_checks.cpp).
    void recurseComponent(Processor &scope, Viewable *viewable, const ComponentPtr &component,
                          std::vector<ComponentAnalysisError> &issues, bool onErrorRemoveCode = true,
                          std::vector<ProjectSanitizationIssue> *sanitizationIssues = nullptr);

    // ---- code validity for export. Every check runs in a disposable copy
    // of the scope it is given and leaves that scope as it was.
    // Parses a Dart compilation unit and answers whether the parser reported
    // an error (none: it could not run). The Dart grammar answers unless a
    // test or a caller installs another parser here.
    using DartParser = std::function<std::optional<bool>(const std::string &source)>;
    static DartParser &dartParserHook();
    static constexpr size_t kExpressionCacheLimit = 4096;
    static bool hasInvalidExportExpressionSyntax(const Parameter &parameter);
    // Cached by text, oldest entry out first.
    static bool parsesAsDartExpression(const std::string &text);
    static bool expressionCacheContains(const std::string &text);
    static bool hasDartSyntaxErrors(const std::string &code, bool statementBlock = false);
    static bool isCompileTimeCodeError(const VykProcessError &error);
    static bool hasProcessorCodeErrors(Processor &scope, const std::string &code);
    static bool hasDeclarationCodeErrors(Processor &scope, const std::string &code);

    // ---- copies and new projects
    using CloneOptions = ProjectCloneOptions;
    std::unique_ptr<VykProject> clone(const std::optional<Json> &user = std::nullopt, CloneOptions options = {}) const;
    // With `activate` the new project becomes the registry's open project.
    static std::shared_ptr<VykProject> createNewProject(std::string name, const Json &user, bool activate = true);

    // ---- pages
    void normalizeScreenOrder();
    static std::vector<std::string> evenScreenNames(const std::vector<std::string> &names);
    void ensureEvenScreenNames();
    Screen *insertScreen(std::unique_ptr<Screen> screen);
    void addAllScreens(std::vector<std::unique_ptr<Screen>> screens);
    void removeScreens(const std::set<std::string> &ids);
    Screen *screenById(const std::string &id) const;

    // ---- queries
    // The theme a MaterialApp component shows (its dark theme in dark mode);
    // none for other components. Fails when the chosen theme parameter holds
    // something other than theme data.
    static std::shared_ptr<const toolkit::ThemeData> themeOf(const ComponentPtr &component);
    // The theme of the active app scope's root.
    std::shared_ptr<const toolkit::ThemeData> currentTheme() const;
    // The default device named `previewDevice`, else the first default device.
    PreviewDevice previewDeviceConfig() const;
    // The first default device of one of `platforms` (any without
    // platforms), else the first default device.
    PreviewDevice compatibleDevice() const;
    // Replace the scope variables "appState" (over `appState`) and "Auth";
    // only while this project owns the main scope (publishing refreshes them).
    void refreshAppStateNamespace();
    void refreshAuthNamespace();

    // ---- running in the editor (project_run.h has the run view)
    // Gives the app state, then every page's state, their initial values;
    // failing variables are printed and skipped.
    void resetStateToInitial();
    // The run link of an app (none: the project's own): the web studio's
    // address, the run path and a fresh sign-in token in the fragment.
    QCoro::Task<std::string> getRunUrl(const ProjectApp *app) const;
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
    // Removes the variables whose initial values cannot be written as Dart,
    // each with a finding under `placePrefix`; fatal when the owner's
    // references still read the variable.
    static void sanitizeVariables(VariableMap &map, Processor &scope, std::vector<ProjectSanitizationIssue> &issues,
                                  const std::string &placePrefix, DeclarationReferences *references = nullptr);
    static void sanitizeVariables(StateVariableMap &map, Processor &scope, std::vector<ProjectSanitizationIssue> &issues,
                                  const std::string &placePrefix, DeclarationReferences *references = nullptr);
    // The code, registered in the scope, or an empty text when it must not
    // be exported.
    static std::string sanitizeAndRegisterDeclarationCode(Processor &scope, const std::string &code);
    // A class the host alone can construct (its unnamed constructor takes
    // only private fields).
    static bool isHostOnlyClass(const std::string &className);

    // ---- action passes of the export repairs (project_sanitize_actions.cpp,
    // code_validity.cpp)
    // Removes the actions (nested ones first) whose export issue is set;
    // `source` is the component whose event the list handles, `only` limits
    // the actions checked.
    void sanitizeActionList(std::vector<ActionModel> &actions, const std::string &place,
                            std::vector<ProjectSanitizationIssue> *issues, Component *source = nullptr,
                            const std::function<bool(const ActionModel &)> &only = {}) const;
    // Removes custom code steps whose code cannot be exported.
    static void sanitizeCustomActionList(std::vector<ActionModel> &actions, Component &component, Processor &scope,
                                         const Viewable *owner, std::vector<ProjectSanitizationIssue> *issues);
    // Removes every call of an event whose contract is broken, until none is.
    void sanitizeEventCalls();
    // Every action list of the project with its place and carrying component
    // (none for page-load and event lists); changes made by the visitor are
    // kept.
    using ActionSurfaceVisitor =
        std::function<void(std::vector<ActionModel> &actions, const std::string &place, Component *component)>;
    void visitActionSurfaces(const ActionSurfaceVisitor &visitor, bool includeEvents = true);
    static bool hasTriggeredCodeErrors(Processor &scope, Component &component, const ActionModel &step);
    // ---- end of action passes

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
    // ---- editor view (app_scope.cpp)
    const EditorAppView &editorView() const;
    // ---- end of editor view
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
    // The same for an asynchronous action; the run ends when it completes.
    QCoro::Task<void> withExecutableAppAsync(const ProjectApp *app, std::function<QCoro::Task<void>()> action);
    bool includes(const ProjectApp &app, const std::string &screenId) const;

    // ---- fields
    VykVersionInfo version;
    ProjectSettingsModel settings;
    std::string name;
    std::optional<Json> createdBy;
    std::string id;
    std::optional<TargetPlatformSet> platforms;
    std::optional<DateTime> thumbnailUpdatedAt;
    std::string actionCode;
    std::optional<std::string> previewDevice;
    // Data-model classes (read from "models", stored by persistence with
    // modelClassesJson, models/model_classes.h).
    std::vector<std::shared_ptr<VykModelClass>> models;
    // ---- project events
    std::vector<VykEvent> events;
    // The event of that id; null when none.
    const VykEvent *eventById(const std::string &eventId) const;
    // ---- end of project events
    Screen *mainScreen = nullptr;
    std::vector<std::unique_ptr<Screen>> screens;
    std::vector<std::shared_ptr<ProjectApp>> apps;
    std::optional<std::string> workingAppId;
    bool showingAllApps = false;
    std::vector<std::shared_ptr<AppExecution>> executions;
    // ---- custom components (stored apart from the project document)
    std::vector<std::shared_ptr<CustomComponent>> customComponents;
    CustomComponent *customComponentNamed(const std::string &name) const;
    // ---- end of custom components
    std::vector<std::string> imageList;
    // The REST endpoints and their shared values. Every project has one
    // (an empty group until a reader, copy or new project sets it).
    std::shared_ptr<ApiGroupModel> apiGroupModel;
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
    std::vector<ProjectSanitizationIssue> sanitizationIssues;
    // Shared parameter values, in memory only (filled while parameters are read).
    std::vector<std::shared_ptr<CommonParam>> commonParams;
    // Ids that user code refreshes; the export wraps those components in Refresher.
    std::set<std::string> refreshedComponentIds;
    // Colours that parameter evaluation met, for the colour picker.
    std::vector<HostColor> usedColors;
    const VykProject *sanitizedFrom = nullptr;
    std::optional<std::string> publishIdOverride;
    StateVariableMap appState;
    // ---- run: true while a data action saves a record in a run
    Cubit<bool> runBusy{false};
    // ---- end of run
    std::optional<AnalysisReport> analysisReport;
    // The project variables in their declaration order; the same objects
    // are the variables of the main scope while this project owns it.
    VariableMap variables;

private:
    std::shared_ptr<Processor> m_processor;
};

} // namespace brevane

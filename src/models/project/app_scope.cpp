#include "models/project/app_scope.h"

#include <QCoro/QCoroTask>

#include "common/app_exception.h"
#include "models/model_names.h"
#include "models/vyk_ui_core/component/component_read_context.h"

#include <algorithm>

namespace brevane {

// ---- AppScope

bool AppScope::contains(const Screen &screen) const
{
    return !m_app || m_project->includes(*m_app, screen.id());
}

std::vector<Screen *> AppScope::screens() const
{
    std::vector<Screen *> result;
    for (const auto &s : m_project->screens)
        if (contains(*s))
            result.push_back(s.get());
    return result;
}

Screen *AppScope::entryScreen() const
{
    if (!m_app)
        return m_project->mainScreen;
    if (m_app->isDefault())
        return m_project->mainScreen && contains(*m_project->mainScreen) ? m_project->mainScreen : nullptr;
    const auto pages = screens();
    if (m_app->entryScreenId)
        for (Screen *s : pages)
            if (s->id() == *m_app->entryScreenId)
                return s;
    return pages.empty() ? nullptr : pages.front();
}

void AppScope::setEntryScreen(Screen *screen) const
{
    if (isDefault())
        m_project->mainScreen = screen;
    else
        m_app->entryScreenId = screen ? std::optional<std::string>(screen->id()) : std::nullopt;
}

Screen *AppScope::startScreen() const
{
    if (Screen *entry = entryScreen())
        return entry;
    const auto pages = screens();
    return pages.empty() ? nullptr : pages.front();
}

std::optional<std::string> AppScope::afterLoginScreenId() const
{
    return isDefault() ? m_project->settings.afterLoginScreenId() : m_app->afterLoginScreenId;
}

void AppScope::setAfterLoginScreenId(std::optional<std::string> id) const
{
    if (isDefault())
        m_project->settings.setAfterLoginScreenId(std::move(id));
    else
        m_app->afterLoginScreenId = std::move(id);
}

AppScopedSettings &AppScope::settings() const
{
    if (isDefault())
        return m_project->settings;
    if (!m_app->settings)
        m_app->settings = ProjectAppSettings::copyOf(m_project->settings);
    return *m_app->settings;
}

ComponentPtr AppScope::rootComponent() const
{
    if (isDefault())
        return m_project->rootComponent();
    if (m_app->materializedRoot)
        return m_app->materializedRoot;
    if (m_app->rootJson) {
        ComponentReadContext context;
        context.project = m_project;
        m_app->materializedRoot = Component::fromJson(*m_app->rootJson, context);
    } else {
        m_app->materializedRoot = copyThroughJson(m_project->rootComponent());
    }
    return m_app->materializedRoot;
}

VykVersionInfo AppScope::version() const
{
    if (isDefault())
        return m_project->version;
    return m_app->version.value_or(VykVersionInfo());
}

void AppScope::setVersion(VykVersionInfo v) const
{
    if (isDefault())
        m_project->version = std::move(v);
    else
        m_app->version = std::move(v);
}

std::optional<TargetPlatformSet> AppScope::platforms() const
{
    if (!isDefault() && m_app->platforms)
        return m_app->platforms;
    return m_project->platforms;
}

void AppScope::setPlatforms(std::optional<TargetPlatformSet> p) const
{
    if (isDefault())
        m_project->platforms = std::move(p);
    else
        m_app->platforms = std::move(p);
}

uint32_t AppScope::color() const
{
    const auto &palette = ProjectAppPalette::entries();
    if (!m_app)
        return palette.front().value;
    if (m_app->colorValue)
        return *m_app->colorValue;
    size_t position = 0;
    for (size_t i = 0; i < m_project->apps.size(); ++i)
        if (m_project->apps[i].get() == m_app)
            position = i;
    return palette[position % palette.size()].value;
}

std::string AppScope::displayName() const
{
    return isDefault() ? m_project->name : m_project->name + " " + m_app->name;
}

std::string AppScope::packageName() const
{
    return toSnakeCaseName(displayName());
}

std::string AppScope::publishId() const
{
    // A sanitised copy exports under the id of the project it was made from.
    const VykProject *source = m_project->sanitizedFrom ? m_project->sanitizedFrom : m_project;
    const std::string base = m_project->publishIdOverride.value_or(source->id);
    return isDefault() ? base : base + "-" + m_app->id;
}

std::optional<std::string> AppScope::runAppId() const
{
    return isDefault() ? std::nullopt : std::optional<std::string>(m_app->id);
}

std::vector<Screen *> AppScope::navigationTargets(const Screen *from) const
{
    auto pages = screens();
    if (from && std::find(pages.begin(), pages.end(), from) == pages.end())
        pages.push_back(const_cast<Screen *>(from));
    return pages;
}

std::optional<std::string> AppScope::outsideMessage(const Screen &screen) const
{
    if (contains(screen))
        return std::nullopt;
    const std::string appName = m_app ? m_app->name : m_project->name;
    return "\"" + screen.name + "\" is not part of " + appName + ".";
}

void AppScope::applyTo(VykProject &copy) const
{
    if (isDefault())
        return;
    copyAppScopedSettings(settings(), copy.settings);
    if (auto root = rootComponent())
        copy.updateRoot(copyThroughJson(root));
    copy.platforms = platforms();
}

AppScope NewScreenTarget::scope() const
{
    return AppScope(project, apps.empty() ? nullptr : apps.front().get());
}

// ---- app operations of the project

const EditorAppView &VykProject::editorView() const
{
    static const AllAppsView all;
    static const SingleAppView single;
    if (editorShowsAll())
        return all;
    return single;
}

bool VykProject::includes(const ProjectApp &app, const std::string &screenId) const
{
    if (app.screenIds.contains(screenId))
        return true;
    if (!app.isDefault())
        return false;
    return std::none_of(apps.begin(), apps.end(), [&](const auto &a) { return a->screenIds.contains(screenId); });
}

Json VykProject::appsJson() const
{
    Json list = Json::array();
    for (const auto &app : apps)
        list.push_back(app->toJson());
    return list;
}

ProjectApp *VykProject::appById(const std::optional<std::string> &appId) const
{
    if (!appId)
        return nullptr;
    for (const auto &app : apps)
        if (app->id == *appId)
            return app.get();
    return nullptr;
}

ProjectApp *VykProject::defaultApp() const
{
    return appById(std::string(ProjectApp::defaultId));
}

ProjectApp *VykProject::workingApp() const
{
    if (ProjectApp *app = appById(workingAppId))
        return app;
    return defaultApp();
}

ProjectApp *VykProject::activeApp() const
{
    if (!executions.empty())
        return appById(executions.back()->appId);
    return workingApp();
}

AppScope VykProject::workingScope() const
{
    return AppScope(this, workingApp());
}

AppScope VykProject::scope() const
{
    return AppScope(this, activeApp());
}

AppScope VykProject::scopeOf(const ProjectApp *app) const
{
    return AppScope(this, app);
}

std::vector<Screen *> VykProject::editorScreens() const
{
    if (editorShowsAll()) {
        std::vector<Screen *> all;
        for (const auto &s : screens)
            all.push_back(s.get());
        return all;
    }
    return workingScope().screens();
}

AppScope VykProject::newScreenScope() const
{
    return editorShowsAll() ? AppScope(this, defaultApp()) : workingScope();
}

NewScreenTarget VykProject::newScreenTarget(const std::vector<ProjectApp *> &named) const
{
    NewScreenTarget target;
    target.project = this;
    if (!named.empty()) {
        for (ProjectApp *app : named) {
            auto shared = sharedApp(app);
            if (shared && std::find(target.apps.begin(), target.apps.end(), shared) == target.apps.end())
                target.apps.push_back(std::move(shared));
        }
        target.isExplicit = true;
        return target;
    }
    if (auto app = sharedApp(newScreenScope().app()))
        target.apps.push_back(std::move(app));
    return target;
}

std::shared_ptr<ProjectApp> VykProject::sharedApp(const ProjectApp *app) const
{
    for (const auto &a : apps)
        if (a.get() == app)
            return a;
    return nullptr;
}

std::optional<std::string> VykProject::newScreenTargetError(const NewScreenTarget &target) const
{
    if (target.project != this)
        return std::string("This page was requested for another project.");
    if (!target.isExplicit)
        return std::nullopt;
    std::vector<std::string> removed;
    for (const auto &app : target.apps) {
        const bool present = std::find(apps.begin(), apps.end(), app) != apps.end();
        if (!present)
            removed.push_back("\"" + app->name + "\"");
    }
    if (removed.empty())
        return std::nullopt;
    std::string names;
    for (size_t i = 0; i < removed.size(); ++i)
        names += (i ? ", " : "") + removed[i];
    return names + (removed.size() == 1 ? " is" : " are") + " no longer an app of \"" + name + "\". Choose the app again.";
}

void VykProject::assignNewScreen(const Screen &screen, const std::optional<NewScreenTarget> &to)
{
    const NewScreenTarget target = to ? *to : newScreenTarget();
    for (const auto &app : target.apps) {
        const bool present = std::find(apps.begin(), apps.end(), app) != apps.end();
        if (!present)
            continue;
        if (target.apps.size() == 1 && app->isDefault())
            continue;
        app->screenIds.insert(screen.id());
        if (!app->isDefault() && !app->entryScreenId)
            app->entryScreenId = screen.id();
    }
}

AppScope VykProject::editorScopeOf(const Screen *screen) const
{
    const AppScope working = workingScope();
    if (!screen || working.contains(*screen))
        return working;
    for (const auto &app : apps)
        if (includes(*app, screen->id()))
            return AppScope(this, app.get());
    return working;
}

std::vector<AppScopedSettings *> VykProject::allAppSettings()
{
    if (apps.empty())
        return {&settings};
    std::vector<AppScopedSettings *> all;
    for (const auto &app : apps)
        all.push_back(&AppScope(this, app.get()).settings());
    return all;
}

std::optional<std::string> VykProject::appNameError(const std::string &appName, const ProjectApp *editing) const
{
    if (appName.empty())
        return std::string("Enter a name");
    auto lower = [](std::string s) {
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        return s;
    };
    for (const auto &app : apps)
        if (app.get() != editing && lower(app->name) == lower(appName))
            return std::string("Another app already has this name");
    if (!(editing && editing->isDefault())) {
        const std::string package = toSnakeCaseName(name + " " + appName);
        if (package == AppScope(this, defaultApp()).packageName())
            return std::string("This name gives the same package as another app");
        for (const auto &app : apps)
            if (app.get() != editing && !app->isDefault() && AppScope(this, app.get()).packageName() == package)
                return std::string("This name gives the same package as another app");
    }
    return std::nullopt;
}

ProjectApp *VykProject::addApp(const std::string &appName, const std::string &currentAppName,
                               const std::vector<std::string> &pageIds, std::optional<std::string> appId)
{
    if (apps.empty())
        apps.push_back(std::make_shared<ProjectApp>(std::string(ProjectApp::defaultId), currentAppName));
    const auto &palette = ProjectAppPalette::entries();
    for (size_t i = 0; i < apps.size(); ++i)
        if (!apps[i]->colorValue)
            apps[i]->colorValue = palette[i % palette.size()].value;
    auto app = std::make_shared<ProjectApp>(appId ? std::move(*appId) : randomId(), appName);
    for (const std::string &pid : pageIds)
        if (screenById(pid))
            app->screenIds.insert(pid);
    std::vector<std::optional<uint32_t>> colors;
    for (const auto &a : apps)
        colors.push_back(a->colorValue);
    app->colorValue = ProjectAppPalette::nextFree(colors);
    app->settings = ProjectAppSettings::copyOf(settings);
    app->platforms = platforms;
    if (!app->screenIds.empty())
        app->entryScreenId = app->screenIds.items().front();
    apps.push_back(std::move(app));
    ProjectApp *added = apps.back().get();
    AppScope(this, added).rootComponent();
    return added;
}

std::vector<ProjectApp *> VykProject::appsOf(const Screen &screen) const
{
    std::vector<ProjectApp *> result;
    for (const auto &app : apps)
        if (includes(*app, screen.id()))
            result.push_back(app.get());
    return result;
}

bool VykProject::setScreenInApp(const Screen &screen, ProjectApp *app, bool include)
{
    std::vector<ProjectApp *> set = appsOf(screen);
    const auto at = std::find(set.begin(), set.end(), app);
    if (include == (at != set.end()))
        return true;
    if (include)
        set.push_back(app);
    else
        set.erase(at);
    if (set.empty())
        return false;
    const bool onlyDefault = set.size() == 1 && set.front()->isDefault();
    for (const auto &a : apps) {
        const bool inSet = std::find(set.begin(), set.end(), a.get()) != set.end();
        if (!inSet || (a->isDefault() && onlyDefault))
            a->screenIds.erase(screen.id());
        else
            a->screenIds.insert(screen.id());
    }
    if (!include) {
        if (app->entryScreenId == screen.id()) {
            const auto pages = AppScope(this, app).screens();
            app->entryScreenId = pages.empty() ? std::nullopt : std::optional<std::string>(pages.front()->id());
        }
        if (app->afterLoginScreenId == screen.id())
            app->afterLoginScreenId.reset();
    }
    return true;
}

void VykProject::removeApp(ProjectApp *app)
{
    if (!app || app->isDefault())
        return;
    const std::string removedId = app->id;
    std::erase_if(apps, [&](const auto &a) { return a.get() == app; });
    if (apps.size() == 1)
        apps.clear();
    if (workingAppId == removedId)
        workingAppId.reset();
    if (apps.empty())
        showingAllApps = false;
}

void VykProject::forgetScreens(const std::set<std::string> &ids)
{
    for (const auto &app : apps)
        for (const std::string &sid : ids)
            app->screenIds.erase(sid);
    for (const auto &app : apps) {
        if (app->entryScreenId && ids.count(*app->entryScreenId)) {
            const auto pages = AppScope(this, app.get()).screens();
            app->entryScreenId = pages.empty() ? std::nullopt : std::optional<std::string>(pages.front()->id());
        }
        if (app->afterLoginScreenId && ids.count(*app->afterLoginScreenId))
            app->afterLoginScreenId.reset();
    }
}

namespace {
// Ends a run whichever way its action leaves; runs may overlap, so the run
// is removed by identity.
struct ExecutionScope {
    std::vector<std::shared_ptr<AppExecution>> &stack;
    std::shared_ptr<AppExecution> execution;
    ~ExecutionScope() { std::erase(stack, execution); }
};
} // namespace

std::shared_ptr<AppExecution> startExecution(VykProject &project, const ProjectApp *app)
{
    if (app && std::none_of(project.apps.begin(), project.apps.end(), [&](const auto &a) { return a.get() == app; }))
        throw AppException("\"" + app->name + "\" is no longer an app of \"" + project.name + "\". Choose the app again.");
    auto execution = std::make_shared<AppExecution>(AppExecution{app ? std::optional<std::string>(app->id) : std::nullopt});
    project.executions.push_back(execution);
    return execution;
}

void VykProject::withExecutableApp(const ProjectApp *app, const std::function<void()> &action)
{
    ExecutionScope run{executions, startExecution(*this, app)};
    action();
}

QCoro::Task<void> VykProject::withExecutableAppAsync(const ProjectApp *app, std::function<QCoro::Task<void>()> action)
{
    ExecutionScope run{executions, startExecution(*this, app)};
    co_await action();
}

} // namespace brevane

#pragma once

// Running a project inside the editor: the app a run or an export executes
// under, the run view (a navigating run or a canvas preview), the run link
// and the process-wide values the last run leaves for host functions.

#include "models/project/app_scope.h"
#include "models/project/canvas_preview_mode.h"
#include "models/project/project_model.h"
#include "toolkit/foundation/key.h"
#include "toolkit/rendering/box_constraints.h"
#include "toolkit/widgets/framework.h"

#include <qcoro/qcorofwd.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brevane {

class VykProcessError;

// The app of a multi-app project a run or an export executes under (none:
// the project's single app). Equal by the identity of project and app.
class ExecutableApp {
public:
    ExecutableApp(VykProject &project, const ProjectApp *app = nullptr) : project(&project), app(app) {}

    AppScope scope() const { return project->scopeOf(app); }
    // Run `body` with the app active; fail before it runs when the app is no
    // longer the project's.
    void run(const std::function<void()> &body) const { project->withExecutableApp(app, body); }
    QCoro::Task<void> runAsync(std::function<QCoro::Task<void>()> body) const;

    bool operator==(const ExecutableApp &other) const { return project == other.project && app == other.app; }
    size_t hash() const;

    VykProject *project;
    const ProjectApp *app;
};

struct ExecutableAppHash {
    size_t operator()(const ExecutableApp &app) const { return app.hash(); }
};

// The keys of the most recent run that is not a debug run (null keys after
// a debug run); host functions that push pages or show sheets fall back to
// them.
toolkit::Key &runNavigatorKey();
toolkit::Key &runScaffoldKey();

// The run's keys for host functions below it.
class LocalRunKeysProvider : public toolkit::InheritedWidget {
public:
    struct Args {
        toolkit::Key key{};
        toolkit::Key navigatorKey{};
        toolkit::Key scaffoldKey{};
        toolkit::WidgetRef child{};
    };
    explicit LocalRunKeysProvider(Args a)
        : InheritedWidget(std::move(a.key), std::move(a.child)), navigatorKey(std::move(a.navigatorKey)),
          scaffoldKey(std::move(a.scaffoldKey)) {}
    static toolkit::WidgetRef make(Args a) { return std::make_shared<LocalRunKeysProvider>(std::move(a)); }
    bool updateShouldNotify(const toolkit::InheritedWidget &oldWidget) const override
    {
        const auto &old = static_cast<const LocalRunKeysProvider &>(oldWidget);
        return !(old.navigatorKey == navigatorKey) || !(old.scaffoldKey == scaffoldKey);
    }
    static const LocalRunKeysProvider *maybeOf(toolkit::BuildContext &context)
    {
        return context.dependOnInheritedWidgetOfExactType<LocalRunKeysProvider>();
    }

    const toolkit::Key navigatorKey;
    const toolkit::Key scaffoldKey;
};

// How `VykProject::run` is asked to run.
struct ProjectRunOptions {
    // None: the project's current scope, taken anew at every use.
    std::optional<AppScope> appScope;
    bool debug = false;      // makes no keys
    bool navigator = false;  // a navigating run; else a canvas preview
    int runCount = 0;        // raised by callers to restart the app
    Viewable *screen = nullptr;
    // The caller's context: a navigating run below a running-mode runtime
    // provider reads the studio simulation of the project's data sources,
    // unless that provider switched it off.
    toolkit::BuildContext *context = nullptr;
};

// What a run decides once, as it is entered.
struct ProjectRunFlags {
    bool studioSimulation = false;
    bool simulatedSignIn = false;
    // A Supabase backend is reachable (only with studio simulation).
    bool realSupabase = false;
    // The project's Supabase connection (URL and key) while a real
    // Supabase backend is in use.
    std::string supabaseConnection;
};
ProjectRunFlags projectRunFlags(const VykProject &project, const ProjectRunOptions &options);

using RunErrorCallback = std::function<void(const VykProcessError &)>;

// The run view of a project (see `VykProject::run`).
toolkit::WidgetRef projectRunView(VykProject &project, const toolkit::BoxConstraints &constraints,
                                  RunErrorCallback onError, ProjectRunOptions options = {});

// A page inside a run: initialises the page's own code (once per page in
// the running modes, on every attach and update while editing), runs
// "initState" when it enters the running mode, and builds its tree under the
// page's scope, rebuilding on the page's refresh events.
toolkit::WidgetRef screenRunView(Screen &screen);

// Shown in the running mode for a page whose tree was not generated yet.
class ScreenNotGeneratedView : public toolkit::StatelessWidget {
public:
    toolkit::WidgetRef build(toolkit::BuildContext &context) const override;
};

// Shown centred while a run waits (a stored sign-in being restored, a
// record being saved).
class RunProgressIndicator : public toolkit::StatelessWidget {
public:
    toolkit::WidgetRef build(toolkit::BuildContext &context) const override;
};

// "/run/" + project id, then "/" + app id for an app other than the
// project's own.
std::string runRoutePathOf(const AppScope &scope);

// The run link's services: a fresh sign-in token of the signed-in account
// (the worker service installs it) and the web studio's address (a setting).
std::function<QCoro::Task<std::string>()> &customTokenHook();
std::string &webStudioBaseUrl();

// The collections whose rows depend on who is signed in: over every page of
// the project, each component whose first data-loader parameter names a
// collection and whose stored form refers to the signed-in user (an
// "authentication" binding, or code mentioning "Auth."). Each name once, in
// the order met.
std::vector<std::string> authDependentCollections(const VykProject &project);

// Gives the page's state variables their initial values again; a failing
// variable is printed and skipped (`VykProject::resetStateToInitial` does
// this for the app state and every page).
void resetStateToInitial(Screen &screen);

} // namespace brevane

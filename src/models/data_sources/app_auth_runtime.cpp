#include "models/data_sources/app_auth_runtime.h"

#include "models/project/app_scope.h"
#include "models/project/project_model.h"
#include "models/state_namespace.h"

namespace brevane {

namespace {

struct Binding {
    int token = 0;
    bool simulate = false;
};

struct Runtime {
    std::map<const VykProject *, std::shared_ptr<AppAuthController>> controllers;
    std::map<const VykProject *, std::shared_ptr<AppAuthController>> simulations;
    std::map<const VykProject *, Binding> bindings;
    int nextToken = 0;
};

Runtime &runtime()
{
    static Runtime r;
    return r;
}

std::shared_ptr<AppAuthController> &slot(std::map<const VykProject *, std::shared_ptr<AppAuthController>> &map,
                                          const VykProject *project)
{
    auto &controller = map[project];
    if (!controller)
        controller = std::make_shared<AppAuthController>();
    return controller;
}

// The "Auth" namespace of user code reads the same state.
AppAuthSnapshot snapshotOf(const AppAuthState &state)
{
    AppAuthSnapshot snapshot;
    snapshot.isLoggedIn = state.isSignedIn();
    snapshot.isLoading = state.isLoading || state.isRestoring();
    if (state.user)
        snapshot.user = AppAuthUserSnapshot{state.user->id, state.user->email, false, std::nullopt};
    return snapshot;
}

void installNamespaceReader()
{
    auto &hook = appAuthStateHook();
    if (!hook)
        hook = [](const VykProject &project) { return snapshotOf(AppAuthRuntime::stateFor(project)); };
}

} // namespace

AppAuthRuntime::Release AppAuthRuntime::mountRuntime(const VykProject &project, bool simulate)
{
    installNamespaceReader();
    Runtime &r = runtime();
    const int token = ++r.nextToken;
    if (simulate)
        r.simulations[&project] = std::make_shared<AppAuthController>();
    r.bindings[&project] = Binding{token, simulate};
    return [&project, token] {
        Runtime &r = runtime();
        const auto found = r.bindings.find(&project);
        if (found == r.bindings.end() || found->second.token != token)
            return;
        if (found->second.simulate)
            r.simulations.erase(&project);
        r.bindings.erase(found);
    };
}

AppAuthController &AppAuthRuntime::observableController(const VykProject &project)
{
    Runtime &r = runtime();
    const auto bound = r.bindings.find(&project);
    if (bound != r.bindings.end() && bound->second.simulate)
        return *slot(r.simulations, &project);
    return *slot(r.controllers, &project);
}

std::function<QCoro::Task<AppAuthState>(const VykProject &)> &AppAuthRuntime::storedSessionReader()
{
    static std::function<QCoro::Task<AppAuthState>(const VykProject &)> reader;
    return reader;
}

QCoro::Task<void> AppAuthRuntime::restore(const VykProject &project)
{
    Runtime &r = runtime();
    const auto bound = r.bindings.find(&project);
    if (bound != r.bindings.end() && bound->second.simulate) {
        if (!project.scope().settings().authenticationEnabled())
            observableController(project).publish(AppAuthState::signedOut());
        co_return;
    }
    // Held: a run may be disposed while the session is read.
    std::shared_ptr<AppAuthController> controller = slot(r.controllers, &project);
    controller->publish(AppAuthState::restoring());
    AppAuthState restored = AppAuthState::signedOut();
    if (const auto reader = storedSessionReader())
        restored = co_await reader(project);
    controller->publish(std::move(restored));
}

void AppAuthRuntime::resetForTesting()
{
    runtime() = Runtime();
}

} // namespace brevane

#include "models/actions/auth_navigation_guard.h"

#include "models/project/app_scope.h"
#include "models/project/project_model.h"
#include "models/screen_model.h"
#include "models/state_namespace.h"

namespace brevane {
namespace {

bool signInEnabled(const VykProject &project)
{
    return project.scope().settings().authenticationEnabled();
}

Screen *afterLoginScreen(const VykProject &project)
{
    const std::optional<std::string> id = project.scope().afterLoginScreenId();
    return id ? project.screenById(*id) : nullptr;
}

} // namespace

AppAuthState AuthNavigationGuard::currentState(const VykProject &project)
{
    const auto &hook = appAuthStateHook();
    return hook ? AppAuthState::fromSnapshot(hook(project)) : AppAuthState::signedOut();
}

bool AuthNavigationGuard::isAllowed(const VykProject &project, const Screen &page,
                                    const std::optional<AppAuthState> &state)
{
    if (!project.scope().contains(page))
        return false;
    if (!signInEnabled(project))
        return true;
    const AppAuthState current = state ? *state : currentState(project);
    if (current.isLoading || current.isRestoring())
        return false;
    switch (page.pageAccess) {
    case PageAccess::isPublic:
        return true;
    case PageAccess::authenticated:
        return current.isSignedIn();
    case PageAccess::unauthenticatedOnly:
        return !current.isSignedIn();
    }
    return false;
}

Screen *AuthNavigationGuard::resolve(const VykProject &project, Screen *page, const AppAuthState &state)
{
    if (page && isAllowed(project, *page, state))
        return page;
    std::set<std::string> exclude;
    if (page)
        exclude.insert(page->id());
    return fallback(project, state, exclude);
}

Screen *AuthNavigationGuard::startup(const VykProject &project, const AppAuthState &state)
{
    const AppScope scope = project.scope();
    if (!signInEnabled(project))
        return scope.startScreen();
    if (state.isLoading || state.isRestoring())
        return nullptr;
    Screen *page = state.isSignedIn() ? afterLoginScreen(project) : nullptr;
    if (!page)
        page = scope.startScreen();
    return resolve(project, page, state);
}

Screen *AuthNavigationGuard::fallback(const VykProject &project, const AppAuthState &state,
                                      const std::set<std::string> &exclude)
{
    const AppScope scope = project.scope();
    if (!signInEnabled(project))
        return scope.startScreen();
    std::set<const Screen *> tried;
    const auto accept = [&](Screen *page) {
        if (!page || exclude.count(page->id()) || !tried.insert(page).second)
            return false;
        return isAllowed(project, *page, state);
    };
    if (state.isSignedIn())
        if (Screen *page = afterLoginScreen(project); accept(page))
            return page;
    if (Screen *page = scope.entryScreen(); accept(page))
        return page;
    const std::vector<Screen *> pages = scope.screens();
    for (Screen *page : pages)
        if (page->pageAccess == PageAccess::isPublic && accept(page))
            return page;
    for (Screen *page : pages)
        if (accept(page))
            return page;
    return nullptr;
}

Screen *AuthNavigationGuard::postAuthentication(const VykProject &project, const std::optional<AppAuthState> &state)
{
    if (!signInEnabled(project))
        return nullptr;
    const AppAuthState current = state ? *state : currentState(project);
    Screen *page = nullptr;
    if (current.isSignedIn() && !current.isLoading)
        page = afterLoginScreen(project);
    if (!page)
        page = project.scope().entryScreen();
    return resolve(project, page, current);
}

} // namespace brevane

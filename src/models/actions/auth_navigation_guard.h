#pragma once

// Which pages of a running app the end user may open, given the app's
// sign-in setting, each page's access and the sign-in state.

#include "models/auth/app_auth_state.h"

#include <optional>
#include <set>
#include <string>

namespace brevane {

class Screen;
class VykProject;

struct AuthNavigationGuard {
    // The state the project's sign-in runtime reports now.
    static AppAuthState currentState(const VykProject &project);

    // False for a page outside the project's current app; true with sign-in
    // off; false while loading or restoring; else by the page's access.
    static bool isAllowed(const VykProject &project, const Screen &page,
                          const std::optional<AppAuthState> &state = std::nullopt);
    // The page itself when allowed, else the fallback without it.
    static Screen *resolve(const VykProject &project, Screen *page, const AppAuthState &state);
    // The first page to show: the start page with sign-in off; none while
    // loading or restoring; else the after-login page when signed in, or
    // the start page, resolved for the state.
    static Screen *startup(const VykProject &project, const AppAuthState &state);
    // With sign-in off the start page; else the first allowed page not in
    // `exclude` among the after-login page (signed in only), the entry page,
    // the public pages and all pages of the app; none when there is none.
    static Screen *fallback(const VykProject &project, const AppAuthState &state,
                            const std::set<std::string> &exclude = {});
    // Where a finished sign-in or sign-out leads; none with sign-in off.
    static Screen *postAuthentication(const VykProject &project,
                                      const std::optional<AppAuthState> &state = std::nullopt);
};

} // namespace brevane

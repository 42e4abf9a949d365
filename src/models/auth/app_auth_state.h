#pragma once

// The end-user sign-in state of a running app, as the sign-in runtime
// publishes it and the navigation guard reads it.

#include <optional>
#include <string>

namespace brevane {

struct AppAuthSnapshot;

enum class AppAuthLifecycle { signedOut, restoring, authenticated, temporarilyUnavailable };

struct AppAuthUser {
    std::string id;
    std::optional<std::string> email;
};

struct AppAuthState {
    AppAuthLifecycle lifecycle = AppAuthLifecycle::signedOut;
    std::optional<AppAuthUser> user;
    // A sign-in, sign-up or sign-out is under way.
    bool isLoading = false;

    // A session with a user: authenticated, or kept while the backend is
    // temporarily unreachable.
    bool isSignedIn() const
    {
        return user.has_value() &&
               (lifecycle == AppAuthLifecycle::authenticated || lifecycle == AppAuthLifecycle::temporarilyUnavailable);
    }
    bool isRestoring() const { return lifecycle == AppAuthLifecycle::restoring; }

    static AppAuthState signedOut() { return {}; }
    static AppAuthState restoring() { return {AppAuthLifecycle::restoring, std::nullopt, false}; }
    static AppAuthState authenticated(AppAuthUser user) { return {AppAuthLifecycle::authenticated, std::move(user), false}; }
    // The state the namespace hook reports (signed in or not, loading).
    static AppAuthState fromSnapshot(const AppAuthSnapshot &snapshot);
};

} // namespace brevane

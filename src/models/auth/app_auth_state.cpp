#include "models/auth/app_auth_state.h"

#include "models/state_namespace.h"

namespace brevane {

AppAuthState AppAuthState::fromSnapshot(const AppAuthSnapshot &snapshot)
{
    AppAuthState state;
    state.isLoading = snapshot.isLoading;
    if (snapshot.isLoggedIn) {
        state.lifecycle = AppAuthLifecycle::authenticated;
        state.user = AppAuthUser{snapshot.user ? snapshot.user->id : std::string(),
                                 snapshot.user ? snapshot.user->email : std::nullopt};
    }
    return state;
}

} // namespace brevane

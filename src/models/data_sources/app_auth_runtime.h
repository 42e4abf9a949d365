#pragma once

// The end-user sign-in runtime of a previewed app: one observable
// controller per project (a separate one while a run simulates sign-in),
// bound to a run by `mountRuntime`, and the restore of a stored sign-in.

#include "common/cubit.h"
#include "models/auth/app_auth_state.h"

#include <QCoro/QCoroTask>

#include <functional>
#include <map>
#include <memory>

namespace brevane {

class VykProject;

// Publishes the sign-in state of one project's end user.
class AppAuthController : public Cubit<AppAuthState> {
public:
    AppAuthController() : Cubit(AppAuthState::signedOut()) {}
    void publish(AppAuthState state) { emit(std::move(state)); }
};

class AppAuthRuntime {
public:
    using Release = std::function<void()>;

    // Binds the project's sign-in runtime to a run, simulated when
    // `simulate`; the release removes the binding only while it is still
    // this mount's.
    static Release mountRuntime(const VykProject &project, bool simulate);
    // The controller views listen to: the simulation's while a run
    // simulates sign-in, else the project's own.
    static AppAuthController &observableController(const VykProject &project);
    static AppAuthState stateFor(const VykProject &project) { return observableController(project).state(); }
    // Restores the stored sign-in: a simulation publishes signed out when
    // the app has sign-in off; a real backend publishes restoring, then what
    // its stored session gives (signed out without one).
    static QCoro::Task<void> restore(const VykProject &project);

    // Reads and refreshes a stored session of a real backend; installed by
    // the backends. Without one nobody is signed in after a restore.
    static std::function<QCoro::Task<AppAuthState>(const VykProject &)> &storedSessionReader();
    // Forgets every controller and binding (tests).
    static void resetForTesting();
};

} // namespace brevane

#pragma once

#include <QCoro/QCoroTask>

#include <functional>
#include <string>
#include <vector>

namespace brevane::platform {

// The embedded backend's core: keeps the initialised app instances. The
// embedded backend needs no network, so starting it only prepares its
// folder under the user's data folder.
class FirebaseCore {
public:
    // Initialises the default app instance; a second call returns at once.
    static QCoro::Task<void> initializeApp();
    // Names of the initialised app instances ("[DEFAULT]").
    static std::vector<std::string> apps();

    // Forgets the app instances (tests).
    static void resetForTesting();
};

} // namespace brevane::platform

#pragma once

#include <memory>

namespace brevane {

class VykProject;

// The service-registry singleton holding the open project (none while no
// project is open).
class UserProjectCollection {
public:
    std::shared_ptr<VykProject> project;

    // The registry's open project; none when no collection is registered or
    // no project is open.
    static VykProject *openProject();
};

} // namespace brevane

#include "parameter/user_project_collection.h"

#include "common/service_registry.h"

namespace brevane {

VykProject *UserProjectCollection::openProject()
{
    ServiceRegistry &registry = sl();
    if (!registry.isRegistered<UserProjectCollection>())
        return nullptr;
    auto collection = registry.get<UserProjectCollection>();
    return collection ? collection->project.get() : nullptr;
}

} // namespace brevane

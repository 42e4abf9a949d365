#include "models/model_scopes.h"

#include "common/service_registry.h"
#include "compiler/processor/processor.h"

namespace brevane {

std::shared_ptr<Processor> systemScope()
{
    ServiceRegistry &registry = sl();
    if (!registry.isRegistered<Processor>("system"))
        registry.registerSingleton<Processor>(Processor::build("System"), "system");
    return registry.get<Processor>("system");
}

std::shared_ptr<Processor> mainScope()
{
    ServiceRegistry &registry = sl();
    if (!registry.isRegistered<Processor>()) {
        Processor::BuildOptions options;
        options.parent = systemScope();
        registry.registerSingleton<Processor>(Processor::build("MainScope", options));
    }
    return registry.get<Processor>();
}

} // namespace brevane

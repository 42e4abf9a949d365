#include "compiler/processor/check_only_config.h"

#include "compiler/processor/processor.h"

namespace brevane {

void CheckOnlyConfig::setCurrent(const std::optional<CheckOnlyConfig> &config)
{
    static std::optional<CheckOnlyConfig> held;
    held = config;
    s_current = held ? &*held : nullptr;
    // Name lookups remember where they found a name; that may now be a
    // skipped scope, or a scope skipped until now may hold the name.
    Processor::structureChanged();
}

} // namespace brevane

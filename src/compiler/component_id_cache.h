#pragma once

// The components that `lookUp` found by id. Entries stay for the whole run,
// so a later look-up of an id answers the component found first; a run
// start empties it.

#include <memory>
#include <string>
#include <unordered_map>

namespace brevane {

class Component;

inline std::unordered_map<std::string, std::shared_ptr<Component>> &componentIdCache()
{
    static std::unordered_map<std::string, std::shared_ptr<Component>> cache;
    return cache;
}

} // namespace brevane

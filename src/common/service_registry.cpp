#include "common/service_registry.h"

#include "common/app_exception.h"

#include <cxxabi.h>

#include <cstdlib>

namespace brevane {

std::string demangledTypeName(const std::type_info &type)
{
    int status = 0;
    char *name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string result = (status == 0 && name) ? name : type.name();
    std::free(name);
    return result;
}

void ServiceRegistry::put(const std::type_info &type, const std::string &name, Entry entry)
{
    m_entries[{std::type_index(type), name}] = std::move(entry);
}

std::shared_ptr<void> ServiceRegistry::resolve(const std::type_info &type, const std::string &name)
{
    auto it = m_entries.find({std::type_index(type), name});
    if (it == m_entries.end()) {
        std::string message = "Object/factory with type " + demangledTypeName(type);
        if (!name.empty())
            message += " and instance name \"" + name + "\"";
        message += " is not registered in the service registry";
        throw AppException(message);
    }
    Entry &entry = it->second;
    switch (entry.kind) {
    case Kind::singleton:
        return entry.instance;
    case Kind::lazySingleton:
        if (!entry.instance) {
            // A failed build keeps nothing, so the next lookup retries.
            // std::map keeps `entry` valid while the builder uses the registry.
            entry.instance = entry.builder();
        }
        return entry.instance;
    case Kind::factory:
        return entry.builder();
    }
    return nullptr;
}

bool ServiceRegistry::contains(const std::type_info &type, const std::string &name) const
{
    return m_entries.count({std::type_index(type), name}) > 0;
}

void ServiceRegistry::reset()
{
    m_entries.clear();
}

ServiceRegistry &sl()
{
    static ServiceRegistry registry;
    return registry;
}

} // namespace brevane

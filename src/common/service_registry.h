#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

namespace brevane {

// The readable (demangled) name of a type, for error messages.
std::string demangledTypeName(const std::type_info &type);

// Maps a type, plus an optional instance name, to one registration:
// - singleton: an instance handed out for the rest of the process;
// - lazy singleton: a builder run at the first lookup, its result kept;
// - factory: a builder run at every lookup, each caller owning the result.
// Nothing is unregistered. Registering the same type and name again
// replaces the earlier registration. A lookup of an unregistered type
// throws an AppException naming the type and the instance name.
// One UI thread fills and reads it; it does not lock.
class ServiceRegistry {
public:
    template<class T>
    void registerSingleton(std::shared_ptr<T> instance, const std::string &instanceName = {})
    {
        Entry entry;
        entry.kind = Kind::singleton;
        entry.instance = std::move(instance);
        put(typeid(T), instanceName, std::move(entry));
    }

    template<class T>
    void registerLazySingleton(std::function<std::shared_ptr<T>()> builder, const std::string &instanceName = {})
    {
        Entry entry;
        entry.kind = Kind::lazySingleton;
        entry.builder = [builder = std::move(builder)]() -> std::shared_ptr<void> { return builder(); };
        put(typeid(T), instanceName, std::move(entry));
    }

    template<class T>
    void registerFactory(std::function<std::shared_ptr<T>()> builder, const std::string &instanceName = {})
    {
        Entry entry;
        entry.kind = Kind::factory;
        entry.builder = [builder = std::move(builder)]() -> std::shared_ptr<void> { return builder(); };
        put(typeid(T), instanceName, std::move(entry));
    }

    template<class T>
    std::shared_ptr<T> get(const std::string &instanceName = {})
    {
        return std::static_pointer_cast<T>(resolve(typeid(T), instanceName));
    }

    template<class T>
    bool isRegistered(const std::string &instanceName = {}) const
    {
        return contains(typeid(T), instanceName);
    }

    // Drops every registration (tests that share the process-wide registry).
    void reset();

private:
    enum class Kind { singleton, lazySingleton, factory };
    struct Entry {
        Kind kind = Kind::singleton;
        std::shared_ptr<void> instance;
        std::function<std::shared_ptr<void>()> builder;
    };
    using Key = std::pair<std::type_index, std::string>;

    void put(const std::type_info &type, const std::string &name, Entry entry);
    std::shared_ptr<void> resolve(const std::type_info &type, const std::string &name);
    bool contains(const std::type_info &type, const std::string &name) const;

    std::map<Key, Entry> m_entries;
};

// The process-wide registry (`sl`).
ServiceRegistry &sl();

} // namespace brevane

#pragma once

#include "compiler/data_type.h"
#include "models/vyk_ui_core/component/component_model.h"

#include <map>
#include <string>

namespace brevane {

enum class WidgetStateStorage { valueBinder, textController };

// The live value a component exposes to bindings, with the names the Dart
// export reads it by.
struct WidgetStateSpec {
    std::string name;
    DataType dataType;
    bool nullable = false;
    WidgetStateStorage storage = WidgetStateStorage::valueBinder;
    std::map<std::string, DataType> fieldTypes;
    std::string collection;

    // "_widgetState" + the id's letters, digits and underscores (first one
    // upper-cased; "widget" when none are left) + "Controller".
    static std::string controllerName(Component &component);
    // The collection binder's controller when the component has one.
    static std::string exportControllerExpression(Component &component);
    // Reads the value in exported code; "null" when nothing can read it.
    std::string exportReadExpression(Component &component) const;
};

// The cache of the futures data loaders await, by key: "data:" + collection
// for a whole collection, "data:" + collection + "|v" ... for its queries,
// the trimmed code text for any other future.
class DataLoaderWidget {
public:
    using CachedFuture = std::shared_ptr<void>;
    static std::map<std::string, CachedFuture> &futureCache();
    static bool hasCachedFuture(const std::string &key) { return futureCache().count(key) > 0; }
    // A collection key ("data:" and no "|") drops the collection and every
    // query of it; any other key only its own entry.
    static void clearCache(const std::string &key);
    static void clearCollectionCache(const std::string &collection) { clearCache("data:" + collection); }
    static void clearAllCaches() { futureCache().clear(); }
};

// The interpreter scope of the action currently running; actions publish
// their scope for the synchronous work they run (the coroutine that starts
// them passes it on explicitly).
class ProcessorProvider {
public:
    static Processor *executionProcessor();
    template<typename F>
    static auto runWithProcessor(F &&function, Processor *processor)
    {
        Scope scope(processor);
        return function();
    }

private:
    struct Scope {
        explicit Scope(Processor *p);
        ~Scope();
        Processor *previous;
    };
};

} // namespace brevane

#pragma once

// The record a form screen edits, and the search text of a collection, while
// the app runs in the preview: one map of form values per collection. Keys
// are field names plus "_pkValue", "_rowNumber" and "_searchQuery".

#include "compiler/processor/value.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace brevane {

class CollectionFormState {
public:
    using Values = std::map<std::string, vyk::Value>;

    // The collection's own values, created empty (and kept) when missing.
    static Values &of(const std::string &collection);
    // The value under the key; creates nothing.
    static std::optional<vyk::Value> getField(const std::string &collection, const std::string &key);
    // Setting "_searchQuery" announces the collection to search listeners
    // before it returns.
    static void setField(const std::string &collection, const std::string &key, const vyk::Value &value);
    static void populate(const std::string &collection, const Values &values);
    static void clear(const std::string &collection);
    static void clearAll();
    static std::optional<Values> snapshot(const std::string &collection);
    // None forgets the collection's values.
    static void restore(const std::string &collection, const std::optional<Values> &snapshot);
    // The values whose keys do not begin with "_".
    static Values editableFields(const std::string &collection);
    static std::optional<std::string> pkValue(const std::string &collection);
    // The form holds an existing record (a "_pkValue" that is not null).
    static bool isEditing(const std::string &collection);

    // Names of collections whose search text was set, delivered at once.
    static int listenSearchChanges(std::function<void(const std::string &)> listener);
    static void cancelSearchListener(int id);
};

} // namespace brevane

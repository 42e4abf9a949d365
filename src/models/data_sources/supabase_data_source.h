#pragma once

// What a run needs to know of Supabase-backed collections: the binding a
// collection resolves to (its own, completed from the project's connection)
// and whether that binding can reach a project.

#include "common/json.h"
#include "models/project/project_settings_model.h"

#include <optional>
#include <string>

namespace brevane {

class VykProject;
struct DataCollectionRecord;

// A collection's binding to a Supabase table.
struct SupabaseSourceBinding {
    std::string projectUrl;
    std::string publishableKey;
    std::string tableName;
    std::string schemaName = "public";
    std::string primaryKey = "id";

    static SupabaseSourceBinding fromJson(const Json &json);
};

class SupabaseDataSource {
public:
    // The collection's "source" is of type "supabase".
    static bool isSupabase(const DataCollectionRecord &collection);
    // The collection's own binding when it names URL and key; else one
    // completed from the project's connection; else its own as it is.
    static SupabaseSourceBinding bindingFor(const DataCollectionRecord &collection, const VykProject &project);
    // The resolved binding has a non-blank URL and key.
    static bool hasConnection(const DataCollectionRecord &collection, const VykProject &project);
};

} // namespace brevane

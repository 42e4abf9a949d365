#include "models/data_sources/supabase_data_source.h"

#include "common/text_utils.h"
#include "models/project/project_model.h"
#include "models/project/project_settings_model.h"

namespace brevane {

SupabaseSourceBinding SupabaseSourceBinding::fromJson(const Json &json)
{
    SupabaseSourceBinding binding;
    binding.projectUrl = jsonOptText(json, "projectUrl").value_or("");
    binding.publishableKey = jsonOptText(json, "publishableKey").value_or(jsonOptText(json, "anonKey").value_or(""));
    binding.tableName = jsonOptText(json, "tableName").value_or(jsonOptText(json, "table").value_or(""));
    binding.schemaName = jsonOptText(json, "schemaName").value_or("public");
    binding.primaryKey = jsonOptText(json, "primaryKey").value_or("id");
    return binding;
}

bool SupabaseDataSource::isSupabase(const DataCollectionRecord &collection)
{
    const Json &source = jsonMember(collection.json, "source");
    return jsonMember(source, "type") == "supabase";
}

SupabaseSourceBinding SupabaseDataSource::bindingFor(const DataCollectionRecord &collection, const VykProject &project)
{
    const SupabaseSourceBinding own = SupabaseSourceBinding::fromJson(jsonMember(collection.json, "source"));
    if (!isBlank(own.projectUrl) && !isBlank(own.publishableKey))
        return own;
    const std::optional<VykSupabaseConnect> connect = VykSupabaseConnect::of(project);
    if (!connect)
        return own;
    SupabaseSourceBinding merged = own;
    merged.projectUrl = isBlank(own.projectUrl) ? connect->projectUrl : own.projectUrl;
    merged.publishableKey = isBlank(own.publishableKey) ? connect->publishableKey : own.publishableKey;
    merged.schemaName = own.schemaName.empty() ? connect->schemaName : own.schemaName;
    return merged;
}

bool SupabaseDataSource::hasConnection(const DataCollectionRecord &collection, const VykProject &project)
{
    const SupabaseSourceBinding binding = bindingFor(collection, project);
    return !isBlank(binding.projectUrl) && !isBlank(binding.publishableKey);
}

} // namespace brevane

#include "models/data_sources/supabase_data_source.h"

#include "common/text_utils.h"
#include "models/project/project_model.h"
#include "models/project/project_settings_model.h"

namespace brevane {

namespace {

// A member converted to text; none when absent or null.
std::optional<std::string> textOf(const Json &object, std::string_view key)
{
    const Json &value = jsonMember(object, key);
    if (value.is_null())
        return std::nullopt;
    if (value.is_string())
        return value.get<std::string>();
    return dumpJson(value);
}

} // namespace

VykSupabaseConnect VykSupabaseConnect::fromJson(const Json &json)
{
    VykSupabaseConnect connect;
    if (!json.is_object())
        return connect;
    connect.projectUrl = textOf(json, "projectUrl").value_or("");
    connect.publishableKey = textOf(json, "publishableKey").value_or(textOf(json, "anonKey").value_or(""));
    connect.schemaName = textOf(json, "schemaName").value_or("public");
    return connect;
}

bool VykSupabaseConnect::isValid() const
{
    return !isBlank(projectUrl) && !isBlank(publishableKey);
}

std::optional<VykSupabaseConnect> VykSupabaseConnect::of(const VykProject &project)
{
    const Json &connect = jsonMember(project.settings.toJson(), "supabaseConnect");
    if (connect.is_null())
        return std::nullopt;
    return fromJson(connect);
}

SupabaseSourceBinding SupabaseSourceBinding::fromJson(const Json &json)
{
    SupabaseSourceBinding binding;
    binding.projectUrl = textOf(json, "projectUrl").value_or("");
    binding.publishableKey = textOf(json, "publishableKey").value_or(textOf(json, "anonKey").value_or(""));
    binding.tableName = textOf(json, "tableName").value_or(textOf(json, "table").value_or(""));
    binding.schemaName = textOf(json, "schemaName").value_or("public");
    binding.primaryKey = textOf(json, "primaryKey").value_or("id");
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

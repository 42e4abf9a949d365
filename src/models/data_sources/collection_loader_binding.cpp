#include "models/data_sources/collection_loader_binding.h"

#include "compiler/vyk_variable.h"
#include "components/rendering/data_loader_widget.h"
#include "models/data_sources/data_source_registry.h"
#include "models/project/canvas_preview_mode.h"
#include "models/project/project_model.h"
#include "parameter/user_project_collection.h"

namespace brevane {

CollectionLoaderBinding::Loader &CollectionLoaderBinding::delegate()
{
    static Loader loader;
    return loader;
}

std::shared_ptr<LoaderFuture> CollectionLoaderBinding::loadCollection(const std::string &collection)
{
    return CollectionLoaderBinding(collection).load();
}

std::shared_ptr<LoaderFuture> CollectionLoaderBinding::loadDefaultCollection(const std::string &collection)
{
    return CollectionLoaderBinding(collection).loadDefault();
}

std::shared_ptr<LoaderFuture> CollectionLoaderBinding::load() const
{
    if (const Loader &override = delegate()) {
        if (auto future = override(collection))
            return future;
        auto failed = std::make_shared<LoaderFuture>();
        failed->fail(nullptr);
        return failed;
    }
    return loadDefault();
}

vyk::Value CollectionLoaderBinding::rowMaps(const DataSource::Records &records)
{
    std::vector<vyk::Value> rows;
    rows.reserve(records.size());
    for (const DataRecord &record : records) {
        vyk::Value row = vyk::Value::map();
        auto *map = row.mapObj();
        for (const auto &[field, value] : record.fields) {
            if (field != "_pkValue" && field != "_rowNumber")
                map->put(vyk::Value::utf8(field), value);
        }
        map->put(vyk::Value::utf8("_pkValue"), vyk::Value::utf8(record.pkValue.value_or(std::string())));
        map->put(vyk::Value::utf8("_rowNumber"), vyk::Value::integer(record.rowNumber.value_or(0)));
        rows.push_back(std::move(row));
    }
    return vyk::Value::list(std::move(rows));
}

vyk::Value CollectionLoaderBinding::mockRows(const std::string &collection)
{
    if (VykProject *project = UserProjectCollection::openProject()) {
        for (const auto &record : project->dataCollections) {
            if (!record || record->collectionName() != collection)
                continue;
            const Json &mock = jsonMember(record->json, "mockRows");
            if (!mock.is_array())
                break;
            std::vector<vyk::Value> rows;
            for (const Json &row : mock)
                rows.push_back(vyk::valueFromJson(row));
            return vyk::Value::list(std::move(rows));
        }
    }
    return vyk::Value::list();
}

std::shared_ptr<LoaderFuture> CollectionLoaderBinding::loadDefault() const
{
    auto result = std::make_shared<LoaderFuture>();
    const std::shared_ptr<DataSource> source = DataSourceRegistry::instance()[collection];
    const bool preview = canvasPreviewMode();
    // The editor preview falls back to mock rows; an app sees the failure.
    auto fallback = [result, name = collection] { result->complete(mockRows(name)); };
    if (!source) {
        if (preview)
            fallback();
        else
            result->complete(vyk::Value::list());
        return result;
    }
    source->list(
        [result](DataSource::Records records) { result->complete(rowMaps(records)); },
        [result, preview, fallback](std::exception_ptr error) {
            if (preview)
                fallback();
            else
                result->fail(std::move(error));
        });
    return result;
}

} // namespace brevane

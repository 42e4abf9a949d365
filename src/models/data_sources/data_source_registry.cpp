#include "models/data_sources/data_source_registry.h"

#include "models/vyk_ui_core/collection_form_state.h"
#include "models/data_sources/collection_vyk_cache.h"
#include "models/data_sources/data_source.h"
#include "models/project/project_model.h"

namespace brevane {

DataSourceRegistry::Release DataSourceRegistry::mountRuntime(VykProject &project, bool simulate)
{
    const int token = ++m_nextToken;
    m_runtimeMount = token;
    const VykProject *simulation = simulate ? &project : nullptr;
    if (simulation != m_simulationProject) {
        m_simulationProject = simulation;
        m_simulationScopes.clear();
        CollectionFormState::clearAll();
        listenToAuth();
        signalAuthScope();
    }
    return [this, token] {
        // A newer run mounted meanwhile: its binding stays.
        if (m_runtimeMount != token)
            return;
        m_runtimeMount = 0;
        if (m_simulationProject) {
            m_simulationProject = nullptr;
            m_simulationScopes.clear();
            signalAuthScope();
        }
    };
}

DataSourceRegistry::Release DataSourceRegistry::mountPreview(VykProject &project)
{
    const int token = ++m_nextToken;
    m_previews[token] = &project;
    listenToAuth();
    return [this, token] {
        if (m_previews.erase(token))
            listenToAuth();
    };
}

bool DataSourceRegistry::hasSimulationLocalData(const VykProject &project) const
{
    if (m_simulationProject != &project)
        return false;
    for (const auto &collection : project.dataCollections) {
        if (m_simulationScopes.count(collection->collectionName()))
            return true;
    }
    return false;
}

void DataSourceRegistry::rebuild(const VykProject &project)
{
    m_collections.clear();
    for (const auto &collection : project.dataCollections)
        m_collections.insert(collection->collectionName());
    rebuildSignal.emit(rebuildSignal.state() + 1);
    signalAuthScope();
}

// ---- data sources (collection loading)
std::shared_ptr<DataSource> DataSourceRegistry::operator[](const std::string &collection) const
{
    const auto found = m_sources.find(collection);
    return found == m_sources.end() ? nullptr : found->second;
}

void DataSourceRegistry::setSource(const std::string &collection, std::shared_ptr<DataSource> source)
{
    if (source)
        m_sources[collection] = std::move(source);
    else
        m_sources.erase(collection);
}
// ---- end of data sources

DataSourceRegistry &DataSourceRegistry::instance()
{
    static DataSourceRegistry registry;
    return registry;
}

int CollectionRowCache::rescopeForAuth(const std::string &collection)
{
    ++m_resyncs[collection];
    // The preview's row cache owns the version, so the loaders reload too.
    const int version = CollectionVykCache::invalidate(collection);
    m_pending[collection] = version;
    return version;
}

int CollectionRowCache::pendingBackendVersion(const std::string &collection) const
{
    const auto found = m_pending.find(collection);
    return found == m_pending.end() ? 0 : found->second;
}

int CollectionRowCache::authResyncCount(const std::string &collection) const
{
    const auto found = m_resyncs.find(collection);
    return found == m_resyncs.end() ? 0 : found->second;
}

void CollectionRowCache::clear()
{
    m_pending.clear();
    m_resyncs.clear();
}

CollectionRowCache &CollectionRowCache::instance()
{
    static CollectionRowCache cache;
    return cache;
}

} // namespace brevane

#pragma once

// The data-source registry's run bindings: which project a navigating run
// executes (and whether it reads the studio simulation of its data sources),
// which projects canvas previews show, and the signals views rebuild on.

#include "common/cubit.h"

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace brevane {

class DataSource;
class VykProject;

class DataSourceRegistry {
public:
    using Release = std::function<void()>;

    // Makes this mount the current runtime mount; its simulation project is
    // `project` when `simulate`, else none. A change of simulation project
    // clears the simulation data, re-listens
    // for auth changes and signals an auth-scope change. The release clears
    // the simulation project only while this mount is still current.
    Release mountRuntime(VykProject &project, bool simulate);
    // Registers `project` as previewed under a fresh token; the release
    // removes that entry. Both re-listen for auth changes.
    Release mountPreview(VykProject &project);

    // The project is the local runtime project and one of its collections
    // has a simulation scope.
    bool hasSimulationLocalData(const VykProject &project) const;
    // A simulation data source keeps its rows for `collection`.
    void putSimulationScope(const std::string &collection) { m_simulationScopes.insert(collection); }

    // Rebuilds the collection map from the project's collections, then
    // notifies the rebuild signal (and the auth-scope signal).
    void rebuild(const VykProject &project);

    const VykProject *simulationProject() const { return m_simulationProject; }
    const std::map<int, const VykProject *> &previewedProjects() const { return m_previews; }
    const std::set<std::string> &collectionNames() const { return m_collections; }
    // How often auth listening was set up again (a mount changed).
    int authListenCount() const { return m_authListens; }

    // ---- data sources (collection loading)
    // The source serving the collection, or none.
    std::shared_ptr<DataSource> operator[](const std::string &collection) const;
    // Serves the collection from `source`; none removes it.
    void setSource(const std::string &collection, std::shared_ptr<DataSource> source);
    // ---- end of data sources

    // Counters raised by each signal; views listen to them.
    Cubit<int> rebuildSignal{0};
    Cubit<int> authScopeSignal{0};

    // The registry's holder.
    static DataSourceRegistry &instance();

private:
    void listenToAuth() { ++m_authListens; }
    void signalAuthScope() { authScopeSignal.emit(authScopeSignal.state() + 1); }

    int m_nextToken = 0;
    int m_runtimeMount = 0;
    const VykProject *m_simulationProject = nullptr;
    std::map<int, const VykProject *> m_previews;
    std::set<std::string> m_simulationScopes;
    std::set<std::string> m_collections;
    int m_authListens = 0;
    std::map<std::string, std::shared_ptr<DataSource>> m_sources;
};

// The cached rows of collections: what a change of signed-in user makes
// stale.
class CollectionRowCache {
public:
    // Re-reads the collection's auth scope and drops its cached rows;
    // answers the version the backend must reach before rows are cached
    // again, which is kept as the collection's pending backend version.
    int rescopeForAuth(const std::string &collection);
    int pendingBackendVersion(const std::string &collection) const;
    int authResyncCount(const std::string &collection) const;
    void clear();

    static CollectionRowCache &instance();

private:
    std::map<std::string, int> m_pending;
    std::map<std::string, int> m_resyncs;
};

} // namespace brevane

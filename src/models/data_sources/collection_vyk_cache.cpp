#include "models/data_sources/collection_vyk_cache.h"

#include "compiler/processor/runtime.h"
#include "components/rendering/data_loader_widget.h"
#include "models/data_sources/collection_cache_events.h"
#include "models/data_sources/collection_loader_binding.h"
#include "models/project/canvas_preview_mode.h"

#include <map>
#include <set>

namespace brevane {

namespace {

struct CacheState {
    std::map<std::string, vyk::Value> rows;
    std::map<std::string, int> versions;
    std::map<std::string, int> pendingBackendVersions;
    std::set<std::string> loading;
};

CacheState &state()
{
    static CacheState s;
    return s;
}

vyk::Value growableCopy(const vyk::Value &rows)
{
    std::vector<vyk::Value> items;
    if (rows.isList())
        items = rows.listObj()->items;
    return vyk::Value::list(std::move(items));
}

vyk::Value readOnlyEmpty()
{
    vyk::Value empty = vyk::Value::list();
    empty.listObj()->growable = false;
    empty.listObj()->readOnly = true;
    return empty;
}

std::optional<vyk::Value> mapEntry(const vyk::Value &map, const char *key)
{
    if (!map.isMap())
        return std::nullopt;
    if (vyk::Value *found = map.mapObj()->find(vyk::Value::utf8(key)))
        return *found;
    return std::nullopt;
}

std::string textOf(const vyk::Value &value)
{
    return vyk::toDisplayUtf8(nullptr, value);
}

} // namespace

int CollectionVykCache::versionOf(const std::string &collection)
{
    const auto found = state().versions.find(collection);
    return found == state().versions.end() ? 0 : found->second;
}

vyk::Value CollectionVykCache::rows(const std::string &collection)
{
    CacheState &s = state();
    if (auto cached = cachedRows(collection))
        return *cached;
    if (canvasPreviewMode())
        return s.rows[collection] = growableCopy(CollectionLoaderBinding::mockRows(collection));
    if (s.loading.count(collection))
        return readOnlyEmpty();
    s.loading.insert(collection);
    const int version = versionOf(collection);
    std::shared_ptr<LoaderFuture> load = CollectionLoaderBinding::loadCollection(collection);
    load->onComplete([collection, version, weak = std::weak_ptr<LoaderFuture>(load)] {
        auto done = weak.lock();
        CacheState &s = state();
        // A change since the load began (or rows stored meanwhile) wins.
        if (!done || versionOf(collection) != version || hasSnapshot(collection))
            return;
        s.loading.erase(collection);
        // A failure is not reported: the next read loads again.
        if (done->hasError())
            return;
        s.rows[collection] = growableCopy(done->value());
        if (auto pending = s.pendingBackendVersions.find(collection);
            pending != s.pendingBackendVersions.end() && pending->second == version)
            s.pendingBackendVersions.erase(pending);
        rowsLoaded().emit(rowsLoaded().state() + 1);
    });
    // A source that answered at once has filled the cache already.
    if (auto cached = cachedRows(collection))
        return *cached;
    return readOnlyEmpty();
}

bool CollectionVykCache::isLoading(const std::string &collection)
{
    return state().loading.count(collection) != 0;
}

Cubit<int> &CollectionVykCache::rowsLoaded()
{
    static Cubit<int> counter(0);
    return counter;
}

bool CollectionVykCache::hasSnapshot(const std::string &collection)
{
    return state().rows.count(collection) != 0;
}

std::optional<vyk::Value> CollectionVykCache::cachedRows(const std::string &collection)
{
    const auto found = state().rows.find(collection);
    if (found == state().rows.end())
        return std::nullopt;
    return found->second;
}

int CollectionVykCache::invalidate(const std::string &collection)
{
    CacheState &s = state();
    const int version = ++s.versions[collection];
    s.rows.erase(collection);
    s.loading.erase(collection);
    s.pendingBackendVersions[collection] = version;
    CollectionCacheEvents::invalidated(collection);
    return version;
}

vyk::Value CollectionVykCache::adoptRows(const std::string &collection, const vyk::Value &rows)
{
    CacheState &s = state();
    if (auto cached = cachedRows(collection))
        return *cached;
    const int current = versionOf(collection);
    const auto pending = s.pendingBackendVersions.find(collection);
    if (pending != s.pendingBackendVersions.end() && pending->second != current)
        return readOnlyEmpty();
    if (pending != s.pendingBackendVersions.end())
        s.pendingBackendVersions.erase(pending);
    s.loading.erase(collection);
    return s.rows[collection] = growableCopy(rows);
}

vyk::Value CollectionVykCache::storeRowsIfCurrent(const std::string &collection, const vyk::Value &rows, int version)
{
    CacheState &s = state();
    if (versionOf(collection) != version) {
        if (auto cached = cachedRows(collection))
            return *cached;
        return vyk::Value::list();
    }
    s.versions[collection] = version + 1;
    if (auto pending = s.pendingBackendVersions.find(collection);
        pending != s.pendingBackendVersions.end() && pending->second == version)
        s.pendingBackendVersions.erase(pending);
    s.loading.erase(collection);
    return s.rows[collection] = growableCopy(rows);
}

bool CollectionVykCache::updateRowField(const std::string &collection, const std::string &field,
                                        std::optional<int> index, const vyk::Value &row, const vyk::Value &value)
{
    CacheState &s = state();
    const auto cached = s.rows.find(collection);
    if (cached == s.rows.end() || !cached->second.isList() || cached->second.listObj()->items.empty())
        return false;
    std::vector<vyk::Value> &items = cached->second.listObj()->items;
    vyk::Value *target = nullptr;
    if (row.isMap()) {
        for (auto &item : items)
            if (item.identity() == row.identity())
                target = &item;
    }
    bool tried = false;
    for (const char *key : {"_pkValue", "_rowNumber"}) {
        if (target)
            break;
        const auto wanted = mapEntry(row, key);
        if (!wanted || wanted->isNull() || textOf(*wanted).empty())
            continue;
        tried = true;
        const std::string text = textOf(*wanted);
        for (auto &item : items) {
            const auto own = mapEntry(item, key);
            if (own && !own->isNull() && textOf(*own) == text) {
                target = &item;
                break;
            }
        }
    }
    if (!target && !tried && index && *index >= 0 && size_t(*index) < items.size())
        target = &items[size_t(*index)];
    if (!target || !target->isMap())
        return false;
    target->mapObj()->put(vyk::Value::utf8(field), value);
    ++s.versions[collection];
    return true;
}

void CollectionVykCache::clear()
{
    CacheState &s = state();
    s.rows.clear();
    s.versions.clear();
    s.pendingBackendVersions.clear();
    s.loading.clear();
}

} // namespace brevane

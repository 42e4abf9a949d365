#include "components/rendering/data_loader_widget.h"

#include "compiler/processor/value.h"
#include "compiler/processor/vyk_process_error.h"
#include "models/data_sources/collection_cache_events.h"
#include "models/data_sources/collection_vyk_cache.h"
#include "models/data_sources/data_source_exception.h"
#include "models/vyk_ui_core/collection_form_state.h"
#include "toolkit/widgets/basic.h"

namespace brevane {

void LoaderFuture::complete(vyk::Value value)
{
    if (m_done)
        return;
    m_value = std::move(value);
    finish();
}

void LoaderFuture::fail(std::exception_ptr failure)
{
    if (m_done)
        return;
    m_failure = failure ? std::move(failure) : std::make_exception_ptr(std::runtime_error("Unknown error"));
    finish();
}

void LoaderFuture::onComplete(std::function<void()> callback)
{
    if (m_done)
        callback();
    else
        m_callbacks.push_back(std::move(callback));
}

void LoaderFuture::finish()
{
    m_done = true;
    auto callbacks = std::move(m_callbacks);
    m_callbacks.clear();
    for (auto &c : callbacks)
        c();
}

std::map<std::string, DataLoaderWidget::CachedFuture> &DataLoaderWidget::futureCache()
{
    static std::map<std::string, CachedFuture> cache;
    return cache;
}

void DataLoaderWidget::clearCache(const std::string &key)
{
    auto &cache = futureCache();
    if (key.rfind("data:", 0) == 0 && key.find('|') == std::string::npos) {
        const std::string prefix = key + "|";
        for (auto it = cache.begin(); it != cache.end();) {
            if (it->first == key || it->first.rfind(prefix, 0) == 0)
                it = cache.erase(it);
            else
                ++it;
        }
        return;
    }
    cache.erase(key);
}

std::optional<std::string> DataLoaderWidget::collectionOfKey(const std::string &key)
{
    if (key.rfind("data:", 0) != 0)
        return std::nullopt;
    return key.substr(5, key.find('|', 5) == std::string::npos ? std::string::npos : key.find('|', 5) - 5);
}

std::string dataLoaderErrorMessage(const std::exception_ptr &error)
{
    if (!error)
        return {};
    try {
        std::rethrow_exception(error);
    } catch (const DataSourceException &e) {
        return e.what();
    } catch (const VykProcessError &e) {
        return e.toString();
    } catch (const std::exception &e) {
        return e.what();
    } catch (...) {
        return "Unknown error";
    }
}

namespace {

// A load of a collection that completes with nothing when the collection
// changed since `version` (noted when the load first entered the cache), so
// stale rows never show.
std::shared_ptr<LoaderFuture> guarded(const std::shared_ptr<LoaderFuture> &future, const std::string &collection,
                                      int version)
{
    auto result = std::make_shared<LoaderFuture>();
    std::weak_ptr<LoaderFuture> weakSource = future;
    future->onComplete([result, weakSource, name = collection, version] {
        auto source = weakSource.lock();
        if (!source)
            return;
        if (source->hasError())
            result->fail(source->failure());
        else if (CollectionVykCache::versionOf(name) == version)
            result->complete(source->value());
        else
            result->complete(vyk::Value());
    });
    return result;
}

bool isEmptyList(const vyk::Value &value)
{
    return value.isList() && value.listObj()->items.empty();
}

class DataLoaderState : public toolkit::StateOf<DataLoaderWidget> {
public:
    void initState() override
    {
        std::weak_ptr<bool> alive = m_alive;
        m_subscription = CollectionFormState::listenSearchChanges([this, alive](const std::string &name) {
            if (alive.expired() || !mounted())
                return;
            if (DataLoaderWidget::collectionOfKey(widget().args.cacheKey) == name)
                setState();
        });
    }
    void dispose() override
    {
        m_alive.reset();
        CollectionFormState::cancelSearchListener(m_subscription);
    }

    toolkit::WidgetRef build(toolkit::BuildContext &context) override
    {
        const auto &a = widget().args;
        auto &cache = DataLoaderWidget::futureCache();
        // 1. A new load enters the cache, guarded against collection changes.
        if (a.future && !cache.count(a.cacheKey)) {
            const auto collection = DataLoaderWidget::collectionOfKey(a.cacheKey);
            if (!collection || collection->empty()) {
                cache[a.cacheKey] = a.future;
            } else {
                // The same load cached again after its key was cleared keeps
                // the version it started at: its rows may be stale by now.
                if (m_guardedLoad.lock() != a.future) {
                    m_guardedLoad = a.future;
                    m_guardedVersion = CollectionVykCache::versionOf(*collection);
                }
                cache[a.cacheKey] = guarded(a.future, *collection, m_guardedVersion);
            }
        }
        // 2. Wait for the cached load, else the widget's own.
        std::shared_ptr<LoaderFuture> future = a.future;
        if (auto it = cache.find(a.cacheKey); it != cache.end())
            future = std::static_pointer_cast<LoaderFuture>(it->second);
        if (future && !future->isCompleted() && future != m_waitingOn) {
            m_waitingOn = future;
            std::weak_ptr<bool> alive = m_alive;
            future->onComplete([this, alive] {
                if (!alive.expired() && mounted())
                    setState();
            });
        }
        // 3. The view for the state of the wait.
        auto loading = [&] { return a.loadingBuilder ? a.loadingBuilder(context) : toolkit::SizedBox::shrink(); };
        auto error = [&](const std::string &message) {
            return a.errorBuilder ? a.errorBuilder(context, message) : toolkit::SizedBox::shrink();
        };
        if (a.showLoading)
            return loading();
        if (a.showError)
            return error("Test Error");
        if (!future || !future->isCompleted())
            return loading();
        if (future->hasError()) {
            cache.erase(a.cacheKey);
            return error(dataLoaderErrorMessage(future->failure()));
        }
        if (!future->value().isNull()) {
            if (isEmptyList(future->value()))
                cache.erase(a.cacheKey);
            return a.dataBuilder ? a.dataBuilder(context, future->value()) : toolkit::SizedBox::shrink();
        }
        return loading();
    }

private:
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
    std::shared_ptr<LoaderFuture> m_waitingOn;
    std::weak_ptr<LoaderFuture> m_guardedLoad;
    int m_guardedVersion = 0;
    int m_subscription = 0;
};

class LoaderRevisionState : public toolkit::StateOf<LoaderRevisionBuilder> {
public:
    void initState() override
    {
        m_subscription = CollectionCacheEvents::revision().listen([this](const int &) {
            if (mounted())
                setState();
        });
    }
    void dispose() override { m_subscription.cancel(); }
    toolkit::WidgetRef build(toolkit::BuildContext &context) override
    {
        return widget().args.builder ? widget().args.builder(context) : toolkit::SizedBox::shrink();
    }

private:
    Cubit<int>::Subscription m_subscription;
};

} // namespace

std::unique_ptr<toolkit::State> DataLoaderWidget::createState() const
{
    return std::make_unique<DataLoaderState>();
}

std::unique_ptr<toolkit::State> LoaderRevisionBuilder::createState() const
{
    return std::make_unique<LoaderRevisionState>();
}

} // namespace brevane

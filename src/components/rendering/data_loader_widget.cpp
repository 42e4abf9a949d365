#include "components/rendering/data_loader_widget.h"

#include "compiler/processor/value.h"
#include "toolkit/widgets/basic.h"

namespace brevane {

void LoaderFuture::complete(vyk::Value value)
{
    if (m_done)
        return;
    m_value = std::move(value);
    finish();
}

void LoaderFuture::fail(std::string message)
{
    if (m_done)
        return;
    m_failed = true;
    m_error = std::move(message);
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

namespace {
std::map<int, std::function<void(const std::string &)>> &searchListeners()
{
    static std::map<int, std::function<void(const std::string &)>> listeners;
    return listeners;
}
} // namespace

void CollectionFormState::searchChanged(const std::string &collection)
{
    auto copy = searchListeners();
    for (auto &[id, listener] : copy)
        if (searchListeners().count(id))
            listener(collection);
}

int CollectionFormState::listenSearchChanges(std::function<void(const std::string &)> listener)
{
    static int next = 0;
    searchListeners()[++next] = std::move(listener);
    return next;
}

void CollectionFormState::cancelSearchListener(int id)
{
    searchListeners().erase(id);
}

// ---- run: form values
namespace {
std::map<std::string, CollectionFormState::Values> &forms()
{
    static std::map<std::string, CollectionFormState::Values> map;
    return map;
}
} // namespace

CollectionFormState::Values &CollectionFormState::of(const std::string &collection)
{
    return forms()[collection];
}

std::optional<vyk::Value> CollectionFormState::getField(const std::string &collection, const std::string &key)
{
    const auto form = forms().find(collection);
    if (form == forms().end())
        return std::nullopt;
    const auto value = form->second.find(key);
    return value == form->second.end() ? std::nullopt : std::optional<vyk::Value>(value->second);
}

void CollectionFormState::clearAll()
{
    forms().clear();
}
// ---- end run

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

std::function<int(const std::string &)> &DataLoaderWidget::collectionVersionHook()
{
    static std::function<int(const std::string &)> hook;
    return hook;
}

namespace {

int versionOf(const std::string &collection)
{
    auto &hook = DataLoaderWidget::collectionVersionHook();
    return hook ? hook(collection) : 0;
}

// A load of a collection that completes with nothing when the collection
// changed while it ran, so stale rows never show.
std::shared_ptr<LoaderFuture> guarded(const std::shared_ptr<LoaderFuture> &future, const std::string &key)
{
    auto collection = DataLoaderWidget::collectionOfKey(key);
    if (!collection || collection->empty())
        return future;
    const int version = versionOf(*collection);
    auto result = std::make_shared<LoaderFuture>();
    std::weak_ptr<LoaderFuture> weakSource = future;
    future->onComplete([result, weakSource, name = *collection, version] {
        auto source = weakSource.lock();
        if (!source)
            return;
        if (source->hasError())
            result->fail(source->errorMessage());
        else if (versionOf(name) == version)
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
        if (a.future && !cache.count(a.cacheKey))
            cache[a.cacheKey] = guarded(a.future, a.cacheKey);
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
            return error(future->errorMessage());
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
    int m_subscription = 0;
};

} // namespace

std::unique_ptr<toolkit::State> DataLoaderWidget::createState() const
{
    return std::make_unique<DataLoaderState>();
}

} // namespace brevane

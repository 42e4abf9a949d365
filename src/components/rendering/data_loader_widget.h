#pragma once

#include "compiler/processor/value.h"
#include "toolkit/widgets/framework.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brevane {

// The result of a load that several loaders may wait for: data, or a
// failure's message. Listeners run when it completes (at once when it
// already has).
class LoaderFuture {
public:
    bool isCompleted() const { return m_done; }
    bool hasError() const { return m_done && m_failed; }
    const vyk::Value &value() const { return m_value; }
    const std::string &errorMessage() const { return m_error; }

    void complete(vyk::Value value);
    void fail(std::string message);
    void onComplete(std::function<void()> callback);

private:
    void finish();
    bool m_done = false;
    bool m_failed = false;
    vyk::Value m_value;
    std::string m_error;
    std::vector<std::function<void()>> m_callbacks;
};

// The collection layer's search state: names of collections whose search
// changed, broadcast to loaders showing them.
class CollectionFormState {
public:
    static void searchChanged(const std::string &collection);
    static int listenSearchChanges(std::function<void(const std::string &)> listener);
    static void cancelSearchListener(int id);
    // ---- run: the form values of each collection (field name, or a
    // reserved "_" key, to value)
    using Values = std::map<std::string, vyk::Value>;
    // The collection's own form values, created empty when missing.
    static Values &of(const std::string &collection);
    static std::optional<vyk::Value> getField(const std::string &collection, const std::string &key);
    // Forgets the form values of every collection (a run starts afresh).
    static void clearAll();
    // ---- end run
};

// The preview widget of data loaders: waits for a load kept in one
// process-wide cache by key ("data:" + collection for a whole collection,
// "data:" + collection + "|v" ... for its queries, the trimmed code text
// for any other future) and shows the loading, error or data view.
class DataLoaderWidget : public toolkit::StatefulWidget {
public:
    using CachedFuture = std::shared_ptr<void>; // holds a LoaderFuture
    struct Args {
        toolkit::Key key{};
        std::shared_ptr<LoaderFuture> future{};
        std::function<toolkit::WidgetRef(toolkit::BuildContext &)> loadingBuilder{};
        std::function<toolkit::WidgetRef(toolkit::BuildContext &, const std::string &)> errorBuilder{};
        std::function<toolkit::WidgetRef(toolkit::BuildContext &, const vyk::Value &)> dataBuilder{};
        bool showLoading = false;
        bool showError = false;
        std::string cacheKey;
    };
    explicit DataLoaderWidget(Args a) : StatefulWidget(a.key), args(std::move(a)) {}
    static toolkit::WidgetRef make(Args a) { return std::make_shared<DataLoaderWidget>(std::move(a)); }
    std::unique_ptr<toolkit::State> createState() const override;

    static std::map<std::string, CachedFuture> &futureCache();
    static bool hasCachedFuture(const std::string &key) { return futureCache().count(key) > 0; }
    // A collection key ("data:" and no "|") drops the collection and every
    // query of it; any other key only its own entry.
    static void clearCache(const std::string &key);
    static void clearCollectionCache(const std::string &collection) { clearCache("data:" + collection); }
    static void clearAllCaches() { futureCache().clear(); }

    // The collection of a "data:" key (up to the first "|"); none otherwise.
    static std::optional<std::string> collectionOfKey(const std::string &key);
    // The version of a collection's cached rows; the collection cache
    // installs it (0 until then).
    static std::function<int(const std::string &)> &collectionVersionHook();

    const Args args;
};

} // namespace brevane

#pragma once

#include "compiler/processor/value.h"
#include "toolkit/widgets/framework.h"

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brevane {

// The result of a load that several loaders may wait for: data, or a
// failure. Listeners run when it completes (at once when it
// already has).
class LoaderFuture {
public:
    bool isCompleted() const { return m_done; }
    bool hasError() const { return m_done && m_failure != nullptr; }
    const vyk::Value &value() const { return m_value; }
    const std::exception_ptr &failure() const { return m_failure; }

    void complete(vyk::Value value);
    // A null failure counts as an unknown error.
    void fail(std::exception_ptr failure);
    void onComplete(std::function<void()> callback);

private:
    void finish();
    bool m_done = false;
    vyk::Value m_value;
    std::exception_ptr m_failure;
    std::vector<std::function<void()>> m_callbacks;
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
    const Args args;
};

// The text a loader's error view shows: empty for none, a data source's own
// message, else the error's text form.
std::string dataLoaderErrorMessage(const std::exception_ptr &error);

// Builds the loader view anew whenever a collection's cached rows go stale
// (CollectionCacheEvents::revision), so the loader starts a fresh load.
class LoaderRevisionBuilder : public toolkit::StatefulWidget {
public:
    struct Args {
        toolkit::Key key{};
        std::function<toolkit::WidgetRef(toolkit::BuildContext &)> builder{};
    };
    explicit LoaderRevisionBuilder(Args a) : StatefulWidget(a.key), args(std::move(a)) {}
    static toolkit::WidgetRef make(Args a) { return std::make_shared<LoaderRevisionBuilder>(std::move(a)); }
    std::unique_ptr<toolkit::State> createState() const override;

    const Args args;
};

} // namespace brevane

#include "components/rendering/data_loader_widget.h"
#include "models/data_sources/collection_vyk_cache.h"
#include "models/data_sources/data_source_exception.h"
#include "models/vyk_ui_core/collection_form_state.h"

#include "compiler/processor/vyk_process_error.h"
#include "toolkit/host/widget_tester.h"
#include "toolkit/text/text.h"
#include "toolkit/widgets/basic.h"
#include "toolkit/widgets/flex.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {

using toolkit::WidgetRef;

// Shows which view a loader picked, and counts loads started.
struct LoaderProbe {
    std::string shown;
    int loads = 0;
    std::shared_ptr<LoaderFuture> lastLoad;

    // Like the loader kinds: the load starts at build time unless cached.
    WidgetRef loader(const std::string &key, bool showLoading = false, bool showError = false)
    {
        return toolkit::Builder::make({.builder = [this, key, showLoading, showError](toolkit::BuildContext &) {
            return make(key, showLoading, showError);
        }});
    }

    WidgetRef make(const std::string &key, bool showLoading, bool showError)
    {
        std::shared_ptr<LoaderFuture> future;
        if (!DataLoaderWidget::hasCachedFuture(key)) {
            future = std::make_shared<LoaderFuture>();
            lastLoad = future;
            ++loads;
        }
        return DataLoaderWidget::make({
            .future = future,
            .loadingBuilder = [this](toolkit::BuildContext &) { shown = "loading"; return toolkit::SizedBox::shrink(); },
            .errorBuilder = [this](toolkit::BuildContext &, const std::string &m) { shown = "error:" + m; return toolkit::SizedBox::shrink(); },
            .dataBuilder = [this](toolkit::BuildContext &, const vyk::Value &v) {
                shown = v.isList() ? "list:" + std::to_string(v.listObj()->items.size()) : "data";
                return toolkit::SizedBox::shrink();
            },
            .showLoading = showLoading,
            .showError = showError,
            .cacheKey = key,
        });
    }
};

class DataLoaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DataLoaderWidget::clearAllCaches();
        CollectionVykCache::clear();
    }
    void TearDown() override
    {
        DataLoaderWidget::clearAllCaches();
        CollectionVykCache::clear();
        CollectionFormState::clearAll();
    }
    void show(WidgetRef w)
    {
        tester.pumpWidget(toolkit::Column::make({.children = {std::move(w)}}));
    }
    toolkit::WidgetTester tester;
};

vyk::Value rows(int n)
{
    std::vector<vyk::Value> items(n, vyk::Value::integer(1));
    return vyk::Value::list(items);
}

TEST_F(DataLoaderTest, SameKeySharesOneLoad)
{
    LoaderProbe a, b;
    tester.pumpWidget(toolkit::Column::make({.children = {a.loader("data:orders"), b.loader("data:orders")}}));
    EXPECT_EQ(a.loads + b.loads, 1);
    EXPECT_EQ(a.shown, "loading");
    a.lastLoad->complete(rows(2));
    tester.pump();
    EXPECT_EQ(a.shown, "list:2");
    EXPECT_EQ(b.shown, "list:2");
}

TEST_F(DataLoaderTest, FailureShowsItsMessageAndLoadsAgain)
{
    LoaderProbe p;
    show(p.loader("fetchOrders()"));
    p.lastLoad->fail(std::make_exception_ptr(DataSourceException("Failed to load orders")));
    tester.pump();
    EXPECT_EQ(p.shown, "error:Failed to load orders");
    EXPECT_FALSE(DataLoaderWidget::hasCachedFuture("fetchOrders()"));
    show(p.loader("fetchOrders()"));
    EXPECT_EQ(p.loads, 2);
}

TEST_F(DataLoaderTest, EmptyListShowsDataAndLoadsAgain)
{
    LoaderProbe p;
    show(p.loader("data:orders"));
    p.lastLoad->complete(rows(0));
    tester.pump();
    EXPECT_EQ(p.shown, "list:0");
    show(p.loader("data:orders"));
    EXPECT_EQ(p.loads, 2);
}

TEST_F(DataLoaderTest, CollectionChangedWhileLoadingShowsLoading)
{
    LoaderProbe p;
    show(p.loader("data:orders|v0|q"));
    auto running = p.lastLoad;
    CollectionVykCache::invalidate("orders");
    running->complete(rows(3));
    tester.pump();
    EXPECT_EQ(p.shown, "loading");
    // Other keys are never guarded.
    LoaderProbe q;
    show(q.loader("orders.fetch()"));
    CollectionVykCache::invalidate("orders");
    q.lastLoad->complete(rows(3));
    tester.pump();
    EXPECT_EQ(q.shown, "list:3");
}

TEST_F(DataLoaderTest, TestOptions)
{
    struct Case {
        bool showLoading, showError;
        const char *expected;
    };
    for (const Case &c : {Case{true, true, "loading"}, Case{false, true, "error:Test Error"}, Case{false, false, "list:1"}}) {
        DataLoaderWidget::clearAllCaches();
        LoaderProbe p;
        tester.pumpWidget(toolkit::SizedBox::shrink());
        show(p.loader("data:orders", c.showLoading, c.showError));
        p.lastLoad->complete(rows(1));
        tester.pump();
        EXPECT_EQ(p.shown, c.expected);
    }
}

TEST_F(DataLoaderTest, SearchChangesRebuildOnlyTheirCollection)
{
    LoaderProbe p;
    show(p.loader("data:orders"));
    p.lastLoad->complete(rows(1));
    tester.pump();
    p.shown.clear();
    CollectionFormState::setField("customers", "_searchQuery", vyk::Value::utf8("ann"));
    tester.pump();
    EXPECT_EQ(p.shown, "");
    CollectionFormState::setField("orders", "_searchQuery", vyk::Value::utf8("ann"));
    tester.pump();
    EXPECT_EQ(p.shown, "list:1");
}

TEST_F(DataLoaderTest, ClearAllCachesLoadsAgain)
{
    LoaderProbe p;
    show(p.loader("data:orders"));
    p.lastLoad->complete(rows(1));
    DataLoaderWidget::clearAllCaches();
    show(p.loader("data:orders"));
    EXPECT_EQ(p.loads, 2);
}

TEST_F(DataLoaderTest, InvalidatedCollectionLoadsAgainWithFreshRows)
{
    // As the loader kinds do: the loader view is built anew on each change.
    LoaderProbe p;
    show(LoaderRevisionBuilder::make({.builder = [&](toolkit::BuildContext &) {
        return p.make("data:orders", false, false);
    }}));
    p.lastLoad->complete(rows(1));
    tester.pump();
    EXPECT_EQ(p.shown, "list:1");
    CollectionVykCache::invalidate("orders");
    tester.pump();
    EXPECT_EQ(p.loads, 2);
    EXPECT_EQ(p.shown, "loading");
    p.lastLoad->complete(rows(4));
    tester.pump();
    EXPECT_EQ(p.shown, "list:4");
    // Another collection's change rebuilds but keeps the cached load.
    CollectionVykCache::invalidate("customers");
    tester.pump();
    EXPECT_EQ(p.loads, 2);
    EXPECT_EQ(p.shown, "list:4");
}

TEST(DataLoaderErrorMessage, NamesTheFailure)
{
    EXPECT_EQ(dataLoaderErrorMessage(nullptr), "");
    EXPECT_EQ(dataLoaderErrorMessage(std::make_exception_ptr(DataSourceException("Collection not found"))),
              "Collection not found");
    EXPECT_EQ(dataLoaderErrorMessage(std::make_exception_ptr(std::runtime_error("boom"))), "boom");
    EXPECT_EQ(dataLoaderErrorMessage(std::make_exception_ptr(42)), "Unknown error");
    const VykProcessError error("x is not defined", "MainScope", VykProcessErrorType::referenceError);
    EXPECT_EQ(dataLoaderErrorMessage(std::make_exception_ptr(error)), error.toString());
}

} // namespace
} // namespace brevane

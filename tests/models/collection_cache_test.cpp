#include "components/rendering/data_loader_widget.h"
#include "models/data_sources/collection_cache_events.h"
#include "models/data_sources/collection_vyk_cache.h"
#include "models/vyk_ui_core/collection_form_state.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {

using vyk::Value;

Value row(std::initializer_list<std::pair<const char *, Value>> entries)
{
    Value map = Value::map();
    for (const auto &[key, value] : entries)
        map.mapObj()->put(Value::utf8(key), value);
    return map;
}

Value field(const Value &map, const char *key)
{
    Value *found = map.mapObj()->find(Value::utf8(key));
    return found ? *found : Value();
}

class CollectionCacheTest : public ::testing::Test {
protected:
    void SetUp() override { CollectionVykCache::clear(); }
    void TearDown() override
    {
        CollectionVykCache::clear();
        DataLoaderWidget::clearAllCaches();
        CollectionFormState::clearAll();
    }
};

TEST_F(CollectionCacheTest, InvalidateRaisesTheVersionDropsRowsAndTellsLoaders)
{
    EXPECT_EQ(CollectionVykCache::versionOf("tasks"), 0);
    CollectionVykCache::adoptRows("tasks", Value::list({row({{"title", Value::utf8("a")}})}));
    ASSERT_TRUE(CollectionVykCache::hasSnapshot("tasks"));
    // A loader of the collection, one of its queries, and another collection's.
    for (const char *key : {"data:tasks", "data:tasks|v0|{}", "data:tags"})
        DataLoaderWidget::futureCache()[key] = std::make_shared<LoaderFuture>();
    const int revision = CollectionCacheEvents::revision().state();

    EXPECT_EQ(CollectionVykCache::invalidate("tasks"), 1);
    EXPECT_EQ(CollectionVykCache::invalidate("tasks"), 2);
    EXPECT_EQ(CollectionVykCache::versionOf("tasks"), 2);
    EXPECT_EQ(CollectionVykCache::versionOf("tags"), 0);
    EXPECT_FALSE(CollectionVykCache::hasSnapshot("tasks"));
    EXPECT_FALSE(DataLoaderWidget::hasCachedFuture("data:tasks"));
    EXPECT_FALSE(DataLoaderWidget::hasCachedFuture("data:tasks|v0|{}"));
    EXPECT_TRUE(DataLoaderWidget::hasCachedFuture("data:tags"));
    EXPECT_EQ(CollectionCacheEvents::revision().state(), revision + 2);

    CollectionVykCache::clear();
    EXPECT_EQ(CollectionVykCache::versionOf("tasks"), 0);
}

TEST_F(CollectionCacheTest, AdoptAndStoreKeepStaleRowsOut)
{
    const Value fresh = Value::list({row({{"title", Value::utf8("new")}})});
    // Cached rows win over adopted ones.
    const Value first = CollectionVykCache::adoptRows("tasks", Value::list({row({})}));
    EXPECT_EQ(CollectionVykCache::adoptRows("tasks", fresh).identity(), first.identity());
    EXPECT_EQ(CollectionVykCache::versionOf("tasks"), 0);

    // After a backend change, rows of the awaited version are adopted.
    const int awaited = CollectionVykCache::invalidate("tasks");
    EXPECT_EQ(CollectionVykCache::adoptRows("tasks", fresh).listObj()->items.size(), 1u);
    EXPECT_EQ(CollectionVykCache::versionOf("tasks"), awaited);

    // A store made against an older version is refused.
    const int version = CollectionVykCache::invalidate("tasks");
    EXPECT_TRUE(CollectionVykCache::storeRowsIfCurrent("tasks", fresh, version - 1).listObj()->items.empty());
    EXPECT_FALSE(CollectionVykCache::hasSnapshot("tasks"));
    CollectionVykCache::storeRowsIfCurrent("tasks", fresh, version);
    EXPECT_TRUE(CollectionVykCache::hasSnapshot("tasks"));
    EXPECT_EQ(CollectionVykCache::versionOf("tasks"), version + 1);
}

TEST_F(CollectionCacheTest, UpdateRowFieldFindsTheRow)
{
    const Value a = row({{"_pkValue", Value::utf8("a1")}, {"_rowNumber", Value::integer(2)}, {"done", Value::boolean(false)}});
    const Value b = row({{"_pkValue", Value::utf8("b1")}, {"_rowNumber", Value::integer(3)}, {"done", Value::boolean(false)}});
    const Value plain = row({{"done", Value::boolean(false)}});
    EXPECT_FALSE(CollectionVykCache::updateRowField("tasks", "done", 0, a, Value::boolean(true)));
    const Value cached = CollectionVykCache::adoptRows("tasks", Value::list({a, b, plain}));
    const auto &items = cached.listObj()->items;

    struct Case {
        const char *name;
        Value identity;
        std::optional<int> index;
        int expectedRow; // -1: none
    };
    const Case cases[] = {
        {"the very row", b, std::nullopt, 1},
        {"by key", row({{"_pkValue", Value::utf8("a1")}}), std::nullopt, 0},
        {"by row number", row({{"_rowNumber", Value::integer(3)}}), 0, 1},
        {"key tried, not found: no index fallback", row({{"_pkValue", Value::utf8("zz")}}), 0, -1},
        {"empty key text falls back to the index", row({{"_pkValue", Value::utf8("")}}), 2, 2},
        {"index out of range", row({}), 7, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const auto &item : items)
            item.mapObj()->put(Value::utf8("done"), Value::boolean(false));
        const int before = CollectionVykCache::versionOf("tasks");
        const bool taken = CollectionVykCache::updateRowField("tasks", "done", c.index, c.identity, Value::boolean(true));
        EXPECT_EQ(taken, c.expectedRow >= 0);
        EXPECT_EQ(CollectionVykCache::versionOf("tasks"), before + (taken ? 1 : 0));
        for (int i = 0; i < int(items.size()); ++i)
            EXPECT_EQ(field(items[size_t(i)], "done").asBool(), i == c.expectedRow) << i;
    }
}

TEST(CollectionFormStateTest, StoresFormValuesPerCollection)
{
    CollectionFormState::clearAll();
    EXPECT_FALSE(CollectionFormState::getField("tasks", "title"));
    EXPECT_FALSE(CollectionFormState::snapshot("tasks")) << "getField creates nothing";
    CollectionFormState::of("tasks");
    ASSERT_TRUE(CollectionFormState::snapshot("tasks"));
    EXPECT_TRUE(CollectionFormState::snapshot("tasks")->empty());

    CollectionFormState::populate("tasks", {{"title", Value::utf8("Buy milk")},
                                            {"_pkValue", Value::integer(12)},
                                            {"_rowNumber", Value::integer(3)}});
    EXPECT_TRUE(CollectionFormState::isEditing("tasks"));
    EXPECT_EQ(CollectionFormState::pkValue("tasks"), "12");
    const auto editable = CollectionFormState::editableFields("tasks");
    ASSERT_EQ(editable.size(), 1u);
    EXPECT_EQ(editable.begin()->first, "title");

    // A snapshot is a copy: changing the store later does not reach it.
    auto saved = CollectionFormState::snapshot("tasks");
    CollectionFormState::setField("tasks", "title", Value::utf8("Sell milk"));
    CollectionFormState::restore("tasks", saved);
    EXPECT_EQ(vyk::toUtf8(CollectionFormState::getField("tasks", "title")->asString()), "Buy milk");
    CollectionFormState::restore("tasks", std::nullopt);
    EXPECT_FALSE(CollectionFormState::snapshot("tasks"));

    CollectionFormState::populate("tasks", {{"_pkValue", Value::utf8("")}});
    EXPECT_TRUE(CollectionFormState::isEditing("tasks"));
    CollectionFormState::clear("tasks");
    EXPECT_FALSE(CollectionFormState::isEditing("tasks"));
    EXPECT_FALSE(CollectionFormState::pkValue("tasks"));
}

TEST(CollectionFormStateTest, SearchTextAnnouncesItsCollection)
{
    std::vector<std::string> heard;
    const int id = CollectionFormState::listenSearchChanges([&](const std::string &name) { heard.push_back(name); });
    CollectionFormState::setField("tasks", "title", Value::utf8("x"));
    CollectionFormState::setField("tasks", "_searchQuery", Value::utf8("milk"));
    CollectionFormState::cancelSearchListener(id);
    CollectionFormState::setField("tags", "_searchQuery", Value::utf8("red"));
    EXPECT_EQ(heard, std::vector<std::string>{"tasks"});
    CollectionFormState::clearAll();
}

} // namespace
} // namespace brevane

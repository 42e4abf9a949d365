#include "components/rendering/data_loader_widget.h"
#include "support/manual_data_source.h"
#include "models/data_sources/collection_loader_binding.h"
#include "models/project/canvas_preview_mode.h"
#include "models/data_sources/collection_vyk_cache.h"
#include "models/data_sources/data_source.h"
#include "models/data_sources/data_source_exception.h"
#include "models/data_sources/data_source_registry.h"
#include "models/project/project_model.h"
#include "common/service_registry.h"
#include "parameter/user_project_collection.h"

#include "compiler/processor/runtime.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {

using vyk::Value;

using FakeSource = testing::ManualDataSource;

DataRecord record(const std::string &pk, const std::string &title)
{
    return DataRecord{pk, 1, {{"title", Value::utf8(title)}}};
}

std::string titleOf(const Value &row)
{
    const Value *found = row.mapObj()->find(Value::utf8("title"));
    return found ? vyk::toDisplayUtf8(nullptr, *found) : std::string();
}

size_t count(const Value &rows)
{
    return rows.listObj()->items.size();
}

class CollectionRowsLoadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        CollectionVykCache::clear();
        canvasPreviewMode() = false;
        DataSourceRegistry::instance().setSource("tasks", source);
    }
    void TearDown() override
    {
        DataSourceRegistry::instance().setSource("tasks", nullptr);
        CollectionVykCache::clear();
        DataLoaderWidget::clearAllCaches();
        canvasPreviewMode() = false;
    }
    std::shared_ptr<FakeSource> source = std::make_shared<FakeSource>();
};

TEST_F(CollectionRowsLoadTest, ReadersShareOneBackgroundLoadAndRebuildWhenItStores)
{
    const int loaded = CollectionVykCache::rowsLoaded().state();
    const Value first = CollectionVykCache::rows("tasks");
    const Value second = CollectionVykCache::rows("tasks");
    EXPECT_EQ(source->lists, 1);
    EXPECT_TRUE(CollectionVykCache::isLoading("tasks"));
    // Readers meanwhile get an empty list they cannot change.
    EXPECT_EQ(count(first), 0u);
    EXPECT_TRUE(second.listObj()->readOnly);

    source->answer({record("1", "Write"), record("2", "Test")});
    EXPECT_FALSE(CollectionVykCache::isLoading("tasks"));
    EXPECT_EQ(CollectionVykCache::rowsLoaded().state(), loaded + 1);
    // Storing a load does not raise the version.
    EXPECT_EQ(CollectionVykCache::versionOf("tasks"), 0);
    const Value rows = CollectionVykCache::rows("tasks");
    ASSERT_EQ(count(rows), 2u);
    EXPECT_EQ(titleOf(rows.listObj()->items[1]), "Test");
    EXPECT_EQ(source->lists, 1);
}

TEST_F(CollectionRowsLoadTest, StaleLoadIsDiscardedAndTheNextReadLoadsAgain)
{
    CollectionVykCache::rows("tasks");
    CollectionVykCache::invalidate("tasks");
    // The change ended the load: a new read starts the next one.
    EXPECT_FALSE(CollectionVykCache::isLoading("tasks"));
    CollectionVykCache::rows("tasks");
    EXPECT_EQ(source->lists, 2);

    source->answer({record("1", "Old")});
    EXPECT_FALSE(CollectionVykCache::hasSnapshot("tasks"));
    EXPECT_TRUE(CollectionVykCache::isLoading("tasks"));
    source->answer({record("1", "New")});
    ASSERT_TRUE(CollectionVykCache::hasSnapshot("tasks"));
    EXPECT_EQ(titleOf(CollectionVykCache::rows("tasks").listObj()->items[0]), "New");
}

TEST_F(CollectionRowsLoadTest, RowsCachedDuringTheLoadWin)
{
    CollectionVykCache::rows("tasks");
    CollectionVykCache::adoptRows("tasks", Value::list({Value::map()}));
    source->answer({record("1", "Late"), record("2", "Late")});
    EXPECT_EQ(count(CollectionVykCache::rows("tasks")), 1u);
}

TEST_F(CollectionRowsLoadTest, FailedLoadIsDroppedAndTheNextReadTriesAgain)
{
    CollectionVykCache::rows("tasks");
    source->fail("Network down");
    EXPECT_FALSE(CollectionVykCache::isLoading("tasks"));
    EXPECT_FALSE(CollectionVykCache::hasSnapshot("tasks"));
    CollectionVykCache::rows("tasks");
    EXPECT_EQ(source->lists, 2);
}

TEST_F(CollectionRowsLoadTest, RecordsBecomeRowMapsWithTheirKeys)
{
    auto load = CollectionLoaderBinding::loadCollection("tasks");
    DataRecord bare;
    bare.fields = {{"_pkValue", Value::utf8("shadowed")}, {"title", Value::utf8("Bare")}};
    source->answer({record("7", "Kept"), bare});
    ASSERT_TRUE(load->isCompleted());
    const auto &rows = load->value().listObj()->items;
    ASSERT_EQ(rows.size(), 2u);
    const auto text = [](const Value &row, const char *key) {
        return vyk::toDisplayUtf8(nullptr, *row.mapObj()->find(Value::utf8(key)));
    };
    EXPECT_EQ(text(rows[0], "_pkValue"), "7");
    EXPECT_EQ(text(rows[0], "_rowNumber"), "1");
    // Without a key or number: the empty text and 0; the fields come first.
    EXPECT_EQ(text(rows[1], "_pkValue"), "");
    EXPECT_EQ(text(rows[1], "_rowNumber"), "0");
    EXPECT_EQ(vyk::toDisplayUtf8(nullptr, rows[1].mapObj()->entries.front().first), "title");
}

TEST_F(CollectionRowsLoadTest, FailuresReachAnAppButThePreviewFallsBackToMockRows)
{
    auto open = std::make_shared<UserProjectCollection>();
    sl().registerSingleton<UserProjectCollection>(open);
    const Json user{{"userId", "u1"}};
    open->project = VykProject::createNewProject("Tasks", user, false);
    auto collection = std::make_unique<DataCollectionRecord>();
    collection->json = Json::parse(R"({"collectionName":"tasks","mockRows":[{"title":"Mock"}]})");
    open->project->dataCollections.push_back(std::move(collection));

    auto app = CollectionLoaderBinding::loadCollection("tasks");
    source->fail("Permission denied");
    ASSERT_TRUE(app->hasError());
    EXPECT_EQ(dataLoaderErrorMessage(app->failure()), "Permission denied");

    canvasPreviewMode() = true;
    auto preview = CollectionLoaderBinding::loadCollection("tasks");
    source->fail("Permission denied");
    ASSERT_FALSE(preview->hasError());
    EXPECT_EQ(titleOf(preview->value().listObj()->items.at(0)), "Mock");
    // In the preview, reads take the mock rows without loading.
    EXPECT_EQ(titleOf(CollectionVykCache::rows("tasks").listObj()->items.at(0)), "Mock");
    EXPECT_EQ(source->lists, 2);
    open->project.reset();
}

TEST_F(CollectionRowsLoadTest, AnOverrideAnswersInsteadOfTheSource)
{
    CollectionLoaderBinding::delegate() = [](const std::string &name) {
        auto load = std::make_shared<LoaderFuture>();
        load->complete(Value::list({Value::map()}));
        EXPECT_EQ(name, "tasks");
        return load;
    };
    // An answer at once is cached by the read that asked.
    EXPECT_EQ(count(CollectionVykCache::rows("tasks")), 1u);
    EXPECT_EQ(source->lists, 0);
    CollectionLoaderBinding::delegate() = nullptr;
}

} // namespace
} // namespace brevane

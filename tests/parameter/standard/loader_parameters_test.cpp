#include "models/vyk_ui_core/component/component_read_context.h"
#include "parameter/data_loader_future_parameter.h"
#include "parameter/parameters.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {

std::shared_ptr<DataLoaderFutureParameter> loader(const ParameterPtr &p)
{
    auto cast = std::dynamic_pointer_cast<DataLoaderFutureParameter>(p);
    EXPECT_TRUE(cast);
    return cast;
}

TEST(LoaderParameters, FutureStartsAsCodeAndCollectionFutureStaysACollection)
{
    auto future = loader(Parameters::futureParameter());
    auto collection = loader(Parameters::collectionFutureParameter());
    for (const auto &p : {future, collection}) {
        EXPECT_EQ(p->displayName, "Future");
        EXPECT_TRUE(p->required);
        EXPECT_TRUE(p->generateCode);
        EXPECT_EQ(p->info, ParameterInfo::named("future", true));
    }
    EXPECT_EQ(future->mode, DataLoaderFutureMode::code);
    EXPECT_FALSE(future->collectionOnly);
    EXPECT_EQ(collection->mode, DataLoaderFutureMode::dataCollection);
    EXPECT_TRUE(collection->collectionOnly);

    collection->readCode("fetchUsers()");
    EXPECT_EQ(collection->mode, DataLoaderFutureMode::dataCollection);
    EXPECT_EQ(collection->compiler.code, "");
    future->mode = DataLoaderFutureMode::dataCollection;
    future->readCode("fetchUsers()");
    EXPECT_EQ(future->mode, DataLoaderFutureMode::code);
    EXPECT_EQ(future->compiler.code, "fetchUsers()");
}

TEST(LoaderParameters, StoredModeIsReadAndTheQueryKeptAsItWas)
{
    struct Case {
        bool collectionOnly;
        Json mode;
        DataLoaderFutureMode expected;
    };
    const Case cases[] = {
        {false, "dataCollection", DataLoaderFutureMode::dataCollection},
        {false, "sheetCollection", DataLoaderFutureMode::dataCollection},
        {false, "code", DataLoaderFutureMode::code},
        {false, "anything", DataLoaderFutureMode::code},
        {false, nullptr, DataLoaderFutureMode::code},
        {true, "code", DataLoaderFutureMode::dataCollection},
        {true, nullptr, DataLoaderFutureMode::dataCollection},
    };
    for (const auto &c : cases) {
        auto p = loader(c.collectionOnly ? Parameters::collectionFutureParameter() : Parameters::futureParameter());
        Json stored = {{"code", "loadItems()"}, {"collection", "products"}, {"filters", Json::array({"a"})}};
        if (!c.mode.is_null())
            stored["mode"] = c.mode;
        ComponentReadContext context;
        p->fromJson(stored, context);
        EXPECT_EQ(p->mode, c.expected) << stored.dump();
        const Json written = p->toJson();
        EXPECT_EQ(written["code"], "loadItems()");
        EXPECT_EQ(written["collection"], "products");
        EXPECT_EQ(written["filters"], Json::array({"a"}));
        EXPECT_EQ(written["mode"], c.expected == DataLoaderFutureMode::code ? "code" : "dataCollection");
        // A copy keeps the mode and the kept query.
        auto copy = loader(p->cloneParameter());
        EXPECT_EQ(copy->toJson(), written);
    }
}

} // namespace
} // namespace brevane

#include "models/vyk_ui_core/test_kinds.h"

#include "models/vyk_ui_core/component/component_read_context.h"
#include "models/vyk_ui_core/component/component_reference_remap.h"
#include "parameter/collection_query_data_loader_future_parameter.h"
#include "parameter/endpoint_file_input_parameter.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {

Json widgetState(const std::string &id)
{
    return {{"source", {{"type", "widgetState"}, {"componentId", id}}}};
}

// The copy's query, limit and offset read the copied search fields; outside
// references stay; and what is written back follows too.
TEST(ComponentReferenceRemapQueries, WholeQueriesFollowTheCopyInFieldsAndStoredForm)
{
    auto query = std::make_shared<CollectionQueryDataLoaderFutureParameter>(ParameterInfo::named("future", true),
                                                                            DataLoaderFutureMode::dataCollection, true);
    const Json stored{
        {"mode", "dataCollection"},
        {"collection", "tasks"},
        {"where",
         {{"kind", "group"},
          {"logic", "and"},
          {"children",
           Json::array({Json{{"field", "title"}, {"operator", "equals"}, {"value", "widgetState('Search-1')"},
                             {"binding", widgetState("Search-1")}},
                        Json{{"kind", "group"},
                             {"logic", "or"},
                             {"children", Json::array({Json{{"field", "owner"},
                                                            {"operator", "equals"},
                                                            {"value", "widgetState('Outside-9')"},
                                                            {"binding", dumpJson(widgetState("Outside-9"))}},
                                                       Json{{"field", "tag"},
                                                            {"operator", "equals"},
                                                            {"value", "widgetState('Tag-3')"},
                                                            {"binding", dumpJson(widgetState("Tag-3"))}}})}}})}}},
        {"limit", {{"value", "widgetState('Count-2')"}, {"binding", widgetState("Count-2")}}},
        {"offset", "widgetState(\"Skip-4\")"}};
    ComponentReadContext context;
    query->fromJson(stored, context);
    const IdMap ids{{"Search-1", "Search-7"}, {"Count-2", "Count-8"}, {"Skip-4", "Skip-5"}, {"Tag-3", "Tag-6"}};
    remapParameterWidgetStateReferences({query}, ids);

    const auto conditions = query->filters();
    ASSERT_EQ(conditions.size(), 3u);
    EXPECT_EQ(conditions[0].binding->widgetStateComponentId(), "Search-7");
    EXPECT_EQ(conditions[1].binding->widgetStateComponentId(), "Outside-9");
    EXPECT_EQ(conditions[2].binding->widgetStateComponentId(), "Tag-6");
    EXPECT_EQ(query->limitBinding->widgetStateComponentId(), "Count-8");
    EXPECT_EQ(query->offsetCode, "widgetState(\"Skip-5\")");

    // Read back from what the copy writes, the query is the remapped one.
    auto reread = std::make_shared<CollectionQueryDataLoaderFutureParameter>(ParameterInfo::named("future", true),
                                                                             DataLoaderFutureMode::dataCollection, true);
    reread->fromJson(query->toJson(), context);
    const auto again = reread->filters();
    ASSERT_EQ(again.size(), 3u);
    EXPECT_EQ(again[0].binding->widgetStateComponentId(), "Search-7");
    EXPECT_EQ(again[1].binding->widgetStateComponentId(), "Outside-9");
    EXPECT_EQ(again[2].binding->widgetStateComponentId(), "Tag-6");
    EXPECT_EQ(reread->limitBinding->widgetStateComponentId(), "Count-8");
    EXPECT_EQ(reread->offsetCode, "widgetState(\"Skip-5\")");
    // The unchanged text binding keeps its stored text.
    EXPECT_TRUE(query->toJson()["where"]["children"][1]["children"][0]["binding"].is_string());
}

TEST(ComponentReferenceRemapQueries, UploadInputsFollowTheCopy)
{
    EndpointFileInputParameter upload;
    upload.inputs = {{"title", *ValueSource::fromJson(widgetState("Title-1"))},
                     {"owner", *ValueSource::fromJson(widgetState("Outside-9"))}};
    auto shared = std::make_shared<EndpointFileInputParameter>(upload);
    remapParameterWidgetStateReferences({shared}, {{"Title-1", "Title-2"}});
    EXPECT_EQ(shared->inputs[0].second.widgetStateComponentId(), "Title-2");
    EXPECT_EQ(shared->inputs[1].second.widgetStateComponentId(), "Outside-9");
}

} // namespace
} // namespace brevane

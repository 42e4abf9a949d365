#include <gtest/gtest.h>

#include "models/project/project_model.h"
#include "models/vyk_ui_core/record_type.h"
#include "models/vyk_ui_core/value_source.h"

namespace brevane {
namespace {

ValueSource binding(const Json &json)
{
    auto read = ValueSource::fromJson(json);
    EXPECT_TRUE(read.has_value()) << json.dump();
    return read.value_or(ValueSource());
}

TEST(ValueSourceLabel, LabelsOfEveryOrigin)
{
    const Json nestedPage = {{"source", {{"type", "pageParameter"}, {"name", "order"}}}};
    const std::vector<std::pair<Json, std::string>> cases = {
        {{{"source", {{"type", "collection"}, {"collection", "Orders"}, {"aggregate", "count"}}}}, "Orders · count"},
        {{{"source", {{"type", "collection"}, {"collection", "Orders"}}}}, "Orders · all rows"},
        {{{"source", {{"type", "collection"}, {"collection", "Orders"}, {"field", "total"}, {"aggregate", "formField"}}}},
         "Orders · total (page form)"},
        {{{"source", {{"type", "state"}, {"ref", {{"scope", "app"}, {"name", "cart"}}}, {"field", "price"}}}},
         "App State · cart.price"},
        {{{"source", {{"type", "state"}, {"ref", {{"scope", "app"}, {"name", "cart"}}}, {"field", "price"}, {"recordField", "title"}}}},
         "App State · cart.title"},
        {{{"source", {{"type", "widgetState"}, {"componentId", "c1"}, {"componentName", "  "}, {"stateName", "value"}}}},
         "Widget State · c1.value"},
        {{{"source", {{"type", "widgetState"}, {"componentId", "c1"}, {"componentName", "Picker"}, {"record", "orders"}, {"field", "_pkValue"}}}},
         "Widget State · Picker · Selected Record · Record ID"},
        {{{"source", {{"type", "actionOutput"}, {"outputName", "fetch"}, {"responseType", "List"}}}},
         "Action Output · fetch › whole response"},
        {{{"source", {{"type", "actionOutput"}, {"outputName", "fetch"}, {"responseType", "List"}, {"responsePath", {"data", "items"}}}}},
         "Action Output · fetch › data › items"},
        {{{"source", {{"type", "related"}, {"relationship", "r"}, {"many", true}, {"field", "_pkValue"}, {"record", nestedPage}}}},
         "Related Records of Page Parameter · order · Record IDs"},
        {{{"source", {{"type", "triggerInput"}, {"trigger", "onTap"}, {"argumentName", "row"}, {"field", "_pkValue"}}}},
         "From onTap · row · Record ID"},
        {{{"source", {{"type", "authentication"}, {"field", "user.email"}}}}, "Authentication · Current User · Email"},
        {{{"source", {{"type", "authentication"}, {"field", "age"}}}}, "Authentication · Unknown Auth Field · age"},
        {{{"source", {{"type", "random"}, {"kind", "uuid"}}}}, "Random · UUID"},
        {{{"source", {{"type", "responsive"}, {"large", "3"}, {"medium", "2"}, {"small", "  "}}}}, "Responsive · 3 / 2"},
        {{{"source", {{"type", "listItem"}, {"builderId", "b"}, {"index", true}}}}, "Current Item · position"},
        {{{"source", {{"type", "listItem"}, {"builderId", "b"}, {"key", "name"}}}}, "Current Item · ['name']"},
        // Transforms: the catalogue's label with a declared type, the id's
        // last part without; then the date format, even an empty one.
        {{{"source", {{"type", "variable"}, {"name", "title"}}},
          {"sourceDataType", {{"name", "String"}}},
          {"operation", {{"id", "getter:length"}}},
          {"dateTimeFormat", ""}},
         "Variable · title · Length · "},
        {{{"source", {{"type", "variable"}, {"name", "title"}}}, {"operation", {{"id", "method:contains"}, {"arguments", {"'a'"}}}}},
         "Variable · title · contains('a')"},
        {{{"source", {{"type", "variable"}, {"name", "title"}}},
          {"sourceDataType", {{"name", "String"}}},
          {"operation", {{"id", "operator:isNull"}, {"arguments", {"null"}}}}},
         "Variable · title · Is null"},
    };
    for (const auto &[json, label] : cases)
        EXPECT_EQ(binding(json).displayLabel(), label) << json.dump();
    // A resolver changes only the keyed parts.
    const auto french = [](const std::string &key) -> std::optional<std::string> {
        if (key == "bindAggCount")
            return std::string("nombre");
        return std::nullopt;
    };
    EXPECT_EQ(binding(cases[0].first).buildDisplayLabel(french), "Orders · nombre");
}

TEST(ValueSourceLabel, WholeRecordSources)
{
    const std::vector<std::pair<Json, bool>> cases = {
        {{{"source", {{"type", "collection"}, {"collection", "o"}, {"aggregate", "currentRecord"}}}}, true},
        {{{"source", {{"type", "collection"}, {"collection", "o"}, {"aggregate", "items"}}}}, false},
        {{{"source", {{"type", "actionOutput"}, {"outputName", "saved"}}}}, true},
        {{{"source", {{"type", "actionOutput"}, {"outputName", "saved"}, {"field", "title"}}}}, false},
        {{{"source", {{"type", "widgetState"}, {"componentId", "c"}, {"record", "o"}}}}, true},
        {{{"source", {{"type", "collection"}, {"collection", "o"}, {"aggregate", "formRecord"}}}, {"dateTimeFormat", "y"}}, false},
    };
    for (const auto &[json, whole] : cases)
        EXPECT_EQ(binding(json).isWholeRecordSource(), whole) << json.dump();
}

TEST(RecordType, TypesLabelsAndReasons)
{
    VykProject project("Shop");
    project.dataCollections.push_back(std::make_unique<DataCollectionRecord>(DataCollectionRecord{
        Json{{"collection", "orders"},
             {"columns", Json::array({Json{{"name", "Unit price"}, {"dataType", "int"}, {"required", true}},
                                      Json{{"name", "code"}, {"dataType", "int"}, {"required", true}, {"readOnly", true}}})}}}));
    project.dataCollections.push_back(
        std::make_unique<DataCollectionRecord>(DataCollectionRecord{Json{{"collection", "empty"}}}));
    EXPECT_EQ(RecordType::label("orders"), "Record · orders");
    EXPECT_EQ(RecordType::listLabel("orders"), "List<Record · orders>");
    EXPECT_EQ(RecordType::pageRecordVariable("orders"), "ordersRecord");
    EXPECT_EQ(RecordType::of("orders").vykName(), "OrdersRow");
    EXPECT_TRUE(RecordType::listOf("orders").isList());

    EXPECT_EQ(RecordType::fieldType("x", "_pkValue", nullptr), DataType::stringType());
    EXPECT_EQ(RecordType::fieldType("orders", "unitPrice", &project), DataType::intType());
    EXPECT_EQ(RecordType::fieldType("orders", "code", &project), DataType::intType().withNullable(true));
    EXPECT_FALSE(RecordType::fieldType("orders", "Unit price", &project));
    EXPECT_EQ(RecordType::collectionOf(RecordType::of("orders").withNullable(true), &project), "orders");
    EXPECT_FALSE(RecordType::collectionOf(RecordType::listOf("orders"), &project));
    EXPECT_TRUE(RecordType::isExportClassNameOf(&project, "Orders"));

    EXPECT_EQ(RecordType::missingCollectionReason(nullptr, "  "),
              "A Record needs a Collection. Choose which Collection it holds.");
    EXPECT_EQ(RecordType::missingCollectionReason(&project, "gone"),
              "Collection \"gone\" no longer exists in this project. Choose another Collection for this Record.");
    EXPECT_EQ(RecordType::missingCollectionReason(&project, "empty"), "Collection \"empty\" has no fields yet.");
    EXPECT_FALSE(RecordType::missingCollectionReason(&project, "orders"));
    EXPECT_FALSE(RecordType::missingCollectionReason(nullptr, "orders"));
}

} // namespace
} // namespace brevane

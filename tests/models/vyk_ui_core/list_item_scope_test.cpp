#include <gtest/gtest.h>

#include "models/project/project_model.h"
#include "models/vyk_ui_core/list_item_scope.h"
#include "models/vyk_ui_core/record_bindings.h"
#include "models/vyk_ui_core/record_type.h"

#include "test_kinds.h"

namespace brevane {
namespace {

// A list repeating "items", each item named `item`; "itemsCollection" holds
// the collection the user marked the items as Records of.
class TRepeater : public BuilderComponent {
public:
    explicit TRepeater(std::vector<SlotArgument> arguments = {{"context", "dynamic"}, {"index", "int"}, {"item", "dynamic"}})
        : BuilderComponent("ListView.builder",
                           {std::make_shared<SimpleParameter>("items", "dynamic", false, ParameterInfo::named("items", true)),
                            std::make_shared<SimpleParameter>("itemsCollection", "String", false,
                                                              ParameterInfo::named("itemsCollection", true))},
                           {"itemBuilder"}, {}, {{"itemBuilder", SlotFunction{"itemBuilder", std::move(arguments), {}}}})
    {
    }
    void bindItems(const Json &binding)
    {
        parameters[0]->binding = ValueSource::fromJson(binding);
        parameters[0]->compiler.code = parameters[0]->binding->codeFor(false);
    }
};

ValueSource item(const Json &origin)
{
    Json source = origin;
    source["type"] = "listItem";
    return *ValueSource::fromJson(Json{{"source", source}});
}

struct Fixture {
    VykProject project{"Shop"};
    Fixture()
    {
        project.dataCollections.push_back(std::make_unique<DataCollectionRecord>(DataCollectionRecord{
            Json{{"collection", "products"}, {"columns", Json::array({Json{{"name", "Unit price"}, {"dataType", "int"}}})}}}));
    }
};

const Json kRecords = {{"source", {{"type", "state"}, {"ref", {{"scope", "app"}, {"name", "cart"}}}}},
                       {"sourceDataType", {{"name", "vykInstance"}, {"vyk_name", "List"}, {"generics", {{{"name", "vykInstance"}, {"vyk_name", "ProductsRow"}}}}}}};

TEST(ListItemScope, CurrentItemReads)
{
    Fixture f;
    auto list = std::make_shared<TRepeater>();
    list->setId("list-1");
    list->definedName = "Products";
    list->bindItems(kRecords);
    auto text = testing::make("Text");
    list->addOrUpdateChildWithKey("itemBuilder", text);

    const auto owner = ListItemScope::ownerOf(*text);
    ASSERT_TRUE(owner);
    EXPECT_EQ(owner->component, list);
    EXPECT_TRUE(owner->hasIndex);
    EXPECT_EQ(ListItemScope::elementOf(*owner, &f.project).recordCollection, "products");

    const std::vector<std::pair<Json, std::optional<std::string>>> cases = {
        {{{"builderId", "list-1"}}, std::nullopt},
        {{{"builderId", "list-1"}, {"field", "unitPrice"}}, std::nullopt},
        {{{"builderId", "list-1"}, {"index", true}}, std::nullopt},
        {{{"builderId", "list-1"}, {"field", "gone"}},
         "Field \"gone\" no longer exists in Collection \"products\". Bind this value again."},
        {{{"builderId", "other"}},
         "\"Current Item\" was bound to the items of another list, but this widget now repeats with \"Products\". Bind "
         "it again from this list's Current Item."},
        {{{"builderId", "list-1"}, {"key", " "}}, "Choose which key of the Current Item to read."},
    };
    for (const auto &[origin, message] : cases)
        EXPECT_EQ(ListItemScope::componentBindingIssue(&f.project, item(origin), text.get()), message) << origin.dump();
    // A related read is checked through its Record.
    const Json related = {{"source", {{"type", "related"}, {"relationship", "r"}, {"record", item({{"builderId", "x"}}).toJson()}}}};
    EXPECT_TRUE(ListItemScope::componentBindingIssue(&f.project, *ValueSource::fromJson(related), text.get()));
    // Outside every list.
    EXPECT_EQ(ListItemScope::componentBindingIssue(&f.project, item({{"builderId", "list-1"}}), testing::make("Text").get()),
              "\"Current Item\" is only available inside the item template of a repeating list (a ListView, GridView "
              "or PageView builder with Items to repeat). Bind this value again.");
}

TEST(ListItemScope, NearerIndexHidesThePosition)
{
    Fixture f;
    auto outer = std::make_shared<TRepeater>();
    outer->setId("outer");
    outer->bindItems(kRecords);
    auto inner = std::make_shared<TRepeater>(std::vector<SlotArgument>{{"context", "dynamic"}, {"index", "int"}});
    outer->addOrUpdateChildWithKey("itemBuilder", inner);
    auto text = testing::make("Text");
    inner->addOrUpdateChildWithKey("itemBuilder", text);
    EXPECT_EQ(ListItemScope::componentBindingIssue(&f.project, item({{"builderId", "outer"}, {"index", true}}), text.get()),
              "A nearer builder declares its own index, so this row's position cannot be read here.");
}

TEST(ListItemScope, ItemsAndRecordMarkings)
{
    Fixture f;
    auto list = std::make_shared<TRepeater>();
    list->definedName = "Products";
    // Items of one Record, of an int, and of an untyped list.
    list->bindItems({{"source", {{"type", "state"}, {"ref", {{"scope", "app"}, {"name", "one"}}}}},
                     {"sourceDataType", {{"name", "vykInstance"}, {"vyk_name", "ProductsRow"}}}});
    EXPECT_EQ(ListItemScope::itemsIssue(list->parameters[0], &f.project, nullptr),
              "Items to repeat must be a list, but \"App State · one\" is one products Record, not a list of them. Bind "
              "a list of products Records, such as the products Collection's records or a Record list state.");
    list->bindItems({{"source", {{"type", "state"}, {"ref", {{"scope", "app"}, {"name", "count"}}}}},
                     {"sourceDataType", {{"name", "int"}}}});
    EXPECT_EQ(ListItemScope::itemsIssue(list->parameters[0], &f.project, nullptr),
              "Items to repeat must be a list, but \"App State · count\" is int. Bind a List, such as a List Page State "
              "or a Collection's records.");
    // Code is typed in the page's scope.
    auto page = std::make_unique<Screen>("Home", dateTimeNow(), 0, Screen::Options{.id = "home", .project = &f.project});
    list->parameters[0]->binding.reset();
    list->parameters[0]->compiler.code = "5";
    EXPECT_EQ(ListItemScope::itemsIssue(list->parameters[0], &f.project, page.get()),
              "Items to repeat must be a list, but this value is int. Bind a List, such as a List Page State or a "
              "Collection's records.");

    // Untyped items marked as Records of a collection.
    list->parameters[0]->compiler.code = "rows";
    auto &marking = dynamic_cast<SimpleParameter &>(*list->parameters[1]);
    marking.compiler.code = " products ";
    marking.enable = false;  // switched off: no marking
    auto probe = testing::make("Text");
    list->addOrUpdateChildWithKey("itemBuilder", probe);
    EXPECT_FALSE(ListItemScope::elementOf(*ListItemScope::ownerOf(*probe), &f.project).recordCollection);
    marking.enable = true;
    EXPECT_EQ(ListItemScope::associationIssue(*list, "itemBuilder", &f.project), std::nullopt);
    const auto element = ListItemScope::elementOf(*ListItemScope::ownerOf(*probe), &f.project);
    EXPECT_TRUE(element.markedAsRecords);
    EXPECT_EQ(element.recordCollection, "products");
    list->parameters[1]->compiler.code = "gone";
    EXPECT_EQ(ListItemScope::associationIssue(*list, "itemBuilder", &f.project),
              "The items of \"Products\" were marked as gone Records. Collection \"gone\" no longer exists in this "
              "project. Choose another Collection for this Record.");
    // Items that now hold another kind of list.
    list->bindItems(kRecords);
    list->parameters[1]->compiler.code = "products";
    f.project.dataCollections.push_back(std::make_unique<DataCollectionRecord>(
        DataCollectionRecord{Json{{"collection", "orders"}, {"columns", Json::array({Json{{"name", "n"}}})}}}));
    list->parameters[1]->compiler.code = "orders";
    EXPECT_EQ(ListItemScope::associationIssue(*list, "itemBuilder", &f.project),
              "The items of \"Products\" were marked as orders Records, but their list now holds " +
                  RecordType::of("products").toString() +
                  ". Clear that choice in Current Item, or repeat a list of orders Records.");
}

TEST(RecordBindings, SelectedRecordAndRelatedRecords)
{
    Fixture f;
    f.project.dataCollections.push_back(std::make_unique<DataCollectionRecord>(
        DataCollectionRecord{Json{{"collection", "orders"}, {"columns", Json::array({Json{{"name", "customer"}}})}}}));
    f.project.dataRelationships.push_back(
        Json{{"id", "rel"}, {"kind", "manyToOne"}, {"source", "orders"}, {"target", "products"}, {"forwardName", " Product "}});
    const auto related = [](bool many, const Json &record, const char *relationship = "rel") {
        Json origin = {{"type", "related"}, {"relationship", relationship}, {"record", record}};
        if (many)
            origin["many"] = true;
        return *ValueSource::fromJson(Json{{"source", origin}});
    };
    const Json orderRecord = {{"source", {{"type", "collection"}, {"collection", "orders"}, {"aggregate", "formRecord"}}}};
    const Json productRecord = {{"source", {{"type", "collection"}, {"collection", "products"}, {"aggregate", "formRecord"}}}};
    const Json allOrders = {{"source", {{"type", "collection"}, {"collection", "orders"}}}};
    EXPECT_EQ(RelatedRecordValidation::issue(&f.project, related(false, orderRecord)), std::nullopt);
    EXPECT_EQ(RelatedRecordValidation::issue(&f.project, related(true, orderRecord)),
              "Related Product now gives one Record (the relationship changed). Choose the related source again.");
    EXPECT_EQ(RelatedRecordValidation::issue(&f.project, related(false, allOrders)),
              "Related Product starts from a whole orders Record: a list item's Record, this page's Record, a Record "
              "output, a For Each Record or another related Record.");
    EXPECT_EQ(RelatedRecordValidation::issue(&f.project, related(false, productRecord)),
              "Related Product starts from a orders Record, but the chosen Record is a products Record. A Record of one "
              "Collection never stands in for another.");
    // The outer read's problem hides the inner one's.
    EXPECT_EQ(RelatedRecordValidation::issue(&f.project, related(false, related(false, allOrders).toJson(), " gone ")),
              "The relationship this reads was removed. Choose another source.");
    f.project.dataCollections.erase(f.project.dataCollections.begin());
    EXPECT_EQ(RelatedRecordValidation::issue(&f.project, related(false, orderRecord)),
              "Relationship \"Each orders belongs to one products · One products has many orders\" is not usable: "
              "Collection \"products\" no longer exists.");

    // A selector whose choices are Records of orders.
    auto selector = testing::make("TextField");
    selector->dynamicOptions = DynamicOptionsBinding::fromJson(
        Json{{"optionsSource", allOrders}, {"targetCollection", " orders "}, {"valueExpression", "_dynamicItem.id"}});
    WidgetStateValueOrigin origin{"sel", "Picker", "value", std::string("customer"), std::string("orders")};
    EXPECT_EQ(SelectedRecordProjection::issueOf(origin, selector.get(), &f.project), std::nullopt);
    origin.field = "gone";
    EXPECT_EQ(SelectedRecordProjection::issueOf(origin, selector.get(), &f.project),
              "Field \"gone\" no longer exists in Collection \"orders\", so \"Picker · Selected Record · gone\" cannot "
              "be read. Bind this value again.");
    origin.record = "products";
    EXPECT_EQ(SelectedRecordProjection::issueOf(origin, selector.get(), &f.project),
              "\"Picker · Selected Record · gone\" reads a products Record. Collection \"products\" no longer exists in "
              "this project. Choose another Collection for this Record.");
    origin.record = "orders";
    origin.field.reset();
    selector->dynamicOptions.reset();
    EXPECT_EQ(SelectedRecordProjection::issueOf(origin, selector.get(), &f.project),
              "\"Picker · Selected Record\" reads the chosen orders Record, but this widget's choices are no longer "
              "Records of a Collection. Bind it again from its Selected Record.");
}

} // namespace
} // namespace brevane

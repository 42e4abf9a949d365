#include <gtest/gtest.h>

#include "common/app_exception.h"
#include "models/vyk_ui_core/collection_row_scope.h"
#include "models/vyk_ui_core/record_type.h"

#include "test_kinds.h"

namespace brevane {
namespace {

// A builder whose item slot declares `index` (and `data` when asked) and
// the collection its rows come from.
class TRows : public BuilderComponent {
public:
    TRows(std::optional<std::string> rows, bool ownsData = false)
        : BuilderComponent("Rows", {}, {"itemBuilder"}, {},
                           {{"itemBuilder", SlotFunction{"itemBuilder", ownsData
                                                                             ? std::vector<SlotArgument>{{"data", "dynamic"}, {"index", "int"}}
                                                                             : std::vector<SlotArgument>{{"index", "int"}},
                                                         {}}}}),
          rows(std::move(rows))
    {
    }
    std::optional<std::string> declaredDataCollection(const std::string &) const override { return rows; }
    std::optional<std::string> rows;
};

// A loader slot: data of a collection, no index.
class TLoader : public BuilderComponent {
public:
    explicit TLoader(std::string collection)
        : BuilderComponent("DataLoaderWidget", {}, {"builder"}, {},
                           {{"builder", SlotFunction{"builder", {{"data", "dynamic"}}, {}}}}),
          collection(std::move(collection))
    {
    }
    std::optional<std::string> declaredDataCollection(const std::string &) const override { return collection; }
    std::string collection;
};

ComponentPtr inside(const std::shared_ptr<BuilderComponent> &builder, const std::string &slot, ComponentPtr child)
{
    builder->addOrUpdateChildWithKey(slot, child);
    return child;
}

TEST(CollectionFieldBinder, JsonKeepsStoredDocumentsAndWritesItsOwnForm)
{
    const Json legacy = {{"type", "collection"}, {"collection", "users"}, {"field", "email"}, {"required", true}};
    auto read = DataBinder::fromJson(legacy);
    EXPECT_EQ(read->toJson(), legacy);  // written back as stored
    auto &binder = dynamic_cast<CollectionFieldBinder &>(*read);
    EXPECT_FALSE(binder.isRequired);
    binder.isRequired = true;
    EXPECT_EQ(binder.toJson(), (Json{{"type", "sheet"}, {"collection", "users"}, {"field", "email"}, {"isRequired", true}}));

    const Json full = {{"type", "sheet"},     {"collection", "o"},
                       {"field", "state"},    {"isRequired", false},
                       {"isPrimaryKey", true}, {"validations", {"minLength:3", Json{{"type", "max"}, {"arg", 5}}, "min"}},
                       {"enumValues", {"open", 2}}, {"dataType", "Enum"}};
    CollectionFieldBinder typed(full);
    EXPECT_TRUE(typed.isPrimaryKey);
    EXPECT_EQ(typed.validations, (std::vector<std::string>{"minLength:3", "max:5"}));
    EXPECT_EQ(typed.enumValues, (std::vector<std::string>{"open", "2"}));
    EXPECT_EQ(typed.dataType, ColumnType::enumeration);

    for (const Json &bad : {Json{{"type", "sheet"}, {"collection", "o"}}, Json{{"type", "collection"}, {"field", 3}}})
        EXPECT_THROW(DataBinder::fromJson(bad), AppException) << bad.dump();
}

TEST(CollectionFieldBinder, DecimalLimitsKeepTheirFormInMessagesAndAreWrittenWhole)
{
    struct Case {
        const char *text;
        std::optional<std::string> parsed;
    } cases[] = {
        {"max:5.0", "max:5.0"}, {" min : 5 ", "min:5"},         {"max:2.50", "max:2.5"},
        {"minLength:3.0", "minLength:3.0"}, {"max:-1", "max:-1"}, {"max:x", std::nullopt},
        {"email:anything", "email"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(parseValidationRule(c.text), c.parsed) << c.text;
    EXPECT_EQ(validationRuleWire("max:5.0"), "max:5");
    EXPECT_EQ(validationRuleWire("max:2.5"), "max:2.5");
    EXPECT_EQ(validationRuleWire("url"), "url");

    // A decimal limit prints as the language prints doubles; the stored
    // form writes it whole.
    CollectionFieldBinder price(Json{{"type", "sheet"}, {"collection", "items"}, {"field", "price"},
                                     {"dataType", "double"},
                                     {"validations", {Json{{"type", "max"}, {"arg", 5.0}}, "min:1"}}});
    EXPECT_EQ(price.validate("6"), "Price must be at most 5.0");
    EXPECT_EQ(price.validate("0"), "Price must be at least 1");
    EXPECT_EQ(SchemaColumn::fromJson(Json{{"name", "price"}, {"validations", {"max:5.0"}}}).validations,
              std::vector<std::string>{"max:5.0"});
    price.isRequired = true;
    EXPECT_EQ(price.toJson()["validations"], (Json{"max:5", "min:1"}));
}

TEST(CollectionFieldBinder, ForColumnTakesTheColumnsRules)
{
    CollectionSchema schema;
    schema.primaryKey = "order number";
    schema.columns.push_back(SchemaColumn::fromJson(Json{{"name", "Order number"}, {"required", true}, {"readOnly", true}}));
    schema.columns.push_back(SchemaColumn::fromJson(
        Json{{"name", "Unit price"}, {"dataType", " Number "}, {"required", true}, {"validations", {"min:0", "bogus"}}}));
    const auto id = CollectionFieldBinder::forColumn("orders", schema, schema.columns[0]);
    EXPECT_EQ(id.field(), "orderNumber");
    EXPECT_TRUE(id.isPrimaryKey);
    EXPECT_FALSE(id.isRequired);  // read-only columns are never required of a form
    const auto price = CollectionFieldBinder::forColumn("orders", schema, schema.columns[1]);
    EXPECT_EQ(price.field(), "unitPrice");
    EXPECT_EQ(price.dataType, ColumnType::integer);
    EXPECT_TRUE(price.isRequired);
    EXPECT_EQ(price.validations, (std::vector<std::string>{"min:0"}));
}

TEST(CollectionRowScope, WhereExportedCodeFindsTheRecord)
{
    using S = CollectionRowExportScope;
    // Outside every list: the page's form.
    auto alone = testing::make("TextField");
    EXPECT_EQ(CollectionRowScope::exportScopeOf(*alone, "tasks"), S::form);

    // Inside a list of tasks: the row; a list of other rows leaves the form.
    auto tasks = std::make_shared<TRows>("tasks");
    auto inTasks = inside(tasks, "itemBuilder", testing::make("TextField"));
    EXPECT_EQ(CollectionRowScope::exportScopeOf(*inTasks, "tasks"), S::row);
    EXPECT_EQ(CollectionRowScope::exportScopeOf(*inTasks, "projects"), S::form);

    // A loader of tasks inside the tasks item hides the row.
    auto outer = std::make_shared<TRows>("tasks");
    auto loader = std::make_shared<TLoader>("tasks");
    outer->addOrUpdateChildWithKey("itemBuilder", loader);
    auto hidden = inside(loader, "builder", testing::make("TextField"));
    EXPECT_EQ(CollectionRowScope::exportScopeOf(*hidden, "tasks"), S::shadowed);

    // A list of tasks inside a list of projects.
    auto projects = std::make_shared<TRows>("projects");
    auto inner = std::make_shared<TRows>("tasks");
    projects->addOrUpdateChildWithKey("itemBuilder", inner);
    auto nested = inside(inner, "itemBuilder", testing::make("Text"));
    EXPECT_EQ(CollectionRowScope::exportScopeOf(*nested, "tasks"), S::row);
    EXPECT_EQ(CollectionRowScope::exportScopeOf(*nested, "projects"), S::shadowed);

    // An index slot whose data comes from an enclosing loader.
    auto source = std::make_shared<TLoader>("tasks");
    auto indexOnly = std::make_shared<TRows>(std::nullopt);
    source->addOrUpdateChildWithKey("builder", indexOnly);
    auto fromLoader = inside(indexOnly, "itemBuilder", testing::make("Text"));
    EXPECT_EQ(CollectionRowScope::exportScopeOf(*fromLoader, "tasks"), S::row);
}

} // namespace
} // namespace brevane

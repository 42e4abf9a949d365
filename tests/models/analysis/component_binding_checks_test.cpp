// The walk's checks of collection loaders, upload endpoints, collection
// field binders and bound values that read Records or a Current Item.

#include <gtest/gtest.h>

#include "compiler/processor/processor.h"
#include "models/analysis/component_checks.h"
#include "models/project/project_model.h"
#include "parameter/collection_query_data_loader_future_parameter.h"
#include "parameter/endpoint_file_input_parameter.h"

#include "../vyk_ui_core/test_kinds.h"

namespace brevane {
namespace {

// A value slider: its double value can be bound to a collection field.
class TSlider : public Component {
public:
    TSlider()
        : Component("Slider", {std::make_shared<SimpleParameter>("value", "double", false, ParameterInfo::named("value", true))})
    {
    }
    std::optional<BindableValue> bindableValue() const override
    {
        return BindableValue{0, "value", "onChanged", "double", std::string("0.0")};
    }
};

// A code holder the parameter code check does not look at.
class TItemsParameter : public Parameter {
public:
    explicit TItemsParameter(const std::string &name) : Parameter(name, false, ParameterInfo::named(name, true)) {}
    ParameterKind kind() const override { return ParameterKind::code; }
    ParameterPtr cloneParameter() const override { return std::make_shared<TItemsParameter>(*this); }
};

// A list builder repeating its "items", each item named `item`, rows of the
// collection it declares.
class TItemsList : public BuilderComponent {
public:
    TItemsList()
        : BuilderComponent("ListView.builder",
                           {std::make_shared<TItemsParameter>("items"), std::make_shared<TItemsParameter>("itemsCollection")},
                           {"itemBuilder"}, {},
                           {{"itemBuilder", SlotFunction{"itemBuilder", {{"context", "dynamic"}, {"index", "int"}}, {}}}})
    {
    }
    std::vector<SlotArgument> extraSlotLocals(const std::string &slot) const override
    {
        return slot == "itemBuilder" ? std::vector<SlotArgument>{{"item", "dynamic"}} : std::vector<SlotArgument>{};
    }
    std::optional<std::string> declaredDataCollection(const std::string &slot) const override
    {
        return slot == "itemBuilder" ? rows : std::nullopt;
    }
    std::optional<std::string> rows;

    void setItems(const Json &binding)
    {
        auto &items = *parameters[0];
        items.binding = ValueSource::fromJson(binding);
        items.compiler.code = items.binding->codeFor(false);
    }
};

std::string bindingAreaName(AnalysisErrorType type)
{
    static const char *names[] = {"parameter", "code", "variable", "api", "dataSource", "layout", "overflow"};
    return names[int(type)];
}

std::vector<std::string> describeFindings(const std::vector<ComponentAnalysisError> &issues)
{
    std::vector<std::string> out;
    for (const auto &i : issues)
        out.push_back(i.title() + " | " + i.message + " | " + bindingAreaName(i.type) + (i.isFatal ? " | fatal" : ""));
    return out;
}

std::vector<std::string> describeFindings(const std::vector<ProjectSanitizationIssue> &findings)
{
    std::vector<std::string> out;
    for (const auto &f : findings)
        out.push_back(f.place + " | " + f.message + (f.fatal ? " | fatal" : ""));
    return out;
}

Json column(const char *name, const char *type, bool required = false)
{
    return Json{{"name", name}, {"dataType", type}, {"required", required}, {"readOnly", false}};
}

ComponentPtr boundText(const Json &binding)
{
    auto text = testing::make("Text");
    text->parameters[0]->binding = ValueSource::fromJson(binding);
    return text;
}

struct BindingFixture {
    VykProject project{"Shop"};
    Screen *page = nullptr;
    std::shared_ptr<CColumn> root = std::make_shared<CColumn>();

    BindingFixture()
    {
        project.dataCollections.push_back(std::make_unique<DataCollectionRecord>(DataCollectionRecord{
            Json{{"collection", "orders"},
                 {"columns", Json::array({column("title", "string", true), column("price", "int"), column("done", "bool")})}}}));
        auto screen = std::make_unique<Screen>("Home", dateTimeNow(), 0, Screen::Options{.id = "home", .project = &project});
        page = screen.get();
        project.screens.push_back(std::move(screen));
    }

    std::vector<ComponentAnalysisError> run(bool repair, std::vector<ProjectSanitizationIssue> *findings = nullptr)
    {
        page->updateRoot(root);
        std::vector<ComponentAnalysisError> issues;
        declareCheckContext(*page->processor());
        project.recurseComponent(*page->processor(), page, root, issues, repair, findings);
        return issues;
    }
};

const char *const kFatal = " | fatal";

TEST(ComponentBindingChecks, CollectionLoaderQueryAndUploadEndpoint)
{
    BindingFixture f;
    auto query = std::make_shared<CollectionQueryDataLoaderFutureParameter>(ParameterInfo::named("future", true),
                                                                            DataLoaderFutureMode::dataCollection);
    ComponentReadContext context;
    query->fromJson(Json{{"mode", "dataCollection"},
                         {"collection", "orders"},
                         {"filter", {{"field", "gone"}, {"operator", "equals"}, {"value", "1"}}}},
                    context);
    f.root->addChild(std::make_shared<Component>("DataLoaderWidget", std::vector<ParameterPtr>{query}));
    // The same query without options is not checked beyond its collection.
    auto plain = std::make_shared<CollectionQueryDataLoaderFutureParameter>(ParameterInfo::named("future", true),
                                                                            DataLoaderFutureMode::dataCollection);
    plain->collection = "orders";
    f.root->addChild(std::make_shared<Component>("DataLoaderWidget", std::vector<ParameterPtr>{plain}));
    auto upload = std::make_shared<EndpointFileInputParameter>();
    f.root->addChild(std::make_shared<Component>("UploadField", std::vector<ParameterPtr>{upload}));

    std::vector<ProjectSanitizationIssue> findings;
    const auto issues = f.run(true, &findings);
    EXPECT_EQ(describeFindings(issues),
              (std::vector<std::string>{
                  std::string("Collection list cannot be exported | Filter field \"gone\" no longer exists in \"orders\" | dataSource") + kFatal,
                  std::string("Upload endpoint is not ready | Choose the endpoint that uploads the file (Upload using). | api") + kFatal}));
    EXPECT_EQ(issues[0].parameter, query);
    EXPECT_EQ(issues[1].parameter, upload);
    EXPECT_EQ(describeFindings(findings),
              (std::vector<std::string>{
                  std::string("Home › DataLoaderWidget › Collection loader | Filter field \"gone\" no longer exists in \"orders\"") + kFatal,
                  std::string("Home › UploadField › Upload using | Choose the endpoint that uploads the file (Upload using).") + kFatal}));
    // Analysis mode reports the same and records nothing.
    std::vector<ProjectSanitizationIssue> none;
    EXPECT_EQ(describeFindings(f.run(false, &none)), describeFindings(issues));
    EXPECT_TRUE(none.empty());
}

TEST(ComponentBindingChecks, BinderTypesFollowTheLiveColumnOnlyInRepairMode)
{
    for (const bool repair : {false, true}) {
        SCOPED_TRACE(repair ? "repair" : "analysis");
        BindingFixture f;
        auto slider = std::make_shared<TSlider>();
        slider->dataBinders.push_back(std::make_unique<CollectionFieldBinder>(
            Json{{"type", "sheet"}, {"collection", "orders"}, {"field", "title"}, {"isRequired", false}, {"dataType", "double"}}));
        // A binder to a collection that is gone is reported once, by the
        // reference check.
        slider->dataBinders.push_back(std::make_unique<CollectionFieldBinder>(
            Json{{"type", "sheet"}, {"collection", "gone"}, {"field", "name"}}));
        // A double slot cannot hold an int column: the page could not save
        // it back.
        auto price = std::make_shared<TSlider>();
        price->dataBinders.push_back(std::make_unique<CollectionFieldBinder>(
            Json{{"type", "sheet"}, {"collection", "orders"}, {"field", "price"}}));
        f.root->addChild(slider);
        f.root->addChild(price);
        std::vector<ProjectSanitizationIssue> findings;
        const auto issues = f.run(repair, &findings);
        const std::string mismatch =
            "Slider holds double, but orders.title is a string column (String), so the page can neither load the "
            "record's title into it nor save it back. Bind Slider to a double column, or use an input that edits String values.";
        const std::string priceMismatch =
            "Slider holds double, but orders.price is a int column (int), so the page can neither load the "
            "record's price into it nor save it back. Bind Slider to a double column, or use an input that edits int values.";
        const std::string gone =
            "Collection \"gone\" is not connected to this project. Re-enable or reconnect it, or remove this binding.";
        EXPECT_EQ(describeFindings(issues), (std::vector<std::string>{
                                        "Collection binding cannot be exported | " + gone + " | dataSource",
                                        "Collection binding type does not match | " + mismatch + " | dataSource" + kFatal,
                                        "Collection binding type does not match | " + priceMismatch + " | dataSource" +
                                            kFatal}));
        auto &binder = dynamic_cast<CollectionFieldBinder &>(*slider->dataBinders[0]);
        if (!repair) {
            EXPECT_TRUE(findings.empty());
            EXPECT_EQ(slider->dataBinders.size(), 2u);
            EXPECT_EQ(binder.toJson()["dataType"], "double");
            continue;
        }
        EXPECT_EQ(describeFindings(findings), (std::vector<std::string>{"Home › Slider › gone.name | " + gone,
                                                                "Home › Slider › orders.title | " + mismatch + kFatal,
                                                                "Home › Slider › orders.price | " + priceMismatch + kFatal}));
        ASSERT_EQ(slider->dataBinders.size(), 1u);
        // The repaired binder is written in its own form.
        EXPECT_EQ(binder.toJson(), (Json{{"type", "sheet"}, {"collection", "orders"}, {"field", "title"}, {"isRequired", true}}));
    }
}

TEST(ComponentBindingChecks, TextInputsCannotBindAListRow)
{
    BindingFixture f;
    auto list = std::make_shared<TItemsList>();
    list->rows = "orders";
    // A text input keeps its value in a controller, not a value of its own.
    auto field = std::make_shared<Component>("TextFormField", std::vector<ParameterPtr>{});
    field->dataBinders.push_back(std::make_unique<CollectionFieldBinder>("orders", "title"));
    auto slider = std::make_shared<TSlider>();
    slider->dataBinders.push_back(std::make_unique<CollectionFieldBinder>("orders", "price"));
    auto column = std::make_shared<CColumn>();
    column->addChild(field);
    column->addChild(slider);
    list->addOrUpdateChildWithKey("itemBuilder", column);
    f.root->addChild(list);
    std::vector<ProjectSanitizationIssue> findings;
    const auto issues = f.run(true, &findings);
    const std::string message =
        "TextFormField cannot bind orders.title inside a orders list item: text inputs keep one controller per screen, not "
        "per row. Show the value with a Text bound to the item field, or edit it on the orders add/edit form.";
    EXPECT_EQ(describeFindings(issues),
              (std::vector<std::string>{"Collection binding cannot be exported | " + message + " | dataSource"}));
    EXPECT_TRUE(field->dataBinders.empty());
    EXPECT_EQ(slider->dataBinders.size(), 1u);  // a row value of its own
}

TEST(ComponentBindingChecks, BoundRecordsAndCurrentItems)
{
    BindingFixture f;
    // 6.1 A related read whose relationship is gone.
    f.root->addChild(boundText(Json{{"source",
                                     {{"type", "related"},
                                      {"relationship", "rel-1"},
                                      {"direction", "forward"},
                                      {"record", {{"source", {{"type", "collection"}, {"collection", "orders"}, {"aggregate", "formRecord"}}}}}}}}));
    // 6.2 The Record chosen in a component that is not on the page.
    f.root->addChild(boundText(
        Json{{"source", {{"type", "widgetState"}, {"componentId", "picker-1"}, {"componentName", "Picker"}, {"record", "orders"}, {"field", "title"}}}}));
    // 6.3 A Current Item read outside every list.
    f.root->addChild(boundText(Json{{"source", {{"type", "listItem"}, {"builderId", "list-1"}, {"field", "title"}}}}));
    // 7. Items that are one Record, and a marking of a collection that is gone.
    auto list = std::make_shared<TItemsList>();
    list->setId("list-1");
    list->definedName = "Orders";
    list->setItems(Json{{"source", {{"type", "collection"}, {"collection", "orders"}, {"aggregate", "formRecord"}}},
                        {"sourceDataType", {{"name", "vykInstance"}, {"vyk_name", "OrdersRow"}}}});
    list->parameters[1]->compiler.code = "customers";
    // Inside the list the read is fine, unless it names a field that is gone.
    list->addOrUpdateChildWithKey("itemBuilder",
                                  boundText(Json{{"source", {{"type", "listItem"}, {"builderId", "list-1"}, {"field", "title"}}}}));
    f.root->addChild(list);

    std::vector<ProjectSanitizationIssue> findings;
    const auto issues = f.run(true, &findings);
    const std::string items =
        "Items to repeat must be a list, but \"orders · this page's Record\" is one orders Record, not a list of them. "
        "Bind a list of orders Records, such as the orders Collection's records or a Record list state.";
    EXPECT_EQ(describeFindings(issues),
              (std::vector<std::string>{
                  std::string("Related Record binding cannot be exported | The relationship this reads was removed. "
                              "Choose another source. | dataSource") + kFatal,
                  std::string("Selected Record binding cannot be exported | A value reads \"Picker · Selected Record · "
                              "title\", but that widget is not on this page, so the exported app would receive nothing. "
                              "Bind it again to a widget on this page. | parameter") + kFatal,
                  std::string("Current Item binding cannot be used here | \"Current Item · title\" is only available "
                              "inside the item template of a repeating list (a ListView, GridView or PageView builder "
                              "with Items to repeat). Bind this value again. | parameter") + kFatal,
                  "Items to repeat are not a list | " + items + " | parameter" + kFatal,
                  std::string("Items to repeat: Record Collection is invalid | The items of \"Orders\" were marked as "
                              "customers Records. Collection \"customers\" no longer exists in this project. Choose "
                              "another Collection for this Record. | parameter") + kFatal,
                  std::string("Current Item binding cannot be used here | \"Current Item · title\" has no item to read: ") +
                      items + " | parameter" + kFatal,
              }));
    EXPECT_EQ(describeFindings(findings)[0],
              std::string("Home › Text › Related Record of orders · this page's Record | The relationship this reads "
                          "was removed. Choose another source.") + kFatal);
    EXPECT_EQ(describeFindings(findings)[3], "Home › ListView.builder › Items to repeat are not a list | " + items + kFatal);
    // These checks strip nothing: analysis mode finds the same.
    std::vector<ProjectSanitizationIssue> none;
    EXPECT_EQ(describeFindings(f.run(false, &none)), describeFindings(issues));
    EXPECT_TRUE(none.empty());
}

} // namespace
} // namespace brevane

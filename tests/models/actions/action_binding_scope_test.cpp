// Action steps in a list item that read the page form, and the collection
// contract of data steps, through the component walk.

#include <gtest/gtest.h>

#include "compiler/processor/processor.h"
#include "models/actions/action_flow.h"
#include "models/analysis/component_checks.h"
#include "models/project/project_model.h"

#include "../vyk_ui_core/test_kinds.h"

namespace brevane {
namespace {

class TItemsParameter : public Parameter {
public:
    explicit TItemsParameter(const std::string &name) : Parameter(name, false, ParameterInfo::named(name, true)) {}
    ParameterKind kind() const override { return ParameterKind::code; }
    ParameterPtr cloneParameter() const override { return std::make_shared<TItemsParameter>(*this); }
};

// A list builder repeating its "items", each item named `item`.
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
};

Json column(const char *name, const char *type)
{
    return Json{{"name", name}, {"dataType", type}, {"required", false}, {"readOnly", false}};
}

Json formRead(const char *collection, const char *field = nullptr)
{
    Json origin{{"type", "collection"}, {"collection", collection}, {"aggregate", field ? "formField" : "formRecord"}};
    if (field)
        origin["field"] = field;
    return Json{{"source", origin}};
}

std::vector<ActionModel> steps(const Json &list)
{
    std::vector<ActionModel> out;
    for (const Json &a : list)
        out.push_back(ActionModel::fromJson(a, "onPressed"));
    return out;
}

std::vector<std::string> describe(const std::vector<ComponentAnalysisError> &issues)
{
    std::vector<std::string> out;
    for (const auto &i : issues)
        out.push_back(i.title() + " | " + i.subtitle().value_or("") + " | " + i.message +
                      (i.isFatal ? " | fatal" : "") + (i.issueType == IssueType::warning ? " | warning" : "") +
                      (i.suggestions && !i.suggestions->empty() ? " | fix: " + i.suggestions->front().label : ""));
    return out;
}

struct Fixture {
    VykProject project{"Shop"};
    Screen *page = nullptr;
    std::shared_ptr<CColumn> root = std::make_shared<CColumn>();
    std::shared_ptr<TItemsList> list = std::make_shared<TItemsList>();
    ComponentPtr itemButton = testing::make("ElevatedButton");
    ComponentPtr pageButton = testing::make("ElevatedButton");

    Fixture()
    {
        project.dataCollections.push_back(std::make_unique<DataCollectionRecord>(DataCollectionRecord{
            Json{{"collection", "orders"}, {"columns", Json::array({column("title", "string"), column("price", "int")})}}}));
        project.dataCollections.push_back(std::make_unique<DataCollectionRecord>(
            DataCollectionRecord{Json{{"collection", "drafts"}, {"columns", Json::array()}}}));
        auto screen = std::make_unique<Screen>("Home", dateTimeNow(), 0, Screen::Options{.id = "home", .project = &project});
        page = screen.get();
        project.screens.push_back(std::move(screen));
        list->setId("list-1");
        auto &items = *list->parameters[0];
        items.binding = ValueSource::fromJson(Json{{"source", {{"type", "collection"}, {"collection", "orders"}}}});
        items.compiler.code = items.binding->codeFor(false);
        list->parameters[1]->compiler.code = "orders";
        list->addOrUpdateChildWithKey("itemBuilder", itemButton);
        root->addChild(list);
        root->addChild(pageButton);
    }
    std::vector<ComponentAnalysisError> run()
    {
        page->updateRoot(root);
        std::vector<ComponentAnalysisError> issues;
        declareCheckContext(*page->processor());
        project.recurseComponent(*page->processor(), page, root, issues, false, nullptr);
        return issues;
    }
};

TEST(ActionBindingScope, ListItemStepsReadingThePageFormAreWarnedAndRebound)
{
    Fixture f;
    const Json flow = Json::array({
        Json{{"type", "dataSource"}, {"verb", "save"}, {"collection", "orders"}, {"record", formRead("orders")}},
        Json{{"type", "conditional"},
             {"true", Json::array({Json{{"type", "showSnackBar"}, {"message", formRead("orders", "title")}}})}},
        Json{{"type", "showSnackBar"}, {"message", formRead("orders", "gone")}},
        // Another collection's form is the page's own business.
        Json{{"type", "showSnackBar"}, {"message", formRead("customers", "name")}},
    });
    f.itemButton->clickable()->actionList() = steps(flow);
    f.pageButton->clickable()->actionList() = steps(flow);  // outside the list: nothing to say

    const auto issues = f.run();
    const std::string tail = ", so every item uses the page form instead of its own Record. Bind it to the Current Item.";
    EXPECT_EQ(describe(issues),
              (std::vector<std::string>{
                  "Save Record reads the page form in a list item | Binding scope | \"Save Record\" reads \"orders · "
                  "this page's Record\" inside a list item of orders" + tail +
                      " | warning | fix: Use the Current Item orders fields in this step",
                  "Show Message reads the page form in a list item | Binding scope | \"Show Message\" reads \"orders · "
                  "title (page form)\" inside a list item of orders" + tail +
                      " | warning | fix: Use the Current Item orders fields in this step",
                  "Show Message reads the page form in a list item | Binding scope | \"Show Message\" reads \"orders · "
                  "gone (page form)\" inside a list item of orders" + tail +
                      " Field \"gone\" no longer exists in Collection \"orders\". | warning",
              }));

    // The fix rebinds the step's reads to the Current Item of the list (its
    // items are rows of the collection, read by key).
    auto &actions = f.itemButton->clickable()->actionList();
    const auto found = ActionSourceScope::issues(actions, *f.itemButton, &f.project);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(ActionSourceScope::repair(found), 2);
    EXPECT_EQ(actions[0].toJson()["record"],
              (Json{{"source", {{"type", "listItem"}, {"builderId", "list-1"}}}}));
    EXPECT_EQ(actions[1].toJson()["true"][0]["message"],
              (Json{{"source", {{"type", "listItem"}, {"builderId", "list-1"}, {"key", "title"}}}}));
    EXPECT_EQ(actions[2].toJson()["message"], formRead("orders", "gone"));
    EXPECT_EQ(ActionSourceScope::issues(actions, *f.itemButton, &f.project).size(), 1u);
}

TEST(ActionBindingScope, CollectionStepsNeedACollectionWithFields)
{
    Fixture f;
    f.pageButton->clickable()->actionList() = steps(Json::array({
        Json{{"type", "dataSource"}, {"verb", "delete"}, {"collection", " "}},
        Json{{"type", "attempt"}, {"do", Json::array({Json{{"type", "mutateRecord"}, {"operation", "update"}, {"collection", "gone"}}})}},
        Json{{"type", "loadCollection"}, {"collection", "drafts"}},
        Json{{"type", "dataSource"}, {"verb", "save"}, {"collection", "orders"}},
    }));
    EXPECT_EQ(describe(f.run()),
              (std::vector<std::string>{
                  "Delete Record cannot be exported | Fatal code-export issue | Choose the Collection that \"Delete "
                  "Record\" works on. | fatal",
                  "Update Record cannot be exported | Fatal code-export issue | Collection \"gone\" no longer exists in "
                  "this project. Choose another Collection for \"Update Record\". | fatal",
                  "Load Collection cannot be exported | Fatal code-export issue | Collection \"drafts\" has no fields "
                  "yet. Add fields before \"Load Collection\" can use it. | fatal",
              }));
}

} // namespace
} // namespace brevane

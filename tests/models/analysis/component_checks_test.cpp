#include <gtest/gtest.h>

#include "compiler/processor/processor.h"
#include "models/export/typed_export.h"
#include "models/analysis/component_checks.h"
#include "models/project/project_model.h"
#include "models/variable_model.h"
#include "models/vyk_ui_core/component/custom_component.h"
#include "parameter/data_loader_future_parameter.h"

#include "../vyk_ui_core/test_kinds.h"

namespace brevane {
namespace {

using testing::make;

std::string areaName(AnalysisErrorType type)
{
    static const char *names[] = {"parameter", "code", "variable", "api", "dataSource", "layout", "overflow"};
    return names[int(type)];
}

std::vector<std::string> describe(const std::vector<ComponentAnalysisError> &issues)
{
    std::vector<std::string> out;
    for (const auto &i : issues)
        out.push_back(i.title() + " | " + i.subtitle().value_or("") + " | " + i.message + " | " + areaName(i.type) +
                      (i.isFatal ? " | fatal" : ""));
    return out;
}

std::vector<std::string> describe(const std::vector<ProjectSanitizationIssue> &findings)
{
    std::vector<std::string> out;
    for (const auto &f : findings)
        out.push_back(f.place + " | " + f.message + (f.fatal ? " | fatal" : ""));
    return out;
}

ComponentPtr textWith(const std::string &code, const std::string &fontSize = {})
{
    auto text = make("Text");
    text->parameters[0]->compiler.code = code;
    if (!fontSize.empty()) {
        auto *style = dynamic_cast<ComplexParameter *>(text->parameters[1].get());
        style->params[0]->compiler.code = fontSize;
    }
    return text;
}

ComponentPtr collectionLoader(const std::string &collection, DataLoaderFutureMode mode)
{
    auto loader = std::make_shared<DataLoaderFutureParameter>(ParameterInfo::named("future", true), mode);
    loader->collection = collection;
    return std::make_shared<Component>("DataLoaderWidget", std::vector<ParameterPtr>{loader});
}

// A page whose tree holds one finding of each kind the walk knows, beside
// code that only looks wrong before the project is complete.
struct Fixture {
    VykProject project{"Shop"};
    Screen *page = nullptr;
    std::shared_ptr<CColumn> column = std::make_shared<CColumn>();
    std::shared_ptr<CContainer> box = std::make_shared<CContainer>();
    std::shared_ptr<testing::TListViewBuilder> list = make<testing::TListViewBuilder>("ListView.builder");
    std::shared_ptr<CustomComponent> card = std::make_shared<StatelessComponent>("cc-1", "Card");

    Fixture()
    {
        project.dataCollections.push_back(std::make_unique<DataCollectionRecord>(
            DataCollectionRecord{Json{{"collection", "orders"}, {"columns", Json::array({Json{{"name", "title"}}})}}}));
        auto screen = std::make_unique<Screen>("Home", dateTimeNow(), 0, Screen::Options{.id = "home", .project = &project});
        page = screen.get();
        project.screens.push_back(std::move(screen));

        column->addChild(textWith("'Hello'", "12.0 * 2"));
        column->addChild(textWith("'Total'", "ordersList.length.toDouble()"));  // known once the project is wired
        column->addChild(textWith("'Big'", "'large'"));
        column->addChild(textWith("'Missing'", "missingName"));
        column->addChild(textWith("'Open'", "(1.0"));
        column->addChild(textWith("'Choice'", "true ? 1.0 :"));  // the interpreter's syntax error alone
        box->dataBinders.push_back(std::make_unique<CollectionFieldBinder>(
            Json{{"type", "collection"}, {"collection", "orders"}, {"field", "title"}}));
        box->dataBinders.push_back(std::make_unique<CollectionFieldBinder>(
            Json{{"type", "collection"}, {"collection", "gone"}, {"field", "name"}}));
        column->addChild(box);
        column->addChild(collectionLoader("gone", DataLoaderFutureMode::dataCollection));
        column->addChild(collectionLoader("gone", DataLoaderFutureMode::code));
        card->argumentVariables->push_back(VariableModel::fromJson(Json{{"name", "count"}, {"dataType", "int"}, {"nullable", false}, {"initialValue", "null"}}));
        auto instance = card->createInstance(nullptr);
        column->addChild(instance);
        list->function("itemBuilder")->code = "return undefinedBuilder(index);";
        list->addOrUpdateChildWithKey("itemBuilder", textWith("'Item'", "missingInItem"));
        column->addChild(list);
        page->updateRoot(column);
    }

    std::vector<ComponentAnalysisError> run(bool repair, std::vector<ProjectSanitizationIssue> *findings = nullptr)
    {
        std::vector<ComponentAnalysisError> issues;
        declareCheckContext(*page->processor());
        project.recurseComponent(*page->processor(), page, column, issues, repair, findings);
        return issues;
    }
};

const std::string kGone =
    "Collection \"gone\" is not connected to this project. Re-enable or reconnect it, or remove this binding.";

TEST(ComponentChecks, AnalysisReportsInWalkOrderAndChangesNothing)
{
    Fixture f;
    std::vector<ProjectSanitizationIssue> findings;
    const auto issues = f.run(false, &findings);
    const std::string argument = f.card->createInstance(nullptr)->argumentIssues().front().message();
    EXPECT_EQ(describe(issues),
              (std::vector<std::string>{
                  "Text | Font Size | Type mismatch: String can't be assigned to double | variable",
                  "Text | Font Size | Variable \"missingName\" does not exist in Home | parameter",
                  "Text | Font Size | Expected \")\" but found the end of the code | parameter",
                  "Text | Font Size | Expected an expression but found the end of the code | parameter",
                  "Collection binding cannot be exported | Left out of code export | " + kGone + " | dataSource",
                  "Collection list cannot be exported | Fatal code-export issue | " + kGone + " | dataSource | fatal",
                  "Component argument cannot be exported | Fatal code-export issue | " + argument + " | parameter | fatal",
                  "List View.builder |  | Method undefinedBuilder not found | code",
                  "Text | Font Size | Variable \"missingInItem\" does not exist in Shop | parameter",
              }));
    // The parameter issue names the nested parameter and its component.
    EXPECT_EQ(issues[0].parameter->displayName, "Font Size");
    EXPECT_EQ(issues[0].component, f.column->children[2]);
    EXPECT_EQ(issues[0].viewable, f.page);
    // Nothing stored changed.
    EXPECT_TRUE(findings.empty());
    EXPECT_EQ(f.box->dataBinders.size(), 2u);
    EXPECT_EQ(f.list->function("itemBuilder")->code, "return undefinedBuilder(index);");
    EXPECT_EQ(f.column->children[3]->parameters[1]->toShrinkJson(), Json({{"fontsize", "missingName"}}));
}

TEST(ComponentChecks, RepairModeStripsWhatCannotBeExportedAndRecordsIt)
{
    Fixture f;
    std::vector<ProjectSanitizationIssue> findings;
    const auto issues = f.run(true, &findings);
    EXPECT_EQ(issues.size(), 9u);
    const std::string argument = f.card->createInstance(nullptr)->argumentIssues().front().message();
    EXPECT_EQ(describe(findings),
              (std::vector<std::string>{
                  "Home › Text › Font Size | Type mismatch: String can't be assigned to double",
                  "Home › Text › Font Size | Variable \"missingName\" does not exist in Home",
                  "Home › Text › Font Size | Expected \")\" but found the end of the code",
                  "Home › Text › Font Size | Expected an expression but found the end of the code",
                  "Home › Container › gone.name | " + kGone,
                  "Home › DataLoaderWidget › Collection loader | " + kGone + " | fatal",
                  "Home › Card › count | " + argument + " | fatal",
                  "Home › ListView.builder › itemBuilder | Method undefinedBuilder not found",
                  "Home › Text › Font Size | Variable \"missingInItem\" does not exist in Shop",
              }));
    const auto fontSize = [&](size_t i) {
        return dynamic_cast<ComplexParameter &>(*f.column->children[i]->parameters[1]).params[0]->compiler.code;
    };
    EXPECT_EQ(fontSize(0), "12.0 * 2");
    EXPECT_EQ(fontSize(1), "ordersList.length.toDouble()");
    EXPECT_EQ(fontSize(2), "");
    EXPECT_EQ(fontSize(3), "");
    ASSERT_EQ(f.box->dataBinders.size(), 1u);
    EXPECT_EQ(f.box->dataBinders[0]->toJson()["collection"], "orders");
    EXPECT_EQ(f.list->function("itemBuilder")->code, "");

    // A second repair finds the tree clean apart from what it cannot fix.
    std::vector<ProjectSanitizationIssue> again;
    f.run(true, &again);
    EXPECT_EQ(describe(again), (std::vector<std::string>{"Home › DataLoaderWidget › Collection loader | " + kGone + " | fatal",
                                                         "Home › Card › count | " + argument + " | fatal"}));
}

TEST(ComponentChecks, TheAnalysisAndTheSanitiserWalkPageTrees)
{
    VykProject project("Shop");
    project.id = "shop";
    auto screen = std::make_unique<Screen>("Home", dateTimeNow(), 0, Screen::Options{.id = "home", .project = &project});
    auto column = std::make_shared<CColumn>();
    column->addChild(textWith("'Hi'", "missingName"));
    column->addChild(textWith("'Size'", "context == null ? 1.0 : 2.0"));  // context is declared for the walk
    screen->updateRoot(column);
    project.mainScreen = screen.get();
    project.screens.push_back(std::move(screen));

    project.analyzeProject();
    ASSERT_EQ(project.analysisReport->issues.size(), 1u);
    EXPECT_EQ(project.analysisReport->issues[0].message, "Variable \"missingName\" does not exist in Home");

    const auto clone = project.sanitizeProject();
    EXPECT_EQ(describe(clone->sanitizationIssues),
              (std::vector<std::string>{"Home › Text › Font Size | Variable \"missingName\" does not exist in Home"}));
    const auto &copied = std::dynamic_pointer_cast<MultiHolder>(clone->screens[0]->rootComponent())->children;
    EXPECT_EQ(dynamic_cast<ComplexParameter &>(*copied[0]->parameters[1]).params[0]->compiler.code, "");
    // The project itself keeps its code.
    EXPECT_EQ(dynamic_cast<ComplexParameter &>(*column->children[0]->parameters[1]).params[0]->compiler.code,
              "missingName");
}

TEST(ComponentChecks, CustomComponentsAreCheckedOnceFromTheirOwnTree)
{
    VykProject project("Shop");
    project.id = "shop";
    auto card = std::make_shared<StatelessComponent>("cc-1", "Card", 0, std::string(), "int broken = ;",
                                                     CustomComponentScope{.project = &project});
    card->putVariable(std::make_shared<VariableModel>("count", DataType::intType(),
                                                      VariableModel::Options{.initialValue = "", .uiAttached = true}));
    auto inner = std::make_shared<CColumn>();
    inner->addChild(textWith("'In card'", "missingInCard"));
    card->updateRoot(inner);
    project.customComponents.push_back(card);
    auto screen = std::make_unique<Screen>("Home", dateTimeNow(), 0, Screen::Options{.id = "home", .project = &project});
    auto column = std::make_shared<CColumn>();
    column->addChild(card->createInstance(nullptr));
    screen->updateRoot(column);
    project.mainScreen = screen.get();
    project.screens.push_back(std::move(screen));

    project.analyzeProject();
    EXPECT_EQ(describe(project.analysisReport->issues),
              (std::vector<std::string>{
                  "Variable: count | Component variable · Card | \"count\" is non-nullable but its starting value is null. | variable",
                  "Text | Font Size | Variable \"missingInCard\" does not exist in Card | parameter"}));
    EXPECT_EQ(project.analysisReport->issues[0].component, card);
    EXPECT_EQ(project.analysisReport->issues[1].viewable, card.get());

    const auto clone = project.sanitizeProject();
    EXPECT_EQ(describe(clone->sanitizationIssues),
              (std::vector<std::string>{
                  "Card › Component code | Declaration code contains invalid syntax or unresolved references.",
                  "Card › Text › Font Size | Variable \"missingInCard\" does not exist in Card"}));
    EXPECT_EQ(clone->customComponents[0]->actionCode, "");
    EXPECT_EQ(card->actionCode, "int broken = ;");
}

TEST(ComponentChecks, CodeReferencesKnownOnceTheProjectIsWired)
{
    VykProject project("Shop");
    project.dataCollections.push_back(
        std::make_unique<DataCollectionRecord>(DataCollectionRecord{Json{{"collection", "orders"}}}));
    Processor &scope = *project.processor();
    scope.localValues["user"] = VykCacheValue{vyk::Value(), DataType::dynamicType()};
    const std::vector<std::pair<std::string, bool>> cases = {
        {"", false},
        {"  ", false},
        {"1 + 2", true},                      // evaluates
        {"ordersList.where(isOpen)", false},  // isOpen is unknown
        {"ordersList.length + ordersForm.total", true},
        {"user.name.missingMember", true},    // only the root counts
        {"'unknown inside a text' + nothing", false},
        {"'text only", false},
        {"_Private()", false},
    };
    for (const auto &[code, known] : cases)
        EXPECT_EQ(codeReferencesResolveOrAreKnown(code, scope, &project), known) << code;
}

} // namespace
} // namespace brevane

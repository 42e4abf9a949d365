#include "models/vyk_ui_core/test_kinds.h"

#include "common/app_exception.h"
#include "common/service_registry.h"
#include "compiler/function_processor.h"
#include "compiler/processor/check_only_config.h"
#include "compiler/processor/processor.h"
#include "compiler/processor/runtime.h"
#include "cubit/selection_cubit.h"
#include "models/actions/action_model.h"
#include "models/vyk_ui_core/component/custom_component.h"
#include "parameter/operation_cubit.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {

using namespace brevane::testing;

class ScopedPage : public TestViewable {
public:
    explicit ScopedPage(std::shared_ptr<Processor> s) : TestViewable("Home"), scope(std::move(s)) {}
    Processor *processor() const override { return scope.get(); }
    std::shared_ptr<Processor> scope;
};

ParameterPtr textOf(Component &text) { return text.parameters[0]; }
ParameterPtr styleOf(Component &text, size_t index)
{
    return std::static_pointer_cast<ComplexParameter>(text.parameters[1])->params[index];
}

// "system" <- "MainScope" (the project: `shopName`, `baseSize`) <- "HomePage"
// (the page: `greeting`), with a page whose root is a Column.
class ComponentValidation : public ::testing::Test {
protected:
    void SetUp() override
    {
        sl().reset();
        auto quiet = [](const ProcessorEvent &) {};
        auto system = Processor::build("system");
        sl().registerSingleton<Processor>(system, "system");
        Processor::BuildOptions options;
        options.parent = system;
        options.onEvent = quiet;
        main = Processor::build("MainScope", options);
        sl().registerSingleton<Processor>(main);
        main->executeCode("String shopName = 'Shop'; double baseSize = 14.0;");
        options.parent = main;
        pageScope = Processor::build("HomePage", options);
        pageScope->executeCode("String greeting = 'Hi';");
        page = std::make_unique<ScopedPage>(pageScope);
        column = make<MultiHolder>("Column");
        page->updateRoot(column);
        SelectionCubit::errorsSuppressed() = false;
    }
    void TearDown() override
    {
        CheckOnlyConfig::setCurrent(std::nullopt);
        Processor::operationType = OperationType::regular;
        sl().reset();
    }

    ComponentPtr addText(const std::string &code)
    {
        auto text = make("Text");
        textOf(*text)->setCode(code);
        column->addChild(text);
        return text;
    }

    std::optional<ValidationErrorReport> validate(const std::set<std::string> &skipped = {"MainScope"})
    {
        return OperationCubit::validateComponent(column, page.get(), skipped);
    }

    std::shared_ptr<Processor> main, pageScope;
    std::unique_ptr<ScopedPage> page;
    std::shared_ptr<MultiHolder> column;
};

TEST_F(ComponentValidation, ReadingASkippedScopeFailsOnlyWhileItIsSkipped)
{
    auto ownScope = addText("greeting");
    auto project = addText("shopName");
    auto report = validate();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->errorCount, 1);
    ASSERT_EQ(report->errors.size(), 1u);
    EXPECT_EQ(report->errors[0].first, project);
    EXPECT_EQ(*report->errorOf(project.get()), "shopName | Variable \"shopName\" does not exist in HomePage");
    EXPECT_EQ(report->errorOf(ownScope.get()), nullptr);
    EXPECT_FALSE(report->message);

    // Nothing skipped: the same tree passes, and nothing is left behind.
    EXPECT_FALSE(validate({}));
    EXPECT_EQ(CheckOnlyConfig::current(), nullptr);
    EXPECT_FALSE(SelectionCubit::errorsSuppressed());
}

TEST_F(ComponentValidation, EveryErrorCountsButAComponentKeepsItsLastText)
{
    auto text = addText("missingA");
    styleOf(*text, 0)->setCode("baseSize");       // nested in the style
    styleOf(*text, 1)->setCode("missingC");
    auto clean = addText("'fine'");
    auto report = validate();
    ASSERT_TRUE(report);
    EXPECT_EQ(report->errorCount, 3);
    ASSERT_EQ(report->errors.size(), 1u);
    EXPECT_EQ(report->errors[0].first, text);
    EXPECT_EQ(report->errors[0].second.rfind("missingC | ", 0), 0u) << report->errors[0].second;
    EXPECT_EQ(report->errorOf(clean.get()), nullptr);
}

TEST_F(ComponentValidation, TestParameterReportsNestedParametersInOrder)
{
    auto text = addText("");
    styleOf(*text, 0)->setCode("baseSize + 1");
    styleOf(*text, 1)->setCode("nowhere");
    auto boolean = std::make_shared<BooleanParameter>("visible", ParameterInfo::simple(), false, std::nullopt);
    boolean->setCode("undefinedFlag");
    auto choice = std::make_shared<ChoiceParameter>(std::vector<ParameterPtr>{boolean, text->parameters[1]});

    std::vector<std::string> seen;
    auto collect = [&](const std::string &code, const std::string &message, const ComponentPtr &c) {
        EXPECT_EQ(c, text);
        seen.push_back(code + " | " + message);
    };
    OperationCubit::testParameter(*choice, text, page.get(), collect);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_NE(seen[0].find("\"undefinedFlag\" does not exist"), std::string::npos) << seen[0];
    EXPECT_EQ(seen[1].rfind("nowhere | ", 0), 0u) << seen[1];

    // Read-only: an assignment in parameter code changes nothing.
    textOf(*text)->setCode("greeting = 'changed'");
    seen.clear();
    OperationCubit::testParameter(*textOf(*text), text, page.get(), collect);
    EXPECT_EQ(vyk::toDisplayUtf8(nullptr, pageScope->cleanAndExecute("greeting")), "Hi");
}

TEST_F(ComponentValidation, IssueReportsAreMutedWhileItRunsAndStateIsRestored)
{
    SelectionCubit &selection = SelectionCubit::instance();
    selection.clearErrors();
    bool mutedInside = false, configInside = false;
    auto report = std::make_shared<VykFunction>("report", std::nullopt, std::vector<VykArgument>{});
    report->dartCall = [&](std::vector<vyk::Value> &, VykInstance *, Processor *) {
        mutedInside = SelectionCubit::errorsSuppressed();
        configInside = CheckOnlyConfig::current() && CheckOnlyConfig::current()->skips("MainScope");
        selection.showError(column, "from a check", AnalysisErrorType::code);
        return vyk::Value();
    };
    pageScope->functions["report"] = report;
    Processor::structureChanged();
    auto text = addText("'x'");
    styleOf(*text, 0)->setCode("report()");

    EXPECT_FALSE(validate());
    EXPECT_TRUE(mutedInside);
    EXPECT_TRUE(configInside);
    EXPECT_TRUE(selection.errors().empty());
    EXPECT_FALSE(SelectionCubit::errorsSuppressed());
    EXPECT_EQ(CheckOnlyConfig::current(), nullptr);
    EXPECT_EQ(Processor::operationType, OperationType::regular);
    // Outside a validation the report is listed.
    selection.showError(column, "from a run", AnalysisErrorType::code);
    EXPECT_EQ(selection.errors().size(), 1u);
}

TEST_F(ComponentValidation, ARootWithoutScopeFailsAndResetsEverything)
{
    TestViewable unscoped;
    auto root = make("Text");
    unscoped.updateRoot(root);
    EXPECT_THROW(OperationCubit::validateComponent(root, &unscoped, {"MainScope"}), AppException);
    EXPECT_FALSE(SelectionCubit::errorsSuppressed());
    EXPECT_EQ(CheckOnlyConfig::current(), nullptr);
    EXPECT_EQ(Processor::operationType, OperationType::regular);

    // An already muted caller stays muted.
    SelectionCubit::errorsSuppressed() = true;
    EXPECT_THROW(OperationCubit::validateComponent(root, &unscoped, {}), AppException);
    EXPECT_TRUE(SelectionCubit::errorsSuppressed());
}

TEST_F(ComponentValidation, CustomActionCodeAndTheScopesFunctionsAreChecked)
{
    auto field = make("TextField");
    column->addChild(field);
    Json step = {{"type", "custom"}, {"code", "int twice(int n) { return n * 2 + shopName.length; }"}};
    field->clickable()->actionList().push_back(ActionModel::fromJson(step));
    auto report = validate();
    ASSERT_TRUE(report);
    const std::string *text = report->errorOf(field.get());
    ASSERT_NE(text, nullptr);
    // The function runs with a placeholder argument and misses the project.
    EXPECT_EQ(text->rfind(" | ", 0), 0u) << *text;
    EXPECT_NE(text->find("shopName"), std::string::npos) << *text;
    EXPECT_FALSE(validate({}));
}

// A stateless "Badge" with the arguments title and count, its root a Text
// that reads title.
std::shared_ptr<CustomComponent> badge(const Json &type = 0)
{
    Json doc = {{"id", "cc-badge"}, {"name", "Badge"}, {"type", type}, {"actionCode", ""}};
    doc["arguments"] = Json::array({Json{{"name", "title"}, {"dataType", "String"}, {"initialValue", "null"}},
                                    Json{{"name", "count"}, {"dataType", "int"}, {"value", 3}}});
    auto definition = CustomComponent::fromJson(doc);
    auto text = make("Text");
    textOf(*text)->setCode(type == 0 ? "title" : "widget.title");
    definition->updateRoot(text);
    return definition;
}

TEST_F(ComponentValidation, InstanceArgumentsStayInScopeUntilItsLastComponent)
{
    pageScope->executeCode("String title = 'Page title';");
    for (const Json type : {Json(0), Json(1)}) {
        SCOPED_TRACE(type.dump());
        auto definition = badge(type);
        auto instance = definition->createInstance(ComponentPtr(column));
        instance->arguments = {"greeting", ""};
        column->addChild(instance);
        auto after = addText(type == 0 ? "title + count.toString()" : "widget.title");

        auto report = validate();
        ASSERT_TRUE(report);
        // Inside the instance its arguments are there; after it they are gone.
        EXPECT_EQ(report->errors.size(), 1u);
        EXPECT_NE(report->errorOf(after.get()), nullptr);
        // The page's own variable of the same name is back, untouched.
        EXPECT_EQ(vyk::toDisplayUtf8(nullptr, pageScope->cleanAndExecute("title")), "Page title");
        EXPECT_FALSE(pageScope->variables.count("widget"));
        EXPECT_FALSE(pageScope->variables.count("count"));

        // A failing argument code is noted with the code as its text.
        instance->arguments = {"shopName", ""};
        report = validate();
        ASSERT_TRUE(report);
        ASSERT_NE(report->errorOf(instance.get()), nullptr);
        EXPECT_EQ(report->errorOf(instance.get())->rfind("shopName | ", 0), 0u);
        column->removeChild(instance);
        column->removeChild(after);
    }
}

} // namespace
} // namespace brevane

#include <gtest/gtest.h>

#include "compiler/processor/processor.h"
#include "models/model_scopes.h"
#include "models/project/project_model.h"

namespace brevane {
namespace {

VariablePtr intVariable(const std::string &name, const std::string &code)
{
    auto v = std::make_shared<VariableModel>(name, DataType::intType(), VariableModel::Options{.initialValue = code, .uiAttached = true});
    v->initialize(*systemScope());
    return v;
}

TEST(VariableInitialValue, ReadingEvaluatesAndKeepsBrokenVariables)
{
    struct Row {
        const char *name;
        Json stored;
        Json value;
        bool initialized;
    };
    const Row rows[] = {
        {"arithmetic", Json{{"name", "a"}, {"dataType", "int"}, {"initialValue", "2 + 3"}}, 5, true},
        {"stored value is only the fallback code", Json{{"name", "b"}, {"dataType", "int"}, {"initialValue", "7"}, {"value", 9}}, 7, true},
        {"from value when no code", Json{{"name", "c"}, {"dataType", "String"}, {"value", "hi"}}, "hi", true},
        {"int widens to double", Json{{"name", "d"}, {"initialValue", "1"}}, 1, true},
        {"type mismatch keeps the variable", Json{{"name", "e"}, {"dataType", "int"}, {"initialValue", "true"}}, Json(), false},
        {"unknown name keeps the variable", Json{{"name", "f"}, {"dataType", "int"}, {"initialValue", "nowhere + 1"}}, Json(), false},
        {"syntax error keeps the variable", Json{{"name", "g"}, {"dataType", "int"}, {"initialValue", "(1 +"}}, Json(), false},
    };
    for (const Row &row : rows) {
        const auto v = VariableModel::fromJson(row.stored);
        EXPECT_EQ(v->valueJson(), row.value) << row.name;
        EXPECT_EQ(v->initialized, row.initialized) << row.name;
        EXPECT_EQ(v->toJson()["value"], row.value) << row.name;
    }
    const auto record = StateVariableModel::fromJson(Json{{"name", "r"}, {"recordListCollection", "orders"}}, StateScope::app);
    EXPECT_TRUE(record->initialized);
    EXPECT_EQ(record->valueJson(), Json::array());
}

TEST(VariableInitialValue, InitializeThrowsWhenAsked)
{
    VariableModel mismatch("n", DataType::intType(), {.initialValue = "true"});
    try {
        mismatch.initialize(*systemScope(), true);
        FAIL() << "no type error";
    } catch (const VykProcessError &e) {
        EXPECT_EQ(e.type(), VykProcessErrorType::typeError);
        EXPECT_EQ(e.message(), "Type mismatch in variable n, expected int but got bool");
    }
    VariableModel unknown("n", DataType::intType(), {.initialValue = "missing"});
    EXPECT_THROW(unknown.initialize(*systemScope(), true), VykProcessError);
    EXPECT_NO_THROW(unknown.initialize(*systemScope(), false));
    VariableModel nullable("n", DataType::intType(), {.initialValue = "null", .nullable = true});
    EXPECT_NO_THROW(nullable.initialize(*systemScope(), true));
}

TEST(ProjectScope, LatestProjectFillsTheMainScopeAndCopiesGiveItBack)
{
    VykProject::Options o;
    o.variableList = {intVariable("count", "1"), intVariable("total", "2")};
    VykProject open("Open", std::move(o));
    EXPECT_EQ(open.sharedProcessor(), mainScope());
    EXPECT_EQ(open.processor()->findVariable("count"), open.variables.find("count")->get());
    EXPECT_EQ(open.processor()->executeCode("count + total", {.config = ProcessorConfig{.singleLineProcess = true, .returnOutput = true}}).value.asInt(), 3);

    // A copy is made and sanitised while the project is open.
    auto copy = open.clone();
    EXPECT_EQ(VykProject::scopeOwner(), &open);
    EXPECT_EQ(open.processor()->findVariable("count"), open.variables.find("count")->get());
    copy->putVariable(intVariable("extra", "3"));
    copy->sanitizeVariableIdentifiersForExport();
    EXPECT_EQ(open.processor()->findVariable("extra"), nullptr);
    EXPECT_NE(copy->variables.find("count")->get(), open.variables.find("count")->get());

    // Another project constructed takes the scope over; publishing gives it back.
    {
        VykProject other("Other");
        EXPECT_EQ(open.processor()->findVariable("count"), nullptr);
        open.publishVariables();
    }
    EXPECT_NE(open.processor()->findVariable("count"), nullptr);
    open.putVariable(intVariable("late", "4"));
    EXPECT_NE(open.processor()->findVariable("late"), nullptr);
    EXPECT_TRUE(open.removeVariable("late"));
    EXPECT_EQ(open.processor()->findVariable("late"), nullptr);
}

TEST(PageScope, PageScopeSeesProjectVariablesAndSetStateRefreshes)
{
    VykProject::Options o;
    o.variableList = {intVariable("base", "10")};
    VykProject project("P", std::move(o));
    project.id = "p1";
    const Json doc{{"id", "pg1"}, {"name", "Home"},
                   {"variables", Json::array({Json{{"name", "local"}, {"dataType", "int"}, {"initialValue", "5"}}})}};
    auto page = Screen::fromJson(doc, &project);
    EXPECT_EQ(page->processor()->parentProcessor.get(), project.processor());
    ASSERT_NE(page->processor()->findVariable("local"), nullptr);
    EXPECT_EQ(page->processor()->executeCode("base + local", {.config = ProcessorConfig{.singleLineProcess = true, .returnOutput = true}}).value.asInt(), 15);

    std::vector<std::string> operations;
    Screen::hostOperationHook() = [&](const std::string &op) { operations.push_back(op); };
    page->processor()->executeCode("int ran = 0; setState(() { ran = 1; });");
    EXPECT_EQ(page->processor()->findVariable("ran")->value().asInt(), 1);
    EXPECT_EQ(operations, (std::vector<std::string>{"api:refresh|pg1"}));
    Screen::hostOperationHook() = nullptr;

    // A copy has its own scope with copies of the variables.
    auto copy = page->clone(1, "Home copy", &project);
    ASSERT_NE(copy->processor()->findVariable("local"), nullptr);
    EXPECT_NE(copy->processor()->findVariable("local"), page->processor()->findVariable("local"));
    EXPECT_EQ(copy->processor()->findVariable("local")->value().asInt(), 5);
}

TEST(PageScope, TemplatePageScopeHoldsOnlyTheGivenVariables)
{
    VykProject::Options o;
    o.variableList = {intVariable("projectOnly", "1")};
    VykProject project("P", std::move(o));
    std::vector<std::shared_ptr<VykVariable>> given{intVariable("fromTemplate", "2")};
    auto page = Screen::fromJson(Json{{"id", "t1"}, {"name", "T"}}, &project, given);
    EXPECT_NE(page->processor()->findVariable("fromTemplate"), nullptr);
    EXPECT_EQ(page->processor()->findVariable("projectOnly"), nullptr);
    EXPECT_NE(page->processor()->parentProcessor.get(), project.processor());
}

} // namespace
} // namespace brevane

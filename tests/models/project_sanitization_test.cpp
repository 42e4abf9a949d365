#include <gtest/gtest.h>

#include "models/analysis/project_sanitization_issue.h"
#include "compiler/processor/processor.h"
#include "models/model_scopes.h"
#include "models/project/project_model.h"

namespace brevane {
namespace {

TEST(ProjectSanitization, VariableNamesBecomeUniqueIdentifiersPerMap)
{
    VykProject p("P");
    for (const char *name : {"total price", "9lives", "!!", "total", "total", "total"})
        p.variables.put(std::string(name) + "#" + std::to_string(p.variables.size()),
                        std::make_shared<VariableModel>(name, DataType::intType()));
    auto page = std::make_unique<Screen>("Home", dateTimeNow(), 0);
    page->variables.put("count", std::make_shared<VariableModel>("count", DataType::intType()));
    page->pageState.put("count", std::make_shared<StateVariableModel>("count", DataType::intType(), StateScope::page));
    auto record = StateVariableModel::record("my order", "orders", StateScope::page, "note", Json{{"id", 1}});
    page->pageState.put("my order", record);
    auto plain = std::make_shared<StateVariableModel>("2fast", DataType::stringType(), StateScope::app,
                                                      StateVariableOptions{.initialValue = "'x'", .nullable = true, .persist = true, .value = "x"});
    p.appState.put("2fast", plain);
    p.screens.push_back(std::move(page));

    p.sanitizeVariableIdentifiersForExport();

    std::vector<std::string> names;
    for (const auto &[key, v] : p.variables)
        names.push_back(key + "=" + v->name);
    EXPECT_EQ(names, (std::vector<std::string>{"totalPrice=totalPrice", "var9lives=var9lives", "var=var", "total=total",
                                               "total2=total2", "total3=total3"}));
    const Screen &home = *p.screens[0];
    EXPECT_TRUE(home.variables.contains("count"));
    EXPECT_TRUE(home.pageState.contains("count"));
    const auto &order = *home.pageState.find("myOrder");
    EXPECT_EQ(order->recordCollection, "orders");
    EXPECT_EQ(order->valueJson(), (Json{{"id", 1}}));
    EXPECT_EQ(order->description, "note");
    const auto &fast = *p.appState.find("var2fast");
    EXPECT_EQ(fast->scope, StateScope::app);
    EXPECT_TRUE(fast->persist);
    EXPECT_TRUE(fast->nullable);
    EXPECT_EQ(fast->valueJson(), "x");
    EXPECT_EQ(fast->initialValue(), "'x'");
}

TEST(ProjectSanitization, ReferencesCountWholeWordsOnly)
{
    int built = 0;
    DeclarationReferences refs(
        [&] {
            ++built;
            return std::vector<Json>{Json("print(total);"), Json{{"code", Json::array({"price$x", 3})}, {"subtotal", "k"}}};
        },
        {{{"a", "count + 1"}, {"b", "countdown"}}});
    EXPECT_TRUE(refs.reads("total", "total"));
    EXPECT_FALSE(refs.reads("price", "price"));
    EXPECT_FALSE(refs.reads("subtotal", "subtotal"));  // keys do not count
    EXPECT_TRUE(refs.reads("count", "c"));
    EXPECT_FALSE(refs.reads("count", "a"));  // its own entry does not count
    EXPECT_EQ(built, 1);
}

TEST(ProjectSanitization, IssuesAndHostOnlyConstructors)
{
    const auto fatal = ProjectSanitizationIssue{"Home › count", "broken", ProjectSanitizationAction::excluded, true}.toAnalysisError();
    EXPECT_EQ(fatal.title(), "Home › count");
    EXPECT_EQ(fatal.subtitle(), "Fatal code-export issue");
    EXPECT_EQ(fatal.issueType, IssueType::error);
    EXPECT_TRUE(fatal.isFatal);
    const auto warning = ProjectSanitizationIssue{"P", "m"}.toAnalysisError();
    EXPECT_EQ(warning.subtitle(), "Export sanitization warning");
    EXPECT_EQ(warning.issueType, IssueType::warning);

    auto hostOnly = [](const std::string &c) { return c == "TextEditingController"; };
    EXPECT_EQ(bridgeOnlyConstructor(" const TextEditingController(\n text: 'a') ", hostOnly), "TextEditingController");
    EXPECT_FALSE(bridgeOnlyConstructor("Color(0xFF000000)", hostOnly));
    EXPECT_FALSE(bridgeOnlyConstructor("TextEditingController().text", hostOnly));
    EXPECT_TRUE(isExportSafeIdentifier("_a1"));
    EXPECT_FALSE(isExportSafeIdentifier("a-b"));
}

TEST(ProjectSanitization, VariablesWhoseInitialValuesCannotBeExported)
{
    Processor::BuildOptions options;
    options.parent = mainScope();
    auto scope = Processor::build("SanitizeVariablesScope", options);
    struct Row {
        const char *name;
        DataType type;
        std::string code;
        std::optional<std::string> message;  // none: kept
    };
    const Row rows[] = {
        {"fine", DataType::intType(), "1 + 1", std::nullopt},
        {"noCode", DataType::intType(), "", std::nullopt},
        {"wrongType", DataType::intType(), "true", "Initial value type bool cannot be assigned to int."},
        {"aFunction", DataType::dynamicType(), "() => 1", "Function values cannot be exported as Dart initial values."},
        {"nestedFunction", DataType::list(), "[1, [() => 2]]", "Function values cannot be exported as Dart initial values."},
        {"unknown", DataType::intType(), "nowhere", std::nullopt},
        {"usedElsewhere", DataType::intType(), "false", "Initial value type bool cannot be assigned to int. \"usedElsewhere\" is still used, so it cannot be left out of the export."},
    };
    VariableMap map;
    for (const Row &row : rows) {
        auto v = std::make_shared<VariableModel>(row.name, row.type, VariableModel::Options{.initialValue = row.code});
        map.put(row.name, v);
        scope->variables[row.name] = v;
    }
    DeclarationReferences refs([] { return std::vector<Json>{Json("print(usedElsewhere);")}; }, {});
    std::vector<ProjectSanitizationIssue> issues;
    VykProject::sanitizeVariables(map, *scope, issues, "Home", &refs);

    std::vector<std::string> kept;
    for (const auto &[key, v] : map)
        kept.push_back(key);
    EXPECT_EQ(kept, (std::vector<std::string>{"fine", "noCode"}));
    EXPECT_EQ(scope->variables.count("wrongType"), 0u);
    ASSERT_EQ(issues.size(), 5u);
    size_t at = 0;
    for (const Row &row : rows) {
        if (std::string(row.name) == "unknown") {
            EXPECT_EQ(issues[at].place, "Home \u203A unknown");
            EXPECT_FALSE(issues[at].message.empty());
            ++at;
            continue;
        }
        if (!row.message)
            continue;
        EXPECT_EQ(issues[at].place, "Home \u203A " + std::string(row.name));
        EXPECT_EQ(issues[at].message, *row.message) << row.name;
        EXPECT_EQ(issues[at].fatal, std::string(row.name) == "usedElsewhere") << row.name;
        ++at;
    }
}

TEST(ProjectSanitization, DeclarationCodeIsKeptAndRegisteredOnlyWhenSound)
{
    Processor::BuildOptions options;
    options.parent = mainScope();
    auto scope = Processor::build("DeclarationCodeScope", options);
    EXPECT_EQ(VykProject::sanitizeAndRegisterDeclarationCode(*scope, "  "), "");
    EXPECT_EQ(VykProject::sanitizeAndRegisterDeclarationCode(*scope, "int broken( {"), "");
    EXPECT_EQ(VykProject::sanitizeAndRegisterDeclarationCode(*scope, "int x = missingName;"), "");
    const std::string good = "int twice(int v) { return v * 2; }";
    EXPECT_EQ(VykProject::sanitizeAndRegisterDeclarationCode(*scope, good), good);
    EXPECT_NE(scope->findFunction("twice"), nullptr);
    EXPECT_EQ(Processor::operationType, OperationType::regular);
}

} // namespace
} // namespace brevane

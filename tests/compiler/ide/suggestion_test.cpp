#include "compiler/ide/suggestion.h"
#include "compiler/ide/suggestion_list.h"
#include "compiler/code_snippets/common_snippets.h"

#include "compiler/argument_processor.h"
#include "compiler/classes/vyk_class.h"
#include "compiler/function_processor.h"
#include "compiler/processor/processor.h"
#include "compiler/processor/runtime.h"
#include "compiler/vyk_variable.h"

#include <gtest/gtest.h>

using namespace brevane;
using vyk::Value;

namespace {

std::vector<std::string> results(const std::optional<CodeSuggestion> &s)
{
    std::vector<std::string> out;
    if (s) {
        for (auto &t : s->suggestions)
            out.push_back(t.result + "=" + std::to_string(t.score));
    }
    return out;
}

bool has(const std::vector<std::string> &list, const std::string &entry)
{
    return std::find(list.begin(), list.end(), entry) != list.end();
}

bool startsWithAny(const std::vector<std::string> &list, const std::string &prefix)
{
    return std::any_of(list.begin(), list.end(), [&](const std::string &e) { return e.rfind(prefix, 0) == 0; });
}

std::shared_ptr<Processor> scopeNamed(const std::string &name)
{
    auto scope = Processor::build(name);
    scope->onEvent = [](const ProcessorEvent &) {};
    return scope;
}

} // namespace

TEST(CodeSuggestionTest, ScoresFollowTheRules)
{
    struct Case {
        const char *title, *query;
        int score;
    } cases[] = {
        {"count", "", 0},         {"count", "count", 1000}, {"Count", "count", 950},     {"counter", "co", 800},
        {"Counter", "co", 750},   {"getValue", "gV", 550},  {"max_count", "mc", 550},   {"recount", "cou", 300},
        {"abc", "x", 0},          {"getName", "gme", 100},  {"getName", "zz", 0},
    };
    for (auto &c : cases)
        EXPECT_EQ(CodeSuggestion::calculateScore(c.title, c.query), c.score) << c.title << " / " << c.query;

    // Ordering: best first, equal scores in the order added; zero scores dropped.
    CodeSuggestion s{"co", {}, 0};
    SuggestionTile local;
    local.value = std::string("count");
    local.type = SuggestionType::localVariable;
    local.result = "count";
    SuggestionTile var = local;
    var.value = std::make_shared<VykVariable>("counter", Value(), DataType::intType());
    var.type = SuggestionType::variable;
    var.result = "counter";
    SuggestionTile none = var;
    none.value = std::make_shared<VykVariable>("xyz", Value(), DataType::intType());
    none.global = true;  // no bonus: a zero score is dropped
    s.addAll({var, local, none});
    ASSERT_EQ(s.suggestions.size(), 2u);
    EXPECT_EQ(s.suggestions[0].result, "count");
    EXPECT_EQ(s.suggestions[0].score, 1000);
    EXPECT_EQ(s.suggestions[1].score, 850);
    EXPECT_EQ(toString(SuggestionType::vykEnum), "SuggestionType.vykEnum");
}

TEST(CodeSuggestionTest, WordsOfferKeywordsNamesAndClasses)
{
    auto scope = scopeNamed("Page");
    scope->declareVariable("getValue", Value::integer(1), DataType::intType(), false, false);
    scope->declareVariable("getName", Value::integer(1), DataType::intType(), false, false);
    scope->declareVariable("_hidden", Value::integer(1), DataType::intType(), false, false);
    scope->localValues["count"] = VykCacheValue{Value::integer(1), DataType::intType()};
    scope->declareVariable("counter", Value::integer(1), DataType::intType(), false, false);

    auto words = [&](const std::string &w) { return results(CodeSuggestions::gather(*scope, w, 0, {})); };
    EXPECT_TRUE(has(words("wh"), "while(=800"));
    EXPECT_FALSE(has(words("if"), "if=1000"));
    auto gv = words("gV");
    EXPECT_TRUE(has(gv, "getValue=600"));
    EXPECT_FALSE(has(gv, "getName=600"));
    auto co = words("co");
    EXPECT_EQ(co[0], "count=1000");
    EXPECT_TRUE(has(co, "counter=850"));
    EXPECT_FALSE(has(words("_hi"), "_hidden=850"));
    EXPECT_TRUE(has(words("TextStyle@Tex"), "textStyle=800"));
    EXPECT_TRUE(has(words("Colo"), "Color=850"));
    EXPECT_TRUE(has(words("ThemeMode"), "ThemeMode.dark=850"));
    EXPECT_FALSE(CodeSuggestions::gather(*scope, "final@var", 0, {}));

    // The project's own scope gives global names without the bonus.
    SuggestionContext project;
    project.projectName = "Page";
    EXPECT_TRUE(has(results(CodeSuggestions::gather(*scope, "gV", 0, project)), "getValue=550"));

    // A setting limits the kinds.
    SuggestionContext onlyVariables;
    onlyVariables.setting.allowedTypes = std::vector<SuggestionType>{SuggestionType::variable};
    EXPECT_FALSE(has(results(CodeSuggestions::gather(*scope, "wh", 0, onlyVariables)), "while(=800"));
}

TEST(CodeSuggestionTest, MembersAfterADot)
{
    auto scope = scopeNamed("Page");
    Processor::enums().erase("Color");
    Processor::classes().erase("Color");
    Processor::structureChanged();
    std::vector<CodeSuggestion> got;
    scope->onSuggestions = [&](const CodeSuggestion &s) { got.push_back(s); };

    // Color's methods, no constructor, each 0 + 50.
    Value color = scope->process("Color(1)", ProcessorConfig{}).value;
    SuggestionContext afterDot;
    afterDot.receiver = color;
    auto members = results(CodeSuggestions::gather(*scope, "", 0, afterDot));
    EXPECT_TRUE(has(members, "withAlpha(a)=50"));
    EXPECT_TRUE(has(members, "value=50"));
    for (auto &m : members)
        EXPECT_EQ(m.rfind("Color(", 0), std::string::npos) << m;

    // Values after an enumeration name: case-sensitive, global.
    scope->executeCode("enum Shade { red, green }");
    SuggestionContext afterEnum;
    afterEnum.receiver = scope->process("Shade", ProcessorConfig{}).value;
    EXPECT_EQ(results(CodeSuggestions::gather(*scope, "re", 0, afterEnum)),
              (std::vector<std::string>{"red=300", "green=300"}));
    EXPECT_TRUE(results(CodeSuggestions::gather(*scope, "Re", 0, afterEnum)).empty());
    Processor::enums().erase("Shade");

    // Through a check-only run: the word after "." at the edit.
    Processor::ExecuteOptions check;
    check.type = OperationType::checkOnly;
    SuggestionIndex::reset();
    // Unfinished code fails the check; the proposals still arrive.
    scope->executeCode("var c = Color(1);");
    EXPECT_THROW(scope->executeCode("c.with", check), VykProcessError);
    EXPECT_TRUE(got.empty());  // a first text gives no index
    EXPECT_THROW(scope->executeCode("c.withA", check), VykProcessError);
    Processor::operationType = OperationType::regular;
    ASSERT_FALSE(got.empty());
    EXPECT_EQ(got.back().query, "withA");
    EXPECT_EQ(got.back().suggestions[0].result, "withAlpha(a)");
}

TEST(CodeSuggestionTest, NamedArgumentsNotGivenYet)
{
    auto scope = scopeNamed("Page");
    auto fn = FunctionProcessor::parse(scope, "f", "{int@a,int@b}", "", ProcessorConfig{}, 0, false);
    scope->functions["f"] = fn;
    Processor::structureChanged();
    std::vector<CodeSuggestion> got;
    scope->onSuggestions = [&](const CodeSuggestion &s) { got.push_back(s); };
    CodeSuggestions::suggestAt(*scope, "f(a:1,)", 6);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(results(got[0]), (std::vector<std::string>{"b:=50"}));
}

TEST(CodeSuggestionTest, ShortInterpolationOffersValuesOnly)
{
    auto scope = scopeNamed("Page");
    scope->declareVariable("name", Value::utf8("Ann"), DataType::stringType(), false, false);
    auto fn = FunctionProcessor::parse(scope, "nameOf", "", "", ProcessorConfig{}, 0, false);
    scope->functions["nameOf"] = fn;
    Processor::structureChanged();
    std::vector<CodeSuggestion> got;
    scope->onSuggestions = [&](const CodeSuggestion &s) { got.push_back(s); };

    // "$na" inside a text: the variable, not the function, a keyword or a class.
    CodeSuggestions::suggestAt(*scope, "print('hi $na')", 13);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].query, "na");
    for (auto &t : got[0].suggestions)
        EXPECT_TRUE(t.type == SuggestionType::variable || t.type == SuggestionType::localVariable
                    || t.type == SuggestionType::valueKeyword)
            << t.result;
    EXPECT_TRUE(startsWithAny(results(got[0]), "name="));

    // Braced interpolations and code outside texts offer every kind.
    got.clear();
    CodeSuggestions::suggestAt(*scope, "print('hi ${na}')", 14);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(startsWithAny(results(got[0]), "nameOf("));
    got.clear();
    CodeSuggestions::suggestAt(*scope, "var@x=na;", 8);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_TRUE(startsWithAny(results(got[0]), "nameOf("));
}

TEST(CodeSuggestionTest, ChangeIndexBetweenRuns)
{
    SuggestionIndex::reset();
    SuggestionIndex::startRun();
    EXPECT_EQ(SuggestionIndex::initialize("a", true), 0);
    EXPECT_EQ(SuggestionIndex::initialize("longer", true), -1);
    SuggestionIndex::endRun();
    SuggestionIndex::startRun();
    EXPECT_EQ(SuggestionIndex::initialize("a", true), -1);
    EXPECT_EQ(SuggestionIndex::initialize("longeXr", true), 5);
    EXPECT_EQ(SuggestionIndex::initialize("x", false), -1);
    SuggestionIndex::endRun();
    SuggestionIndex::startRun();
    EXPECT_EQ(SuggestionIndex::initialize("ab", true), 1);
    SuggestionIndex::endRun();
    EXPECT_EQ(SuggestionIndex::lastCodes().size(), 1u);
    SuggestionIndex::reset();
}

TEST(SuggestionListTest, RowsAndSnippets)
{
    using namespace suggestion_list;
    EXPECT_EQ(badgeFor(SuggestionType::variable)->letter, 'v');
    EXPECT_FALSE(badgeFor(SuggestionType::keyword));
    EXPECT_EQ(rowColour(SuggestionType::staticVar, false, true), RowColour::selected);
    EXPECT_EQ(rowColour(SuggestionType::staticVar, false, false), RowColour::staticMember);
    EXPECT_EQ(rowColour(SuggestionType::keyword, true, false), RowColour::surfaceContainer);

    TitleRuns twice = titleRuns("abab", "ab");
    EXPECT_EQ(twice.before, "");
    EXPECT_EQ(twice.after, "ab");
    EXPECT_FALSE(titleRuns("Count", "count").emphasised);
    EXPECT_FALSE(titleRuns("count", "").emphasised);

    EXPECT_FALSE(scrollOffsetFor(5));
    EXPECT_EQ(*scrollOffsetFor(6), 6);
    EXPECT_EQ(*scrollOffsetFor(10), 134);

    const auto &snippets = codeSnippets();
    ASSERT_EQ(snippets.size(), 2u);
    EXPECT_EQ(snippets[0].build(),
              "App.showSnackbar(context, 'This is simple SnackBar', Duration(milliseconds:300));");
    VykCodeSnippet pop = snippets[1];
    pop.arguments["x"] = VykCode{"1"};
    EXPECT_EQ(pop.build(), "App.pop(context);");
}

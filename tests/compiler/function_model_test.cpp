#include "compiler/function_model.h"

#include "compiler/ide/suggestion.h"
#include "compiler/processor/processor.h"
#include "compiler/processor/runtime.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace brevane;
using vyk::Value;

namespace {

std::shared_ptr<FunctionModel> model(const std::string &name, FunctionModel::Perform perform,
                                     const std::string &description = {})
{
    auto m = std::make_shared<FunctionModel>();
    m->name = name;
    m->description = description;
    m->perform = std::move(perform);
    return m;
}

// Leaves the process-wide tables as it found them.
struct Registered {
    explicit Registered(std::vector<std::pair<FunctionModelTable *, std::string>> names) : names(std::move(names)) {}
    ~Registered()
    {
        for (auto &[table, name] : names)
            table->erase(name);
    }
    std::vector<std::pair<FunctionModelTable *, std::string>> names;
};

std::string run(Processor &scope, const std::string &code)
{
    ProcessorConfig config;
    config.returnOutput = true;
    Processor::ExecuteOptions options;
    options.config = config;
    return vyk::toDisplayUtf8(nullptr, scope.executeCode(code, options).value);
}

} // namespace

TEST(FunctionModelTest, TableKeepsOrderAndReplacesInPlace)
{
    FunctionModelTable table;
    table.set("b", model("b", nullptr, "first b"));
    table.set("a", model("a", nullptr));
    table.set("b", model("b", nullptr, "second b"));
    std::vector<std::string> names;
    for (auto &[name, m] : table)
        names.push_back(name);
    EXPECT_EQ(names, (std::vector<std::string>{"b", "a"}));
    EXPECT_EQ(table.find("b")->description, "second b");
    EXPECT_TRUE(table.erase("b"));
    EXPECT_FALSE(table.erase("b"));
    EXPECT_FALSE(table.find("b"));
    EXPECT_EQ(table.find("a")->name, "a");
}

TEST(FunctionModelTest, UndeclaredNamesCallTheHostWithValuesAndScope)
{
    auto &general = Processor::predefinedFunctions();
    auto &specific = Processor::predefinedSpecificFunctions();
    Registered guard({{&general, "twice"}, {&general, "shared"}, {&specific, "shared"}, {&specific, "where"},
                      {&general, "broken"}});
    std::vector<std::string> seenScopes;
    general.set("twice", model("twice", [](const std::vector<Value> &args, Processor &) {
                    return Value::integer(args.at(0).asInt() * 2 + static_cast<int64_t>(args.size()) - 1);
                }));
    general.set("shared", model("shared", [](const std::vector<Value> &, Processor &) { return Value::utf8("general"); }));
    specific.set("shared", model("shared", [](const std::vector<Value> &, Processor &) { return Value::utf8("specific"); }));
    specific.set("where", model("where", [&](const std::vector<Value> &, Processor &scope) {
                     seenScopes.push_back(scope.name);
                     return Value();
                 }));
    general.set("broken", model("broken", [](const std::vector<Value> &, Processor &) -> Value {
                    throw std::runtime_error("disk gone");
                }));

    auto scope = Processor::build("PredefinedScope");
    EXPECT_EQ(run(*scope, "twice(20 + 1);"), "42");
    EXPECT_EQ(run(*scope, "twice(1).isEven;"), "true");
    // The general table is consulted first.
    EXPECT_EQ(run(*scope, "shared();"), "general");
    run(*scope, "where();");
    EXPECT_EQ(seenScopes, std::vector<std::string>{"PredefinedScope"});
    // A name the scope declares itself wins.
    scope->executeCode("int twice(int x) => x;");
    EXPECT_EQ(run(*scope, "twice(5);"), "5");

    // A failing host function ends in the language's error, not a crash.
    EXPECT_THROW(scope->executeCode("broken();"), VykProcessError);
    // A replaced model takes effect at once.
    general.set("shared", model("shared", [](const std::vector<Value> &, Processor &) { return Value::utf8("newer"); }));
    EXPECT_EQ(run(*scope, "shared();"), "newer");
}

TEST(FunctionModelTest, SuggestionsOfferBothTablesInOrder)
{
    auto &general = Processor::predefinedFunctions();
    auto &specific = Processor::predefinedSpecificFunctions();
    Registered guard({{&general, "zzRandInt"}, {&specific, "zzLookUp"}});
    specific.set("zzLookUp", model("zzLookUp", nullptr, "finds a page"));
    general.set("zzRandInt", model("zzRandInt", nullptr, "a random int"));
    auto scope = Processor::build("SuggestScope");
    scope->onEvent = [](const ProcessorEvent &) {};
    auto s = CodeSuggestions::gather(*scope, "zz", 0, {});
    ASSERT_TRUE(s);
    std::vector<std::string> results;
    for (auto &t : s->suggestions) {
        if (t.type == SuggestionType::builtInFun) {
            results.push_back(t.result);
            EXPECT_EQ(t.resultCaretIndex, 1);
            EXPECT_TRUE(std::holds_alternative<std::shared_ptr<FunctionModel>>(t.value));
        }
    }
    EXPECT_EQ(results, (std::vector<std::string>{"zzRandInt()", "zzLookUp()"}));
}

#include "compiler/classes/vyk_future.h"
#include "compiler/processor/code_operations.h"
#include "compiler/ide/suggestion.h"
#include "compiler/processor/fiber.h"
#include "compiler/processor/initialize_processor.h"
#include "compiler/processor/processor.h"
#include "compiler/processor/runtime.h"
#include "compiler/vyk_variable.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace brevane;

TEST(ProcessorScopesTest, WeakScopesArePurgedOnEvery1024thBuild)
{
    Processor::weakProcessorMap().clear();
    Processor::weakBuildCount = 0;
    Processor::build("gone", {.weak = true});  // dropped at once
    auto kept = Processor::build("kept", {.weak = true});
    EXPECT_EQ(Processor::processorMap().count("kept"), 0u);
    for (int i = 3; i < 1024; ++i)
        Processor::build("w" + std::to_string(i % 2), {.weak = true});
    EXPECT_EQ(Processor::weakProcessorMap().count("gone"), 1u) << "the 1023rd build does not purge";
    Processor::build("last", {.weak = true});
    EXPECT_EQ(Processor::weakProcessorMap().count("gone"), 0u);
    EXPECT_EQ(Processor::weakProcessorMap().count("kept"), 1u);
}

TEST(ProcessorScopesTest, CloneCopiesVariablesAndSharesFunctions)
{
    auto root = Processor::build("CloneRoot");
    root->executeCode("var a = 1; int f() => 2;");
    auto child = Processor::build("CloneChild", {.parent = root});
    child->executeCode("var b = 3;");
    child->localValues["k"] = VykCacheValue{vyk::Value::integer(4), DataType::intType()};

    auto copy = child->clone(nullptr, true);
    ASSERT_TRUE(copy->parentProcessor);
    EXPECT_EQ(copy->parentProcessor->parentProcessor, nullptr);
    EXPECT_TRUE(copy->errorSuppress);
    copy->setVariable("a", vyk::Value::integer(10));
    copy->setVariable("b", vyk::Value::integer(30));
    EXPECT_EQ(root->findVariable("a")->value().asInt(), 1);
    EXPECT_EQ(child->findVariable("b")->value().asInt(), 3);
    EXPECT_EQ(copy->parentProcessor->functions.at("f"), root->functions.at("f"));
    EXPECT_EQ(copy->localValues.at("k").value.asInt(), 4);
}

TEST(ProcessorScopesTest, DestroyRestoresLocalValuesOfTheLatestRun)
{
    auto scope = Processor::build("CacheScope");
    scope->localValues["kept"] = VykCacheValue{vyk::Value::integer(1), DataType::intType()};
    scope->executeCode("1;");
    scope->localValues["kept"] = VykCacheValue{vyk::Value::integer(2), DataType::intType()};
    scope->localValues["added"] = VykCacheValue{vyk::Value::integer(3), DataType::intType()};
    scope->destroyProcess();
    EXPECT_EQ(scope->localValues.count("added"), 0u);
    EXPECT_EQ(scope->localValues.at("kept").value.asInt(), 1);
    EXPECT_FALSE(scope->cacheMemory);
}

TEST(ProcessorScopesTest, ATornDownScopeStopsItsAsyncWork)
{
    auto scope = Processor::build("TornDown");
    std::vector<std::string> printed;
    auto saved = Processor::printHook();
    Processor::printHook() = [&](const std::string &line) { printed.push_back(line); };
    Processor::operationType = OperationType::regular;
    scope->executeAsync(CodeOperations::cleanCode(
                            "Future.delayed(Duration(milliseconds: 1), () => print('timer'));"
                            " print('before'); await Future.delayed(Duration(milliseconds: 1)); print('after');",
                            "TornDown"),
                        ProcessorConfig{});
    scope->destroyProcess();
    EXPECT_TRUE(brevane::testing::processEventsUntil([] { return vyk::Fiber::liveCount() == 0; }));
    QCoreApplication::processEvents();
    Processor::printHook() = saved;
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0], "before");
}

namespace {

// A declared-variable model as the project layer makes them.
struct ModelVariable : VykVariable {
    ModelVariable(std::string n, bool ui, bool deletable, vyk::Value value = {}, DataType type = DataType::intType())
        : VykVariable(std::move(n), std::move(value), std::move(type)), ui(ui), deletable(deletable)
    {
    }
    bool isVariableModel() const override { return true; }
    bool isUiAttached() const override { return ui; }
    bool isDeletable() const override { return deletable; }
    void initializeIn(Processor &) override { ++initialized; }
    bool ui;
    bool deletable;
    int initialized = 0;
};

struct RecordingTimer : VykTimer {
    RecordingTimer(std::vector<int> &log, int id) : log(log), id(id) {}
    void cancel() override { log.push_back(id); }
    std::vector<int> &log;
    int id;
};

} // namespace

TEST(ProcessorScopesTest, VariableModelsTimersAndApiRequests)
{
    auto root = Processor::build("ModelRoot");
    auto attached = std::make_shared<ModelVariable>("attached", true, true);
    auto fixed = std::make_shared<ModelVariable>("fixed", false, false);
    auto loose = std::make_shared<ModelVariable>("loose", false, true);
    root->variables = {{"attached", attached}, {"fixed", fixed}, {"loose", loose},
                       {"plain", std::make_shared<VykVariable>("plain", vyk::Value::integer(1), DataType::intType())}};
    Processor::structureChanged();
    root->initializeVariables();
    EXPECT_EQ(attached->initialized + fixed->initialized + loose->initialized, 3);
    root->destroyProcess();
    EXPECT_EQ(root->variables.count("attached"), 1u);
    EXPECT_EQ(root->variables.count("fixed"), 1u);
    EXPECT_EQ(root->variables.count("loose"), 0u);
    EXPECT_EQ(root->variables.count("plain"), 0u);

    // Colour variables: attached models holding a Color, child scope first.
    root->executeCode("var c = Color(0xFF000000);");
    vyk::Value color = root->findVariable("c")->value();
    auto child = Processor::build("ModelChild", {.parent = root});
    auto mine = std::make_shared<ModelVariable>("mine", true, true, color, DataType::vykInstance("Color"));
    auto theirs = std::make_shared<ModelVariable>("theirs", true, true, color, DataType::vykInstance("Color"));
    auto hidden = std::make_shared<ModelVariable>("hidden", false, true, color, DataType::vykInstance("Color"));
    child->variables["mine"] = mine;
    root->variables["theirs"] = theirs;
    root->variables["hidden"] = hidden;
    Processor::structureChanged();
    auto colors = Processor::getAllColorVariables(*child);
    ASSERT_EQ(colors.size(), 2u);
    EXPECT_EQ(colors[0], mine);
    EXPECT_EQ(colors[1], theirs);

    // Resetting cancels user timers, the newest first.
    std::vector<int> cancelled;
    Processor::timers() = {std::make_shared<RecordingTimer>(cancelled, 1), std::make_shared<RecordingTimer>(cancelled, 2)};
    Processor::resetProcessorMap(root);
    EXPECT_EQ(cancelled, (std::vector<int>{2, 1}));
    EXPECT_TRUE(Processor::timers().empty());

    // Host API requests are forwarded, except during checks.
    std::vector<std::string> requests;
    Processor::apiHook() = [&](const std::string &r, const std::vector<vyk::Value> &) { requests.push_back(r); };
    Processor::vykAPICallback("api:snackbar");
    Processor::operationType = OperationType::checkOnly;
    Processor::vykAPICallback("api:refresh|x");
    Processor::operationType = OperationType::regular;
    EXPECT_EQ(requests, std::vector<std::string>{"api:snackbar"});
    Processor::apiHook() = nullptr;
}

TEST(ProcessorScopesTest, DeclaredNamesKeepTheirOrder)
{
    auto scope = Processor::build("OrderScope");
    scope->onEvent = [](const ProcessorEvent &) {};
    scope->executeCode("var zeta = 1; var alpha = 2; int valB() => 1; int valA() => 2; var mid = 3;");
    scope->executeCode("zeta = 5; int valB() => 3;");  // assigning or redeclaring keeps the place
    auto names = [](const auto &map) {
        std::vector<std::string> out;
        for (const auto &[name, value] : map)
            out.push_back(name);
        return out;
    };
    EXPECT_EQ(names(scope->variables), (std::vector<std::string>{"zeta", "alpha", "mid"}));
    EXPECT_EQ(names(scope->functions), (std::vector<std::string>{"valB", "valA"}));
    scope->variables.erase("zeta");
    scope->variables["zeta"] = scope->variables.at("mid");
    EXPECT_EQ(names(scope->variables), (std::vector<std::string>{"alpha", "mid", "zeta"}));
    auto copy = scope->variables;  // a copy looks names up in its own entries
    copy.erase("alpha");
    EXPECT_EQ(names(copy), (std::vector<std::string>{"mid", "zeta"}));
    EXPECT_TRUE(scope->variables.contains("alpha"));

    // Equally good completions come in declaration order.
    auto s = CodeSuggestions::gather(*scope, "val", 0, {});
    ASSERT_TRUE(s);
    std::vector<std::string> functions;
    for (auto &t : s->suggestions) {
        if (t.type == SuggestionType::function)
            functions.push_back(t.title());
    }
    EXPECT_EQ(functions, (std::vector<std::string>{"valB", "valA"}));
}

TEST(ProcessorScopesTest, ChecksReadLocalValuesAsTheirTypes)
{
    auto scope = Processor::build("LocalCheck");
    scope->onEvent = [](const ProcessorEvent &) {};
    // A host binding whose value is not known before the run.
    scope->localValues["user"] = VykCacheValue{vyk::Value(), DataType::stringType()};
    auto check = [&](const std::string &code) {
        Processor::ExecuteOptions options;
        options.type = OperationType::checkOnly;
        std::string result = "ok";
        try {
            scope->executeCode(code, options);
        } catch (const VykProcessError &e) {
            result = e.message();
        }
        Processor::operationType = OperationType::regular;
        return result;
    };
    EXPECT_EQ(check("String u = user.toUpperCase();"), "ok");
    EXPECT_EQ(check("int n = user;"), "Can't assign String to int");
    EXPECT_EQ(check("user(1);"), "user is not a Method.");
    Processor::processorMap().erase("LocalCheck");
}

namespace {

std::string runIn(Processor &scope, const std::string &code, ProcessorConfig config = {})
{
    config.returnOutput = true;
    Processor::ExecuteOptions options;
    options.config = config;
    try {
        return vyk::toDisplayUtf8(nullptr, scope.executeCode(code, options).value);
    } catch (const VykProcessError &e) {
        return "error: " + e.message();
    }
}

} // namespace

TEST(ProcessorScopesTest, SingleLineRunsTakeSeveralStatements)
{
    auto scope = Processor::build("SingleLine");
    scope->onEvent = [](const ProcessorEvent &) {};
    ProcessorConfig single;
    single.singleLineProcess = true;
    EXPECT_EQ(runIn(*scope, "var a = 0; var b = 0;"), "null");
    EXPECT_EQ(runIn(*scope, "a=1;b=2"), "error: Missing \";\"");
    EXPECT_EQ(runIn(*scope, "a=3;b=a+1", single), "4");
    EXPECT_EQ(runIn(*scope, "a;"), "3");
    // One expression stays one expression; its own failure is reported.
    EXPECT_EQ(runIn(*scope, "{'k': a}", single), "{k: 3}");
    EXPECT_EQ(runIn(*scope, "a +", single).rfind("error: ", 0), 0u);
}

TEST(ProcessorScopesTest, NamesOfTheScopeAndThePackages)
{
    initializeProcessor();
    auto scope = Processor::build("PageScope");
    scope->onEvent = [](const ProcessorEvent &) {};
    EXPECT_EQ(runIn(*scope, "scopeName;"), "PageScope");
    EXPECT_EQ(runIn(*scope, "var s = ''; if (true) { s = scopeName; } s;"), "PageScope");

    // Package variables come after the scope chain.
    EXPECT_EQ(runIn(*scope, "pi > 3.14 && pi < 3.15;"), "true");
    std::string first = runIn(*scope, "randomId;"), second = runIn(*scope, "randomId;");
    EXPECT_EQ(first.size(), 14u);
    EXPECT_NE(first, second);
    auto &utils = Processor::packages()[1];
    EXPECT_EQ(utils.first, "package:common/utils.dart");
    utils.second->executeCode("int twice(int x) => x * 2;");
    Processor::structureChanged();
    EXPECT_EQ(runIn(*scope, "twice(4);"), "8");
    EXPECT_EQ(runIn(*scope, "var f = twice; f(5);"), "10");
    auto child = Processor::build("Shadow", {.parent = scope});
    child->onEvent = [](const ProcessorEvent &) {};
    EXPECT_EQ(runIn(*child, "var pi = 3; pi;"), "3");
    // A reset of the scopes keeps what the packages hold.
    Processor::resetProcessorMap(scope);
    EXPECT_EQ(runIn(*Processor::build("After"), "pi > 3;"), "true");
    initializeProcessor();
    EXPECT_EQ(Processor::packages().size(), 2u);
    EXPECT_EQ(runIn(*scope, "twice(4);"), "error: Method twice not found");
}

TEST(ProcessorScopesTest, RunAfterBuildWaitsForTheFrame)
{
    initializeProcessor();
    std::vector<std::function<void()>> frame;
    auto saved = afterBuildHook();
    afterBuildHook() = [&](std::function<void()> callback) { frame.push_back(std::move(callback)); };
    auto scope = Processor::build("Built");
    scope->onEvent = [](const ProcessorEvent &) {};
    EXPECT_EQ(runIn(*scope, "var x = 0; runAfterBuild(() { x = 1; }); x;"), "0");
    ASSERT_EQ(frame.size(), 1u);
    frame[0]();
    EXPECT_EQ(runIn(*scope, "x;"), "1");
    // Not for a scope torn down meanwhile, not in checks.
    frame.clear();
    runIn(*scope, "runAfterBuild(() { x = 2; });");
    scope->destroyProcess();
    frame[0]();
    EXPECT_EQ(scope->findVariable("x"), nullptr);
    frame.clear();
    Processor::ExecuteOptions check;
    check.type = OperationType::checkOnly;
    scope->executeCode("runAfterBuild(() {});", check);
    Processor::operationType = OperationType::regular;
    EXPECT_TRUE(frame.empty());
    afterBuildHook() = saved;
}

TEST(ProcessorScopesTest, FailedInterpolationsReadNullWhenErrorsAreCollected)
{
    auto scope = Processor::build("Texts");
    scope->onEvent = [](const ProcessorEvent &) {};
    std::vector<std::string> errors;
    ProcessorConfig collect;
    collect.onError = [&](const VykProcessError &e) { errors.push_back(e.message()); };
    EXPECT_EQ(runIn(*scope, "var s = 'a ${q} b $r'; s;", collect), "a null b null");
    EXPECT_EQ(errors, (std::vector<std::string>{"Variable \"q\" does not exist in Texts",
                                                "Variable \"r\" does not exist in Texts"}));
    EXPECT_EQ(runIn(*scope, "'a ${q}';"), "error: Variable \"q\" does not exist in Texts");
}

TEST(ProcessorScopesTest, DeclarationAndBracketMessages)
{
    auto scope = Processor::build("Names");
    scope->onEvent = [](const ProcessorEvent &) {};
    const std::string invalid = "error: Invalid variable name. A name must start with an alphabet or underscore (_).";
    EXPECT_EQ(runIn(*scope, "var 1x = 2;"), invalid);
    EXPECT_EQ(runIn(*scope, "int 1x = 2;"), invalid);
    EXPECT_EQ(runIn(*scope, "var [a] = 1;"), invalid);
    EXPECT_EQ(runIn(*scope, "var = 1;"), "error: Variable name not specified.");
    try {
        scope->cleanAndExecute("[1][0");
        FAIL();
    } catch (const VykProcessError &e) {
        EXPECT_EQ(e.message(), "Missing closing \"]\" bracket for opening bracket at position 3");
    }
}

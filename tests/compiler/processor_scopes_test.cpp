#include "compiler/classes/vyk_future.h"
#include "compiler/processor/code_operations.h"
#include "compiler/processor/fiber.h"
#include "compiler/processor/processor.h"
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

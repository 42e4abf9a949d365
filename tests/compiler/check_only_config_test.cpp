#include "compiler/processor/check_only_config.h"

#include "compiler/processor/processor.h"
#include "compiler/processor/runtime.h"
#include "compiler/vyk_variable.h"

#include <gtest/gtest.h>

using namespace brevane;

namespace {

// main ("MainScope") <- page ("HomePage") <- item ("item"): a name declared
// in each level, read from the innermost one.
class SkippedScopes : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto quiet = [](const ProcessorEvent &) {};
        main = Processor::build("MainScope");
        main->onEvent = quiet;
        main->executeCode("int total = 7; int helper() { return 2; }");
        Processor::BuildOptions options;
        options.parent = main;
        options.avoidBinding = true;
        page = Processor::build("HomePage", options);
        page->executeCode("int shown = 3;");
        options.parent = page;
        item = Processor::build("item", options);
        item->localValues["index"] = VykCacheValue{vyk::Value::integer(4), DataType::intType()};
    }
    void TearDown() override { CheckOnlyConfig::setCurrent(std::nullopt); }

    std::string eval(const std::string &code)
    {
        try {
            return vyk::toDisplayUtf8(nullptr, item->process(code, ProcessorConfig()).value);
        } catch (const VykProcessError &e) {
            return "error: " + e.message();
        }
    }

    std::shared_ptr<Processor> main, page, item;
};

TEST_F(SkippedScopes, NamesOfSkippedScopesAreNotFoundWhileTheConfigIsCurrent)
{
    const std::vector<std::string> reads{"total+shown", "helper()", "shown+index"};
    // Read once before, so that the lookups are remembered.
    EXPECT_EQ(eval(reads[0]), "10");
    EXPECT_EQ(eval(reads[1]), "2");
    {
        CheckOnlyConfig::Scope hide(CheckOnlyConfig{{"MainScope"}});
        ASSERT_NE(CheckOnlyConfig::current(), nullptr);
        EXPECT_EQ(eval(reads[0]), "error: Variable \"total\" does not exist in item");
        EXPECT_EQ(eval(reads[1]), "error: Method helper not found");
        EXPECT_EQ(eval(reads[2]), "7");
        EXPECT_EQ(item->findVariable("total"), nullptr);
        EXPECT_EQ(item->findFunction("helper"), nullptr);
        EXPECT_NE(item->findVariable("shown"), nullptr);
        EXPECT_THROW(item->setVariable("total", vyk::Value::integer(1)), VykProcessError);
    }
    {
        // The receiving scope itself and local values are passed over too.
        CheckOnlyConfig::Scope hide(CheckOnlyConfig{{"item", "HomePage"}});
        EXPECT_EQ(eval("index"), "error: Variable \"index\" does not exist in item");
        EXPECT_EQ(eval("shown"), "error: Variable \"shown\" does not exist in item");
        EXPECT_EQ(eval("total"), "7");
    }
    EXPECT_EQ(CheckOnlyConfig::current(), nullptr);
    EXPECT_EQ(eval(reads[0]), "10");
    EXPECT_EQ(eval(reads[1]), "2");
    EXPECT_NE(item->findVariable("total"), nullptr);
}

} // namespace

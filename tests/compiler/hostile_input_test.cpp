#include "support/test_support.h"
#include "compiler/classes/vyk_class.h"
#include "compiler/processor/processor.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

using namespace brevane;

// Inputs kept from fuzzing and from the limits they exercise: each ends in a
// clean result or a VykProcessError, in regular and in check-only runs.
TEST(HostileInputTest, EndsInAResultOrAnError)
{
    const std::filesystem::path source = brevane::testing::sourceDir();
    std::filesystem::path dir = source / "fuzz" / "regressions" / "interpreter";
    ASSERT_TRUE(std::filesystem::is_directory(dir));
    long savedSteps = Processor::maxSteps;
    Processor::maxSteps = 200000;
    auto savedPrint = Processor::printHook();
    Processor::printHook() = [](const std::string &) {};
    int files = 0;
    for (const auto &entry : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        ++files;
        for (OperationType type : {OperationType::regular, OperationType::checkOnly}) {
            auto scope = Processor::build("Hostile");
            scope->onEvent = [](const ProcessorEvent &) {};
            Processor::ExecuteOptions options;
            options.type = type;
            try {
                scope->executeCode(text.str(), options);
            } catch (const VykProcessError &e) {
                EXPECT_NE(e.type(), VykProcessErrorType::internalError) << entry.path() << ": " << e.message();
            }
        }
        Processor::classes().clear();
        Processor::enums().clear();
    }
    Processor::operationType = OperationType::regular;
    Processor::maxSteps = savedSteps;
    Processor::printHook() = savedPrint;
    EXPECT_GT(files, 0);
}

TEST(HostileInputTest, LimitsGiveTheLanguagesErrors)
{
    auto scope = Processor::build("Limits");
    scope->onEvent = [](const ProcessorEvent &) {};
    auto message = [&](const std::string &code) {
        try {
            scope->executeCode(code);
        } catch (const VykProcessError &e) {
            return e.message();
        }
        return std::string("no error");
    };
    EXPECT_EQ(message(std::string(600, '(') + "1" + std::string(600, ')') + ";"), "Code is nested too deeply");
    EXPECT_EQ(message("var f; f = () => f(); f();"),
              "Function \"\" was called more than 512 levels deep. Check that its recursion reaches a case that "
              "stops calling it.");
    EXPECT_EQ(message("var s = 'ab'; for (var i = 0; i < 100; i++) { s = s + s; }"),
              "Out of memory: a string or list grew too large.");
    EXPECT_EQ(message("var l = []; l.add(l); '$l';"), "no error");
    auto out = Processor::build("Print");
    ProcessorConfig config;
    config.returnOutput = true;
    Processor::ExecuteOptions options;
    options.config = config;
    EXPECT_EQ(out->executeCode("var l = [1]; l.add(l); '$l';", options).value.isString(), true);
}

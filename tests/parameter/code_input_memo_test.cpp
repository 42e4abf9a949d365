// Code inputs keep the cleaned text of their code and the result of code
// that reads nothing; these tests pin that nothing stale is ever answered.

#include "parameter/code_input_parameter.h"

#include "compiler/processor/processor.h"
#include "compiler/processor/runtime.h"
#include "compiler/vyk_converter.h"
#include "parameter/parameter_test_fixture.h"

#include <gtest/gtest.h>

namespace brevane::testing {
namespace {

class CodeInputMemoTest : public ParameterFixture {
protected:
    void SetUp() override
    {
        ParameterFixture::SetUp();
        scope->declareVariable("dw", vyk::Value::integer(100), DataType::intType(), false, false);
        scope->declareVariable("name", vyk::Value::utf8("Ann"), DataType::stringType(), false, false);
    }
    VykCacheValue checked(SimpleParameter &p)
    {
        ProcessorConfig config;
        config.onError = [this](const VykProcessError &error) { reports.push_back(error.message()); };
        return p.process(p.compiler.code, scope.get(), &config);
    }
    std::string text(SimpleParameter &p) { return vyk::toDisplayUtf8(nullptr, checked(p).value); }
    std::vector<std::string> reports;
};

// Code that reads a variable, in any of the forms that look almost literal,
// follows the variable.
TEST_F(CodeInputMemoTest, CodeReadingTheScopeFollowsIt)
{
    struct Case {
        const char *type;
        const char *code;
        const char *before;
        const char *after;
    } cases[] = {
        {"int", "dw", "100", "7"},
        {"int", "dw * 2", "200", "14"},
        {"int", "(dw)", "100", "7"},
        {"String", "'$name'", "Ann", "Bob"},
        {"String", "'hi ${name}'", "hi Ann", "hi Bob"},
        {"String", "\"${name}\"", "Ann", "Bob"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        scope->setVariable("dw", vyk::Value::integer(100));
        scope->setVariable("name", vyk::Value::utf8("Ann"));
        auto p = simple(c.type, c.code);
        EXPECT_EQ(text(*p), c.before);
        EXPECT_EQ(text(*p), c.before);
        scope->setVariable("dw", vyk::Value::integer(7));
        scope->setVariable("name", vyk::Value::utf8("Bob"));
        EXPECT_EQ(text(*p), c.after);
    }
    EXPECT_TRUE(reports.empty());
}

TEST_F(CodeInputMemoTest, ChangedCodeIsEvaluatedAgain)
{
    auto p = simple("double", "12 + 4");
    EXPECT_EQ(*paramAs<double>(p->valueIn(scope.get())), 16.0);
    p->compiler.code = "2 * (3 + 1)";
    EXPECT_EQ(*paramAs<double>(p->valueIn(scope.get())), 8.0);
    p->setCode("dw");
    EXPECT_EQ(*paramAs<double>(p->valueIn(scope.get())), 100.0);
    p->setCode("");
    EXPECT_EQ(*paramAs<double>(p->valueIn(scope.get())), 0.0);

    // A copy answers its own code, never the original's.
    p->setCode("5");
    EXPECT_EQ(*paramAs<double>(p->valueIn(scope.get())), 5.0);
    auto copy = std::make_shared<SimpleParameter>(*p);
    copy->compiler.code = "6";
    EXPECT_EQ(*paramAs<double>(copy->valueIn(scope.get())), 6.0);
    EXPECT_EQ(*paramAs<double>(p->valueIn(scope.get())), 5.0);
}

// A constant number read again keeps following the parameter's input rules
// and leaves the same current value as a full evaluation.
TEST_F(CodeInputMemoTest, AKeptNumberFollowsTheInputRules)
{
    auto p = simple("double", "150");
    p->options = std::make_shared<RangeInput>(0, 100);
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(*paramAs<double>(p->valueIn(scope.get())), 100.0);
        p->val.reset();
    }
    EXPECT_EQ(*paramAs<double>(p->valueIn(scope.get())), 100.0);
    ASSERT_TRUE(paramAs<double>(p->val));
    EXPECT_EQ(*paramAs<double>(p->val), 100.0);
    p->options = std::make_shared<RangeInput>(0, 120);
    EXPECT_EQ(*paramAs<double>(p->valueIn(scope.get())), 120.0);
    p->options.reset();
    EXPECT_EQ(*paramAs<double>(p->valueIn(scope.get())), 150.0);
    p->type = "int";
    EXPECT_EQ(*paramAs<int64_t>(p->valueIn(scope.get())), 150);
    EXPECT_EQ(*paramAs<int64_t>(p->valueIn(scope.get())), 150);
    p->setCode("3");
    EXPECT_EQ(*paramAs<int64_t>(p->valueIn(scope.get())), 3);
    // A stopped scope answers nothing: the required int falls back to 0.
    scope->destroyProcess();
    EXPECT_EQ(*paramAs<int64_t>(p->valueIn(scope.get())), 0);
}

// Failures of code that reads nothing are reported on every evaluation, and
// a stopped scope answers nothing, as it does for any code.
TEST_F(CodeInputMemoTest, FailuresRepeatAndStoppedScopesAnswerNothing)
{
    auto mismatch = simple("int", "2.5");
    auto broken = simple("int", "1 +");
    for (int round = 0; round < 2; ++round) {
        EXPECT_TRUE(checked(*mismatch).value.isNull());
        EXPECT_TRUE(checked(*broken).value.isNull());
    }
    ASSERT_EQ(reports.size(), 4u);
    EXPECT_EQ(reports[0], "Type mismatch: double can't be assigned to int");
    EXPECT_EQ(reports[2], reports[0]);
    EXPECT_EQ(reports[3], reports[1]);

    auto literal = simple("int", "42");
    EXPECT_EQ(checked(*literal).value.asInt(), 42);
    scope->destroyProcess();
    EXPECT_TRUE(checked(*literal).value.isNull());
}

// A kept constant that passed one type's check is checked again once the
// parameter's type changes.
TEST_F(CodeInputMemoTest, AKeptConstantIsCheckedAgainForAnotherType)
{
    auto p = simple("double", "2.5");
    for (int round = 0; round < 2; ++round)
        EXPECT_EQ(checked(*p).value.asDouble(), 2.5);
    p->type = "int";
    EXPECT_TRUE(checked(*p).value.isNull());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], "Type mismatch: double can't be assigned to int");
    p->type = "num";
    EXPECT_EQ(checked(*p).value.asDouble(), 2.5);
    p->type = "String";
    EXPECT_TRUE(checked(*p).value.isNull());
    EXPECT_EQ(reports.size(), 2u);
}

} // namespace
} // namespace brevane::testing

#include "compiler/argument_processor.h"

#include "compiler/classes/vyk_class.h"
#include "compiler/processor/processor.h"
#include "compiler/processor/runtime.h"
#include "compiler/vyk_variable.h"

#include <gtest/gtest.h>

using namespace brevane;
using vyk::Value;

namespace {

std::shared_ptr<Processor> quietScope(const std::string &name = "MainScope")
{
    auto scope = Processor::build(name);
    scope->onEvent = [](const ProcessorEvent &) {};
    return scope;
}

std::string text(const Value &v)
{
    return vyk::toDisplayUtf8(nullptr, v);
}

std::string joined(const std::vector<Value> &values)
{
    std::string out;
    for (auto &v : values)
        out += (out.empty() ? "" : ",") + text(v);
    return out;
}

// Parses "header(params){body}" given as its three cleaned segments.
std::shared_ptr<VykFunction> parse(const std::shared_ptr<Processor> &scope, const std::string &header,
                                   const std::string &params, const std::string &body, bool lambda = false)
{
    return FunctionProcessor::parse(scope, header, params, body, ProcessorConfig{}, 0, false, lambda);
}

// Binds call texts and answers the values, or "error: <kind> <message>".
std::string bindTexts(const VykFunction &fn, const std::vector<std::string> &texts)
{
    auto scope = quietScope();
    try {
        return joined(ArgumentProcessor::process(fn, 0, *scope, texts, ProcessorConfig{}));
    } catch (const VykProcessError &e) {
        return std::string("error: ") + vykProcessErrorTypeName(e.type()) + " " + e.message();
    }
}

} // namespace

TEST(ArgumentProcessorTest, DeclarationsReadParametersAndDefaults)
{
    auto scope = quietScope();
    auto add = parse(scope, "int@add", "int@a,[int@b=2]", "return@a+b;");
    EXPECT_EQ(add->name, "add");
    EXPECT_EQ(add->returnType.name(), "int");
    ASSERT_EQ(add->arguments.size(), 2u);
    EXPECT_EQ(add->arguments[0].toString(), "a :: VykArgumentType.placed");
    EXPECT_EQ(add->arguments[1].toString(), "b :: VykArgumentType.optionalPlaced");
    EXPECT_EQ(text(add->arguments[1].defaultValue), "2");
    EXPECT_EQ(add->line, 0);

    auto lambda = parse(scope, "", "x", "x*2", true);
    EXPECT_EQ(lambda->name, "");
    EXPECT_TRUE(lambda->returnType.isDynamic());
    EXPECT_TRUE(lambda->canReturnNull);
    EXPECT_TRUE(lambda->arguments[0].dataType.isDynamic());

    // A group that is not last is one ordinary (and here unreadable) text.
    EXPECT_THROW(parse(scope, "f", "{int@a},int@b", ""), VykProcessError);
    // A default may itself hold "==".
    auto cmp = parse(scope, "f", "[bool@c=1==1]", "");
    EXPECT_EQ(text(cmp->arguments[0].defaultValue), "true");
    // Dart's `required` makes a named parameter mandatory.
    auto req = parse(scope, "f", "{required@int@a,String?@s}", "");
    EXPECT_TRUE(req->arguments[0].required);
    EXPECT_EQ(req->arguments[0].dataType.name(), "int");
    EXPECT_TRUE(req->arguments[1].nullable);
    // A single-word header names the function, as Dart reads "twice(x)=>x*2".
    EXPECT_EQ(parse(scope, "twice", "x", "x*2", true)->name, "twice");
}

TEST(ArgumentProcessorTest, DefaultsAreEvaluatedOnceInTheDeclaringScope)
{
    auto scope = quietScope();
    scope->executeCode("var n = 1;");
    auto fn = parse(scope, "f", "[int@a=n+1]", "return@a;");
    scope->executeCode("n = 10;");
    EXPECT_EQ(text(fn->arguments[0].defaultValue), "2");
}

TEST(ArgumentProcessorTest, ThisParametersNeedTheirVariables)
{
    auto scope = quietScope();
    FunctionProcessor::VariableFactories vars = {
        {"x", [] { return std::make_shared<VykVariable>("x", Value(), DataType::intType(), false, true); }}};
    auto fn = FunctionProcessor::parse(scope, "Point", "this.x", "", ProcessorConfig{}, 0, false, false, &vars);
    EXPECT_EQ(fn->arguments[0].name, "this.x");
    EXPECT_EQ(fn->arguments[0].argName(), "x");
    EXPECT_TRUE(fn->arguments[0].nullable);
    EXPECT_EQ(fn->arguments[0].toVar()->name, "this.x");

    struct Case {
        const char *label;
        const FunctionProcessor::VariableFactories *vars;
        const char *params;
        const char *message;
    } cases[] = {
        {"no factories", nullptr, "this.x", "Wrong use of keyword \"this\""},
        {"unknown field", &vars, "this.y", "Invalid use of \"this\", No variable y exist"},
        {"in a named group", &vars, "{this.y=1}", "Invalid use of \"this\", No variable y exist"},
    };
    for (auto &c : cases) {
        try {
            FunctionProcessor::parse(scope, "Point", c.params, "", ProcessorConfig{}, 0, false, false, c.vars);
            ADD_FAILURE() << c.label;
        } catch (const VykProcessError &e) {
            EXPECT_EQ(e.message(), c.message) << c.label;
        }
    }
}

TEST(ArgumentProcessorTest, BindingFollowsDart)
{
    auto scope = quietScope();
    auto add = parse(scope, "int@add", "int@a,[int@b=2]", "return@a+b;");
    auto named = parse(scope, "f", "int@a,{int@b=5,String?@s,required@bool@flag}", "");
    auto opt = parse(scope, "g", "[int@a]", "");
    auto num = parse(scope, "h", "double@d", "");
    struct Case {
        const char *label;
        const VykFunction *fn;
        std::vector<std::string> texts;
        const char *expected;
    } cases[] = {
        {"default fills the slot", add.get(), {"1"}, "1,2"},
        {"missing required positional", add.get(), {}, "error: syntaxError Missing argument \"a\" in function add"},
        {"wrong positional type", add.get(), {"'x'"},
         "error: typeError Invalid Argument \"a\". expected \"int\" but got \"String\" in function add"},
        {"named in any order, defaults and nulls", named.get(), {"flag:true", "1"}, "1,5,null,true"},
        {"wrong named type", named.get(), {"1", "b:\"x\"", "flag:true"},
         "error: typeError Invalid Argument \"b\". expected \"int\" but got \"String\" in function f"},
        {"required named left out", named.get(), {"1"},
         "error: syntaxError Missing argument \"flag\" in function f"},
        {"unknown named", named.get(), {"1", "flag:true", "zz:1"}, "error: syntaxError No named parameter \"zz\" in function f"},
        {"too many positional", add.get(), {"1", "2", "3"},
         "error: syntaxError Too many positional arguments in function add: expected 2, got 3"},
        {"optional positional without default is null", opt.get(), {},
         "error: typeError Invalid Argument \"a\". expected \"int\" but got \"int\" in function g"},
        {"int widens to double", num.get(), {"3"}, "3.0"},
        {"ternary is not a named argument", add.get(), {"true?1:2"}, "1,2"},
    };
    for (auto &c : cases)
        EXPECT_EQ(bindTexts(*c.fn, c.texts), c.expected) << c.label;

    // A check-only run accepts the missing optional value as a placeholder.
    Processor::operationType = OperationType::checkOnly;
    EXPECT_EQ(bindTexts(*opt, {}).rfind("error", 0), std::string::npos);
    Processor::operationType = OperationType::regular;
}

TEST(ArgumentProcessorTest, TheEvaluatorBindsWithTheSameRules)
{
    auto scope = quietScope();
    auto run = [&](const std::string &code) {
        try {
            Processor::ExecuteOptions options;
            ProcessorConfig config;
            config.returnOutput = true;
            options.config = config;
            return text(scope->executeCode(code, options).value);
        } catch (const VykProcessError &e) {
            return "error: " + e.message();
        }
    };
    EXPECT_EQ(run("int add(int a, [int b = 2]) { return a + b; } add(1, 2, 3);"),
              "error: Too many positional arguments in function add: expected 2, got 3");
    EXPECT_EQ(run("int f({int b = 1}) => b; f(c: 2);"), "error: No named parameter \"c\" in function f");
    EXPECT_EQ(run("int g(int a) => a; g('x');"),
              "error: Invalid Argument \"a\". expected \"int\" but got \"String\" in function g");
}

TEST(FunctionExecutionTest, TextBodiesRunInTheirOwnCallScope)
{
    auto scope = quietScope();
    auto add = parse(scope, "int@add", "int@a,[int@b=2]", "return@a+b;");
    EXPECT_EQ(text(add->execute(scope.get(), nullptr, {Value::integer(1)})), "3");
    // Missing ordinary values take their defaults.
    EXPECT_EQ(text(add->execute(scope.get(), nullptr, {Value::integer(1), Value::integer(5)})), "6");

    auto twice = parse(scope, "", "x", "x*2", true);
    EXPECT_EQ(text(twice->execute(scope.get(), nullptr, {Value::integer(4)})), "8");

    // A block body without return yields null, even for an int function.
    EXPECT_TRUE(parse(scope, "int@f", "", "var@x=1;")->execute(scope.get(), nullptr, {}).isNull());

    auto wrong = parse(scope, "int@w", "", "return@'x';");
    try {
        wrong->execute(scope.get(), nullptr, {});
        ADD_FAILURE();
    } catch (const VykProcessError &e) {
        EXPECT_EQ(e.message(), "Function w has return type of int but returned value is of type String");
    }

    // A host function is never called in a check; its placeholder takes canReturnNull only.
    int calls = 0;
    VykFunction host("h", std::nullopt, {});
    host.returnType = DataType::stringType();
    host.dartCall = [&](std::vector<Value> &, VykInstance *, Processor *) {
        ++calls;
        return Value::utf8("ok");
    };
    EXPECT_EQ(text(host.execute(scope.get(), nullptr, {})), "ok");
    Processor::operationType = OperationType::checkOnly;
    Value placeholder = host.execute(scope.get(), nullptr, {});
    Processor::operationType = OperationType::regular;
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(placeholder.isTest());
    EXPECT_FALSE(placeholder.as<vyk::TestObj>()->nullable);

    // Without any scope the call cannot run.
    VykFunction orphan("o", std::string(), {});
    EXPECT_THROW(orphan.execute(nullptr, nullptr, {}), VykProcessError);
}

TEST(FunctionExecutionTest, DepthLimitAndCheckedRecursion)
{
    auto scope = quietScope();
    auto down = parse(scope, "int@down", "int@n", "if(n==0)return@0;return@down(n-1);");
    scope->functions["down"] = down;
    Processor::structureChanged();
    int before = Processor::callDepth;
    EXPECT_EQ(text(down->execute(scope.get(), nullptr, {Value::integer(511)})), "0");
    try {
        down->execute(scope.get(), nullptr, {Value::integer(512)});
        ADD_FAILURE();
    } catch (const VykProcessError &e) {
        EXPECT_EQ(e.message(), "Function \"down\" was called more than 512 levels deep. Check that its recursion "
                               "reaches a case that stops calling it.");
    }
    EXPECT_EQ(Processor::callDepth, before);

    Processor::operationType = OperationType::checkOnly;
    Value checked = down->execute(scope.get(), nullptr, {vyk::testValue(DataType::intType())});
    Processor::operationType = OperationType::regular;
    EXPECT_TRUE(checked.isTest());
    EXPECT_EQ(Processor::callDepth, before);
}

TEST(FunctionExecutionTest, AsyncBodiesAnswerWithAFuture)
{
    auto scope = quietScope();
    auto fails = FunctionProcessor::parse(scope, "Future<int>@f", "", "throw@'boom';", ProcessorConfig{}, 0, true);
    Value result;
    EXPECT_NO_THROW(result = fails->execute(scope.get(), nullptr, {}));
    ASSERT_EQ(result.kind(), Value::Kind::future);
    EXPECT_TRUE(result.as<vyk::FutureObj>()->thrown || result.as<vyk::FutureObj>()->error);

    auto ok = FunctionProcessor::parse(scope, "Future<int>@g", "", "return@3;", ProcessorConfig{}, 0, true);
    Value done = ok->execute(scope.get(), nullptr, {});
    ASSERT_EQ(done.kind(), Value::Kind::future);
    EXPECT_EQ(text(done.as<vyk::FutureObj>()->value), "3");
}

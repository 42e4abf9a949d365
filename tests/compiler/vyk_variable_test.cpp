#include "compiler/vyk_variable.h"

#include "common/app_exception.h"
#include "common/json.h"
#include "compiler/function_processor.h"
#include "compiler/processor/processor.h"
#include "compiler/processor/runtime.h"

#include <gtest/gtest.h>

using namespace brevane;
using vyk::Value;

TEST(VykVariableTest, SetValueUsesTheHookOutsideChecks)
{
    VykVariable plain("a", Value::integer(1), DataType::intType());
    plain.setValue(nullptr, Value::integer(2));
    EXPECT_EQ(plain.value().asInt(), 2);

    int calls = 0;
    VykVariable hooked("b", Value::integer(1), DataType::intType());
    hooked.setCall = [&](Processor *, VykVariable &v, const Value &nv) {
        ++calls;
        EXPECT_EQ(&v, &hooked);
        EXPECT_EQ(nv.asInt(), 5);
    };
    hooked.setValue(nullptr, Value::integer(5));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(hooked.value().asInt(), 1);

    Processor::operationType = OperationType::checkOnly;
    hooked.setValue(nullptr, Value::integer(5));
    plain.setValue(nullptr, Value::integer(7));
    Processor::operationType = OperationType::regular;
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(plain.value().asInt(), 7);
}

TEST(VykVariableTest, PlaceholdersReadAsSamples)
{
    VykVariable v("n", vyk::testValue(DataType::intType(), false), DataType::intType());
    EXPECT_EQ(v.value().asInt(), 0);
    EXPECT_TRUE(v.storedValue.isTest());
    EXPECT_TRUE(v.clone()->storedValue.isTest());

    VykVariable s("s", vyk::testValue(DataType::stringType().withNullable(true)), DataType::stringType());
    try {
        s.value();
        FAIL();
    } catch (const VykProcessError &e) {
        EXPECT_EQ(e.type(), VykProcessErrorType::internalError);
        EXPECT_EQ(e.message(), "No Test Value Found for String?");
    }
}

TEST(VykVariableTest, CopiesJsonAndDeclarations)
{
    VykVariable v("count", Value::integer(3), DataType::intType(), true, true);
    v.simulateEveryEnv = true;
    v.getCall = [](const Value &, Processor *) { return Value::integer(9); };
    auto copy = v.clone();
    EXPECT_FALSE(copy->simulateEveryEnv);
    EXPECT_TRUE(copy->getCall);
    EXPECT_FALSE(v.copyWith(std::nullopt, false)->nullable);

    Json json = v.toJson();
    EXPECT_EQ(json.dump(),
              R"({"name":"count","value":3,"dataType":{"name":"int","vyk_name":null,"generics":null},"isFinal":true,"nullable":true})");
    auto back = VykVariable::fromJson(json);
    EXPECT_EQ(back->name, "count");
    EXPECT_EQ(back->value().asInt(), 3);
    EXPECT_EQ(back->dataType, DataType::intType());
    EXPECT_FALSE(back->isFinal);
    EXPECT_FALSE(back->nullable);
    EXPECT_FALSE(back->initialized);

    EXPECT_EQ(VykVariable::fromJson(Json{{"name", "x"}, {"dataType", "List<int>"}})->dataType,
              DataType::list(DataType::intType()));
    EXPECT_THROW(VykVariable::fromJson(Json{{"name", "x"}}), AppException);
    EXPECT_THROW(VykVariable::fromJson(Json{{"dataType", "int"}}), AppException);

    EXPECT_EQ(v.dartDeclarationCode(), "final int? count = 3;");
    VykVariable text("label", Value::utf8("it's"), DataType::stringType());
    EXPECT_EQ(text.dartDeclarationCode(), " String label = 'it\\'s';");
    VykVariable none("m", Value(), DataType::map());
    EXPECT_EQ(none.dartDeclarationCode(), " Map<dynamic,dynamic> m = null;");

    VykArgument arg = v.toArg();
    EXPECT_EQ(arg.name, "count");
    EXPECT_EQ(arg.argumentType, VykArgumentType::optionalNamed);
    EXPECT_EQ(arg.defaultValue.asInt(), 3);
}

TEST(VykVariableTest, HostVariablesInScopes)
{
    auto scope = Processor::build("Hosted");
    int stored = 0;
    auto width = std::make_shared<VykVariable>("dw", Value::floating(1), DataType::doubleType(), false);
    width->getCall = [](const Value &, Processor *) { return Value::floating(320); };
    width->setCall = [&](Processor *, VykVariable &, const Value &v) { stored = static_cast<int>(v.asNum()); };
    width->initialized = true;
    scope->variables["dw"] = width;
    Processor::structureChanged();
    Processor::ExecuteOptions options;
    ProcessorConfig config;
    config.returnOutput = true;
    options.config = config;
    EXPECT_EQ(scope->executeCode("dw / 2;", options).value.asDouble(), 160.0);
    scope->executeCode("dw = 100;");
    EXPECT_EQ(stored, 100);
}

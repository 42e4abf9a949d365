#include "compiler/datatype_processor.h"

#include "compiler/processor/runtime.h"
#include "compiler/processor/vyk_process_error.h"

#include <gtest/gtest.h>

#include <set>

using namespace brevane;
using vyk::Value;

namespace {

DataType::KnownTypes tables()
{
    return {[](const std::string &n) { return n == "Person"; }, [](const std::string &n) { return n == "Colors"; }};
}

} // namespace

TEST(DataTypeProcessorTest, Declarations)
{
    struct Row {
        const char *code;
        const char *name;
        DataType type;
        bool isFinal, isStatic;
    };
    const Row rows[] = {
        {"final@int?count", "count", DataType::intType().withNullable(true), true, false},
        {"static@final@List<String>names", "names", DataType::list(DataType::stringType()), true, true},
        {"final@x", "x", DataType::undetermined(), true, false},
        {"List<int>items", "items", DataType::list(DataType::intType()), false, false},
        {"var?@v", "v", DataType::dynamicType().withNullable(true), false, false},
        {"Map<String,Map<String,int>>m", "m",
         DataType::map(std::vector<DataType>{DataType::stringType(),
                                             DataType::map(std::vector<DataType>{DataType::stringType(), DataType::intType()})}),
         false, false},
        {"Colors@c", "c", DataType::vykEnum("Colors"), false, false},
        {"Function@f", "f", DataType::vykFunction(), false, false},
        {"void@Function()f", "f", DataType::vykFunctionOf(DataType::voidType(), {}), false, false},
        {"int@Function(int@a)f", "f", DataType::vykFunctionOf(DataType::intType(), {DataType::dynamicType()}), false, false},
    };
    for (const Row &r : rows) {
        auto v = DataTypeProcessor::getVykValueFromCode(r.code, tables(), "S");
        ASSERT_TRUE(v.has_value()) << r.code;
        EXPECT_EQ(v->variableName.value_or(""), r.name) << r.code;
        EXPECT_EQ(v->dataType.value_or(DataType::unknown()), r.type) << r.code << " " << v->dataType->toString();
        EXPECT_EQ(v->isVarFinal, r.isFinal) << r.code;
        EXPECT_EQ(v->isStatic, r.isStatic) << r.code;
        EXPECT_TRUE(v->createVar);
    }
    EXPECT_FALSE(DataTypeProcessor::getVykValueFromCode("count", tables(), "S").has_value());
    EXPECT_EQ(DataTypeProcessor::parseDataType("Function(int,String)", tables(), "S"),
              DataType::vykFunctionOf(DataType::voidType(), {DataType::intType(), DataType::stringType()}));
    try {
        DataTypeProcessor::parseFunctionType("Function(", tables(), "S");
        FAIL();
    } catch (const VykProcessError &e) {
        EXPECT_EQ(e.message(), "Invalid function type declaration: \"Function(\"");
        EXPECT_EQ(e.type(), VykProcessErrorType::typeError);
    }
    EXPECT_EQ(DataTypeProcessor::splitParameters("int,Map<String,int>,void Function(int,int)"),
              (std::vector<std::string>{"int", "Map<String,int>", "void Function(int,int)"}));
}

TEST(DataTypeProcessorTest, ValueChecks)
{
    DataTypeProcessor::CheckOptions intValue;
    intValue.valueType = DataType::intType();
    EXPECT_TRUE(DataTypeProcessor::checkIfValidDataTypeOfValue("S", Value::integer(5), DataType::doubleType(), "x",
                                                               false, intValue));
    EXPECT_TRUE(DataTypeProcessor::checkIfValidDataTypeOfValue("S", Value::integer(5), DataType::numType(), "x", false,
                                                               intValue));
    try {
        DataTypeProcessor::checkIfValidDataTypeOfValue("S", Value::integer(5), DataType::stringType(), "x", false,
                                                       intValue);
        FAIL();
    } catch (const VykProcessError &e) {
        EXPECT_EQ(e.message(), "Can't assign int to String");
        EXPECT_EQ(e.scopeName(), "S");
    }
    try {
        DataTypeProcessor::checkIfValidDataTypeOfValue("S", Value(), DataType::intType(), "x", false);
        FAIL();
    } catch (const VykProcessError &e) {
        EXPECT_EQ(e.message(), "value of x can not be null");
    }
    DataTypeProcessor::CheckOptions declaration;
    declaration.assignedCheck = false;
    EXPECT_TRUE(DataTypeProcessor::checkIfValidDataTypeOfValue("S", Value(), DataType::intType(), "x", false, declaration));
    DataTypeProcessor::CheckOptions quiet;
    quiet.throwException = false;
    quiet.valueType = DataType::boolType();
    EXPECT_FALSE(DataTypeProcessor::checkIfValidDataTypeOfValue("S", Value::boolean(true), DataType::intType(), "x",
                                                                false, quiet));
    DataTypeProcessor::CheckOptions nullableText;
    nullableText.valueType = DataType::stringType().withNullable(true);
    EXPECT_TRUE(DataTypeProcessor::checkIfValidDataTypeOfValue("S", Value::utf8("a"), DataType::stringType(), "x",
                                                               false, nullableText));
    EXPECT_TRUE(DataTypeProcessor::checkIfValidDataTypeOfValue("S", Value::list(), DataType::list(DataType::intType()),
                                                               "x", false));
}

TEST(DataTypeProcessorTest, RuntimeTypes)
{
    EXPECT_EQ(DataTypeProcessor::getDartTypeToDatatype(Value::list({Value::integer(1), Value::floating(2.5)})),
              DataType::list(DataType::numType()));
    EXPECT_EQ(DataTypeProcessor::getDartTypeToDatatype(Value::list({Value::integer(1), Value::utf8("a")})),
              DataType::list(DataType::dynamicType()));
    EXPECT_EQ(DataTypeProcessor::getDartTypeToDatatype(
                  Value::list({Value::list({Value::integer(1)}), Value::list({Value::integer(2)})})),
              DataType::list(DataType::list(DataType::intType())));
    EXPECT_EQ(DataTypeProcessor::getDartTypeToDatatype(Value::map()), DataType::vykInstance("Map"));
    EXPECT_EQ(DataTypeProcessor::getDartTypeToDatatype(Value()), DataType::dynamicType());
    EXPECT_EQ(DataTypeProcessor::compatible({DataType::intType(), DataType::doubleType(), DataType::stringType()}),
              DataType::dynamicType());
    EXPECT_EQ(DataTypeProcessor::compatible({}), DataType::dynamicType());
}

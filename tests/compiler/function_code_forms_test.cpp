#include "compiler/function_processor.h"

#include <gtest/gtest.h>

using namespace brevane;
using vyk::Value;

namespace {

VykArgument arg(const std::string &name, DataType type, VykArgumentType kind = VykArgumentType::placed,
                bool nullable = false, Value defaultValue = Value())
{
    VykArgument a;
    a.name = name;
    a.dataType = std::move(type);
    a.argumentType = kind;
    a.nullable = nullable;
    a.defaultValue = std::move(defaultValue);
    return a;
}

} // namespace

TEST(FunctionCodeFormsTest, CallsAndSamples)
{
    VykFunction point;
    point.name = "Point";
    point.arguments = {arg("this.x", DataType::intType()), arg("this.y", DataType::intType())};
    EXPECT_EQ(point.generate({{"x", Value::integer(1)}, {"y", Value::integer(2)}}), "Point(1, 2)");
    EXPECT_EQ(point.generate({{"y", Value::integer(2)}}), "Point(x, 2)");

    VykFunction shifted;
    shifted.name = "f";
    shifted.arguments = {arg("a", DataType::intType(), VykArgumentType::placed, true),
                         arg("b", DataType::stringType())};
    EXPECT_EQ(shifted.generate({{"b", Value::utf8("t")}}), "f('t')");

    VykFunction foo;
    foo.name = "foo";
    foo.arguments = {arg("a", DataType::intType()),
                     arg("b", DataType::intType(), VykArgumentType::optionalNamed, false, Value::integer(1)),
                     arg("c", DataType::stringType(), VykArgumentType::optionalNamed, true),
                     arg("d", DataType::intType(), VykArgumentType::optionalNamed),
                     arg("cb", DataType::vykFunctionOf(DataType::voidType(), {DataType::intType(), DataType::stringType()}))};
    VykFunctionSample sample = foo.sampleCode();
    EXPECT_EQ(sample.code, "foo(a, d:d, (int,String){ })");
    EXPECT_EQ(sample.selectionStart, 5);
    EXPECT_EQ(sample.selectionEnd, 2);

    VykFunction none;
    none.name = "go";
    EXPECT_EQ(none.sampleCode().code, "go()");
    EXPECT_EQ(none.sampleCode().selectionStart, 4);
}

TEST(FunctionCodeFormsTest, DeclarationsAndPreviews)
{
    VykFunction sum;
    sum.name = "sum";
    sum.returnType = DataType::intType();
    sum.arguments = {arg("a", DataType::intType()), arg("b", DataType::intType(), VykArgumentType::placed, true),
                     arg("this.c", DataType::dynamicType())};
    sum.code = "return a;";
    EXPECT_EQ(sum.samplePreviewCodeWithName(), "int sum(a:int,b:int?,c)");
    EXPECT_EQ(sum.suggestionPreviewCode(), "(a:int, b:int?, c)");
    EXPECT_EQ(sum.cleanUpCode(), "int sum(int a, int? b, c){");
    EXPECT_EQ(sum.getImplCode("return 1;"), "int sum(int a, int? b, c){\n  return 1;\n  }\n  ");
    EXPECT_EQ(sum.functionDartCode(),
              "           int sum(int a,int b,dynamic this.c){\n           return a;\n           }\n          ");

    VykFunction dyn;
    dyn.name = "d";
    EXPECT_EQ(dyn.getImplCode(), "d(){\n  \n  }\n  ");
    dyn.isFactory = true;
    EXPECT_EQ(dyn.getImplCode(), "factory  d(){\n  \n  }\n  ");

    struct Row { DataType type; bool canReturnNull; const char *body; };
    const Row rows[] = {
        {DataType::voidType(), false, ""},
        {DataType::dynamicType(), false, ""},
        {DataType::intType(), true, "return null;"},
        {DataType::stringType().withNullable(true), false, "return null;"},
        {DataType::boolType(), false, "return false;"},
        {DataType::list(DataType::intType()), false, "return const [];"},
        {DataType::vykInstance("Widget"), false, "throw UnimplementedError();"},
    };
    for (const Row &r : rows) {
        VykFunction f;
        f.name = "cb";
        f.returnType = r.type;
        f.canReturnNull = r.canReturnNull;
        EXPECT_EQ(f.defaultFallbackBody(), r.body) << r.type.toString();
    }
}

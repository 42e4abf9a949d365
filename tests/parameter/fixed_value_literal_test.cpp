#include "parameter/dart_literal.h"
#include "parameter/fixed_value_literal.h"

#include <gtest/gtest.h>

using namespace brevane;

namespace {

const DataType &intT() { return DataType::intType(); }
const DataType &stringT() { return DataType::stringType(); }

TEST(FixedValueLiteralTest, CodeForTargetTypes)
{
    struct Row {
        const char *name;
        std::string text;
        std::optional<DataType> type;
        bool legacy;
        std::string code;
    };
    const Row rows[] = {
        {"int stays", "42", intT(), false, "42"},
        {"negative int", " -7 ", intT(), false, "-7"},
        {"double for int infers", "4.5", intT(), false, "4.5"},
        {"word for int quoted", "abc", intT(), false, "\"abc\""},
        {"string quoted", "hello", stringT(), false, "\"hello\""},
        {"string keeps dollar escaped", "a $b", stringT(), false, "\"a \\$b\""},
        {"string keeps blanks", "   ", stringT(), false, "\"   \""},
        {"null for nullable string", "null", stringT().withNullable(true), false, "null"},
        {"null for string is text", "null", stringT(), false, "\"null\""},
        {"legacy single quoted", "'a $b'", stringT(), true, "'a \\$b'"},
        {"list of strings", "[\"a\",\"b\"]", DataType::list(stringT()), false, "[\"a\", \"b\"]"},
        {"not a list", "a, b", DataType::list(stringT()), false, "\"a, b\""},
        {"empty untyped", "", std::nullopt, false, "''"},
        {"number untyped", "3.14", std::nullopt, false, "3.14"},
        {"bool untyped", "true", std::nullopt, false, "true"},
        {"map untyped", "{\"k\": 1.0, \"n\": [true, null]}", std::nullopt, false,
         "{\"k\": 1.0, \"n\": [true, null]}"},
        {"json string untyped", "\"cost $5\"", std::nullopt, false, "\"cost \\$5\""},
        {"colour", "Color(0xff2196f3)", DataType::vykColor(), false, "Color(0xff2196f3)"},
        {"bad colour", "Color(0xfff)", DataType::vykColor(), false, "\"Color(0xfff)\""},
        {"dynamic type", "7", DataType::dynamicType(), false, "7"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(FixedValueLiteral::code(row.text, row.type, row.legacy), row.code) << row.name;
}

TEST(FixedValueLiteralTest, InvalidReasons)
{
    EXPECT_FALSE(FixedValueLiteral::invalidReason("12", intT()));
    EXPECT_EQ(FixedValueLiteral::invalidReason("12.0", intT()), "must be a whole number");
    EXPECT_EQ(FixedValueLiteral::invalidReason("1e3", DataType::doubleType()), "must be a number");
    EXPECT_EQ(FixedValueLiteral::invalidReason("True", DataType::boolType()), "must be true or false");
    EXPECT_FALSE(FixedValueLiteral::invalidReason("null", intT().withNullable(true)));
    EXPECT_TRUE(FixedValueLiteral::invalidReason("null", intT()));
    EXPECT_FALSE(FixedValueLiteral::invalidReason("Color(0xff2196f3)", DataType::vykColor()));
    EXPECT_EQ(FixedValueLiteral::invalidReason("Color( 0xff2196f3 )", DataType::vykColor()),
              "must be a color such as Color(0xff2196f3)");
    const DataType dateTime = DataType::vykInstance("DateTime");
    EXPECT_FALSE(FixedValueLiteral::invalidReason("DateTime(2024, 5, 1, 9, 30)", dateTime));
    EXPECT_FALSE(FixedValueLiteral::invalidReason("DateTime.now()", dateTime));
    EXPECT_FALSE(FixedValueLiteral::invalidReason(
        "DateTime(DateTime.now().year, DateTime.now().month, DateTime.now().day, 9, 0)", dateTime));
    EXPECT_EQ(FixedValueLiteral::invalidReason("DateTime(2024, 5, 1)", dateTime), "must be a date and time");
    EXPECT_EQ(FixedValueLiteral::invalidReason("{}", DataType::list()), "must be a JSON list such as [\"a\", \"b\"]");
    EXPECT_EQ(FixedValueLiteral::invalidReason("[1", DataType::map()),
              "must be a JSON map such as {\"key\": \"value\"}");
    EXPECT_TRUE(FixedValueLiteral::accepts("anything", stringT()));
    EXPECT_TRUE(FixedValueLiteral::accepts("anything", std::nullopt));
}

TEST(FixedValueLiteralTest, JsonValuesBothWays)
{
    EXPECT_EQ(FixedValueLiteral::toJsonValue("5", intT()), Json(5));
    EXPECT_TRUE(FixedValueLiteral::toJsonValue("5.0").is_number_float());
    EXPECT_EQ(FixedValueLiteral::toJsonValue("\"in\\\"side\""), Json("in\"side"));
    EXPECT_EQ(FixedValueLiteral::toJsonValue("'a\\'b'"), Json("a\\'b"));
    EXPECT_EQ(FixedValueLiteral::toJsonValue(" 5 ", stringT()), Json(" 5 "));
    EXPECT_TRUE(FixedValueLiteral::toJsonValue("null").is_null());
    EXPECT_EQ(FixedValueLiteral::toJsonValue("[1, 2]"), Json::parse("[1,2]"));

    EXPECT_EQ(FixedValueLiteral::fromJsonValue(Json("hi"), stringT()), "hi");
    EXPECT_EQ(FixedValueLiteral::fromJsonValue(Json("hi")), "\"hi\"");
    EXPECT_EQ(FixedValueLiteral::fromJsonValue(Json::parse("[\"a\",1]")), "[\"a\",1]");
    EXPECT_EQ(FixedValueLiteral::fromJsonValue(Json(true)), "true");
    EXPECT_EQ(FixedValueLiteral::fromJsonValue(Json(2.0)), "2.0");
    EXPECT_EQ(FixedValueLiteral::fromJsonValue(Json(nullptr)), "null");
    // Untyped texts travel JSON-quoted so that code reads them back as texts.
    EXPECT_EQ(FixedValueLiteral::code(FixedValueLiteral::fromJsonValue(Json("12"))), "\"12\"");
}

TEST(FixedValueLiteralTest, FixedValueOfCodeAndInferType)
{
    EXPECT_EQ(FixedValueLiteral::fixedValueOf("'plain text'", stringT()), "plain text");
    EXPECT_EQ(FixedValueLiteral::fixedValueOf("\"two\\nlines\"", stringT()), "two\nlines");
    EXPECT_EQ(FixedValueLiteral::fixedValueOf("42", intT()), "42");
    EXPECT_FALSE(FixedValueLiteral::fixedValueOf("a + b", stringT()));
    EXPECT_FALSE(FixedValueLiteral::fixedValueOf("a + b", intT()));
    EXPECT_FALSE(FixedValueLiteral::fixedValueOf("  ", stringT()));

    EXPECT_EQ(FixedValueLiteral::inferType("true"), DataType::boolType());
    EXPECT_EQ(FixedValueLiteral::inferType("null"), DataType::nullType());
    EXPECT_EQ(FixedValueLiteral::inferType("-3"), intT());
    EXPECT_EQ(FixedValueLiteral::inferType("3.5"), DataType::doubleType());
    EXPECT_TRUE(FixedValueLiteral::inferType("[1]").isList());
    EXPECT_TRUE(FixedValueLiteral::inferType("{\"a\":1}").isMap());
    EXPECT_EQ(FixedValueLiteral::inferType("Color(0xff2196f3)"), stringT());
}

TEST(FixedValueLiteralTest, TextEscapesAndLineBreaks)
{
    EXPECT_EQ(FixedValueLiteral::text("a\"b$c\\d\ne\r\t"), "\"a\\\"b\\$c\\\\d\\ne\\r\t\"");
    EXPECT_EQ(FixedValueLiteral::escapeLineBreaks("\"one\r\ntwo\""), "\"one\\ntwo\"");
    EXPECT_EQ(FixedValueLiteral::escapeLineBreaks("'a\\\nb'"), "'a\\nb'");
    EXPECT_EQ(FixedValueLiteral::escapeLineBreaks("one\ntwo"), "one\ntwo");
}

TEST(DartLiteralTest, SingleQuotedWithEscapes)
{
    EXPECT_EQ(DartLiteral::string(std::string("it's $5\t") + char(1) + "\"\\\x7f\b\v\f\r\n\xc3\xa9"),
              "'it\\'s \\$5\\t\\x01\"\\\\\\x7f\\b\\v\\f\\r\\n\xc3\xa9'");
}

} // namespace

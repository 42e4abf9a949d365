#include "parameter/string_operation.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

using brevane::StringOperation;

// Allocations on this thread while counting is on: a conversion builds its
// result in one buffer rather than one string per word.
namespace {
thread_local bool countingAllocations = false;
thread_local size_t allocationCount = 0;
} // namespace

void *operator new(std::size_t size)
{
    if (countingAllocations)
        ++allocationCount;
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }

namespace {

struct CaseRow {
    const char *input;
    std::vector<std::string> words;
    const char *camel;
    const char *lowerCamel;
    const char *snake;
};

TEST(StringOperationTest, WordGroupingAndCaseConversions)
{
    const CaseRow rows[] = {
        {"myVariableName", {"my", "Variable", "Name"}, "MyVariableName", "myVariableName", "my_variable_name"},
        {"user_id", {"user", "id"}, "UserId", "userId", "user_id"},
        {"userID", {"userID"}, "Userid", "userid", "userid"},
        {"JSONParser", {"JSON", "Parser"}, "JsonParser", "jsonParser", "json_parser"},
        {"ABC", {"ABC"}, "Abc", "abc", "abc"},
        {"HELLO_WORLD", {"HELLO", "WORLD"}, "HelloWorld", "helloWorld", "hello_world"},
        {"item2Name", {"item2", "Name"}, "Item2Name", "item2Name", "item2_name"},
        {"a.b.c", {"abc"}, "Abc", "abc", "abc"},
        {"A", {"A"}, "A", "a", "a"},
        {"3D", {"3D"}, "3d", "3d", "3d"},
        {"._-/ \\", {}, "", "", ""},
        {"", {}, "", "", ""},
        {"caf\xc3\xa9 bar", {"caf", "bar"}, "CafBar", "cafBar", "caf_bar"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.input);
        EXPECT_EQ(StringOperation::groupIntoWords(row.input), row.words);
        EXPECT_EQ(StringOperation::toCamelCase(row.input), row.camel);
        EXPECT_EQ(StringOperation::toCamelCase(row.input, true), row.lowerCamel);
        EXPECT_EQ(StringOperation::toSnakeCase(row.input), row.snake);
    }
}

// A long project name is converted on every read: the conversion stays one
// pass over the text, whatever the number of words.
TEST(StringOperationTest, CaseConversionsOfLongTextsAllocateOnce)
{
    std::string text, camel, snake;
    for (int i = 0; i < 20000; ++i) {
        text += "wordwithtwentyletter x ";
        camel += "Wordwithtwentyletterx";
        snake += i ? "_wordwithtwentyletterx" : "wordwithtwentyletterx";
    }
    std::string gotCamel, gotSnake;
    allocationCount = 0;
    countingAllocations = true;
    gotCamel = StringOperation::toCamelCase(text);
    const size_t camelAllocations = allocationCount;
    allocationCount = 0;
    gotSnake = StringOperation::toSnakeCase(text);
    const size_t snakeAllocations = allocationCount;
    countingAllocations = false;
    EXPECT_EQ(gotCamel, camel);
    EXPECT_EQ(gotSnake, snake);
    EXPECT_LE(camelAllocations, 8u);
    EXPECT_LE(snakeAllocations, 8u);
}

TEST(StringOperationTest, NormalCaseAndCapitalize)
{
    const std::pair<const char *, const char *> normal[] = {
        {"my_first_name", "My First Name"}, {"hello world", "Hello World"}, {"borderRadius", "Border Radius"},
        {"x", "X"}, {"URL", "U R L"}, {"a_b", "a b"}, {"HELLO_WORLD", "HELLO WORLD"}, {"", ""},
        {"\xc3\xa9t\xc3\xa9", "\xc3\x89t\xc3\xa9"},
    };
    for (const auto &[in, out] : normal)
        EXPECT_EQ(StringOperation::toNormalCase(in), out) << in;

    EXPECT_EQ(StringOperation::capitalize("A"), "a");
    EXPECT_EQ(StringOperation::capitalize(""), "");
    EXPECT_EQ(StringOperation::capitalize("hello"), "Hello");
    EXPECT_EQ(StringOperation::capitalize("hELLO"), "HELLO");
}

TEST(StringOperationTest, ValidIdentifierAndTags)
{
    EXPECT_EQ(StringOperation::toValidIdentifier("2nd value"), "var2ndValue");
    EXPECT_EQ(StringOperation::toValidIdentifier(""), "var");
    EXPECT_EQ(StringOperation::toValidIdentifier("my name", {"myName", "myName2"}), "myName3");

    EXPECT_EQ(StringOperation::extractTags("blueSky sunset_beach|x"), "blue,Sky,sunset,beach,x");
    EXPECT_EQ(StringOperation::extractTags("https://a.b/cD"), "https://a.b/cD");
    EXPECT_EQ(StringOperation::extractTags(" _|, "), "");
}

TEST(StringOperationTest, FormatDartStringLiteral)
{
    const std::pair<std::string, std::string> rows[] = {
        {"", "\"\""},
        {"hello", "\"hello\""},
        // Already single-quoted: re-quoted with double quotes, inner ones escaped.
        {"'say \"hi\"'", "\"say \\\"hi\\\"\""},
        // An unescaped inner single quote: the outer quotes are plain characters.
        {"'it's'", "\"'it's'\""},
        {"cost $5 for $name and ${a['}']}", "\"cost \\$5 for $name and ${a['}']}\""},
        {"open ${never", "\"open \\${never\""},
        {"line\nbreak", "'''line\nbreak'''"},
        {"\"\"\"\"\"", "\"\\\"\\\"\\\"\\\"\\\"\""},
        {"\"\"\"tri\"ple\"\"\"", "\"tri\\\"ple\""},
        {"a\\'b\\$c\\\\$d\\", "\"a'b\\$c\\$d\\\\\""},
        {"trail$", "\"trail\\$\""},
    };
    for (const auto &[in, out] : rows)
        EXPECT_EQ(StringOperation::formatDartStringLiteral(in), out) << in;
}

TEST(StringOperationTest, FindMatchingBraceSkipsNestedLiterals)
{
    const std::pair<std::string, long> rows[] = {
        {"a}", 1},
        {"{x}}", 3},
        {"'}'}", 3},
        {"\"}\"}", 3},
        {"'''}'''}", 7},
        {"\"\"\"}\"\"\"}", 7},
        {"r'\\'}", 4},
        {"r'''\\'''}", 8},
        {"'\\'}'}", 5},
        {"never closes {}", -1},
        {"'unterminated }", -1},
    };
    for (const auto &[text, index] : rows)
        EXPECT_EQ(StringOperation::findMatchingBrace(text, 0), index) << text;
}

TEST(StringOperationTest, DollarEscapingAndInterpolation)
{
    EXPECT_EQ(StringOperation::escapeInvalidDollarsInString("$5"), "\\$5");
    EXPECT_EQ(StringOperation::escapeInvalidDollarsInString("end$"), "end\\$");
    EXPECT_EQ(StringOperation::escapeInvalidDollarsInString("\\$5 $name ${a + '$'} ${open"),
              "\\$5 $name ${a + '$'} ${open");

    EXPECT_FALSE(StringOperation::hasInterpolation("\\$name \\${x}"));
    EXPECT_FALSE(StringOperation::hasInterpolation("end$"));
    EXPECT_FALSE(StringOperation::hasInterpolation("$5"));
    EXPECT_TRUE(StringOperation::hasInterpolation("$name"));
    EXPECT_TRUE(StringOperation::hasInterpolation("a ${b}"));
}

} // namespace

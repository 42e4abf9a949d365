#include "compiler/processor/code_operations.h"

#include "compiler/processor/vyk_process_error.h"

#include <gtest/gtest.h>

using namespace brevane;

TEST(CodeOperationsTest, CleanedForm)
{
    struct Row { const char *label; const char *raw; const char *cleaned; };
    const Row rows[] = {
        {"line comment", "x = 1; // set x", "x=1;"},
        {"block comment", "x = 1; /* set */", "x=1;"},
        {"comment marker in string", "var s = 'a // b';", "var@s='a // b';"},
        {"block comment over lines", "a /* one\ntwo */ = 1;", "a=1;"},
        {"words across a line break stay apart", "return\nx;", "return@x;"},
        {"conditional", "a ? b : c", "a?b:c"},
        {"keyword", "return x", "return@x"},
        {"type test kept", "final x = y is int", "final@x=y@is@int"},
        {"for-in", "for (var e in list)", "for(var@e:list)"},
        {"interpolation cleaned", "\"${ a + b }\"", "\"${a+b}\""},
        {"in inside a string kept", "'a in b'", "'a in b'"},
        {"declaration", "final int total = a + b; // sum", "final@int@total=a+b;"},
    };
    for (const Row &r : rows)
        EXPECT_EQ(CodeOperations::cleanCode(r.raw, "S"), r.cleaned) << r.label;
}

TEST(CodeOperationsTest, SyntaxChecks)
{
    struct Row { const char *text; const char *message; };
    const Row rows[] = {
        {"foo(", "Missing closing round bracket"},
        {"foo)", "Missing opening round bracket"},
        {"[1", "Missing closing square bracket"},
        {"}", "Missing opening curly bracket"},
        {"\"abc", "Missing closing double quote"},
        {"'abc", "Missing closing single quote"},
        {"\"${a\"", "Missing curly bracket in string format"},
        {"\"a\\\\\"", nullptr},
        {")(", nullptr},
    };
    for (const Row &r : rows) {
        auto m = CodeOperations::checkSyntaxInCode(r.text);
        if (r.message)
            EXPECT_EQ(m.value_or("<none>"), r.message) << r.text;
        else
            EXPECT_FALSE(m.has_value()) << r.text;
    }
    try {
        CodeOperations::cleanCode("foo(", "Scope");
        FAIL();
    } catch (const VykProcessError &e) {
        EXPECT_EQ(e.type(), VykProcessErrorType::syntaxError);
        EXPECT_EQ(e.scopeName(), "Scope");
    }
}

TEST(CodeOperationsTest, Scanners)
{
    EXPECT_EQ(CodeOperations::splitBy("a,(b,c),'d,e'"), (std::vector<std::string>{"a", "(b,c)", "'d,e'"}));
    EXPECT_TRUE(CodeOperations::splitBy(",,").empty());
    EXPECT_EQ(CodeOperations::findChar("a?b:c", 0, ':'), -1);
    EXPECT_EQ(CodeOperations::findChar("a??b:c", 0, ':'), 4);
    EXPECT_EQ(CodeOperations::findCloseBracket("{a{b}c}", 0, '{', '}').value_or(99), 6u);
    EXPECT_FALSE(CodeOperations::findCloseBracket("{a", 0, '{', '}').has_value());
    EXPECT_TRUE(CodeOperations::isVariableChar('\''));
    EXPECT_FALSE(CodeOperations::isVariableChar('$'));
}

TEST(CodeOperationsTest, CacheKeepsTheMostRecentTexts)
{
    CodeOperations::clearCleanCodeCache();
    for (int i = 0; i < 256; ++i)
        CodeOperations::cleanCode("x" + std::to_string(i) + " ;", "S");
    CodeOperations::cleanCode("x0 ;", "S");  // becomes the newest
    CodeOperations::cleanCode("fresh ;", "S");
    EXPECT_EQ(CodeOperations::cleanCodeCacheSize(), 256u);
    EXPECT_TRUE(CodeOperations::cleanCodeCacheContains("x0 ;"));
    EXPECT_FALSE(CodeOperations::cleanCodeCacheContains("x1 ;"));
    EXPECT_THROW(CodeOperations::cleanCode("(", "S"), VykProcessError);
    EXPECT_FALSE(CodeOperations::cleanCodeCacheContains("("));
}

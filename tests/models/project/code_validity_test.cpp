#include <gtest/gtest.h>

#include "compiler/processor/processor.h"
#include "models/model_scopes.h"
#include "models/project/code_validity.h"
#include "parameter/parameter.h"

namespace brevane {
namespace {

TEST(CodeValidity, ParameterExpressionCheckByKind)
{
    struct Row {
        const char *name;
        std::string type;
        std::string code;
        bool invalid;
    };
    const Row rows[] = {
        {"blank", "int", "  ", false},
        {"colour, three digits", "Color", "#fa0", false},
        {"colour, four digits", "Color", "#fa08", false},
        {"colour, eight digits", "Color", "#ff00aa08", false},
        {"colour, five digits", "Color", "#ff00a", true},
        {"colour, not hexadecimal", "Color", "#ggg", true},
        {"colour as an expression", "Color", "Colors.red", false},
        {"colour expression that does not parse", "Color", "Colors.red)", true},
        {"text with a colon is not checked", "String", "a ? : b", false},
        {"image is not checked", "VykImage", "x ? : y", false},
        {"no colon is not parsed", "double", "1 +", false},
        {"conditional with colon", "double", "flag ? 1 : 2", false},
        {"broken conditional", "double", "flag ? : 2", true},
    };
    for (const Row &row : rows) {
        SimpleParameter p("value", row.type);
        p.compiler.code = row.code;
        EXPECT_EQ(VykProject::hasInvalidExportExpressionSyntax(p), row.invalid) << row.name;
    }
}

TEST(CodeValidity, ExpressionCacheEvictsOldestFirst)
{
    const std::string first = "cacheProbe ? 0 : 1";
    VykProject::parsesAsDartExpression(first);
    ASSERT_TRUE(VykProject::expressionCacheContains(first));
    for (size_t i = 0; i < VykProject::kExpressionCacheLimit; ++i)
        VykProject::parsesAsDartExpression("evict" + std::to_string(i));
    EXPECT_FALSE(VykProject::expressionCacheContains(first));
    EXPECT_TRUE(VykProject::expressionCacheContains("evict4095"));
    EXPECT_TRUE(VykProject::parsesAsDartExpression(first));
    EXPECT_TRUE(VykProject::expressionCacheContains(first));
}

TEST(CodeValidity, CompileTimeErrorKinds)
{
    struct Row {
        VykProcessErrorType type;
        const char *message;
        bool compileTime;
    };
    const Row rows[] = {
        {VykProcessErrorType::syntaxError, "x", true},
        {VykProcessErrorType::referenceError, "x", true},
        {VykProcessErrorType::typeError, "x", true},
        {VykProcessErrorType::runtimeError, "Method fetch not found", true},
        {VykProcessErrorType::runtimeError, "Method print not found", false},
        {VykProcessErrorType::runtimeError, "Method debugPrint not found", false},
        {VykProcessErrorType::runtimeError, "Method fetch not found here", false},
        {VykProcessErrorType::internalError, "Method fetch not found", false},
    };
    for (const Row &row : rows)
        EXPECT_EQ(VykProject::isCompileTimeCodeError(VykProcessError(row.message, "s", row.type)), row.compileTime)
            << row.message;
}

TEST(CodeValidity, DeclarationCodeChecksLeaveTheScopeAlone)
{
    Processor::BuildOptions options;
    options.parent = mainScope();
    auto scope = Processor::build("CodeValidityPage", options);
    scope->declareVariable("known", vyk::Value::integer(1), DataType::intType(), false, false);
    const size_t before = scope->variables.size();

    EXPECT_FALSE(VykProject::hasDeclarationCodeErrors(*scope, "   \n "));
    EXPECT_FALSE(VykProject::hasDeclarationCodeErrors(*scope, "int twice() { return known * 2; }"));
    EXPECT_TRUE(VykProject::hasDeclarationCodeErrors(*scope, "int broken( { return 1; }"));
    EXPECT_TRUE(VykProject::hasDeclarationCodeErrors(*scope, "int bad = 'text';"));
    EXPECT_TRUE(VykProject::hasDeclarationCodeErrors(*scope, "int uses = unknownName;"));
    EXPECT_EQ(scope->variables.size(), before);
    EXPECT_EQ(scope->findFunction("twice"), nullptr);
    EXPECT_EQ(Processor::operationType, OperationType::regular);

    EXPECT_FALSE(VykProject::hasDartSyntaxErrors("await Future.delayed(Duration(seconds: 1));", true));
    EXPECT_TRUE(VykProject::hasDartSyntaxErrors("if (x {", true));
}

TEST(CodeValidity, InstalledDartParserDecides)
{
    std::vector<std::string> seen;
    VykProject::dartParserHook() = [&](const std::string &source) -> std::optional<bool> {
        seen.push_back(source);
        return source.find("reject") != std::string::npos;
    };
    EXPECT_TRUE(VykProject::hasDartSyntaxErrors("reject();"));
    EXPECT_FALSE(VykProject::hasDartSyntaxErrors("ok();", true));
    EXPECT_EQ(seen.back(), "Future<void> _vykSanitizeCustomAction() async {\n\nok();\n\n}");
    EXPECT_FALSE(VykProject::parsesAsDartExpression("hookProbe ? reject : 1"));
    EXPECT_EQ(seen.back(), "void _vykSanitize() { dynamic value = (hookProbe ? reject : 1); }");
    VykProject::dartParserHook() = [](const std::string &) -> std::optional<bool> { return std::nullopt; };
    EXPECT_TRUE(VykProject::hasDartSyntaxErrors("ok();"));
    VykProject::dartParserHook() = nullptr;
}

TEST(CodeValidity, EditorCodeIsConvertedBeforeParsing)
{
    struct Case {
        const char *code;
        const char *dart;
    };
    const Case cases[] = {
        {"print('{{name}} and {{count + 1}}');", "\nprint('${name} and ${count + 1}');\n"},
        {"plain();", "\nplain();\n"},
        {"print('{{name');", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(VykEngine::vykToDart(c.code), c.dart) << c.code;
    // A marker turns into an interpolation, so the converted code parses;
    // code that is not Dart after conversion stays faulty.
    EXPECT_FALSE(VykProject::hasDartSyntaxErrors("var s = 'a {{b}}';"));
    EXPECT_TRUE(VykProject::hasDartSyntaxErrors("var s = {{b}};"));
}

} // namespace
} // namespace brevane

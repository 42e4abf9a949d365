#include <gtest/gtest.h>

#include "compiler/processor/processor.h"
#include "models/export/typed_expression_types.h"
#include "models/project/project_model.h"
#include "models/screen_model.h"
#include "models/state_variable_model.h"
#include "models/vyk_ui_core/value_source.h"

namespace brevane {
namespace {

using N = ExportNullability;
using P = TypeProvenance;

ExportValueType typed(const DataType &type, N nullability, P provenance = P::declaration)
{
    return {type, nullability, provenance};
}

TypedExportSlot slot(const DataType &expected, TypedExportConversion conversion = TypedExportConversion::exact,
                     TypedSourcePolicy policy = TypedSourcePolicy::allowDynamic)
{
    return {"Input", "amount", "Update State", expected, conversion, policy, std::nullopt};
}

const char *const kNoConversion =
    "Bind a value of the expected type or change the destination type; Brevane does not convert it automatically.";
const char *const kCanBeNull = "The value can be empty (null) but the destination is required. Add an explicit "
                               "fallback or condition that produces a non-null value, or make the destination nullable.";
const char *const kUnprovable =
    "Brevane cannot prove what type this value produces, so it cannot be written into a typed destination. Bind a "
    "typed source (state, page parameter, collection field, Action Output) or enter a fixed value.";
const char *const kNoDynamic = "This destination does not accept a dynamic value; bind a value of the expected type.";
const char *const kNullRequired = "A required value cannot be empty (null).";

TEST(TypedExportBoundary, LoweringAcceptsConvertsOrRefuses)
{
    using C = TypedExportConversion;
    using S = TypedSourcePolicy;
    const DataType intT = DataType::intType(), doubleT = DataType::doubleType(), stringT = DataType::stringType(),
                   boolT = DataType::boolType();
    const ExportValueType unresolved = ExportValueType::unresolved();
    const ExportValueType dynamicValue = typed(DataType::dynamicType(), N::unknown, P::none);
    struct Case {
        ExportValueType value;
        std::string code;
        TypedExportSlot slot;
        // The lowered code, or the reason of the refusal.
        std::string expected;
        bool refused = false;
    };
    const std::vector<Case> cases = {
        // Open destinations take anything, unchanged.
        {unresolved, "a.b()", slot(DataType::dynamicType(), C::exact, S::strict), "a.b()"},
        {unresolved, "x", slot(DataType("Object"), C::exact, S::strict), "x"},
        {unresolved, "x", slot(DataType::unknown(), C::exact, S::strict), "x"},
        {unresolved, "x", slot(DataType::undetermined(), C::exact, S::strict), "x"},
        {unresolved, "x", slot(DataType(std::string(DataType::kGeneric)), C::exact, S::strict), "x"},
        // Text destinations render any value as text.
        {typed(intT.withNullable(true), N::nullable), "a + b", slot(stringT, C::text), "(a + b)?.toString() ?? ''"},
        {typed(stringT.withNullable(true), N::nullable), "name", slot(stringT, C::text), "name ?? ''"},
        {typed(stringT, N::nonNull), "name", slot(stringT, C::text), "name"},
        {typed(intT, N::nonNull), "count", slot(stringT, C::text), "count.toString()"},
        // int never silently becomes double, except an integer literal.
        {typed(intT, N::nonNull), "count", slot(doubleT), kNoConversion, true},
        {typed(intT, N::nonNull, P::literal), " -12 ", slot(doubleT), " -12 "},
        {typed(doubleT, N::nonNull), "price", slot(DataType::numType()), "price"},
        // Collection fields widen ints and write simple values as text.
        {typed(intT, N::nonNull), "count", slot(doubleT, C::schemaWrite), "count.toDouble()"},
        {typed(intT.withNullable(true), N::nullable), "a + b", slot(doubleT.withNullable(true), C::schemaWrite),
         "(a + b)?.toDouble()"},
        {typed(boolT, N::nonNull), "flag", slot(stringT, C::schemaWrite), "flag.toString()"},
        {typed(boolT.withNullable(true), N::nullable), "flag", slot(stringT, C::schemaWrite), kCanBeNull, true},
        {typed(boolT.withNullable(true), N::nullable), "flag", slot(stringT.withNullable(true), C::schemaWrite),
         kNoConversion, true},
        // Null.
        {*TypedExportBoundary::typeOfLiteral("null"), "null", slot(intT.withNullable(true)), "null"},
        {*TypedExportBoundary::typeOfLiteral("null"), "null", slot(intT), kNullRequired, true},
        // Only a value known to be nullable is refused for a required slot.
        {typed(intT, N::unknown), "count", slot(intT), "count"},
        {typed(intT.withNullable(true), N::nullable), "count", slot(intT), kCanBeNull, true},
        // Policies.
        {unresolved, "f(x)", slot(intT, C::exact, S::authoredExpression), "f(x)"},
        {unresolved, "f(x)", slot(intT, C::exact, S::allowDynamic), kUnprovable, true},
        {unresolved, "f(x)", slot(intT, C::exact, S::strict), kUnprovable, true},
        {dynamicValue, "actionOutputs.a", slot(intT, C::exact, S::allowDynamic), "actionOutputs.a"},
        {dynamicValue, "actionOutputs.a", slot(intT, C::exact, S::strict), kNoDynamic, true},
        // Generic arguments are compared one by one.
        {typed(DataType::list(intT), N::nonNull), "xs", slot(DataType::list(doubleT)), kNoConversion, true},
        {typed(DataType::list(intT), N::nonNull), "xs", slot(DataType::list(DataType::numType())), "xs"},
    };
    for (const Case &c : cases) {
        const TypedExportLowering result = TypedExportBoundary::lower(c.value, c.code, c.slot, "the value");
        ASSERT_NE(result.diagnostic.has_value(), result.expression.has_value());
        if (c.refused) {
            ASSERT_TRUE(result.diagnostic) << c.code << " into " << c.slot.typeLabel();
            EXPECT_EQ(result.diagnostic->reason, c.expected) << c.code;
        } else {
            ASSERT_TRUE(result.expression) << c.code << ": " << result.diagnostic->reason;
            EXPECT_EQ(result.expression->code, c.expected);
        }
    }
    // Converted values carry the type they now have.
    const auto widened = TypedExportBoundary::lower(typed(intT.withNullable(true), N::nullable), "n",
                                                    slot(doubleT.withNullable(true), C::schemaWrite), "");
    EXPECT_EQ(widened.expression->type.label(), "double?");
    EXPECT_TRUE(TypedExportBoundary::accepts(typed(intT, N::nonNull), DataType::numType()));
    EXPECT_FALSE(TypedExportBoundary::accepts(typed(intT, N::nonNull), doubleT, std::string("count")));
    EXPECT_TRUE(TypedExportBoundary::accepts(typed(intT, N::nonNull), doubleT, std::string("3")));
    EXPECT_TRUE(TypedExportBoundary::acceptsType(stringT, std::nullopt));
    EXPECT_FALSE(TypedExportBoundary::acceptsType(stringT.withNullable(true), stringT));
}

TEST(TypedExportBoundary, DiagnosticMessageAndError)
{
    TypedExportSlot s{"Input", "amount", "Update State", DataType::doubleType(), TypedExportConversion::exact,
                      TypedSourcePolicy::allowDynamic, std::nullopt};
    const auto result =
        TypedExportBoundary::lower(typed(DataType::stringType().withNullable(true), N::unknown), "name", s,
                                   "the value (App State · name)");
    ASSERT_TRUE(result.diagnostic);
    const std::string message = std::string("Input \"amount\" of Update State expects double, but the value (App "
                                            "State · name) is String. ") + kNoConversion;
    EXPECT_EQ(result.diagnostic->message(), message);
    try {
        TypedExportBoundary::lowerOrThrow(result.diagnostic->value, "name", s, "the value (App State · name)");
        FAIL() << "expected an export error";
    } catch (const ExportGenerationError &error) {
        EXPECT_EQ(error.phase(), "typed value lowering");
        EXPECT_EQ(error.place(), "Update State \u203A amount");
        EXPECT_EQ(error.reason(), message);
    }
    // The override names the type; unknown types and nullable ones read as such.
    s.typeLabelOverride = "a Product Record";
    const auto unknown = TypedExportBoundary::lower(ExportValueType::unresolved(), "f()", s, "the value `f()`");
    EXPECT_EQ(unknown.diagnostic->message(),
              std::string("Input \"amount\" of Update State expects a Product Record, but the value `f()` is an "
                          "expression whose type Brevane cannot determine. ") + kUnprovable);
    EXPECT_EQ(typed(DataType::intType().withNullable(true), N::nullable).label(), "int?");
    EXPECT_EQ(TypedExportBoundary::typeOfLiteral("null")->label(), "Null");
}

TEST(TypedExportBoundary, LiteralTexts)
{
    const DataType color = DataType::vykInstance("Color"), date = DataType::vykInstance("DateTime");
    const std::vector<std::pair<std::string, std::optional<DataType>>> cases = {
        {" null ", DataType::nullType()},
        {"true", DataType::boolType()},
        {"-5", DataType::intType()},
        {"12.50", DataType::doubleType()},
        {"1.", std::nullopt},
        {"'it\\'s'", DataType::stringType()},
        {"\"a\"", DataType::stringType()},
        {"'a'b'", std::nullopt},
        {"'", std::nullopt},
        {"'a\\'", std::nullopt},
        {"Color(0xFF112233)", color},
        {"const Color(0x112233)", color},
        {"Color(0x12345)", std::nullopt},
        {"DateTime.now()", date},
        {"DateTime(2024, 1, 2)", date},
        {"name", std::nullopt},
    };
    for (const auto &[code, type] : cases) {
        const auto literal = TypedExportBoundary::typeOfLiteral(code);
        ASSERT_EQ(literal.has_value(), type.has_value()) << code;
        if (!literal)
            continue;
        EXPECT_EQ(*literal->dataType, *type) << code;
        EXPECT_EQ(literal->provenance, P::literal);
        EXPECT_EQ(literal->nullability, code == " null " ? N::nullable : N::nonNull) << code;
    }
}

TEST(TypedValueScope, OutputsTriggerInputsAndDeclarations)
{
    TypedValueScope scope;
    const ExportValueType anyOutput = scope.actionOutput("saved");
    EXPECT_EQ(anyOutput.certainty(), TypeCertainty::dynamic);
    EXPECT_EQ(anyOutput.nullability, N::unknown);
    scope.actionOutputs = std::map<std::string, DataType>{{"saved", DataType::boolType().withNullable(true)}};
    EXPECT_EQ(scope.actionOutput("saved").nullability, N::nullable);
    EXPECT_EQ(scope.actionOutput("other").certainty(), TypeCertainty::unresolved);

    scope.triggerName = "onTap";
    scope.triggerInputs = std::map<std::string, DataType>{{"item", DataType::intType()}};
    EXPECT_EQ(scope.triggerInput("onTap", "item").label(), "int");
    EXPECT_EQ(scope.triggerInput("onChanged", "item").certainty(), TypeCertainty::unresolved);
    EXPECT_EQ(scope.triggerInput("onTap", "other").certainty(), TypeCertainty::unresolved);

    // A variable that starts without a value may be null.
    StateVariableModel empty("name", DataType::stringType(), StateScope::app, {.initialValue = "null"});
    StateVariableModel set("total", DataType::intType(), StateScope::app, {.initialValue = "0"});
    VariableModel loose("any", DataType::intType(), VariableModel::Options{.isDynamic = true});
    EXPECT_EQ(TypedValueScope::declaredVariable(empty).label(), "String?");
    EXPECT_EQ(TypedValueScope::declaredVariable(set).label(), "int");
    EXPECT_EQ(TypedValueScope::declaredVariable(loose).certainty(), TypeCertainty::unresolved);
}

// A project with app state, a page with state and parameters, and a page
// scope holding a variable.
struct TypingFixture {
    VykProject project{"Shop"};
    Screen *page = nullptr;
    std::shared_ptr<Processor> scope = std::make_shared<Processor>(Processor::defaultOnEvent, "Home");
    TypedValueScope typing;

    TypingFixture()
    {
        project.appState.put("name", std::make_shared<StateVariableModel>("name", DataType::stringType(), StateScope::app,
                                                                          StateVariableOptions{.initialValue = "null"}));
        project.appState.put("total", std::make_shared<StateVariableModel>("total", DataType::intType(), StateScope::app,
                                                                           StateVariableOptions{.initialValue = "3"}));
        project.appState.put("items", std::make_shared<StateVariableModel>(
                                          "items", DataType::list(DataType::stringType()), StateScope::app,
                                          StateVariableOptions{.initialValue = "[]"}));
        auto screen = std::make_unique<Screen>("Home", dateTimeNow(), 0, Screen::Options{.id = "home", .project = &project});
        screen->pageState.put("price", std::make_shared<StateVariableModel>("price", DataType::doubleType(), StateScope::page,
                                                                            StateVariableOptions{.initialValue = "1.5"}));
        PageParameterModel id;
        id.name = "id";
        id.dataType = DataType::intType();
        screen->pageParameters.put("id", id);
        page = screen.get();
        project.screens.push_back(std::move(screen));
        scope->variables.try_emplace("count", std::make_shared<VariableModel>(
                                                  "count", DataType::intType(), VariableModel::Options{.initialValue = "1"}));
        scope->variables.try_emplace("maybe", std::make_shared<VariableModel>("maybe", DataType::intType()));
        typing.project = &project;
        typing.page = page;
        typing.processor = scope.get();
        typing.actionOutputs = std::map<std::string, DataType>{{"saved", DataType::boolType()}};
        typing.triggerName = "onTap";
        typing.triggerInputs = std::map<std::string, DataType>{{"item", DataType::stringType()}};
    }
};

TEST(TypedExpressionTypes, InfersWhatItCanProve)
{
    TypingFixture f;
    const std::string unresolved = "?";
    // Expected label, or "?" for unresolved.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"   ", unresolved},
        {"42", "int"},
        {"(42)", "int"},
        {"-5", "int"},
        {"2.5 * 2", "double"},
        {"7 ~/ 2", "int"},
        {"7 / 2", "double"},
        {"1 + 2 - 3", "int"},
        {"1 - 2 - 0.5", "double"},
        {"'a' + 'b'", "String"},
        {"'a' + 1", unresolved},
        {"'x $name y'", "String"},
        {"'a' 'b'", "String"},
        {"a ? 1 : 2.5", "num"},
        {"a ? null : 'x'", "String?"},
        {"a ? x : 1", unresolved},
        {"a == b && c || d", "bool"},
        {"!flag", "bool"},
        {"x is int", unresolved},
        {"x as int", unresolved},
        // The namespaces of the app.
        {"appState.total", "int"},
        {"AppState.instance.total", "int"},
        {"appState.name", "String?"},
        {"name ?? 'guest'", "String"},
        {"appState.name ?? 'guest'", "String"},
        {"appState.missing", unresolved},
        {"pageState.price", "double"},
        {"pageState.price.isNegative", "bool"},
        {"params.id", "int"},
        {"widget.id + 1", "int"},
        {"state.anything", unresolved},
        {"actionOutputs.saved", "bool"},
        {"actionOutputs.other", unresolved},
        {"triggerInputs.onTap.item", "String"},
        {"triggerInputs.onTap.item.length", "int"},
        {"triggerInputs.onLongPress.item", unresolved},
        {"Auth.isLoggedIn", "bool"},
        {"Auth.user.email", "String?"},
        {"Auth.user.photoUrl", unresolved},
        {"Colors.red", "Color"},
        // Scope variables: a declared int without a null start has unknown
        // nullability, so it is not provably a number.
        {"count", "int"},
        {"count + 1", unresolved},
        {"maybe", "int?"},
        {"missing", unresolved},
        // Members and calls.
        {"appState.items.length", "int"},
        {"appState.items.contains('a')", "bool"},
        {"appState.name.length", unresolved},
        {"appState.name?.length", unresolved},
        {"appState.total.toDouble()", "double"},
        {"appState.total.abs()", "int"},
        {"-appState.total", "int"},
        {"pageState.price.round()", "int"},
        {"appState.items.first", unresolved},
        {"x.toString()", "String"},
        {"x.toString(2)", unresolved},
        {"Color(0xFF000000 + 1)", "Color"},
        {"Color.fromARGB(255, 1, 2, 3)", "Color"},
        {"new DateTime(2024)", "DateTime"},
        {"DateTime.parse(text)", "DateTime"},
        {"buildLabel(1)", unresolved},
        {"items[0]", unresolved},
        {"x!", unresolved},
        {"a; b", unresolved},
        {"[1, 2]", unresolved},
    };
    for (const auto &[code, expected] : cases) {
        const ExportValueType type = TypedExpressionTypes::infer(code, f.typing);
        const std::string label = type.certainty() == TypeCertainty::unresolved ? unresolved : type.label();
        EXPECT_EQ(label, expected) << code;
    }
    // Provenance tells where the type came from.
    EXPECT_EQ(TypedExpressionTypes::infer("(42)", f.typing).provenance, P::literal);
    EXPECT_EQ(TypedExpressionTypes::infer("7 ~/ 2", f.typing).provenance, P::expression);
    EXPECT_EQ(TypedExpressionTypes::infer("params.id", f.typing).provenance, P::declaration);
    EXPECT_EQ(TypedExpressionTypes::infer("count", f.typing).nullability, N::unknown);
    // A parent scope's variable is found; a nearer one hides it.
    auto child = std::make_shared<Processor>(Processor::defaultOnEvent, "Card", f.scope);
    child->variables.try_emplace("maybe", std::make_shared<VariableModel>(
                                              "maybe", DataType::stringType(), VariableModel::Options{.initialValue = "'x'"}));
    TypedValueScope inner = f.typing;
    inner.processor = child.get();
    EXPECT_EQ(TypedExpressionTypes::infer("count", inner).label(), "int");
    EXPECT_EQ(TypedExpressionTypes::infer("maybe", inner).label(), "String");
    // Without an output map every output is dynamic.
    inner.actionOutputs.reset();
    EXPECT_EQ(TypedExpressionTypes::infer("actionOutputs.saved", inner).certainty(), TypeCertainty::dynamic);
}

TEST(TypedExpressionTypes, ShapesOfExpressionTexts)
{
    EXPECT_TRUE(TypedExpressionTypes::isExpression(" a + b "));
    EXPECT_FALSE(TypedExpressionTypes::isExpression("a +"));
    EXPECT_FALSE(TypedExpressionTypes::isExpression("  "));
    for (const char *code : {"[1, 2]", "<String>{}", "{'a': 1}"})
        EXPECT_TRUE(TypedExpressionTypes::isCollectionLiteral(code)) << code;
    EXPECT_FALSE(TypedExpressionTypes::isCollectionLiteral("List.empty()"));
    const std::vector<std::pair<std::string, std::string>> operands = {
        {"a == b", "a == b"},       {" a && b ", "a && b"},      {"a.b(c || d)", "a.b(c || d)"},
        {"a || b", "(a || b)"},     {"a ?? b", "(a ?? b)"},      {"c ? a : b", "(c ? a : b)"},
        {"a && b || c", "(a && b || c)"}, {"a +", "(a +)"},      {"!(a || b)", "!(a || b)"},
    };
    for (const auto &[code, expected] : operands)
        EXPECT_EQ(TypedExpressionTypes::asLogicalAndOperand(code), expected) << code;
}

TEST(TypedExpressionTypes, ParseCacheDropsTheOldestText)
{
    const std::string first = "cacheProbe0 + 1";
    TypedExpressionTypes::isExpression(first);
    EXPECT_TRUE(TypedExpressionTypes::parseCacheHolds(first));
    for (size_t i = 1; i <= TypedExpressionTypes::kParseCacheLimit; ++i)
        TypedExpressionTypes::isExpression("cacheProbe" + std::to_string(i) + " + 1");
    EXPECT_FALSE(TypedExpressionTypes::parseCacheHolds(first));
    EXPECT_TRUE(TypedExpressionTypes::parseCacheHolds("cacheProbe1 + 1"));
    // Texts that do not parse are remembered too.
    TypedExpressionTypes::isExpression("a +");
    EXPECT_TRUE(TypedExpressionTypes::parseCacheHolds("a +"));
}

TEST(TypedBindingTypes, BindingsTypedFromWhatTheyName)
{
    TypingFixture f;
    const auto binding = [](Json origin, Json extra = Json::object()) {
        Json json = extra;
        json["source"] = std::move(origin);
        return *ValueSource::fromJson(json);
    };
    const std::string unresolved = "?";
    const std::vector<std::pair<ValueSource, std::string>> cases = {
        {binding({{"type", "staticValue"}, {"value", 42}}), "int"},
        // A fixed text is written as a text literal; a list is no literal.
        {binding({{"type", "staticValue"}, {"value", "x + y"}}), "String"},
        {binding({{"type", "staticValue"}, {"value", Json::array({1, 2})}}), unresolved},
        {binding({{"type", "staticValue"}, {"value", Json::array({1, 2})}},
                 {{"sourceDataType", DataType::list(DataType::intType()).toJson()}}),
         "List<int>"},
        {binding({{"type", "random"}, {"kind", "uuid"}}), "String"},
        {binding({{"type", "authentication"}, {"field", "user.email"}}), "String?"},
        {binding({{"type", "authentication"}, {"field", "isLoggedIn"}}), "bool"},
        {binding({{"type", "authentication"}, {"field", "user.photo"}}), unresolved},
        {binding({{"type", "state"}, {"ref", {{"scope", "app"}, {"name", "total"}}}}), "int"},
        {binding({{"type", "state"}, {"ref", {{"scope", "page"}, {"owner", "home"}, {"name", "price"}}}}), "double"},
        {binding({{"type", "state"}, {"ref", {{"scope", "page"}, {"owner", "gone"}, {"name", "price"}}}}), unresolved},
        {binding({{"type", "pageParameter"}, {"name", "id"}}), "int"},
        {binding({{"type", "actionOutput"}, {"outputName", "saved"}}), "bool"},
        {binding({{"type", "actionOutput"}, {"outputName", "other"}}), unresolved},
        {binding({{"type", "actionOutput"}, {"outputName", "other"}},
                 {{"sourceDataType", DataType::intType().toJson()}}),
         "int"},
        {binding({{"type", "triggerInput"}, {"trigger", "onTap"}, {"argumentName", "item"}}), "String"},
        {binding({{"type", "collection"}, {"collection", "Tasks"}, {"aggregate", "count"}}), "int"},
        {binding({{"type", "collection"}, {"collection", "Gone"}, {"aggregate", "formRecord"}}), unresolved},
        {binding({{"type", "listItem"}, {"builderId", "list"}, {"index", true}}), "int"},
        {binding({{"type", "custom"}, {"code", "appState.total * 2"}}), "int"},
        // A date format always gives text; a transform gives its result.
        {binding({{"type", "state"}, {"ref", {{"scope", "app"}, {"name", "total"}}}}, {{"dateTimeFormat", "yMd"}}),
         "String"},
        {binding({{"type", "state"}, {"ref", {{"scope", "app"}, {"name", "items"}}}},
                 {{"operation", {{"id", "getter:length"}}}}),
         "int"},
        {binding({{"type", "state"}, {"ref", {{"scope", "app"}, {"name", "total"}}}},
                 {{"operation", {{"id", "getter:length"}}}}),
         unresolved},
    };
    for (const auto &[source, expected] : cases) {
        const ExportValueType type = TypedExportBoundary::typeOfValueSource(source, &f.project, &f.typing);
        const std::string label = type.certainty() == TypeCertainty::unresolved ? unresolved : type.label();
        EXPECT_EQ(label, expected) << source.toJson().dump();
    }
    // Without a scope no output is declared: every output is dynamic.
    const ValueSource output = binding({{"type", "actionOutput"}, {"outputName", "saved"}});
    EXPECT_EQ(TypedExportBoundary::typeOfValueSource(output, &f.project).certainty(), TypeCertainty::dynamic);

    TypedExportSlot s{"Condition", "condition", "Conditional action", DataType::boolType(),
                      TypedExportConversion::exact, TypedSourcePolicy::strict, std::nullopt};
    const ValueSource total = binding({{"type", "state"}, {"ref", {{"scope", "app"}, {"name", "total"}}}});
    const auto diagnostic = TypedExportBoundary::checkValueSource(total, s, &f.project);
    ASSERT_TRUE(diagnostic);
    EXPECT_EQ(diagnostic->subject, "the value (" + total.displayLabel() + ")");
    EXPECT_EQ(diagnostic->value.label(), "int");
    EXPECT_FALSE(TypedExportBoundary::checkValueSource(
        binding({{"type", "authentication"}, {"field", "isLoggedIn"}}), s, &f.project));
}

} // namespace
} // namespace brevane

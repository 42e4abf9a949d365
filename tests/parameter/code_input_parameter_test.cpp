#include "parameter/code_input_parameter.h"

#include "compiler/processor/processor.h"
#include "compiler/processor/runtime.h"
#include "compiler/vyk_converter.h"
#include "parameter/parameter_test_fixture.h"

#include <gtest/gtest.h>

namespace brevane::testing {
namespace {

class CodeInputTest : public ParameterFixture {
protected:
    // Evaluates the parameter's code with a run configuration that collects
    // reported errors.
    VykCacheValue checked(SimpleParameter &p, Processor *in = nullptr)
    {
        ProcessorConfig config;
        config.onError = [this](const VykProcessError &error) { reports.push_back(error.message()); };
        return p.process(p.compiler.code, in, &config);
    }
    std::vector<std::string> reports;
};

TEST_F(CodeInputTest, IntegerResultWidensForDoubleParameter)
{
    auto p = simple("double", "1 + 2");
    ParamValue v = p->processCode(scope.get());
    ASSERT_TRUE(paramAs<double>(v));
    EXPECT_EQ(*paramAs<double>(v), 3.0);
}

TEST_F(CodeInputTest, MismatchIsReportedAndFallsBack)
{
    auto required = simple("int", "2.7");
    EXPECT_TRUE(checked(*required).value.isNull());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], "Type mismatch: double can't be assigned to int");
    // A required int without default answers 0; with one, the default.
    EXPECT_EQ(*paramAs<int64_t>(required->processCode(scope.get())), 0);
    auto withDefault = std::make_shared<SimpleParameter>("size", "int", true, ParameterInfo{}, "7");
    withDefault->compiler.code = "2.7";
    EXPECT_EQ(*paramAs<int64_t>(withDefault->processCode(scope.get())), 7);
    auto optional = simple("int", "2.7", false);
    EXPECT_TRUE(isNone(optional->processCode(scope.get())));

    // A scope that suppresses errors answers the fallback without a report.
    reports.clear();
    scope->errorSuppress = true;
    VykCacheValue suppressed = checked(*required);
    EXPECT_TRUE(reports.empty());
    ASSERT_TRUE(suppressed.value.isInt());
    EXPECT_EQ(suppressed.value.asInt(), 1);
}

TEST_F(CodeInputTest, StringParameterGivenNumber)
{
    auto text = simple("String", "12");
    EXPECT_TRUE(checked(*text).value.isNull());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], "Type mismatch: int can't be assigned to String");
    EXPECT_EQ(*paramAs<std::string>(text->processCode(scope.get())), "");
    text->textFallback = true;
    EXPECT_EQ(*paramAs<std::string>(text->processCode(scope.get())), "12");

    scope->errorSuppress = true;
    reports.clear();
    VykCacheValue suppressed = checked(*text);
    EXPECT_TRUE(reports.empty());
    EXPECT_EQ(vyk::toUtf8(suppressed.value.asString()), "");
}

TEST_F(CodeInputTest, InterpreterErrorsStayInside)
{
    auto p = simple("double", "missingName * 2");
    EXPECT_TRUE(checked(*p).value.isNull());
    EXPECT_EQ(*paramAs<double>(p->processCode(scope.get())), 0.0);
    auto broken = simple("double", "(((");
    EXPECT_NO_THROW(broken->processCode(scope.get()));
}

TEST_F(CodeInputTest, HexTextAndInstancesGiveColours)
{
    auto p = simple("Color", "'#ff0000'");
    ParamValue v = p->processCode(scope.get());
    ASSERT_TRUE(paramAs<HostColor>(v));
    EXPECT_EQ(*paramAs<HostColor>(v), (HostColor{1, 1, 0, 0}));
    ASSERT_EQ(project().usedColors.size(), 1u);
    EXPECT_EQ(project().usedColors[0], (HostColor{1, 1, 0, 0}));

    auto instance = simple("Color", "Color(0xff0000ff)");
    EXPECT_EQ(*paramAs<HostColor>(instance->processCode(scope.get())), (HostColor{1, 0, 0, 1}));
    EXPECT_EQ(project().usedColors.size(), 2u);
}

TEST_F(CodeInputTest, CheckOnlyPlaceholdersAreTypeChecked)
{
    scope->declareVariable("title", vyk::testValue(DataType::stringType()), DataType::stringType(), false, false);
    auto p = simple("int", "title");
    ProcessorConfig config;
    config.onError = [this](const VykProcessError &error) {
        reports.push_back(error.message() + "|" + error.code().value_or(""));
    };
    VykCacheValue result = p->process("title", scope.get(), &config, OperationType::checkOnly);
    EXPECT_TRUE(result.value.isNull());
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0], "Type mismatch: String can't be assigned to int|title");
    EXPECT_FALSE(p->acceptsExportDataType(DataType::voidType()));
    EXPECT_TRUE(p->acceptsExportDataType(DataType::intType()));
}

TEST_F(CodeInputTest, InstancesWithoutHostValueFitOnlyNonCoreTypes)
{
    scope->executeCode("class Box { int side = 1; }");
    vyk::Value box = scope->process("Box()", ProcessorConfig()).value;
    ASSERT_TRUE(box.isInstance());
    EXPECT_TRUE(CodeInputParameter::vykInstanceSatisfiesType(*box.as<VykInstance>(), "EdgeInsets"));
    EXPECT_FALSE(CodeInputParameter::vykInstanceSatisfiesType(*box.as<VykInstance>(), "int"));
    EXPECT_EQ(CodeInputParameter::vykValueTypeLabel(box), "Box");
    Processor::classes().erase("Box");
}

TEST_F(CodeInputTest, FriendlySamples)
{
    const std::pair<const char *, const char *> rows[] = {
        {"userName", "User Name"},  {"productTitle", "Product Title"}, {"title", "Sample Item"},
        {"imageUrl", ""},           {"createdDate", "Oct 24, 2026"},   {"unitPrice", "$49.99"},
        {"reviewCount", "128 reviews"}, {"brand", "Brand"},             {"shortDesc", "Lorem ipsum dolor sit amet"},
    };
    for (const auto &[field, sample] : rows)
        EXPECT_EQ(CodeInputParameter::friendlySampleForField(field), sample) << field;
    EXPECT_EQ(CodeInputParameter::extractSampleFromCode("collectionField('items', 'price')"), "$49.99");
    EXPECT_EQ(CodeInputParameter::extractSampleFromCode("item.title"), "Sample Item");
    EXPECT_EQ(CodeInputParameter::extractSampleFromCode("row['rating']"), "4.8");
    EXPECT_FALSE(CodeInputParameter::extractSampleFromCode("1 + 2"));
}

TEST_F(CodeInputTest, DisplayTextFallsBackToSampleOrCode)
{
    auto text = simple("String", "'Total: ${missing}'");
    text->textFallback = true;
    text->binding = ValueSource(Json{{"source", {{"type", "collection"}, {"collection", "items"}, {"field", "price"}}}});
    EXPECT_EQ(*paramAs<std::string>(text->processCode(scope.get())), "$49.99");
    EXPECT_TRUE(text->unresolvedText);

    auto plain = simple("String", "Costs \\$5 now");
    plain->textFallback = true;
    EXPECT_EQ(*paramAs<std::string>(plain->processCode(scope.get())), "Costs $5 now");
    EXPECT_FALSE(plain->unresolvedText);
}

TEST_F(CodeInputTest, ConversionIsSetOnce)
{
    auto p = simple("int", "2");
    p->setEvaluate([](const ParamValue &v) { return ParamValue(*paramAs<int64_t>(v) * 10); });
    EXPECT_EQ(*paramAs<int64_t>(p->processCode(scope.get())), 20);
    EXPECT_THROW(p->setEvaluate([](const ParamValue &v) { return v; }), AppException);
}

} // namespace
} // namespace brevane::testing

#include "parameter/parameter_value.h"

#include "models/model_time.h"
#include "models/screen_model.h"
#include "models/vyk_ui_core/component/widget_state_spec.h"
#include "parameter/parameter_test_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace brevane::testing {
namespace {

using ParameterValueTest = ParameterFixture;

Json pageStateBinding(const std::string &pageId)
{
    return Json{{"source", {{"type", "state"}, {"ref", {{"scope", "page"}, {"ownerId", pageId}, {"name", "count"}}}}}};
}

TEST_F(ParameterValueTest, PageStateBindingRunsInItsPageScope)
{
    Screen::Options options;
    options.id = "pageA";
    options.project = &project();
    auto page = std::make_unique<Screen>("PageA", DateTime(), 0, options);
    page->processor()->declareVariable("count", vyk::Value::integer(5), DataType::intType(), false, false);
    project().screens.push_back(std::move(page));

    auto other = Processor::build("PageB");
    auto p = simple("int", "count");
    p->binding = ValueSource(pageStateBinding("pageA"));
    ParamValue v = p->valueIn(other.get());
    ASSERT_TRUE(paramAs<int64_t>(v));
    EXPECT_EQ(*paramAs<int64_t>(v), 5);

    // Once the page is gone the current scope answers.
    project().screens.clear();
    other->declareVariable("count", vyk::Value::integer(9), DataType::intType(), false, false);
    EXPECT_EQ(*paramAs<int64_t>(p->valueIn(other.get())), 9);
    EXPECT_EQ(p->processorForBinding(other.get()), other.get());
}

TEST_F(ParameterValueTest, AmbientScopeIsZoneElseFallback)
{
    auto zone = Processor::build("Zone");
    EXPECT_EQ(Parameter::ambientProcessor(), scope.get());
    ProcessorProvider::runWithProcessor([&] { EXPECT_EQ(Parameter::ambientProcessor(), zone.get()); return 0; },
                                        zone.get());
}

TEST_F(ParameterValueTest, SwitchedOffParameterUsesDefaultWithoutRunningCode)
{
    auto p = std::make_shared<SimpleParameter>("gap", "double", false, ParameterInfo{}, "2.5");
    p->compiler.code = "throw 'must not run'";
    p->enable = false;
    p->setEvaluate([](const ParamValue &v) { return ParamValue(*paramAs<double>(v) * 2); });
    EXPECT_EQ(*paramAs<double>(p->value()), 5.0);
    EXPECT_EQ(*paramAs<double>(p->rawValue()), 2.5);

    auto none = std::make_shared<SimpleParameter>("gap", "double", false);
    none->enable = false;
    EXPECT_TRUE(isNone(none->value()));
}

TEST_F(ParameterValueTest, RawValueFallbacks)
{
    auto failing = simple("int", "nothingHere + 1");
    EXPECT_EQ(*paramAs<int64_t>(failing->rawValue()), 0);
    auto optional = simple("int", "nothingHere + 1", false);
    EXPECT_TRUE(isNone(optional->rawValue()));
    auto good = simple("double", "4");
    EXPECT_EQ(*paramAs<double>(good->rawValue()), 4.0);
    EXPECT_EQ(*paramAs<double>(good->val), 4.0);
}

TEST_F(ParameterValueTest, FinitePositiveInputNeverGivesNegative)
{
    auto p = simple("double", "-3");
    p->options = std::make_shared<FinitePositiveInput>();
    // The rule makes 3 of -3; a conversion that negates it is clamped.
    p->setEvaluate([](const ParamValue &v) { return ParamValue(-*paramAs<double>(v)); });
    EXPECT_EQ(*paramAs<double>(p->value()), 0.0);
}

TEST_F(ParameterValueTest, BooleanValues)
{
    BooleanParameter flag("visible", {}, true, true);
    flag.compiler.code.clear();
    flag.val = false;
    EXPECT_FALSE(*paramAs<bool>(flag.value()));
    flag.compiler.code = "2 > 1";
    EXPECT_TRUE(*paramAs<bool>(flag.value()));
    flag.compiler.code = "nothing";
    EXPECT_TRUE(*paramAs<bool>(flag.value()));  // required: its default
    BooleanParameter noDefault("visible", {}, true, std::nullopt);
    noDefault.compiler.code = "nothing";
    EXPECT_FALSE(*paramAs<bool>(noDefault.value()));
    BooleanParameter optional("visible", {}, false, std::nullopt);
    optional.compiler.code = "nothing";
    EXPECT_TRUE(isNone(optional.value()));
}

TEST_F(ParameterValueTest, ListChoiceAndChoiceValueKinds)
{
    auto item = [] { return std::make_shared<SimpleParameter>("item", "int", false); };
    ListParameter optional(item, std::string("items"), false);
    EXPECT_TRUE(isNone(optional.value()));
    ListParameter required(item, std::string("items"), true);
    ASSERT_TRUE(paramAs<ParamValueList>(required.value()));
    EXPECT_TRUE(paramAs<ParamValueList>(required.value())->empty());
    required.params = {simple("int", "1", false), simple("int", "missing", false), simple("int", "3", false)};
    auto values = *paramAs<ParamValueList>(required.value());
    ASSERT_EQ(values.size(), 2u);
    EXPECT_EQ(*paramAs<int64_t>(values[1]), 3);

    auto a = simple("int", "1");
    auto b = simple("int", "2");
    ChoiceParameter choice({a, b}, std::string("pick"), true, 1);
    choice.val.reset();
    EXPECT_TRUE(isNone(choice.value()));
    EXPECT_EQ(*paramAs<ParameterPtr>(choice.rawValue()), b);
    choice.val = a;
    EXPECT_EQ(*paramAs<int64_t>(choice.value()), 1);

    ChoiceValueParameter align(std::string("center"), "alignment",
                               {{"center", "Alignment.center"}, {"topLeft", "Alignment.topLeft"}}, false);
    EXPECT_EQ(*paramAs<std::string>(align.value()), "Alignment.center");
    EXPECT_TRUE(isNone(align.rawValue()));
    align.selectedKey = "topLeft";
    EXPECT_EQ(*paramAs<std::string>(align.value()), "Alignment.topLeft");
}

TEST_F(ParameterValueTest, ComplexValueAndCodeParameter)
{
    auto side = simple("double", "2");
    ComplexParameter box({side}, std::string("box"), false, ParameterInfo::inner("EdgeInsets.all"));
    box.valueBuilder = [](const std::vector<ParameterPtr> &params) { return params[0]->value(); };
    EXPECT_TRUE(isNone(box.value()));  // switched off
    box.enable = true;
    EXPECT_EQ(*paramAs<double>(box.value()), 2.0);
    box.absentWhen = [](const std::vector<ParameterPtr> &) { return std::optional<bool>(true); };
    EXPECT_TRUE(isNone(box.value()));

    CodeParameter painter(ParameterInfo::named("painter"));
    EXPECT_THROW(
        {
            try {
                painter.rawValue();
            } catch (const AppException &e) {
                EXPECT_STREQ(e.what(), "Unimplemented");
                throw;
            }
        },
        AppException);
    painter.actionCode = "int area(int w) => w * w;";
    painter.builder = [](const std::shared_ptr<Processor> &child) {
        return ParamValue(child->process("area(3)", ProcessorConfig()).value.asInt());
    };
    EXPECT_EQ(*paramAs<int64_t>(painter.value()), 9);
}

TEST_F(ParameterValueTest, NormalizeLiteralCode)
{
    SimpleParameter range("x", "double");
    range.options = std::make_shared<RangeInput>(-1, 1);
    SimpleParameter minimum("x", "double");
    minimum.options = std::make_shared<FiniteMinimumPositiveInput>(0.01);
    SimpleParameter width("x", "double");
    width.options = std::make_shared<FiniteMinimumPositiveInput>(1.0);
    SimpleParameter plain("x", "double");
    const struct {
        SimpleParameter *parameter;
        const char *code;
        const char *expected;
    } rows[] = {
        {&range, "5", "1.0"},         {&range, "0.5", "0.5"},          {&range, "double.nan", "-1.0"},
        {&minimum, "-3", "0.01"},     {&minimum, "double.infinity", "0.01"}, {&width, "2", "2"},
        {&range, "width * 2", "width * 2"}, {&plain, "99", "99"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(row.parameter->normalizeLiteralCode(row.code), row.expected) << row.code;
}

TEST_F(ParameterValueTest, HasNoValue)
{
    auto color = std::make_shared<SimpleParameter>("color", "Color", false);
    EXPECT_TRUE(color->hasNoValue());
    color->compiler.code = "Colors.red";
    color->enable = true;
    EXPECT_FALSE(color->hasNoValue());
    auto off = std::make_shared<SimpleParameter>("gap", "double", false, ParameterInfo{}, "1");
    off->enable = false;
    EXPECT_FALSE(off->hasNoValue());
}

TEST_F(ParameterValueTest, NumbersOutOfAnyValue)
{
    const struct {
        const char *name;
        ParamValue value;
        std::optional<double> asDouble;
        std::optional<int64_t> asInt;
    } rows[] = {
        {"none stays none", ParamValue(), std::nullopt, std::nullopt},
        {"an int is kept", ParamValue(int64_t(7)), 7.0, 7},
        {"a double truncates toward zero", ParamValue(-2.75), -2.75, -2},
        {"a text is parsed", ParamValue(std::string(" 12 ")), 12.0, 12},
        {"a decimal text", ParamValue(std::string("2.5")), 2.5, 2},
        {"a text that is no number", ParamValue(std::string("wide")), std::nullopt, std::nullopt},
        {"a boolean's text is no number", ParamValue(true), std::nullopt, std::nullopt},
        {"an interpreter number", ParamValue(vyk::Value::integer(3)), 3.0, 3},
        {"infinity has no int", ParamValue(std::string("Infinity")), HUGE_VAL, std::nullopt},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Parameter::asDouble(row.value), row.asDouble);
        EXPECT_EQ(Parameter::asInt(row.value), row.asInt);
    }
    // asNum keeps an integer an integer.
    EXPECT_TRUE(paramAs<int64_t>(Parameter::asNum(std::string("12"))));
    EXPECT_TRUE(paramAs<double>(Parameter::asNum(std::string("12.0"))));

    auto width = simple("double", "20 + 2.5");
    EXPECT_EQ(width->doubleValue(), 22.5);
    EXPECT_EQ(width->intValue(), 22);
}

} // namespace
} // namespace brevane::testing

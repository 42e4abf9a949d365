#include "../parameter_test_fixture.h"
#include "common/app_exception.h"
#include "models/vyk_ui_core/test_kinds.h"
#include "parameter/parameters.h"
#include "standard_test_support.h"
#include "toolkit/material/input_decorator.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {

using namespace standard_testing;
using toolkit::InputBorder;
using toolkit::InputDecoration;

class InputDecorationParameters : public testing::ParameterFixture {};

TEST_F(InputDecorationParameters, FreshDecorationWritesOnlyPrefixAndSuffixStyles)
{
    auto decoration = Parameters::inputDecorationParameter();
    EXPECT_EQ(decoration->info, ParameterInfo::inner("InputDecoration", "decoration"));
    EXPECT_FALSE(decoration->displayName);
    EXPECT_EQ(argumentNames(decoration->params),
              (std::vector<std::string>{"contentPadding", "labelText", "helperText", "hintText", "labelStyle",
                                        "helperStyle", "hintStyle", "errorText", "errorStyle", "border", "icon",
                                        "prefixIcon", "suffixIcon", "iconColor", "prefixText", "prefixStyle",
                                        "suffixText", "suffixStyle", "enabledBorder", "fillColor", "enabled",
                                        "prefixIconConstraints", "filled"}));
    for (size_t slot : {10, 11, 12})
        EXPECT_TRUE(as<ComponentParameter>(decoration->params[slot]));
    EXPECT_EQ(decoration->params[20]->displayName, "Enable");
    EXPECT_EQ(decoration->params[21]->displayName, "Constraints");
    EXPECT_EQ(decoration->params[1]->displayName, "Label Text");
    // Plain-text fallback for label, helper and hint only.
    const bool fallback[] = {true, true, true, false, false, false};
    const size_t texts[] = {1, 2, 3, 7, 14, 16};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(as<SimpleParameter>(decoration->params[texts[i]])->textFallback, fallback[i]) << texts[i];

    const std::string code = decoration->exportCode(nullptr);
    EXPECT_EQ(code, "decoration:InputDecoration(prefixStyle:GoogleFonts.getFont('Roboto',),"
                    "suffixStyle:GoogleFonts.getFont('Roboto',),)");
    expectDart(code);

    auto value = decoration->value();
    const auto *d = valueAs<InputDecoration>(value);
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->enabled);
    EXPECT_FALSE(d->filled);
    EXPECT_FALSE(d->border);
    EXPECT_FALSE(d->labelStyle);
    ASSERT_TRUE(d->prefixStyle);
    EXPECT_EQ(d->prefixStyle->fontFamily, QString("Roboto"));
    EXPECT_FALSE(d->icon);
}

TEST_F(InputDecorationParameters, TextsStylesAndSwitchesReachThePreview)
{
    auto decoration = Parameters::inputDecorationParameter();
    auto &p = decoration->params;
    p[1]->setCode("Your name");      // not code: taken as the text
    p[7]->setCode("'Required'");
    as<ComplexParameter>(p[4])->enable = true;
    p[19]->setCode("Color(0xFF00FF00)");
    p[20]->setCode("false");
    p[22]->setCode("true");
    auto value = decoration->value();
    const auto *d = valueAs<InputDecoration>(value);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->labelText, QString("Your name"));
    EXPECT_EQ(d->errorText, QString("Required"));
    ASSERT_TRUE(d->labelStyle);
    EXPECT_EQ(d->fillColor, toolkit::Color(0xFF00FF00));
    EXPECT_FALSE(d->enabled);
    EXPECT_TRUE(d->filled);
    const std::string code = decoration->exportCode(nullptr);
    EXPECT_EQ(code, "decoration:InputDecoration(labelText:\"Your name\",labelStyle:GoogleFonts.getFont('Roboto',),"
                    "errorText:\"Required\",prefixStyle:GoogleFonts.getFont('Roboto',),"
                    "suffixStyle:GoogleFonts.getFont('Roboto',),fillColor:Color(0xFF00FF00),enabled:false,"
                    "filled:true,)");
    expectDart(code);

    // Read back into a fresh tree, the code writes the same.
    auto read = Parameters::inputDecorationParameter();
    read->fromCode("decoration:InputDecoration(labelText:`Your name`,"
                   "border:OutlineInputBorder(borderRadius:BorderRadius.circular(`8`),gapPadding:`6`,),"
                   "enabled:false,)",
                   nullptr);
    EXPECT_EQ(read->exportCode(nullptr),
              "decoration:InputDecoration(labelText:\"Your name\","
              "border:OutlineInputBorder(borderRadius:BorderRadius.circular(8),borderSide:BorderSide.none,"
              "gapPadding:6,),prefixStyle:GoogleFonts.getFont('Roboto',),suffixStyle:GoogleFonts.getFont('Roboto',),"
              "enabled:false,)");

}

TEST_F(InputDecorationParameters, EnabledFlagMustBeABoolean)
{
    struct Case {
        const char *code;
        std::optional<bool> enabled; // none: the evaluation fails
    };
    const Case cases[] = {
        {"", true}, {"false", false}, {"1 == 1", true}, {"'no'", std::nullopt}, {"1", std::nullopt},
        {"null", std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        auto decoration = Parameters::inputDecorationParameter();
        decoration->params[20]->setCode(c.code);
        if (!c.enabled) {
            EXPECT_THROW(decoration->value(), AppException);
            continue;
        }
        auto value = decoration->value();
        ASSERT_TRUE(valueAs<InputDecoration>(value));
        EXPECT_EQ(valueAs<InputDecoration>(value)->enabled, *c.enabled);
    }
}

TEST_F(InputDecorationParameters, IconColourAndPrefixIconConstraintsReachThePreview)
{
    auto decoration = Parameters::inputDecorationParameter();
    auto &p = decoration->params;
    p[13]->setCode("Color(0xFF0000FF)");
    auto constraints = as<ChoiceParameter>(p[21]);
    constraints->update(1);
    auto tight = as<ComplexParameter>(constraints->options[1]);
    tight->params[0]->setCode("24");
    tight->params[1]->setCode("24");
    auto value = decoration->value();
    const auto *d = valueAs<InputDecoration>(value);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->iconColor, toolkit::Color(0xFF0000FF));
    EXPECT_EQ(d->prefixIconConstraints, toolkit::BoxConstraints::tightFor(24, 24));
    const std::string code = decoration->exportCode(nullptr);
    EXPECT_NE(code.find("iconColor:Color(0xFF0000FF),"), std::string::npos) << code;
    EXPECT_NE(code.find("prefixIconConstraints:BoxConstraints.tightFor("), std::string::npos) << code;
    expectDart(code);

    constraints->update(0);
    value = decoration->value();
    ASSERT_TRUE(valueAs<InputDecoration>(value));
    EXPECT_FALSE(valueAs<InputDecoration>(value)->prefixIconConstraints);
}

TEST_F(InputDecorationParameters, ComponentsInIconSlotsShowAndExport)
{
    auto decoration = Parameters::inputDecorationParameter();
    auto prefix = as<ComponentParameter>(decoration->params[11]);
    EXPECT_EQ(prefix->displayName, "prefixIcon");
    prefix->addComponent(testing::make("Icon"));
    auto value = decoration->value();
    const auto *d = valueAs<InputDecoration>(value);
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->prefixIcon);
    EXPECT_FALSE(d->icon);
    EXPECT_FALSE(d->suffixIcon);
    const std::string code = decoration->exportCode(nullptr);
    EXPECT_NE(code.find("InputDecoration(prefixIcon:Icon("), std::string::npos) << code;
}

TEST_F(InputDecorationParameters, BordersAndTheirChoiceFromGeneratedAnswers)
{
    auto border = Parameters::inputBorderParameter();
    EXPECT_EQ(displayNames(border->options), (std::vector<std::string>{"None", "Underline-border", "Outline-border"}));
    EXPECT_EQ(border->exportCode(nullptr), "");

    border->update(2);
    auto outline = as<ComplexParameter>(border->options[2]);
    auto radius = as<ChoiceParameter>(outline->params[0]);
    EXPECT_EQ(displayNames(radius->options), (std::vector<std::string>{"Circular", "Only"}));
    EXPECT_EQ(outline->params[2]->displayName, "Gap Padding");
    radius->options[0]->setCode("12");
    std::string code = border->exportCode(nullptr);
    EXPECT_EQ(code, "border:OutlineInputBorder(borderRadius:BorderRadius.circular(12),borderSide:BorderSide.none,"
                    "gapPadding:4.0,)");
    expectDart(code);
    auto value = border->value();
    ASSERT_TRUE(valueAs<InputBorder>(value));
    EXPECT_EQ(*valueAs<InputBorder>(value), InputBorder::outline(toolkit::BorderSide::none(), 12, 4));

    border->update(1);
    as<ChoiceParameter>(as<ComplexParameter>(border->options[1])->params[1])->update(1);
    code = border->exportCode(nullptr);
    expectDart(code);
    EXPECT_EQ(code.rfind("border:UnderlineInputBorder(", 0), 0u) << code;
    value = border->value();
    ASSERT_TRUE(valueAs<InputBorder>(value));
    EXPECT_EQ(valueAs<InputBorder>(value)->kind(), InputBorder::Kind::underline);
    EXPECT_EQ(valueAs<InputBorder>(value)->borderSide().width, 2.0);

    border->update(0);
    EXPECT_EQ(border->exportCode(nullptr), "");

    struct Case {
        const char *answer;
        std::optional<int> option;
    };
    const Case cases[] = {
        {R"({"borderradius":8,"borderside":{}})", 2},
        {R"({})", 0},
        {R"({"borderside":{"width":2}})", 1},
        {R"("outline")", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(border->llmChoice(Json::parse(c.answer)), c.option) << c.answer;
}

TEST_F(InputDecorationParameters, KeyboardAndValidationChoices)
{
    struct Case {
        std::shared_ptr<ChoiceValueParameter> choice;
        const char *displayName;
        const char *argument;
        std::optional<std::string> defaultKey;
        std::vector<std::string> keys;
        const char *freshCode;
    };
    const Case cases[] = {
        {Parameters::autoValidateMode(), "Auto-validate-mode", "autovalidateMode", std::nullopt,
         {"disabled", "onUserInteraction", "always"}, ""},
        {Parameters::textInputActionParameter(), "Text Input Action", "textInputAction", std::nullopt,
         {"done", "next", "newline", "send", "search"}, ""},
        {Parameters::textInputTypeParameter(), "Input Type", "keyboardType", "text",
         {"text", "number", "emailAddress", "phone", "multiline", "datetime"}, "keyboardType:TextInputType.text"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.argument);
        EXPECT_EQ(c.choice->displayName, c.displayName);
        EXPECT_EQ(c.choice->info, ParameterInfo::named(c.argument, true));
        EXPECT_EQ(c.choice->defaultValue, c.defaultKey);
        EXPECT_EQ(keys(*c.choice), c.keys);
        EXPECT_EQ(c.choice->exportCode(nullptr), c.freshCode);
        c.choice->selectedKey = c.keys[1];
        expectDart(c.choice->exportCode(nullptr));
    }
    auto type = Parameters::textInputTypeParameter();
    type->fromCode("keyboardType:TextInputType.emailAddress", nullptr);
    EXPECT_EQ(type->selectedKey, "emailAddress");
}

} // namespace
} // namespace brevane

#include "../parameter_test_fixture.h"
#include "parameter/parameters.h"
#include "standard_test_support.h"
#include "toolkit/controls/buttons.h"
#include "toolkit/material/theme_data.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {

using namespace standard_testing;
using toolkit::ButtonStyle;
using toolkit::WidgetState;
using toolkit::WidgetStates;

class ButtonStyleParameters : public testing::ParameterFixture {};

const WidgetStates kStates[] = {{}, {WidgetState::pressed}, {WidgetState::hovered}, {WidgetState::disabled}};

TEST_F(ButtonStyleParameters, FreshStyleWritesItsAlignmentOnly)
{
    auto style = Parameters::buttonStyleParameter();
    EXPECT_EQ(style->info, ParameterInfo::inner("ButtonStyle", "style"));
    EXPECT_FALSE(style->displayName);
    EXPECT_EQ(argumentNames(style->params), (std::vector<std::string>{"backgroundColor", "foregroundColor",
                                                                      "alignment", "textStyle", "padding", "side",
                                                                      "shape"}));
    for (size_t i : {0, 1, 3, 4, 5, 6}) {
        auto wrapper = as<ComplexParameter>(style->params[i]);
        EXPECT_EQ(wrapper->info.className, "WidgetStateProperty.all");
        EXPECT_FALSE(wrapper->required);
        EXPECT_FALSE(wrapper->enable);
        ASSERT_EQ(wrapper->params.size(), 1u);
        EXPECT_TRUE(wrapper->params[0]->info.isPositional()) << i;
    }
    const std::string code = style->exportCode(nullptr);
    EXPECT_EQ(code, "style:ButtonStyle(alignment:Alignment.center,)");
    expectDart(code);

    auto value = style->value();
    const auto *s = valueAs<ButtonStyle>(value);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->alignment, toolkit::Alignment::center);
    EXPECT_FALSE(s->backgroundColor);
    EXPECT_FALSE(s->textStyle);
    EXPECT_FALSE(s->shape);
}

TEST_F(ButtonStyleParameters, EnabledWrappersHoldInEveryState)
{
    auto style = Parameters::buttonStyleParameter();
    auto background = as<ComplexParameter>(style->params[0]);
    background->enable = true;
    background->params[0]->setCode("Color(0xFF112233)");
    auto padding = as<ComplexParameter>(style->params[4]);
    padding->enable = true;
    // A padding left on "None" writes nothing even when its wrapper is on.
    EXPECT_EQ(padding->exportCode(nullptr), "");
    EXPECT_FALSE(padding->value().has_value());
    auto insets = as<ChoiceParameter>(padding->params[0]);
    insets->update(1)->setCode("8");
    auto shape = as<ComplexParameter>(style->params[6]);
    shape->enable = true;
    auto shapeChoice = as<ChoiceParameter>(shape->params[0]);
    shapeChoice->update(1);
    as<ChoiceParameter>(as<ComplexParameter>(shapeChoice->options[1])->params[0])->options[0]->setCode("6");

    const std::string code = style->exportCode(nullptr);
    EXPECT_EQ(code, "style:ButtonStyle(backgroundColor:WidgetStateProperty.all(Color(0xFF112233),),"
                    "alignment:Alignment.center,padding:WidgetStateProperty.all(EdgeInsets.all(8),),"
                    "shape:WidgetStateProperty.all(RoundedRectangleBorder(borderRadius:BorderRadius.circular(6),"
                    "side:BorderSide.none,),),)");
    expectDart(code);

    auto value = style->value();
    const auto *s = valueAs<ButtonStyle>(value);
    ASSERT_TRUE(s);
    for (const auto &states : kStates) {
        EXPECT_EQ(s->backgroundColor.resolve(states), toolkit::Color(0xFF112233));
        EXPECT_EQ(s->padding.resolve(states), toolkit::EdgeInsets::all(8));
        EXPECT_EQ(s->shape.resolve(states),
                  toolkit::ShapeBorder::rounded(toolkit::BorderRadius::circular(6), toolkit::BorderSide::none()));
    }
    EXPECT_FALSE(s->foregroundColor.resolve({}));

    // Read back into a fresh tree.
    auto read = Parameters::buttonStyleParameter();
    read->fromCode("style:ButtonStyle(backgroundColor:WidgetStateProperty.all(`Color(0xFF112233)`,),"
                   "alignment:Alignment.topLeft,)",
                   nullptr);
    EXPECT_TRUE(as<ComplexParameter>(read->params[0])->enable);
    value = read->value();
    ASSERT_TRUE(valueAs<ButtonStyle>(value));
    EXPECT_EQ(valueAs<ButtonStyle>(value)->alignment, toolkit::Alignment::topLeft);
    EXPECT_EQ(valueAs<ButtonStyle>(value)->backgroundColor.resolve({}), toolkit::Color(0xFF112233));
}

TEST_F(ButtonStyleParameters, WrapperOfAWrongValueHasNone)
{
    auto wrapper = Parameters::WidgetStatePropertyParameter<toolkit::Color>(
        [] {
            auto colour = Parameters::backgroundColorParameter();
            colour->withChangeNamed(std::nullopt);
            return colour;
        }(),
        "overlayColor");
    EXPECT_TRUE(wrapper->enable);
    wrapper->params[0]->setCode("42");
    EXPECT_FALSE(wrapper->value().has_value());
    wrapper->params[0]->setCode("Color(0xFF010203)");
    const std::string code = wrapper->exportCode(nullptr);
    EXPECT_EQ(code, "overlayColor:WidgetStateProperty.all(Color(0xFF010203),)");
    expectDart(code);
}

TEST_F(ButtonStyleParameters, IconButtonStyle)
{
    auto style = Parameters::iconButtonStyle();
    EXPECT_EQ(style->displayName, "Style");
    EXPECT_EQ(style->info, ParameterInfo::inner("IconButton.styleFrom", "style"));
    EXPECT_EQ(argumentNames(style->params),
              (std::vector<std::string>{"foregroundColor", "backgroundColor", "focusColor", "hoverColor",
                                        "shadowColor", "highlightColor", "iconSize", "padding", "elevation", "shape",
                                        "tapTargetSize", "visualDensity", "animationDuration"}));
    EXPECT_EQ(style->exportCode(nullptr), "");
    EXPECT_FALSE(style->value().has_value());

    style->enable = true;
    std::string code = style->exportCode(nullptr);
    EXPECT_EQ(code, "style:IconButton.styleFrom(shape:RoundedRectangleBorder(borderRadius:BorderRadius.circular(0.0),"
                    "side:BorderSide.none,),animationDuration:Duration(milliseconds: 500),)");
    expectDart(code);

    as<ChoiceValueParameter>(style->params[10])->selectedKey = "shrinkWrap";
    style->params[2]->setCode("Color(0xFF0000FF)");
    code = style->exportCode(nullptr);
    EXPECT_NE(code.find(",tapTargetSize:MaterialTapTargetSize.shrinkWrap,"), std::string::npos) << code;
    expectDart(code);
    auto value = style->value();
    const auto *s = valueAs<ButtonStyle>(value);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->tapTargetSize, toolkit::MaterialTapTargetSize::shrinkWrap);
    EXPECT_EQ(s->animationDuration, toolkit::Duration(std::chrono::milliseconds(500)));
    EXPECT_TRUE(s->shape.resolve({}));

    auto read = Parameters::iconButtonStyle();
    read->fromCode("style:IconButton.styleFrom(tapTargetSize:MaterialTapTargetSize.padded,)", nullptr);
    EXPECT_TRUE(read->enable);
    EXPECT_EQ(as<ChoiceValueParameter>(read->params[10])->selectedKey, "padded");
}

TEST_F(ButtonStyleParameters, VisualDensityAndTapTargetSize)
{
    auto density = Parameters::visualDensityParameter();
    EXPECT_EQ(density->displayName, "Visual Density");
    EXPECT_FALSE(density->enable);
    EXPECT_EQ(argumentNames(density->params), (std::vector<std::string>{"vertical", "horizontal"}));
    density->enable = true;
    auto value = density->value();
    ASSERT_TRUE(valueAs<toolkit::VisualDensity>(value));
    EXPECT_EQ(*valueAs<toolkit::VisualDensity>(value), toolkit::VisualDensity::standard());
    density->params[0]->setCode("-9");
    density->params[1]->setCode("7");
    value = density->value();
    ASSERT_TRUE(valueAs<toolkit::VisualDensity>(value));
    EXPECT_EQ(valueAs<toolkit::VisualDensity>(value)->vertical, -4.0);
    EXPECT_EQ(valueAs<toolkit::VisualDensity>(value)->horizontal, 4.0);

    auto tap = Parameters::materialTapSizeParameter();
    EXPECT_EQ(tap->displayName, "Material Tap Target Size");
    EXPECT_EQ(tap->info, ParameterInfo::named("materialTapTargetSize", false));
    EXPECT_EQ(keys(*tap), (std::vector<std::string>{"padded", "shrinkWrap"}));
    EXPECT_EQ(tap->exportCode(nullptr), "");
    tap->selectedKey = "padded";
    EXPECT_EQ(tap->exportCode(nullptr), "materialTapTargetSize:MaterialTapTargetSize.padded");
}

} // namespace
} // namespace brevane

#include "compiler/dart_syntax/dart_syntax.h"
#include "parameter/parameters.h"

#include <gtest/gtest.h>

#include <cmath>

namespace brevane {
namespace {

using dart_syntax::checkDartExpression;

struct SimpleCase {
    const char *label;
    std::shared_ptr<SimpleParameter> parameter;
    const char *displayName;
    const char *type;
    ParameterInfo info;
    bool required;
    bool enable;
    std::optional<std::string> defaultValue;
    std::string code;
};

TEST(BasicParameters, SimpleFactoriesFollowTheirTable)
{
    const SimpleCase cases[] = {
        {"colour", Parameters::getColorParameter(), "Color", "Color", ParameterInfo::named("color", true), false,
         false, std::nullopt, ""},
        {"grey colour", Parameters::getColorParameter(0xFF9E9E9E, true), "Color", "Color",
         ParameterInfo::named("color", true), true, true, "Color(0xff9e9e9e)", ""},
        {"config colour", Parameters::configColorParameter("activeColor"), "Active Color", "Color",
         ParameterInfo::named("activeColor", true), false, false, std::nullopt, ""},
        {"background", Parameters::backgroundColorParameter(), "Background-color", "Color",
         ParameterInfo::named("backgroundColor", true), false, false, std::nullopt, ""},
        {"foreground", Parameters::foregroundColorParameter(), "Foreground-color", "Color",
         ParameterInfo::named("foregroundColor", true), false, false, std::nullopt, ""},
        {"double", Parameters::doubleParameter("opacity", std::nullopt, true, 0.5), "Opacity", "double",
         ParameterInfo::named("opacity", true), true, true, "0.5", ""},
        {"nullable double", Parameters::nullableDoubleParameter("value"), "Value", "double",
         ParameterInfo::named("value", true), false, false, std::nullopt, ""},
        {"int config", Parameters::intConfigParameter(10, "rowsPerPage"), "Rows Per Page", "int",
         ParameterInfo::named("rowsPerPage", true), true, true, "10", ""},
        {"text", Parameters::textParameter(), "Text", "String", ParameterInfo::simple(), false, false, std::nullopt,
         ""},
        {"dynamic", Parameters::dynamicValueParameter(), "Value", "dynamic", ParameterInfo::simple(), true, true, "0",
         ""},
        {"elevation", Parameters::elevationParameter(), "Elevation", "double",
         ParameterInfo::named("elevation", true), false, false, std::nullopt, ""},
        {"int elevation", Parameters::intElevationParameter(), "Elevation", "int",
         ParameterInfo::named("elevation", true), false, true, "1", ""},
        {"radius", Parameters::radiusParameter(), "Radius", "double", ParameterInfo::named("radius", true), false,
         true, "30.0", ""},
        {"thickness", Parameters::thicknessParameter(), "Thickness", "double",
         ParameterInfo::named("thickness", true), false, true, "1.0", ""},
        {"angle", Parameters::angleParameter(), "Angle", "double", ParameterInfo::named("angle", true), true, true,
         "0.0", ""},
        {"aspect", Parameters::aspectParameter(), "Aspect Ratio", "double",
         ParameterInfo::named("aspectRatio", true), true, true, "1.0", ""},
        {"duration", Parameters::durationParameter(), "Duration", "Duration",
         ParameterInfo::named("duration", true), true, true, "Duration.zero", "Duration(milliseconds: 500)"},
        {"tag", Parameters::tagParameter(), "Tag", "dynamic", ParameterInfo::named("tag", true), true, true, "",
         "\"\""},
        {"item count", Parameters::itemLengthParameter(), "Item-count", "int",
         ParameterInfo::named("itemCount", true), true, true, "5", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        ASSERT_TRUE(c.parameter);
        EXPECT_EQ(c.parameter->displayName, c.displayName);
        EXPECT_EQ(c.parameter->type, c.type);
        EXPECT_EQ(c.parameter->info, c.info);
        EXPECT_EQ(c.parameter->required, c.required);
        EXPECT_EQ(c.parameter->enable, c.enable);
        EXPECT_EQ(c.parameter->defaultValue, c.defaultValue);
        EXPECT_EQ(c.parameter->compiler.code, c.code);
        EXPECT_FALSE(c.parameter->config.has_value());
        if (c.defaultValue && !c.defaultValue->empty())
            EXPECT_TRUE(checkDartExpression(*c.defaultValue).empty()) << *c.defaultValue;
        if (!c.code.empty())
            EXPECT_TRUE(checkDartExpression(c.code).empty()) << c.code;
    }
}

TEST(BasicParameters, InputKinds)
{
    EXPECT_EQ(Parameters::getColorParameter()->inputType, ParamInputType::color);
    EXPECT_EQ(Parameters::configColorParameter("shadowColor")->inputType, ParamInputType::color);
    EXPECT_EQ(Parameters::aspectParameter()->inputType, ParamInputType::sliderZeroToOne);
    EXPECT_EQ(Parameters::radiusParameter()->inputType, ParamInputType::simple);
}

struct SwitchCase {
    const char *label;
    std::shared_ptr<BooleanParameter> parameter;
    const char *displayName;
    ParameterInfo info;
    bool required;
    std::optional<bool> value;
};

TEST(BasicParameters, SwitchesAndTheirDefaultCode)
{
    const SwitchCase cases[] = {
        {"enable", Parameters::enableParameter(), "Enable", ParameterInfo::named("enabled", true, "true"), true,
         true},
        {"enable off", Parameters::enableParameter(false), "Enable", ParameterInfo::named("enabled", true, "false"),
         true, false},
        {"enable unset", Parameters::enableParameter(std::nullopt), "Enable", ParameterInfo::named("enabled", true),
         false, std::nullopt},
        {"enable always written", Parameters::enableParameter(true, false), "Enable",
         ParameterInfo::named("enabled", false), true, true},
        {"visible", Parameters::visibleParameter(), "Visible", ParameterInfo::named("visible", true), true, true},
        {"primary", Parameters::primaryParameter(), "Primary", ParameterInfo::named("primary", true, "false"), true,
         false},
        {"primary on", Parameters::primaryParameter(true), "Primary", ParameterInfo::named("primary", true, "true"),
         true, true},
        {"feedback", Parameters::enableFeedbackParameter(), "Enable-feedback",
         ParameterInfo::named("enableFeedback", true), false, true},
        {"bool config", Parameters::boolConfigParameter("filled", std::nullopt), "Filled",
         ParameterInfo::named("filled", true), false, std::nullopt},
        {"bool config required", Parameters::boolConfigParameter("dense", true, true), "Dense",
         ParameterInfo::named("dense", true, "true"), true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.parameter->displayName, c.displayName);
        EXPECT_EQ(c.parameter->info, c.info);
        EXPECT_EQ(c.parameter->required, c.required);
        EXPECT_EQ(c.parameter->val, c.value);
        EXPECT_EQ(c.parameter->defaultValue, c.value);
        // Nothing typed: the switch's state is its value, not code.
        EXPECT_EQ(c.parameter->compiler.code, "");
    }
}

TEST(BasicParameters, ChoiceFromEnumKeepsTheEnumerationOrder)
{
    auto choice = Parameters::choiceValueFromEnum(
        {"Axis.horizontal", "Axis.vertical", "Axis.depth"}, "vertical",
        [](const std::string &key) { return "Axis." + key; }, "scrollDirection", false, true);
    ASSERT_EQ(choice->options.size(), 3u);
    EXPECT_EQ(choice->options[0].first, "horizontal");
    EXPECT_EQ(choice->options[1].first, "vertical");
    EXPECT_EQ(choice->options[2].first, "depth");
    EXPECT_EQ(choice->info, ParameterInfo::named("scrollDirection", false));
    EXPECT_EQ(choice->defaultValue, "vertical");
    EXPECT_TRUE(choice->required);
    ASSERT_TRUE(choice->getCode);
    EXPECT_EQ(choice->getCode("depth"), "Axis.depth");
}

TEST(BasicParameters, AngleConvertsTheEnteredNumber)
{
    auto angle = Parameters::angleParameter();
    ASSERT_TRUE(angle->inputCalculateAs);
    const auto stored = angle->inputCalculateAs(std::any(int64_t(90)), true);
    EXPECT_NEAR(std::any_cast<double>(stored), 0.785, 0.001);
    EXPECT_NEAR(std::any_cast<double>(angle->inputCalculateAs(stored, false)), 90, 1e-9);
    // What is no number passes through unchanged.
    EXPECT_EQ(std::any_cast<std::string>(angle->inputCalculateAs(std::any(std::string("x")), true)), "x");
    // The code stays as typed: only the panel converts.
    EXPECT_EQ(angle->compiler.code, "");
}

TEST(BasicParameters, CallsShareNoNode)
{
    auto a = Parameters::radiusParameter();
    auto b = Parameters::radiusParameter();
    a->withDisplayName("corner");
    a->withDefaultValue(4.0);
    EXPECT_EQ(b->displayName, "Radius");
    EXPECT_EQ(b->defaultValue, "30.0");

    auto first = Parameters::enableParameter();
    auto second = Parameters::enableParameter();
    first->withChangeNamed("isEnabled");
    EXPECT_EQ(second->info, ParameterInfo::named("enabled", true, "true"));
    // Renaming drops the default code.
    EXPECT_EQ(first->info, ParameterInfo::named("isEnabled", true));
}

} // namespace
} // namespace brevane

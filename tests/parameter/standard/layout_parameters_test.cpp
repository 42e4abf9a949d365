#include "compiler/dart_syntax/dart_syntax.h"
#include "parameter/parameters.h"
#include "parameter/standard/standard_test_support.h"
#include "parameter/string_operation.h"
#include "toolkit/rendering/box_constraints.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {

using dart_syntax::checkDartExpression;

using standard_testing::as;

std::vector<std::string> displayNames(const std::vector<ParameterPtr> &params)
{
    std::vector<std::string> names;
    for (const auto &p : params)
        names.push_back(p->displayName.value_or("<none>"));
    return names;
}

TEST(LayoutParameters, SingleValues)
{
    struct Case {
        const char *label;
        std::shared_ptr<SimpleParameter> parameter;
        std::optional<std::string> displayName;
        ParameterInfo info;
        bool required;
        bool enable;
        std::optional<std::string> defaultValue;
        std::optional<std::string> initialValue;
        const char *type;
    };
    const Case cases[] = {
        {"width", Parameters::widthParameter(), "W", ParameterInfo::named("width", true), false, false,
         std::nullopt, "40.0", "double"},
        {"height", Parameters::heightParameter(), "H", ParameterInfo::named("height", true), false, false,
         std::nullopt, std::nullopt, "double"},
        // Made required while switched off: it stays off and writes its default.
        {"toolbar height", Parameters::toolbarHeight(), "Toolbar-height", ParameterInfo::named("toolbarHeight", true),
         true, false, "55.0", "55.0", "double"},
        {"spacing", Parameters::spacingParameter(), "Spacing", ParameterInfo::named("spacing", true), true, false,
         "0.0", "10", "double"},
        {"flex", Parameters::flexParameter(), "Flex", ParameterInfo::named("flex", true), true, true, "1",
         std::nullopt, "int"},
        {"height factor", Parameters::heightFactorParameter(), "Height Factor",
         ParameterInfo::named("heightFactor", true), false, false, std::nullopt, std::nullopt, "double"},
        {"width factor", Parameters::widthFactorParameter(), "Width Factor", ParameterInfo::named("widthFactor", true),
         false, false, std::nullopt, std::nullopt, "double"},
        {"direction", Parameters::directionParameter("blurRadius"), std::nullopt,
         ParameterInfo::named("blurRadius", true), false, true, "0.0", std::nullopt, "double"},
        {"direction positional", Parameters::directionParameter(std::nullopt, "X", std::nullopt, std::nullopt, 3.0),
         "X", ParameterInfo::simple(), false, true, "3.0", std::nullopt, "double"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.parameter->displayName, c.displayName);
        EXPECT_EQ(c.parameter->info, c.info);
        EXPECT_EQ(c.parameter->required, c.required);
        EXPECT_EQ(c.parameter->enable, c.enable);
        EXPECT_EQ(c.parameter->defaultValue, c.defaultValue);
        EXPECT_EQ(c.parameter->initialValue, c.initialValue);
        EXPECT_EQ(c.parameter->type, c.type);
        EXPECT_EQ(c.parameter->compiler.code, "");
    }
    EXPECT_EQ(Parameters::heightFactorParameter()->inputType, ParamInputType::sliderZeroToOne);
    auto labelled = Parameters::directionParameter("dx", "X", "width_normal");
    EXPECT_EQ(labelled->config, (VisualConfig{0.5, "width_normal", true}));
    EXPECT_EQ(Parameters::directionParameter("dx")->config, (VisualConfig{0.5, std::nullopt, false}));
}

TEST(LayoutParameters, KeyChoices)
{
    struct Case {
        std::shared_ptr<ChoiceValueParameter> choice;
        const char *displayName;
        const char *argument;
        bool required;
        std::optional<std::string> defaultKey;
        std::vector<std::string> keys;
        const char *prefix;
    };
    const Case cases[] = {
        {Parameters::alignmentParameter(), "Alignment", "alignment", true, "center",
         {"centerLeft", "center", "centerRight", "topCenter", "bottomCenter", "topLeft", "topRight", "bottomLeft",
          "bottomRight"},
         "Alignment."},
        {Parameters::mainAxisSizeParameter(), "Main Axis Size", "mainAxisSize", true, "max", {"max", "min"},
         "MainAxisSize."},
        {Parameters::crossAxisAlignmentParameter(), "Cross Axis Alignment", "crossAxisAlignment", true, "center",
         {"start", "center", "end", "stretch", "baseline"}, "CrossAxisAlignment."},
        {Parameters::mainAxisAlignmentParameter(), "Main Axis Alignment", "mainAxisAlignment", true, "start",
         {"start", "center", "end", "spaceBetween", "spaceAround", "spaceEvenly"}, "MainAxisAlignment."},
        {Parameters::axisParameter(), "Direction", "direction", true, "vertical", {"vertical", "horizontal"},
         "Axis."},
        {Parameters::axisParameter(false, std::nullopt), "Direction", "direction", false, std::nullopt,
         {"vertical", "horizontal"}, "Axis."},
        {Parameters::clipBehaviourParameter(), "Clip-behaviour", "clipBehavior", false, std::nullopt,
         {"none", "antiAlias", "antiAliasWithSaveLayer", "hardEdge"}, "Clip."},
        {Parameters::clipBehaviourParameter("none"), "Clip-behaviour", "clipBehavior", true, "none",
         {"none", "antiAlias", "antiAliasWithSaveLayer", "hardEdge"}, "Clip."},
        {Parameters::wrapAlignmentParameter(), "Wrap-alignment", "alignment", true, "start",
         {"start", "center", "end", "spaceBetween", "spaceAround", "spaceEvenly"}, "WrapAlignment."},
        {Parameters::wrapCrossAxisAlignmentParameter(), "Wrap-cross-alignment", "crossAxisAlignment", true, "start",
         {"start", "center", "end"}, "WrapCrossAlignment."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.displayName);
        EXPECT_EQ(c.choice->displayName, c.displayName);
        EXPECT_EQ(c.choice->info, ParameterInfo::named(c.argument, true));
        EXPECT_EQ(c.choice->required, c.required);
        EXPECT_EQ(c.choice->defaultValue, c.defaultKey);
        EXPECT_TRUE(c.choice->selectedKey.is_null());
        ASSERT_EQ(c.choice->options.size(), c.keys.size());
        for (size_t i = 0; i < c.keys.size(); ++i) {
            EXPECT_EQ(c.choice->options[i].first, c.keys[i]);
            EXPECT_EQ(c.choice->getCode(c.keys[i]), c.prefix + c.keys[i]);
            EXPECT_TRUE(checkDartExpression(c.choice->getCode(c.keys[i])).empty());
        }
    }
}

TEST(LayoutParameters, StackFitWritesTheToolkitSpelling)
{
    auto fit = Parameters::stackFitParameter();
    EXPECT_EQ(fit->info, ParameterInfo::named("fit", true));
    EXPECT_EQ(fit->defaultValue, "loose");
    ASSERT_EQ(fit->options.size(), 3u);
    EXPECT_EQ(fit->options[2].first, "passThrough");
    EXPECT_EQ(fit->getCode("passThrough"), "StackFit.passthrough");
    EXPECT_EQ(fit->getCode("expand"), "StackFit.expand");
}

TEST(LayoutParameters, PaddingAlternatives)
{
    auto padding = Parameters::paddingParameter();
    EXPECT_EQ(padding->displayName, "Padding");
    EXPECT_EQ(padding->id, "padding");
    EXPECT_EQ(padding->info, ParameterInfo::named("padding", true));
    EXPECT_FALSE(padding->required);
    EXPECT_EQ(displayNames(padding->options), (std::vector<std::string>{"None", "All", "Only", "Symmetric"}));
    EXPECT_EQ(padding->selectedIndex(), 0);

    auto all = as<SimpleParameter>(padding->options[1]);
    EXPECT_EQ(all->info, ParameterInfo::inner("EdgeInsets.all"));
    EXPECT_TRUE(all->required);
    EXPECT_FALSE(all->defaultValue);

    auto only = as<ComplexParameter>(padding->options[2]);
    EXPECT_EQ(only->info, ParameterInfo::inner("EdgeInsets.only"));
    EXPECT_EQ(displayNames(only->params), (std::vector<std::string>{"Top", "Left", "Bottom", "Right"}));
    const char *icons[] = {"arrow_upward", "arrow_back", "arrow_downward", "arrow_forward"};
    for (size_t i = 0; i < 4; ++i) {
        auto side = as<SimpleParameter>(only->params[i]);
        EXPECT_EQ(side->info, ParameterInfo::named(StringOperation::toLower(*side->displayName), true));
        EXPECT_TRUE(side->required);
        EXPECT_EQ(side->defaultValue, "0.0");
        EXPECT_EQ(side->config, (VisualConfig{0.5, icons[i], false}));
    }
    auto symmetric = as<ComplexParameter>(padding->options[3]);
    EXPECT_EQ(symmetric->info, ParameterInfo::inner("EdgeInsets.symmetric"));
    EXPECT_EQ(displayNames(symmetric->params), (std::vector<std::string>{"Horizontal", "Vertical"}));
    EXPECT_FALSE(as<SimpleParameter>(symmetric->params[0])->defaultValue);

    auto fixed = Parameters::paddingParameter(8.0, true);
    EXPECT_EQ(displayNames(fixed->options), (std::vector<std::string>{"All", "Only", "Symmetric"}));
    EXPECT_EQ(fixed->val, fixed->options[0]);
    EXPECT_EQ(as<SimpleParameter>(fixed->options[0])->defaultValue, "8.0");
}

TEST(LayoutParameters, SwitchingFromAllCarriesItsCode)
{
    auto padding = Parameters::paddingParameter();
    padding->updateParam(padding->options[1]);
    as<SimpleParameter>(padding->options[1])->compiler.code = "12";
    padding->updateParam(padding->options[2]);
    for (const auto &side : as<ComplexParameter>(padding->options[2])->params) {
        EXPECT_EQ(side->compiler.code, "12");
        EXPECT_TRUE(as<SimpleParameter>(side)->enable);
    }
    // From "None" nothing is carried.
    auto fresh = Parameters::paddingParameter();
    fresh->updateParam(fresh->options[3]);
    for (const auto &side : as<ComplexParameter>(fresh->options[3])->params)
        EXPECT_EQ(side->compiler.code, "");
    // Between "Only" and "Symmetric" nothing is carried either.
    padding->updateParam(padding->options[3]);
    for (const auto &side : as<ComplexParameter>(padding->options[3])->params)
        EXPECT_EQ(side->compiler.code, "");
}

TEST(LayoutParameters, MarginIsPaddingUnderAnotherName)
{
    auto margin = Parameters::marginParameter();
    EXPECT_EQ(margin->displayName, "Margin");
    EXPECT_EQ(margin->info, ParameterInfo::named("margin", true));
    EXPECT_EQ(margin->id, "padding");
    EXPECT_EQ(displayNames(margin->options), (std::vector<std::string>{"None", "All", "Only", "Symmetric"}));
    ASSERT_TRUE(margin->onChange);
}

TEST(LayoutParameters, BoxConstraintsAlternatives)
{
    auto constraints = Parameters::boxConstraintsParameter();
    EXPECT_EQ(constraints->displayName, "Constraints");
    EXPECT_EQ(constraints->id, "constraints");
    EXPECT_EQ(constraints->info, ParameterInfo::named("constraints", true));
    EXPECT_EQ(displayNames(constraints->options),
              (std::vector<std::string>{"None", "Tight", "Loose", "Expand", "Custom"}));
    EXPECT_EQ(constraints->selectedIndex(), 0);

    EXPECT_EQ(constraints->options[1]->info, ParameterInfo::inner("BoxConstraints.tightFor"));
    EXPECT_EQ(constraints->options[2]->info, ParameterInfo::inner("BoxConstraints.loose"));
    EXPECT_EQ(constraints->options[3]->info, ParameterInfo::inner("BoxConstraints.expand"));
    auto custom = as<ComplexParameter>(constraints->options[4]);
    EXPECT_EQ(custom->info, ParameterInfo::inner("BoxConstraints"));
    EXPECT_EQ(displayNames(custom->params),
              (std::vector<std::string>{"Min Width", "Max Width", "Min Height", "Max Height"}));
    const std::optional<std::string> defaults[] = {"0.0", "double.infinity", "0.0", "double.infinity"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(as<SimpleParameter>(custom->params[i])->defaultValue, defaults[i]);
        EXPECT_TRUE(custom->params[i]->required);
    }
    auto tight = as<ComplexParameter>(constraints->options[1]);
    EXPECT_EQ(displayNames(tight->params), (std::vector<std::string>{"Width", "Height"}));
    EXPECT_FALSE(as<SimpleParameter>(tight->params[0])->defaultValue);
}

TEST(LayoutParameters, ExpandConstraintsAreWrittenAndReadBack)
{
    auto constraints = Parameters::boxConstraintsParameter();
    constraints->update(3);
    const std::string code = constraints->exportCode(nullptr);
    EXPECT_EQ(code, "constraints:BoxConstraints.expand()");
    EXPECT_TRUE(checkDartExpression("f(" + code + ")").empty());
    auto value = constraints->value();
    const auto *c = std::any_cast<toolkit::BoxConstraints>(&value);
    ASSERT_TRUE(c);
    EXPECT_EQ(*c, toolkit::BoxConstraints(toolkit::kInfinity, toolkit::kInfinity, toolkit::kInfinity,
                                          toolkit::kInfinity));

    // A copy keeps the alternative's own code form.
    auto copy = std::static_pointer_cast<ChoiceParameter>(constraints->cloneParameter());
    EXPECT_EQ(copy->exportCode(nullptr), code);

    auto read = Parameters::boxConstraintsParameter();
    read->fromCode(code, nullptr);
    EXPECT_EQ(read->selectedIndex(), 3);
    EXPECT_EQ(read->exportCode(nullptr), code);
}

TEST(LayoutParameters, PreferredSize)
{
    auto size = Parameters::sizeParameter();
    EXPECT_EQ(size->displayName, "Size");
    EXPECT_EQ(size->info, ParameterInfo::inner("Size", "preferredSize"));
    EXPECT_TRUE(size->required);
    EXPECT_TRUE(size->enable);
    EXPECT_EQ(displayNames(size->params), (std::vector<std::string>{"W", "H"}));
    for (const auto &p : size->params) {
        EXPECT_EQ(p->info, ParameterInfo::simple());
        EXPECT_TRUE(p->required);
        EXPECT_EQ(as<SimpleParameter>(p)->defaultValue, "0.0");
    }
}

} // namespace
} // namespace brevane

#include "compiler/dart_syntax/dart_syntax.h"
#include "parameter/parameters.h"
#include "parameter/standard/standard_test_support.h"
#include "toolkit/material/shape_border.h"
#include "toolkit/painting/decoration.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {

using dart_syntax::checkDartExpression;

using standard_testing::as;

// An argument text checked as Dart inside a call.
void expectDart(const std::string &argument)
{
    EXPECT_TRUE(checkDartExpression("f(" + argument + ")").empty()) << argument;
}

std::vector<std::string> displayNames(const std::vector<ParameterPtr> &params)
{
    std::vector<std::string> names;
    for (const auto &p : params)
        names.push_back(p->displayName.value_or("<none>"));
    return names;
}

TEST(DecorationParameters, FreshDecorationWritesItsShapeOnly)
{
    auto decoration = Parameters::decorationParameter();
    EXPECT_EQ(decoration->displayName, "Decoration");
    EXPECT_EQ(decoration->info, ParameterInfo::inner("BoxDecoration", "decoration"));
    ASSERT_EQ(decoration->params.size(), 6u);
    const std::string code = decoration->exportCode(nullptr);
    EXPECT_EQ(code, "decoration:BoxDecoration(shape:BoxShape.rectangle,)");
    expectDart(code);

    auto value = decoration->value();
    const auto *box = std::any_cast<toolkit::BoxDecoration>(&value);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->shape, toolkit::BoxShape::rectangle);
    EXPECT_FALSE(box->color);
    EXPECT_FALSE(box->border);
    EXPECT_FALSE(box->gradient);
    EXPECT_TRUE(box->boxShadow.empty());
}

TEST(DecorationParameters, FixedChoices)
{
    struct Case {
        std::shared_ptr<ChoiceValueParameter> choice;
        const char *argument;
        const char *defaultKey;
        std::vector<std::string> keys;
        const char *prefix;
    };
    const Case cases[] = {
        {Parameters::boxShapeParameter(), "shape", "rectangle", {"rectangle", "circle"}, "BoxShape."},
        {Parameters::blurStyleParameter(), "blurStyle", "normal", {"solid", "normal", "inner", "outer"},
         "BlurStyle."},
        {Parameters::tileModeParameter(), "tileMode", "clamp", {"clamp", "mirror", "decal", "repeated"},
         "TileMode."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.argument);
        EXPECT_EQ(c.choice->info, ParameterInfo::named(c.argument, true));
        EXPECT_TRUE(c.choice->required);
        EXPECT_EQ(c.choice->defaultValue, c.defaultKey);
        ASSERT_EQ(c.choice->options.size(), c.keys.size());
        for (size_t i = 0; i < c.keys.size(); ++i)
            EXPECT_EQ(c.choice->options[i].first, c.keys[i]);
        EXPECT_EQ(c.choice->exportCode(nullptr), std::string(c.argument) + ":" + c.prefix + c.defaultKey);
    }
}

TEST(DecorationParameters, BorderOnlyWritesFourIndependentSides)
{
    auto border = Parameters::borderParameter();
    EXPECT_EQ(displayNames(border->options), (std::vector<std::string>{"None", "All", "Only"}));
    EXPECT_EQ(border->exportCode(nullptr), "");
    border->update(2);
    const std::string code = border->exportCode(nullptr);
    EXPECT_EQ(code, "border:Border(left:BorderSide.none,top:BorderSide.none,right:BorderSide.none,"
                    "bottom:BorderSide.none,)");
    expectDart(code);
    auto only = as<ComplexParameter>(border->options[2]);
    EXPECT_EQ(displayNames(only->params), (std::vector<std::string>{"Left", "Top", "Right", "Bottom"}));
    // Enabling one side leaves the others as built.
    as<ChoiceParameter>(only->params[1])->update(1);
    EXPECT_EQ(as<ChoiceParameter>(only->params[0])->selectedIndex(), 0);
    auto value = border->value();
    const auto *b = std::any_cast<toolkit::Border>(&value);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->top.width, 2.0);
    EXPECT_EQ(b->top.color, toolkit::Color(0xFF9E9E9E));
    EXPECT_EQ(b->left, toolkit::BorderSide::none());

    border->update(1);
    const std::string all = border->exportCode(nullptr);
    expectDart(all);
    EXPECT_EQ(all.rfind("border:Border.all(", 0), 0u) << all;
}

TEST(DecorationParameters, BorderRadiusCornersInTheirOrder)
{
    auto radius = Parameters::borderRadiusParameter();
    EXPECT_EQ(displayNames(radius->options), (std::vector<std::string>{"None", "Circular", "Only"}));
    radius->update(2);
    auto only = as<ComplexParameter>(radius->options[2]);
    EXPECT_EQ(displayNames(only->params),
              (std::vector<std::string>{"Top Left", "Bottom Left", "Top Right", "Bottom Right"}));
    const char *codes[] = {"1", "2", "3", "4"};
    for (size_t i = 0; i < 4; ++i)
        only->params[i]->setCode(codes[i]);
    const std::string code = radius->exportCode(nullptr);
    EXPECT_EQ(code, "borderRadius:BorderRadius.only(topLeft:Radius.circular(1),bottomLeft:Radius.circular(2),"
                    "topRight:Radius.circular(3),bottomRight:Radius.circular(4),)");
    expectDart(code);
    auto value = radius->value();
    const auto *r = std::any_cast<toolkit::BorderRadius>(&value);
    ASSERT_TRUE(r);
    EXPECT_EQ(*r, toolkit::BorderRadius::only(toolkit::Radius::circular(1), toolkit::Radius::circular(3),
                                             toolkit::Radius::circular(2), toolkit::Radius::circular(4)));
}

TEST(DecorationParameters, OffsetAndShadow)
{
    auto offset = Parameters::offsetParameter(0.0, "feedbackOffset");
    EXPECT_EQ(offset->exportCode(nullptr), "feedbackOffset:Offset(0.0,0.0,)");
    EXPECT_EQ(displayNames(offset->params), (std::vector<std::string>{"X", "Y"}));

    auto shadows = Parameters::boxShadowListParameter();
    EXPECT_EQ(shadows->exportCode(nullptr), "");
    shadows->params.push_back(shadows->generator());
    const std::string code = shadows->exportCode(nullptr);
    expectDart(code);
    EXPECT_EQ(code.rfind("boxShadow:[BoxShadow(", 0), 0u) << code;
}

TEST(DecorationParameters, LinearGradientNeedsTwoColours)
{
    auto gradient = Parameters::linearGradientParameter();
    auto colors = as<ListParameter>(gradient->params[0]);
    ASSERT_EQ(colors->params.size(), 2u);
    // Unedited optional colours have no value yet: the preview shows white to blue.
    auto fresh = gradient->value();
    ASSERT_TRUE(std::any_cast<toolkit::Gradient>(&fresh));
    colors->params[0]->setCode("Color(0xFF009FFD)");
    colors->params[1]->setCode("Color(0xFF2A2A72)");
    auto value = gradient->value();
    const auto *g = std::any_cast<toolkit::Gradient>(&value);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->colors(), (std::vector<toolkit::Color>{toolkit::Color(0xFF009FFD), toolkit::Color(0xFF2A2A72)}));
    colors->params.pop_back();
    value = gradient->value();
    g = std::any_cast<toolkit::Gradient>(&value);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->colors(), (std::vector<toolkit::Color>{toolkit::Color(0xFFFFFFFF), toolkit::Color(0xFF2196F3)}));

    auto choice = Parameters::gradientParameter();
    choice->update(1);
    const std::string code = choice->exportCode(nullptr);
    expectDart(code);
    EXPECT_EQ(code.rfind("gradient:LinearGradient(colors:[", 0), 0u) << code;
}

TEST(DecorationParameters, ShapeBorderRequiredOrOptional)
{
    auto shape = Parameters::shapeBorderParameter();
    EXPECT_EQ(shape->displayName, "Shape Border");
    EXPECT_EQ(shape->info, ParameterInfo::named("shape", true));
    EXPECT_EQ(displayNames(shape->options), (std::vector<std::string>{"Round Rectangular Border"}));
    auto rounded = as<ComplexParameter>(shape->options[0]);
    EXPECT_EQ(rounded->info, ParameterInfo::inner("RoundedRectangleBorder"));
    auto radius = as<ChoiceParameter>(rounded->params[0]);
    // Required, so the border radius has no "None" and starts on "circular".
    EXPECT_EQ(displayNames(radius->options), (std::vector<std::string>{"Circular", "Only"}));
    EXPECT_EQ(rounded->params[1]->info, ParameterInfo::named("side", true));
    radius->options[0]->setCode("10");
    as<ChoiceParameter>(rounded->params[1])->update(1);
    const std::string code = shape->exportCode(nullptr);
    EXPECT_EQ(code, "shape:RoundedRectangleBorder(borderRadius:BorderRadius.circular(10),"
                    "side:BorderSide(color:const Color(0xff9e9e9e),width:2.0,),)");
    expectDart(code);
    auto value = shape->value();
    const auto *border = std::any_cast<toolkit::ShapeBorder>(&value);
    ASSERT_TRUE(border);
    EXPECT_EQ(border->borderRadius, toolkit::BorderRadius::circular(10));
    EXPECT_EQ(border->side.width, 2.0);

    auto optional = Parameters::shapeBorderParameter("customBorder", false);
    EXPECT_EQ(displayNames(optional->options), (std::vector<std::string>{"None", "Round Rectangular Border"}));
    EXPECT_EQ(optional->exportCode(nullptr), "");
    EXPECT_FALSE(optional->value().has_value());
    optional->update(1);
    EXPECT_EQ(optional->exportCode(nullptr).rfind("customBorder:RoundedRectangleBorder(", 0), 0u);
}

} // namespace
} // namespace brevane

#include "compiler/dart_syntax/dart_syntax.h"
#include "models/vyk_ui_core/component/component_export.h"
#include "parameter/parameters.h"
#include "parameter/standard/image_parameters.h"
#include "parameter/standard/standard_test_support.h"
#include "../parameter_test_fixture.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {
using dart_syntax::checkDartExpression;

using standard_testing::as;

TEST(ImageParameters, FixedChoices)
{
    struct Case {
        ParameterPtr choice;
        const char *displayName;
        const char *argument;
        bool optionalArgument;
        bool required;
        std::optional<std::string> defaultKey;
        std::vector<std::string> firstKeys;
        size_t count;
        const char *lastKey;
        const char *prefix;
    };
    const Case cases[] = {
        {Parameters::boxFitParameter(), "Box-fit", "fit", true, true, "none", {"none", "fill", "fitWidth"}, 7,
         "cover", "BoxFit."},
        {Parameters::filterQualityParameter(), "Filter-quality", "filterQuality", true, true, "medium",
         {"none", "low", "medium"}, 4, "high", "FilterQuality."},
        {Parameters::blendModeParameter("colorBlendMode"), "Color Blend Mode", "colorBlendMode", true, false,
         std::nullopt, {"clear", "src", "dst"}, 29, "luminosity", "BlendMode."},
        {Parameters::blendModeParameter("Blend Mode", "srcIn"), "Blend Mode", "Blend Mode", false, true, "srcIn",
         {"clear", "src", "dst"}, 29, "luminosity", "BlendMode."},
    };
    for (const auto &c : cases) {
        auto choice = as<ChoiceValueParameter>(c.choice);
        ASSERT_TRUE(choice);
        SCOPED_TRACE(c.argument);
        EXPECT_EQ(choice->displayName, c.displayName);
        EXPECT_EQ(choice->info, ParameterInfo::named(c.argument, c.optionalArgument));
        EXPECT_EQ(choice->required, c.required);
        EXPECT_EQ(choice->defaultValue, c.defaultKey);
        ASSERT_EQ(choice->options.size(), c.count);
        for (size_t i = 0; i < c.firstKeys.size(); ++i)
            EXPECT_EQ(choice->options[i].first, c.firstKeys[i]);
        EXPECT_EQ(choice->options.back().first, c.lastKey);
        ASSERT_TRUE(choice->getCode);
        for (const auto &[key, code] : choice->options) {
            EXPECT_EQ(code, c.prefix + key);
            EXPECT_EQ(choice->getCode(key), code);
            EXPECT_TRUE(checkDartExpression(code).empty()) << code;
        }
    }
    // Without a mode nothing is chosen; with one it is chosen from the start.
    EXPECT_TRUE(as<ChoiceValueParameter>(Parameters::blendModeParameter("colorBlendMode"))->selectedKey.is_null());
    EXPECT_EQ(as<ChoiceValueParameter>(Parameters::blendModeParameter("Blend Mode", "color"))->selectedKey, "color");
}

TEST(ImageParameters, ColorFilter)
{
    struct Case {
        const char *key;
        std::optional<uint32_t> colour;
    };
    for (const auto &c : {Case{"srcIn", std::nullopt}, Case{"color", 0xFF000000u}}) {
        auto filter = as<ComplexParameter>(Parameters::colorFilterParameter(c.key, c.colour));
        SCOPED_TRACE(c.key);
        EXPECT_EQ(filter->displayName, "Color-filter");
        EXPECT_TRUE(filter->required);
        EXPECT_TRUE(filter->enable);
        EXPECT_EQ(filter->info, ParameterInfo::inner("ColorFilter.mode", "colorFilter"));
        ASSERT_EQ(filter->params.size(), 2u);
        auto colour = as<SimpleParameter>(filter->params[0]);
        EXPECT_EQ(colour->type, "Color");
        EXPECT_EQ(colour->info, ParameterInfo::simple());
        EXPECT_EQ(colour->required, c.colour.has_value());
        EXPECT_EQ(colour->defaultValue, Parameters::getColorParameter(c.colour)->defaultValue);
        EXPECT_EQ(colour->defaultValue.has_value(), c.colour.has_value());
        // No colour: the colour is off, so the whole filter is absent.
        EXPECT_EQ(colour->enable, c.colour.has_value());
        auto mode = as<ChoiceValueParameter>(filter->params[1]);
        EXPECT_EQ(mode->info, ParameterInfo::simple());
        EXPECT_TRUE(mode->required);
        EXPECT_EQ(mode->defaultValue, c.key);
        EXPECT_EQ(mode->selectedKey, c.key);
        ASSERT_TRUE(filter->absentWhen);
        EXPECT_EQ(filter->absentWhen(filter->params), std::optional<bool>(!c.colour.has_value()));
        colour->compiler.code = "Color(0xff000000)";
        colour->enable = true;
        EXPECT_EQ(filter->absentWhen(filter->params), std::optional<bool>(false));
    }
}

TEST(ImageParameters, ImageBytesFilterAndPainter)
{
    auto image = as<SimpleParameter>(Parameters::imageParameter());
    EXPECT_EQ(image->displayName, "Choose Image");
    EXPECT_EQ(image->type, "VykImage");
    EXPECT_TRUE(image->required);
    EXPECT_EQ(image->info, ParameterInfo::simple());
    EXPECT_EQ(image->inputType, ParamInputType::image);

    auto bytes = as<SimpleParameter>(Parameters::bytesParameter());
    EXPECT_EQ(bytes->displayName, "Bytes");
    EXPECT_TRUE(bytes->required);
    EXPECT_FALSE(bytes->defaultValue);
    EXPECT_EQ(bytes->info, ParameterInfo::simple());

    auto filter = as<ComplexParameter>(Parameters::filterParameter());
    EXPECT_FALSE(filter->displayName);
    EXPECT_TRUE(filter->required);
    EXPECT_EQ(filter->info, ParameterInfo::inner("ImageFilter.blur", "filter"));
    ASSERT_EQ(filter->params.size(), 2u);
    const char *names[] = {"sigmaX", "sigmaY"};
    const char *shown[] = {"Sigma X", "Sigma Y"};
    for (size_t i = 0; i < 2; ++i) {
        auto sigma = as<SimpleParameter>(filter->params[i]);
        EXPECT_EQ(sigma->info, ParameterInfo::named(names[i], true));
        EXPECT_EQ(sigma->displayName, shown[i]);
        EXPECT_TRUE(sigma->required);
        EXPECT_FALSE(sigma->defaultValue);
        EXPECT_EQ(sigma->initialValue, "0.1");
    }

    auto painter = as<CodeParameter>(Parameters::painterParameter());
    EXPECT_EQ(painter->displayName, "Painter");
    EXPECT_TRUE(painter->required);
    EXPECT_EQ(painter->info, ParameterInfo::named("painter", true));
    EXPECT_EQ(painter->actionCode, "\n void paint(Canvas canvas,Size size){\n  // TODO: implement your logic here\n"
                                   "  \n  }\n  \n  bool shouldRepaint(painter) => true;\n  ");
}

TEST(ImageValues, KeysAndFilters)
{
    EXPECT_EQ(boxFitFromKey("scaleDown"), toolkit::BoxFit::scaleDown);
    EXPECT_EQ(boxFitFromKey("none"), toolkit::BoxFit::none);
    EXPECT_FALSE(boxFitFromKey("stretch"));
    EXPECT_EQ(filterQualityFromKey("high"), toolkit::FilterQuality::high);
    EXPECT_EQ(blendModeFromKey("xor"), toolkit::BlendMode::xor_);
    EXPECT_EQ(blendModeFromKey("luminosity"), toolkit::BlendMode::luminosity);
    EXPECT_FALSE(blendModeFromKey("Color"));

    // Absent while the colour is; then the colour under the chosen mode.
    EXPECT_FALSE(colorFilterValue({std::any(), std::string("BlendMode.srcIn")}));
    const auto filter = colorFilterValue({toolkit::Color(0xFF000000), std::string("BlendMode.color")});
    ASSERT_TRUE(filter);
    EXPECT_EQ(filter->kind(), toolkit::ColorFilter::Kind::mode);

    EXPECT_EQ(blurFilterValue({0.1, int64_t(2)}), (BlurFilterValue{0.1, 2}));
    EXPECT_EQ(blurFilterValue({std::string("3"), 1.0}), (BlurFilterValue{3, 1}));
    EXPECT_FALSE(blurFilterValue({std::any(), 1.0}));
    EXPECT_FALSE(blurFilterValue({std::string("x"), 1.0}));
}

class ImageFilterTree : public testing::ParameterFixture {};

TEST_F(ImageFilterTree, FiltersTakeTheirValuesFromTheirSubParameters)
{
    auto absent = as<ComplexParameter>(Parameters::colorFilterParameter("srcIn", std::nullopt));
    EXPECT_FALSE(absent->value().has_value());
    absent->params[0]->setCode("Color(0xFF112233)");
    auto set = absent->value();
    ASSERT_TRUE(std::any_cast<toolkit::ColorFilter>(&set));
    EXPECT_EQ(std::any_cast<toolkit::ColorFilter>(set),
              toolkit::ColorFilter::mode(toolkit::Color(0xFF112233), toolkit::BlendMode::srcIn));

    auto black = as<ComplexParameter>(Parameters::colorFilterParameter("color", 0xFF000000u));
    auto present = black->value();
    ASSERT_TRUE(std::any_cast<toolkit::ColorFilter>(&present));
    EXPECT_EQ(std::any_cast<toolkit::ColorFilter>(present),
              toolkit::ColorFilter::mode(toolkit::Color(0xFF000000), toolkit::BlendMode::color));

    // Without a chosen image the value is an image without name; exporting
    // it still stops with the kind's message.
    auto image = as<SimpleParameter>(Parameters::imageParameter());
    auto none = image->value();
    ASSERT_TRUE(std::any_cast<VykImage>(&none));
    EXPECT_EQ(std::any_cast<VykImage>(none).name, std::optional<std::string>(""));
    EXPECT_FALSE(std::any_cast<VykImage>(none).id);
    EXPECT_THROW(image->exportCode(&project()), ExportGenerationError);
    image->setCode("logo.png");
    EXPECT_EQ(image->exportCode(&project()), "'assets/images/logo.png'");

    auto blur = as<ComplexParameter>(Parameters::filterParameter());
    blur->params[0]->setCode("2");
    blur->params[1]->setCode("0.5");
    auto sigmas = blur->value();
    ASSERT_TRUE(std::any_cast<BlurFilterValue>(&sigmas));
    EXPECT_EQ(std::any_cast<BlurFilterValue>(sigmas), (BlurFilterValue{2, 0.5}));
}

TEST(LoaderParameters, IndicatorType)
{
    auto indicator = as<ChoiceValueParameter>(Parameters::indicatorTypeParameter());
    EXPECT_EQ(indicator->displayName, "Indicator Type");
    EXPECT_EQ(indicator->info, ParameterInfo::named("indicatorType", true));
    EXPECT_TRUE(indicator->required);
    EXPECT_EQ(indicator->defaultValue, "ballBeat");
    ASSERT_EQ(indicator->options.size(), 34u);
    EXPECT_EQ(indicator->options.front().first, "ballPulse");
    EXPECT_EQ(indicator->options[19].first, "ballBeat");
    EXPECT_EQ(indicator->options.back().first, "circleStrokeSpin");
    ASSERT_TRUE(indicator->getCode);
    for (const auto &[key, code] : indicator->options) {
        EXPECT_EQ(code, "Indicator." + key);
        EXPECT_EQ(indicator->getCode(key), code);
        EXPECT_TRUE(checkDartExpression(code).empty());
    }
}

TEST(IconParameter, FreshParameterChoosesCloseFromTheCatalogue)
{
    auto icon = as<ChoiceValueParameter>(Parameters::iconParameter());
    EXPECT_EQ(icon->displayName, "Icon");
    EXPECT_EQ(icon->info, ParameterInfo::simple());
    EXPECT_TRUE(icon->required);
    EXPECT_EQ(icon->defaultValue, "close");
    ASSERT_TRUE(icon->config);
    EXPECT_EQ(icon->config->width, 0.5);
    EXPECT_EQ(icon->config->labelVisible, false);
    ASSERT_TRUE(icon->getCode && icon->fromCodeToKey);
    EXPECT_EQ(icon->getCode("class_"), "Icons.class_");
    EXPECT_EQ(icon->getCode("stored_key_not_in_catalogue"), "Icons.stored_key_not_in_catalogue");
    EXPECT_EQ(icon->fromCodeToKey("Ionicons.search"), "search");
    EXPECT_EQ(icon->fromCodeToKey("Icons.search"), "search");
    ASSERT_FALSE(icon->options.empty());
    const auto home = std::find_if(icon->options.begin(), icon->options.end(),
                                   [](const auto &o) { return o.first == "home_outlined"; });
    ASSERT_NE(home, icon->options.end());
    EXPECT_EQ(home->second, "Icons.home_outlined");
    EXPECT_TRUE(checkDartExpression(home->second).empty());
    // Two parameters share no state.
    auto other = as<ChoiceValueParameter>(Parameters::iconParameter());
    icon->selectedKey = "home";
    EXPECT_TRUE(other->selectedKey.is_null() || other->selectedKey == "close");
}

} // namespace
} // namespace brevane

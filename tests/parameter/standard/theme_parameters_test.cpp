#include "compiler/dart_syntax/dart_syntax.h"
#include "compiler/vyk_converter.h"
#include "models/vyk_ui_core/component/component_read_context.h"
#include "parameter/parameters.h"
#include "parameter/standard/standard_test_support.h"
#include "parameter/standard/theme_parameters.h"
#include "../parameter_test_fixture.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {
using dart_syntax::checkDartExpression;

using standard_testing::as;

std::vector<std::string> argumentNames(const ComplexParameter &group)
{
    std::vector<std::string> names;
    for (const auto &p : group.params)
        names.push_back(p->info.name);
    return names;
}

std::vector<std::string> choiceKeys(const ChoiceValueParameter &choice)
{
    std::vector<std::string> result;
    for (const auto &[key, code] : choice.options)
        result.push_back(key);
    return result;
}

TEST(ThemeParameters, GroupsAreBuiltOffUnderTheirClassAndArgument)
{
    struct Case {
        ParameterPtr (*factory)();
        const char *displayName;
        const char *className;
        const char *argument;
        size_t size;
    };
    const Case cases[] = {
        {&Parameters::themeDataParameter, "Theme", "ThemeData", "", 17},
        {&Parameters::colorSchemeParameter, "Color Scheme", "ColorScheme", "colorScheme", 47},
        {&Parameters::appBarTheme, "App Bar Theme", "AppBarThemeData", "appBarTheme", 7},
        {&Parameters::floatingActionButtonTheme, "Floating Action Button Theme", "FloatingActionButtonThemeData",
         "floatingActionButtonTheme", 8},
        {&Parameters::radioThemeParameter, "Radio Theme", "RadioThemeData", "radioTheme", 3},
        {&Parameters::bottomNavigationBarTheme, "Bottom Navigation Bar Theme", "BottomNavigationBarThemeData",
         "bottomNavigationBarTheme", 3},
    };
    for (const auto &c : cases) {
        auto group = as<ComplexParameter>(c.factory());
        ASSERT_TRUE(group);
        SCOPED_TRACE(c.className);
        EXPECT_EQ(group->displayName, c.displayName);
        EXPECT_FALSE(group->required);
        EXPECT_FALSE(group->enable);
        EXPECT_EQ(group->info, ParameterInfo::inner(c.className, c.argument));
        EXPECT_EQ(group->params.size(), c.size);
    }
}

TEST(ThemeParameters, SubParametersInOrder)
{
    auto theme = as<ComplexParameter>(Parameters::themeDataParameter());
    EXPECT_EQ(argumentNames(*theme),
              (std::vector<std::string>{"scaffoldBackgroundColor", "primaryColor", "secondaryHeaderColor",
                                        "primaryColorLight", "primaryColorDark", "cardColor", "focusColor",
                                        "hoverColor", "splashColor", "hintColor", "visualDensity", "radioTheme",
                                        "floatingActionButtonTheme", "appBarTheme", "useMaterial3", "colorScheme",
                                        "bottomNavigationBarTheme"}));
    for (size_t i = 0; i < 10; ++i) {
        auto colour = as<SimpleParameter>(theme->params[i]);
        EXPECT_EQ(colour->type, "Color");
        EXPECT_FALSE(colour->required);
        EXPECT_FALSE(colour->enable) << colour->info.name;
        EXPECT_FALSE(colour->defaultValue);
        EXPECT_EQ(colour->inputType, ParamInputType::color);
    }
    auto useMaterial3 = as<BooleanParameter>(theme->params[14]);
    EXPECT_TRUE(useMaterial3->required);
    EXPECT_EQ(useMaterial3->val, true);
    EXPECT_EQ(useMaterial3->info, ParameterInfo::named("useMaterial3", true, std::string("true")));

    auto appBar = as<ComplexParameter>(Parameters::appBarTheme());
    EXPECT_EQ(argumentNames(*appBar),
              (std::vector<std::string>{"color", "foregroundColor", "backgroundColor", "shadowColor", "elevation",
                                        "centerTitle", "toolbarHeight"}));
    EXPECT_TRUE(appBar->params[0]->hidden);
    EXPECT_FALSE(appBar->params[0]->generateCode);
    for (size_t i = 1; i < appBar->params.size(); ++i)
        EXPECT_FALSE(appBar->params[i]->hidden);
    auto centerTitle = as<BooleanParameter>(appBar->params[5]);
    EXPECT_FALSE(centerTitle->required);
    EXPECT_FALSE(centerTitle->val);
    EXPECT_FALSE(centerTitle->info.defaultCode);

    auto fab = as<ComplexParameter>(Parameters::floatingActionButtonTheme());
    EXPECT_EQ(argumentNames(*fab),
              (std::vector<std::string>{"backgroundColor", "focusColor", "hoverColor", "splashColor",
                                        "enableFeedback", "elevation", "focusElevation", "disabledElevation"}));
    EXPECT_EQ(fab->params[6]->displayName, "Focus Elevation");

    auto radio = as<ComplexParameter>(Parameters::radioThemeParameter());
    EXPECT_EQ(argumentNames(*radio), (std::vector<std::string>{"fillColor", "overlayColor", "visualDensity"}));
    auto fill = as<ComplexParameter>(radio->params[0]);
    EXPECT_EQ(fill->info, ParameterInfo::inner("WidgetStateProperty.all", "fillColor"));
    ASSERT_EQ(fill->params.size(), 1u);
    EXPECT_EQ(fill->params[0]->info, ParameterInfo::simple());
    EXPECT_EQ(fill->params[0]->displayName, "Fill Color");

    auto bar = as<ComplexParameter>(Parameters::bottomNavigationBarTheme());
    EXPECT_EQ(argumentNames(*bar),
              (std::vector<std::string>{"backgroundColor", "selectedItemColor", "unselectedItemColor"}));
}

TEST(ThemeParameters, ColorSchemeStartsWithBrightnessAndTheEightRequiredColours)
{
    auto scheme = as<ComplexParameter>(Parameters::colorSchemeParameter());
    ASSERT_EQ(scheme->params.size(), 47u);
    EXPECT_TRUE(as<ChoiceValueParameter>(scheme->params[0]));
    for (size_t i = 0; i < 8; ++i) {
        auto colour = as<SimpleParameter>(scheme->params[i + 1]);
        EXPECT_EQ(colour->info, ParameterInfo::named(kRequiredSchemeColors[i].name, true));
        EXPECT_TRUE(colour->required);
        EXPECT_TRUE(colour->enable);
        EXPECT_EQ(colour->defaultValue, Parameters::getColorParameter(kRequiredSchemeColors[i].argb)->defaultValue);
        EXPECT_TRUE(checkDartExpression(*colour->defaultValue).empty());
    }
    EXPECT_EQ(scheme->params[9]->info.name, "primaryContainer");
    EXPECT_EQ(scheme->params[46]->info.name, "onTertiaryFixedVariant");
    for (size_t i = 9; i < 47; ++i)
        EXPECT_FALSE(as<SimpleParameter>(scheme->params[i])->required);
}

TEST(ThemeParameters, ChoicesWriteTheirPrefixAndKey)
{
    struct Case {
        ParameterPtr (*factory)();
        const char *displayName;
        const char *argument;
        bool required;
        std::vector<std::string> keys;
        const char *prefix;
    };
    const Case cases[] = {
        {&Parameters::brightnessParameter, "Brightness", "brightness", false, {"light", "dark"}, "Brightness."},
        {&Parameters::themeModeParameter, "Theme Mode", "themeMode", true, {"light", "dark", "system"},
         "ThemeMode."},
    };
    for (const auto &c : cases) {
        auto choice = as<ChoiceValueParameter>(c.factory());
        ASSERT_TRUE(choice);
        EXPECT_EQ(choice->displayName, c.displayName);
        EXPECT_EQ(choice->info, ParameterInfo::named(c.argument, true));
        EXPECT_EQ(choice->required, c.required);
        EXPECT_EQ(choice->defaultValue, "light");
        EXPECT_EQ(choiceKeys(*choice), c.keys);
        ASSERT_TRUE(choice->getCode);
        for (const auto &[key, code] : choice->options) {
            EXPECT_EQ(code, c.prefix + key);
            EXPECT_EQ(choice->getCode(key), code);
            EXPECT_TRUE(checkDartExpression(code).empty()) << code;
        }
    }
}

TEST(ThemeParameters, AppBarMigrationMovesALegacyColour)
{
    struct Case {
        const char *name;
        const char *legacy;
        const char *background;
        const char *backgroundAfter;
    };
    const Case cases[] = {
        {"legacy only", "Color(0xff112233)", "", "Color(0xff112233)"},
        {"both set: background keeps its own", "Color(0xff112233)", "Color(0xff445566)", "Color(0xff445566)"},
        {"blank legacy changes nothing", "  ", "Color(0xff445566)", "Color(0xff445566)"},
        {"neither", "", "", ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto appBar = as<ComplexParameter>(Parameters::appBarTheme());
        auto legacy = as<SimpleParameter>(appBar->params[0]);
        auto background = as<SimpleParameter>(appBar->params[2]);
        legacy->compiler.code = c.legacy;
        legacy->enable = true;
        background->compiler.code = c.background;
        background->enable = *c.background != 0;
        migrateAppBarTheme(appBar->params);
        EXPECT_EQ(background->compiler.code, c.backgroundAfter);
        if (std::string(c.legacy).find_first_not_of(' ') != std::string::npos) {
            EXPECT_EQ(legacy->compiler.code, "");
            EXPECT_FALSE(legacy->enable);
            EXPECT_TRUE(background->enable);
        }
    }

    // A legacy colour held only as a value moves as well.
    auto appBar = as<ComplexParameter>(Parameters::appBarTheme());
    auto legacy = as<SimpleParameter>(appBar->params[0]);
    auto background = as<SimpleParameter>(appBar->params[2]);
    legacy->val = HostColor{1, 1, 0, 0};
    migrateAppBarTheme(appBar->params);
    EXPECT_FALSE(legacy->val.has_value());
    ASSERT_TRUE(std::any_cast<HostColor>(&background->val));
    EXPECT_EQ(std::any_cast<HostColor>(background->val).red, 1);
}

TEST(ThemeParameters, StoredAppBarThemeMovesItsLegacyColourWhenRead)
{
    struct Case {
        const char *background;
        const char *expected;
    };
    for (const auto &c : {Case{"", "Color(0xff112233)"}, Case{"Color(0xff445566)", "Color(0xff445566)"}}) {
        auto appBar = as<ComplexParameter>(Parameters::appBarTheme());
        const Json stored = {{"code", ""},
                             {"enable", true},
                             {"params", Json::array({Json{{"code", "Color(0xff112233)"}, {"enable", true}},
                                                     Json{{"code", ""}},
                                                     Json{{"code", c.background}, {"enable", *c.background != 0}}})}};
        ComponentReadContext context;
        appBar->fromJson(stored, context);
        EXPECT_EQ(appBar->params[2]->compiler.code, c.expected);
        EXPECT_EQ(appBar->params[0]->compiler.code, "");
        EXPECT_FALSE(as<SimpleParameter>(appBar->params[0])->enable);
    }
}

TEST(ThemeParameters, TwoCallsShareNoParameter)
{
    auto theme = as<ComplexParameter>(Parameters::themeDataParameter());
    auto dark = as<ComplexParameter>(Parameters::themeDataParameter());
    theme->withDisplayName("Theme");
    dark->withDisplayName("Dark Theme");
    auto appBar = as<ComplexParameter>(theme->params[13]);
    appBar->params[2]->compiler.code = "Color(0xff000000)";
    EXPECT_EQ(as<ComplexParameter>(dark->params[13])->params[2]->compiler.code, "");
    EXPECT_NE(theme->params[13], dark->params[13]);
    EXPECT_EQ(dark->displayName, "Dark Theme");
}

TEST(ThemeParameters, OnlyThePrimaryColourIsMadeOpaque)
{
    auto theme = as<ComplexParameter>(Parameters::themeDataParameter());
    auto primary = as<SimpleParameter>(theme->params[1]);
    ASSERT_EQ(primary->info.name, "primaryColor");
    ASSERT_TRUE(primary->inputCalculateAs);
    EXPECT_EQ(std::any_cast<toolkit::Color>(primary->inputCalculateAs(toolkit::Color(0x20ABCDEF), true)),
              toolkit::Color(0xFFABCDEF));
    EXPECT_FALSE(as<SimpleParameter>(theme->params[0])->inputCalculateAs);
}

} // namespace
} // namespace brevane

namespace brevane {
namespace {

using toolkit::Color;

TEST(ThemeValues, ColorSchemeFallsBackToItsDefaultsWhateverTheBrightness)
{
    std::vector<std::any> values(47);
    values[0] = std::string("Brightness.dark");
    auto scheme = colorSchemeValue(values);
    EXPECT_EQ(scheme.brightness, toolkit::Brightness::dark);
    EXPECT_EQ(scheme.primary, Color(0xFF6750A4));
    EXPECT_EQ(scheme.onSurface, Color(0xFF1C1B1F));
    EXPECT_EQ(scheme.surface, Color(0xFFFFFBFE));
    // Unset roles derive from the roles they belong to.
    EXPECT_EQ(scheme.primaryContainer, scheme.primary);
    EXPECT_EQ(scheme.tertiary, scheme.secondary);
    EXPECT_EQ(scheme.surfaceContainerHighest, scheme.surface);

    values[1] = HostColor{1, 1, 0, 0};
    values[9] = Color(0xFF00FF00);
    values[46] = Color(0xFF0000FF);
    scheme = colorSchemeValue(values);
    EXPECT_EQ(scheme.primary, Color(0xFFFF0000));
    EXPECT_EQ(scheme.primaryContainer, Color(0xFF00FF00));
    EXPECT_EQ(scheme.onTertiaryFixedVariant, Color(0xFF0000FF));
    EXPECT_EQ(colorSchemeValue({}).brightness, toolkit::Brightness::light);
}

TEST(ThemeValues, AppBarBackgroundReadsTheLegacyColourWhenUnset)
{
    std::vector<std::any> values(7);
    values[0] = Color(0xFF111111);
    values[4] = int64_t(3);
    values[5] = true;
    auto theme = appBarThemeValue(values);
    EXPECT_EQ(theme.backgroundColor, Color(0xFF111111));
    EXPECT_EQ(theme.elevation, 3.0);
    EXPECT_EQ(theme.centerTitle, true);
    EXPECT_FALSE(theme.toolbarHeight);
    values[2] = Color(0xFF222222);
    EXPECT_EQ(appBarThemeValue(values).backgroundColor, Color(0xFF222222));
}

TEST(ThemeValues, ThemeWithNothingSetIsStillATheme)
{
    const auto theme = themeDataValue(std::vector<std::any>(17));
    EXPECT_TRUE(theme.useMaterial3);
    EXPECT_EQ(theme, toolkit::ThemeData::make({}));

    std::vector<std::any> values(17);
    values[0] = Color(0xFFABCDEF);
    values[14] = false;
    toolkit::AppBarTheme appBar;
    appBar.centerTitle = true;
    values[13] = appBar;
    std::vector<std::any> scheme(47);
    scheme[0] = std::string("Brightness.dark");
    values[15] = colorSchemeValue(scheme);
    const auto set = themeDataValue(values);
    EXPECT_EQ(set.scaffoldBackgroundColor, Color(0xFFABCDEF));
    EXPECT_FALSE(set.useMaterial3);
    EXPECT_EQ(set.appBarTheme.centerTitle, true);
    EXPECT_EQ(set.brightness, toolkit::Brightness::dark);
}

TEST(ThemeValues, ControlThemesAndPrimaryColourInput)
{
    std::vector<std::any> fab(8);
    fab[0] = Color(0xFF010203);
    fab[4] = true;
    fab[7] = 2.5;
    const auto fabTheme = floatingActionButtonThemeValue(fab);
    EXPECT_EQ(fabTheme.backgroundColor, Color(0xFF010203));
    EXPECT_EQ(fabTheme.enableFeedback, true);
    EXPECT_EQ(fabTheme.disabledElevation, 2.5);
    EXPECT_FALSE(fabTheme.elevation);

    std::vector<std::any> radio(3);
    radio[1] = Color(0xFF445566);
    radio[2] = toolkit::VisualDensity::compact();
    EXPECT_EQ(radioThemeValue(radio).overlayColor, Color(0xFF445566));
    EXPECT_EQ(radioThemeValue(radio).visualDensity, toolkit::VisualDensity::compact());
    EXPECT_EQ(bottomNavigationBarThemeValue({std::any(), Color(0xFF123456)}).selectedItemColor, Color(0xFF123456));

    EXPECT_EQ(std::any_cast<Color>(opaquePrimaryColor(Color(0x80123456), true)), Color(0xFF123456));
    EXPECT_FALSE(opaquePrimaryColor(std::any(), true).has_value());
}

class ThemeTree : public testing::ParameterFixture {};

TEST_F(ThemeTree, GroupsHaveAValueOnlyWhenSwitchedOn)
{
    auto theme = as<ComplexParameter>(Parameters::themeDataParameter());
    EXPECT_FALSE(theme->value().has_value());
    theme->enable = true;
    auto fresh = theme->value();
    ASSERT_TRUE(std::any_cast<toolkit::ThemeData>(&fresh));
    EXPECT_EQ(std::any_cast<toolkit::ThemeData>(fresh), toolkit::ThemeData::make({}));

    auto &p = theme->params;
    p[0]->setCode("Color(0xFF102030)");
    p[14]->setCode("false");
    auto scheme = as<ComplexParameter>(p[15]);
    scheme->enable = true;
    as<ChoiceValueParameter>(scheme->params[0])->selectedKey = "dark";
    scheme->params[9]->setCode("Color(0xFF00FF00)");
    auto appBar = as<ComplexParameter>(p[13]);
    appBar->enable = true;
    appBar->params[5]->setCode("true");
    auto set = theme->value();
    const auto *data = std::any_cast<toolkit::ThemeData>(&set);
    ASSERT_TRUE(data);
    EXPECT_EQ(data->scaffoldBackgroundColor, toolkit::Color(0xFF102030));
    EXPECT_FALSE(data->useMaterial3);
    EXPECT_EQ(data->brightness, toolkit::Brightness::dark);
    EXPECT_EQ(data->colorScheme.primary, toolkit::Color(0xFF6750A4));
    EXPECT_EQ(data->colorScheme.primaryContainer, toolkit::Color(0xFF00FF00));
    EXPECT_EQ(data->appBarTheme.centerTitle, true);

    struct Case {
        ParameterPtr group;
        const std::type_info &type;
    };
    const Case groups[] = {
        {Parameters::radioThemeParameter(), typeid(RadioThemeValue)},
        {Parameters::floatingActionButtonTheme(), typeid(FloatingActionButtonThemeValue)},
        {Parameters::bottomNavigationBarTheme(), typeid(BottomNavigationBarThemeValue)},
        {Parameters::appBarTheme(), typeid(toolkit::AppBarTheme)},
        {Parameters::colorSchemeParameter(), typeid(toolkit::ColorScheme)},
    };
    for (const auto &c : groups) {
        auto group = as<ComplexParameter>(c.group);
        SCOPED_TRACE(*group->displayName);
        EXPECT_FALSE(group->value().has_value());
        group->enable = true;
        EXPECT_EQ(group->value().type(), c.type);
    }
}

} // namespace
} // namespace brevane

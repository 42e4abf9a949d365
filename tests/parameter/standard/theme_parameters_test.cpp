#include "compiler/dart_syntax/dart_syntax.h"
#include "parameter/parameters.h"
#include "parameter/standard/theme_parameters.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {
using dart_syntax::checkDartExpression;

template <class T> std::shared_ptr<T> as(const ParameterPtr &p)
{
    auto cast = std::dynamic_pointer_cast<T>(p);
    EXPECT_TRUE(cast) << "unexpected kind of " << p->displayName.value_or("?");
    return cast;
}

std::vector<std::string> argumentNames(const ComplexParameter &group)
{
    std::vector<std::string> names;
    for (const auto &p : group.params)
        names.push_back(p->info.name);
    return names;
}

std::vector<std::string> keys(const ChoiceValueParameter &choice)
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
        EXPECT_EQ(colour->defaultValue, colorValueCode(kRequiredSchemeColors[i].argb));
        EXPECT_TRUE(checkDartExpression(*colour->defaultValue).empty());
    }
    EXPECT_EQ(colorValueCode(0xFF6750A4), "const Color(0xff6750a4)");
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
        EXPECT_EQ(keys(*choice), c.keys);
        for (const auto &[key, code] : choice->options) {
            EXPECT_EQ(code, c.prefix + key);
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

} // namespace
} // namespace brevane

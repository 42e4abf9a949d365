#include "compiler/dart_syntax/dart_syntax.h"
#include "parameter/code_input_parameter.h"
#include "parameter/parameters.h"
#include "parameter/standard/animation_parameters.h"
#include "parameter/standard/standard_test_support.h"
#include "parameter/string_operation.h"
#include "toolkit/scrolling/sliver_grid.h"
#include "../parameter_test_fixture.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {
using dart_syntax::checkDartExpression;

using standard_testing::as;

// A named argument writes its name, ":" and its code; empty code writes nothing.
std::string namedCode(const Parameter &p)
{
    if (p.compiler.code.empty())
        return {};
    return p.info.kind == ParameterInfo::Kind::named ? p.info.name + ":" + p.compiler.code : p.compiler.code;
}

TEST(AnimationParameters, SimpleFactories)
{
    struct Case {
        ParameterPtr (*factory)();
        const char *displayName;
        const char *argument;
        const char *type;
        const char *defaultValue;
        const char *code;
    };
    const Case cases[] = {
        {&Parameters::animationDelayParameter, "Delay", "delay", "Duration", "Duration.zero", "Duration.zero"},
        {&Parameters::animationDurationParameter, "Duration", "duration", "Duration", "Duration.zero",
         "Duration(milliseconds: 250)"},
        {&Parameters::curveParameter, "Curve", "curve", "dynamic", "Curves.linear", "Curves.linear"},
    };
    for (const auto &c : cases) {
        auto p = as<SimpleParameter>(c.factory());
        ASSERT_TRUE(p);
        EXPECT_EQ(p->displayName, c.displayName);
        EXPECT_EQ(p->info, ParameterInfo::named(c.argument, true));
        EXPECT_EQ(p->type, c.type);
        EXPECT_TRUE(p->required);
        EXPECT_EQ(p->defaultValue, c.defaultValue);
        EXPECT_EQ(p->compiler.code, c.code);
        EXPECT_TRUE(checkDartExpression(c.code).empty());
    }
}

TEST(AnimationParameters, GroupIsOffAndWritesNoCodeOfItsOwn)
{
    auto group = as<ComplexParameter>(Parameters::animationsParameter());
    EXPECT_EQ(group->displayName, "Animations");
    EXPECT_FALSE(group->required);
    EXPECT_FALSE(group->enable);
    EXPECT_FALSE(group->generateCode);
    ASSERT_EQ(group->params.size(), 2u);
    EXPECT_EQ(group->params[0]->info.name, "delay");
    auto list = as<ListParameter>(group->params[1]);
    EXPECT_TRUE(list->required);
    EXPECT_TRUE(list->params.empty());
    EXPECT_EQ(animationChainCode(*group, namedCode), "");

    auto entry = as<ComplexParameter>(list->generator());
    EXPECT_TRUE(entry->required);
    EXPECT_TRUE(entry->enable);
    EXPECT_FALSE(entry->displayName);
    ASSERT_EQ(entry->params.size(), 4u);
    auto type = as<ChoiceValueParameter>(entry->params[0]);
    EXPECT_EQ(type->displayName, "Animation Type");
    EXPECT_FALSE(type->required);
    EXPECT_FALSE(type->defaultValue);
    ASSERT_EQ(type->options.size(), 14u);
    EXPECT_EQ(type->options.front().first, "slideLeftToRight");
    EXPECT_EQ(type->options.back().first, "desaturate");
    for (const auto &[key, value] : type->options)
        EXPECT_EQ(key, value);
    EXPECT_EQ(entry->params[1]->info.name, "duration");
    EXPECT_EQ(entry->params[2]->info.name, "delay");
    EXPECT_EQ(entry->params[3]->info.name, "curve");
}

TEST(AnimationParameters, ChainCode)
{
    struct Case {
        const char *name;
        std::vector<const char *> types; // nullptr: no type chosen
        const char *groupDelay;
        const char *expected;
    };
    const Case cases[] = {
        {"empty list", {}, "Duration.zero", ".animate(delay:Duration.zero)"},
        {"blank group delay", {}, "", ".animate()"},
        {"entry without a type adds nothing", {nullptr}, "Duration.zero", ".animate(delay:Duration.zero)"},
        {"fade in",
         {"fadeIn"},
         "",
         ".animate().fadeIn(duration:Duration(milliseconds: 250),delay:Duration.zero,curve:Curves.linear,)"},
        {"slide then scale down",
         {"slideLeftToRight", nullptr, "scaleDown"},
         "Duration(seconds: 1)",
         ".animate(delay:Duration(seconds: 1))"
         ".slideX(begin: -1, end: 0,duration:Duration(milliseconds: 250),delay:Duration.zero,curve:Curves.linear,)"
         ".scaleXY(begin:2, end: 1,duration:Duration(milliseconds: 250),delay:Duration.zero,curve:Curves.linear,)"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        auto group = as<ComplexParameter>(Parameters::animationsParameter());
        group->enable = true;
        group->params[0]->compiler.code = c.groupDelay;
        auto list = as<ListParameter>(group->params[1]);
        for (const char *type : c.types) {
            auto entry = as<ComplexParameter>(list->generator());
            if (type)
                as<ChoiceValueParameter>(entry->params[0])->selectedKey = type;
            list->params.push_back(entry);
        }
        const std::string chain = animationChainCode(*group, namedCode);
        EXPECT_EQ(chain, c.expected);
        EXPECT_TRUE(checkDartExpression("Text('a')" + chain).empty()) << chain;
    }
}

TEST(AnimationParameters, EveryEffectWritesValidCode)
{
    ASSERT_EQ(animationEffects().size(), 14u);
    for (const auto &effect : animationEffects()) {
        auto group = as<ComplexParameter>(Parameters::animationsParameter());
        group->enable = true;
        auto list = as<ListParameter>(group->params[1]);
        auto entry = as<ComplexParameter>(list->generator());
        as<ChoiceValueParameter>(entry->params[0])->selectedKey = effect.key;
        entry->params[2]->compiler.code.clear(); // an argument without code is left out
        list->params.push_back(entry);
        const std::string chain = animationChainCode(*group, namedCode);
        EXPECT_NE(chain.find(effect.codeStart), std::string::npos);
        EXPECT_TRUE(checkDartExpression("Container()" + chain).empty()) << chain;
    }
    const auto *scaleDown = findAnimationEffect("scaleDown");
    ASSERT_TRUE(scaleDown);
    EXPECT_EQ(scaleDown->begin, 2);
    EXPECT_EQ(scaleDown->end, 1);
    EXPECT_EQ(findAnimationEffect("scaleUp")->begin, 0);
    EXPECT_FALSE(findAnimationEffect("spin"));
}

TEST(AnimationParameters, ScrollPhysics)
{
    auto physics = as<ChoiceValueParameter>(Parameters::scrollPhysicsParameter());
    EXPECT_EQ(physics->displayName, "Physics");
    EXPECT_EQ(physics->info, ParameterInfo::named("physics", true));
    EXPECT_FALSE(physics->required);
    EXPECT_FALSE(physics->defaultValue);
    EXPECT_TRUE(physics->selectedKey.is_null());
    const std::vector<std::string> keys{"AlwaysScrollableScrollPhysics", "BouncingScrollPhysics",
                                        "ClampingScrollPhysics", "RangeMaintainingScrollPhysics",
                                        "NeverScrollableScrollPhysics"};
    ASSERT_EQ(physics->options.size(), keys.size());
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(physics->options[i].first, keys[i]);
        EXPECT_EQ(physics->options[i].second, keys[i] + "()");
        EXPECT_EQ(scrollPhysicsKeyFromCode(physics->options[i].second), keys[i]);
        EXPECT_TRUE(checkDartExpression(physics->options[i].second).empty());
    }
    EXPECT_EQ(scrollPhysicsKeyFromCode("x"), "");
    ASSERT_TRUE(physics->getCode && physics->fromCodeToKey);
    EXPECT_EQ(physics->getCode("NeverScrollableScrollPhysics"), "NeverScrollableScrollPhysics()");
    EXPECT_EQ(physics->fromCodeToKey("ClampingScrollPhysics()"), "ClampingScrollPhysics");
}

TEST(AnimationParameters, SliverDelegateOptions)
{
    auto delegate = as<ChoiceParameter>(Parameters::sliverDelegate());
    EXPECT_TRUE(delegate->required);
    EXPECT_FALSE(delegate->displayName);
    EXPECT_EQ(delegate->info, ParameterInfo::named("gridDelegate", true));
    ASSERT_EQ(delegate->options.size(), 2u);
    EXPECT_EQ(delegate->selectedIndex(), 1);

    struct Row {
        const char *argument;
        const char *type;
        bool required;
        std::optional<std::string> defaultValue;
        std::optional<std::string> initialText;
    };
    const std::vector<Row> fixed{{"crossAxisCount", "int", true, "2", "2"},
                                 {"mainAxisSpacing", "double", true, "0.0", "40.0"},
                                 {"crossAxisSpacing", "double", true, "0.0", "0.0"},
                                 {"childAspectRatio", "double", true, "1.0", "1.0"},
                                 {"mainAxisExtent", "double", false, std::nullopt, std::nullopt}};
    const std::vector<Row> byWidth{{"maxCrossAxisExtent", "double", true, "200.0", "200.0"},
                                   {"mainAxisSpacing", "double", true, "0.0", "0.0"},
                                   {"crossAxisSpacing", "double", true, "0.0", "0.0"},
                                   {"childAspectRatio", "double", true, "1.0", "1.0"},
                                   {"mainAxisExtent", "double", false, std::nullopt, std::nullopt}};
    const struct {
        const std::vector<Row> &rows;
        const char *displayName;
        const char *className;
    } options[] = {{fixed, "Fixed Cross Count", "SliverGridDelegateWithFixedCrossAxisCount"},
                   {byWidth, "By Individual Width", "SliverGridDelegateWithMaxCrossAxisExtent"}};
    for (size_t o = 0; o < 2; ++o) {
        auto group = as<ComplexParameter>(delegate->options[o]);
        EXPECT_EQ(group->displayName, options[o].displayName);
        EXPECT_EQ(group->info, ParameterInfo::inner(options[o].className));
        EXPECT_TRUE(group->required);
        EXPECT_TRUE(group->enable);
        ASSERT_EQ(group->params.size(), options[o].rows.size());
        for (size_t i = 0; i < group->params.size(); ++i) {
            const Row &row = options[o].rows[i];
            auto p = as<SimpleParameter>(group->params[i]);
            SCOPED_TRACE(row.argument);
            EXPECT_EQ(p->info, ParameterInfo::named(row.argument, true));
            EXPECT_EQ(p->type, row.type);
            EXPECT_EQ(p->required, row.required);
            EXPECT_EQ(p->defaultValue, row.defaultValue);
            EXPECT_EQ(p->initialValue, row.initialText);
        }
    }
}

TEST(AnimationParameters, SliverDelegateChoiceForAiArguments)
{
    struct Case {
        std::map<std::string, std::string> arguments;
        int option;
    };
    const Case cases[] = {
        {{{"crossAxisCount", "3"}, {"mainAxisSpacing", "8"}}, 0},
        {{{"maxCrossAxisExtent", "150"}}, 1},
        {{{"MAXCROSSAXISEXTENT", "150"}, {"crossAxisCount", "2"}}, 1},
        {{{"childAspectRatio", "1"}}, 1},
        {{}, 1},
    };
    auto delegate = std::dynamic_pointer_cast<ChoiceParameter>(Parameters::sliverDelegate());
    ASSERT_TRUE(delegate && delegate->llmChoice);
    for (const auto &c : cases) {
        EXPECT_EQ(sliverDelegateChoice(c.arguments), c.option);
        Json values = Json::object();
        for (const auto &[key, value] : c.arguments)
            values[StringOperation::toLower(key)] = value;
        EXPECT_EQ(delegate->llmChoice(values), c.option);
    }
    EXPECT_EQ(delegate->llmChoice(Json::array()), 1);
}

TEST(AnimationParameters, SliverDelegateValues)
{
    using toolkit::SliverGridDelegateWithFixedCrossAxisCount;
    using toolkit::SliverGridDelegateWithMaxCrossAxisExtent;
    auto fixed = std::dynamic_pointer_cast<SliverGridDelegateWithFixedCrossAxisCount>(
        sliverDelegateValue(0, std::vector<std::any>(5)));
    ASSERT_TRUE(fixed);
    EXPECT_EQ(fixed->args.crossAxisCount, 2);
    EXPECT_EQ(fixed->args.mainAxisSpacing, 0);
    EXPECT_EQ(fixed->args.childAspectRatio, 1);
    EXPECT_FALSE(fixed->args.mainAxisExtent);

    fixed = std::dynamic_pointer_cast<SliverGridDelegateWithFixedCrossAxisCount>(sliverDelegateValue(
        0, {3.9, std::string("40.0"), int64_t(4), std::string("wide"), 120.0}));
    ASSERT_TRUE(fixed);
    EXPECT_EQ(fixed->args.crossAxisCount, 3);
    EXPECT_EQ(fixed->args.mainAxisSpacing, 40);
    EXPECT_EQ(fixed->args.crossAxisSpacing, 4);
    EXPECT_EQ(fixed->args.childAspectRatio, 1); // a text that is no number counts as absent
    EXPECT_EQ(fixed->args.mainAxisExtent, 120);

    auto byWidth = std::dynamic_pointer_cast<SliverGridDelegateWithMaxCrossAxisExtent>(sliverDelegateValue(1, {}));
    ASSERT_TRUE(byWidth);
    EXPECT_EQ(byWidth->args.maxCrossAxisExtent, 200);
}

class SliverDelegateTree : public testing::ParameterFixture {};

TEST_F(SliverDelegateTree, OptionsGiveTheirDelegatesWithinTheirInputLimits)
{
    using toolkit::SliverGridDelegateWithFixedCrossAxisCount;
    using toolkit::SliverGridDelegateWithMaxCrossAxisExtent;
    auto delegate = as<ChoiceParameter>(Parameters::sliverDelegate());
    auto byWidth = as<ComplexParameter>(delegate->options[1]);
    auto fresh = delegate->value();
    auto *value = std::any_cast<std::shared_ptr<toolkit::SliverGridDelegate>>(&fresh);
    ASSERT_TRUE(value);
    auto width = std::dynamic_pointer_cast<SliverGridDelegateWithMaxCrossAxisExtent>(*value);
    ASSERT_TRUE(width);
    EXPECT_EQ(width->args.maxCrossAxisExtent, 200);
    EXPECT_EQ(width->args.childAspectRatio, 1);
    EXPECT_FALSE(width->args.mainAxisExtent);

    // Below their minimum, sizes and counts are raised to it; spacings and
    // the extent lose their sign.
    byWidth->params[0]->setCode("0.5");
    byWidth->params[1]->setCode("-8");
    byWidth->params[3]->setCode("0");
    byWidth->params[4]->setCode("-30");
    auto edited = delegate->value();
    width = std::dynamic_pointer_cast<SliverGridDelegateWithMaxCrossAxisExtent>(
        std::any_cast<std::shared_ptr<toolkit::SliverGridDelegate>>(edited));
    ASSERT_TRUE(width);
    EXPECT_EQ(width->args.maxCrossAxisExtent, 1.0);
    EXPECT_EQ(width->args.mainAxisSpacing, 8);
    EXPECT_EQ(width->args.childAspectRatio, 0.01);
    EXPECT_EQ(width->args.mainAxisExtent, 30);

    delegate->update(0);
    auto fixed = as<ComplexParameter>(delegate->options[0]);
    fixed->params[0]->setCode("0");
    auto counted = delegate->value();
    auto columns = std::dynamic_pointer_cast<SliverGridDelegateWithFixedCrossAxisCount>(
        std::any_cast<std::shared_ptr<toolkit::SliverGridDelegate>>(counted));
    ASSERT_TRUE(columns);
    EXPECT_EQ(columns->args.crossAxisCount, 1);
}

} // namespace
} // namespace brevane

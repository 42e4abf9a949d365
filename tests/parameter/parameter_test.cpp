#include "models/vyk_ui_core/test_kinds.h"

#include "common/app_exception.h"
#include "models/vyk_ui_core/component/component_read_context.h"
#include "parameter/parameter.h"

#include <utility>
#include <gtest/gtest.h>

namespace brevane {
namespace {

using namespace brevane::testing;

std::shared_ptr<SimpleParameter> simple(const std::string &name, const std::string &type = "double",
                                        bool required = true, ParameterInfo info = {})
{
    return std::make_shared<SimpleParameter>(name, type, required, std::move(info));
}

TEST(ParameterInfoTest, FormsAndEquality)
{
    EXPECT_EQ(ParameterInfo(SimpleParameterInfo()), ParameterInfo::simple());
    EXPECT_EQ(ParameterInfo(NamedParameterInfo("a", true, "x")), ParameterInfo::named("a", true, "x"));
    EXPECT_NE(ParameterInfo(NamedParameterInfo("a", true, "x")), ParameterInfo::named("a", true));
    EXPECT_EQ(ParameterInfo(InnerObjectParameterInfo("EdgeInsets.all", "padding")),
              ParameterInfo::inner("EdgeInsets.all", "padding"));
    EXPECT_NE(ParameterInfo(InnerObjectParameterInfo("EdgeInsets.all")), ParameterInfo::inner("EdgeInsets.only"));
    EXPECT_FALSE(InnerObjectParameterInfo("TextStyle").argumentName());
    EXPECT_EQ(NamedParameterInfo("flex").argumentName(), "flex");
    EXPECT_FALSE(SimpleParameterInfo().argumentName());
}

TEST(ParameterTest, DisplayAndIdNames)
{
    auto named = simple("x", "double", true, NamedParameterInfo("mainAxisAlignment"));
    EXPECT_EQ(named->idName(), "mainaxisalignment");
    auto positional = simple("textValue", "String");
    EXPECT_EQ(positional->displayName, "Text Value");
    EXPECT_EQ(positional->idName(), "text value");
    EXPECT_EQ(simple("a", "double", true, InnerObjectParameterInfo("TextStyle"))->idName(), "a");
    EXPECT_EQ(paramInputTypeText(ParamInputType::sliderZeroToOne), "ParamInputType.sliderZeroToOne");
    EXPECT_EQ(paramTypeText(ParamType::none), "ParamType.none");
}

TEST(ParameterTest, InfoChangingOperations)
{
    auto p = simple("width", "double", true, NamedParameterInfo("width", true, "0"));
    p->withChangeNamed(std::string("w"));
    EXPECT_EQ(p->info, ParameterInfo::named("w", true)); // default code dropped
    EXPECT_EQ(p->displayName, "Width");
    p->withChangeNamed(std::nullopt);
    EXPECT_TRUE(p->info.isSimple());
    p->withChangeNamed(std::string("again"));
    EXPECT_TRUE(p->info.isSimple()); // a positional info stays

    auto inner = simple("padding", "double", true, InnerObjectParameterInfo("EdgeInsets.all", "padding"));
    inner->withChangeNamed(std::nullopt);
    EXPECT_EQ(inner->info, ParameterInfo::inner("EdgeInsets.all"));

    auto keep = simple("a", "double", true, NamedParameterInfo("a", false, "1"));
    keep->withNamedParamInfoAndSameDisplayName("bottomSheet");
    EXPECT_EQ(keep->info, ParameterInfo::named("bottomSheet", true, "1"));
    EXPECT_EQ(keep->displayName, "Bottom Sheet");
    inner->withNamedParamInfoAndSameDisplayName("margin", true);
    EXPECT_EQ(inner->info, ParameterInfo::inner("EdgeInsets.all", "margin"));

    inner->withInnerNamedParamInfoAndDisplayName();
    EXPECT_EQ(inner->info, ParameterInfo::inner("BoxDecoration", "indicator", false));
    EXPECT_EQ(inner->displayName, "Indicator");
    inner->withInfo(std::nullopt);
    EXPECT_TRUE(inner->info.isSimple());
}

TEST(ParameterTest, SimpleEnableAndDefaults)
{
    EXPECT_FALSE(simple("a", "double", false)->enable);
    EXPECT_TRUE(std::make_shared<SimpleParameter>("a", "double", false, ParameterInfo{}, "1.0")->enable);
    EXPECT_TRUE(simple("a", "double", true)->enable);

    auto number = simple("size");
    number->withDefaultValue(12);
    EXPECT_EQ(number->initialValue, "12");
    EXPECT_EQ(number->defaultValue, "12");
    auto kept = simple("size");
    kept->initialValue = "24.0";
    kept->withDefaultValue(3.5);
    EXPECT_EQ(kept->initialValue, "24.0");
    EXPECT_EQ(kept->defaultValue, "3.5");
    auto text = simple("label", "String");
    text->withDefaultValue("'hi'");
    EXPECT_FALSE(text->initialValue);
    EXPECT_EQ(text->defaultValue, "'hi'");

    auto edited = simple("a", "double", false);
    edited->binding = ValueSource(Json{{"source", {{"type", "fixed"}}}});
    edited->setCode(std::nullopt);
    EXPECT_FALSE(edited->enable);
    edited->setCode(std::string(""));
    EXPECT_TRUE(edited->binding); // still the bound text
    edited->setCode(std::string("2"));
    EXPECT_TRUE(edited->enable);
    EXPECT_EQ(edited->compiler.code, "2");
    EXPECT_FALSE(edited->binding);

    ChoiceValueParameter axis(std::nullopt, "axis", {{"h", "Axis.horizontal"}, {"v", "Axis.vertical"}}, false);
    axis.withDefaultValue("v");
    EXPECT_TRUE(axis.selectedKey.is_null());
    axis.withRequired(true);
    axis.withDefaultValue("h");
    EXPECT_EQ(axis.selectedKey, "h");
}

TEST(ParameterTest, ChoiceRequiredKeepsNoneAtFront)
{
    auto a = simple("a");
    auto b = simple("b");
    ChoiceParameter choice({a, b}, std::string("pick"), false, 0);
    ASSERT_EQ(choice.options.size(), 3u);
    EXPECT_EQ(choice.options[0]->kind(), ParameterKind::null);
    EXPECT_EQ(choice.options[0]->displayName, "None");
    EXPECT_EQ(choice.val, choice.options[0]);

    choice.withRequired(true);
    ASSERT_EQ(choice.options.size(), 2u);
    EXPECT_EQ(choice.val, a);
    choice.withRequired(false);
    ASSERT_EQ(choice.options.size(), 3u);
    EXPECT_EQ(choice.val->kind(), ParameterKind::null);

    // The default index counts the None entry.
    EXPECT_EQ(ChoiceParameter({a, b}, std::string("p"), false, 2).val, b);

    std::vector<std::pair<ParameterPtr, ParameterPtr>> changes;
    choice.onChange = [&](const ParameterPtr &o, const ParameterPtr &n) { changes.emplace_back(o, n); };
    EXPECT_EQ(choice.update(1), a);
    EXPECT_THROW(choice.update(3), std::out_of_range);
    EXPECT_EQ(choice.val, a);
    choice.updateParam(a);
    EXPECT_TRUE(changes.empty());
    choice.updateParam(b);
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(changes[0].first, a);
    EXPECT_EQ(choice.val, b);
    choice.resetParameter();
    EXPECT_EQ(choice.val->kind(), ParameterKind::null);
}

TEST(ParameterTest, ComplexRequiredDrivesEnable)
{
    ComplexParameter group({simple("a")}, std::string("group"), false);
    EXPECT_FALSE(group.enable);
    group.withRequired(true);
    EXPECT_TRUE(group.enable);
    group.enable = false;
    group.withRequired(true); // same value: nothing happens
    EXPECT_FALSE(group.enable);
}

TEST(ParameterTest, ForEachStopsAndGuardsTheWalkedList)
{
    auto first = simple("first");
    auto second = simple("second");
    auto third = simple("third");
    ComplexParameter group({first, second, third}, std::string("group"));
    std::vector<std::string> seen;
    EXPECT_TRUE(group.forEach([&](Parameter &p) {
        seen.push_back(p.idName());
        return &p == second.get();
    }));
    EXPECT_EQ(seen, (std::vector<std::string>{"group", "first", "second"}));

    ListParameter list([] { return simple("item"); }, std::string("items"));
    list.params = {simple("x"), simple("y")};
    EXPECT_THROW(list.forEach([&](Parameter &p) {
        if (&p != &list)
            list.params.push_back(simple("z"));
        return false;
    }),
                 std::logic_error);
}

TEST(ParameterTest, ChoiceValueListValuesAndJson)
{
    ChoiceValueListParameter fonts(1, {}, {}, {"Lato", "Roboto", "Inter"});
    EXPECT_EQ(fonts.displayName, "Font - Family");
    EXPECT_TRUE(fonts.required);
    ASSERT_TRUE(fonts.config);
    EXPECT_EQ(fonts.config->width, 0.5);
    EXPECT_EQ(std::as_const(fonts).rawValue(), "Roboto");
    EXPECT_TRUE(fonts.toShrinkJson().is_null());
    fonts.val = 9;
    EXPECT_EQ(std::as_const(fonts).rawValue(), "Lato");
    fonts.val = 2;
    EXPECT_EQ(fonts.toShrinkJson(), "Inter");
    EXPECT_EQ(fonts.toJson(), Json::parse(R"({"code":"","val":2})"));

    ComponentReadContext context;
    ChoiceValueListParameter read(1, {}, {}, {"Lato", "Roboto"});
    read.fromJson(Json::parse(R"({"code":"","val":0})"), context);
    EXPECT_EQ(read.val, 0);
    EXPECT_THROW(read.fromJson(Json::parse(R"({"val":"Lato"})"), context), AppException);
    read.fromJson(Json::parse(R"({"code":""})"), context);
    EXPECT_FALSE(read.val);
}

TEST(ParameterTest, ComplexMigrateRunsAfterReading)
{
    ComponentReadContext context;
    ComplexParameter group({simple("a"), simple("b")}, std::string("g"), true);
    group.migrate = [](std::vector<ParameterPtr> &params) {
        if (params[1]->compiler.code.empty())
            params[1]->compiler.code = params[0]->compiler.code;
    };
    group.fromJson(Json::parse(R"({"code":"","params":[{"code":"4"}]})"), context);
    EXPECT_EQ(group.params[1]->compiler.code, "4");
}

TEST(ComponentParameterTest, RemoveKeepsTheWrappedChildUnlessAll)
{
    for (bool removeAll : {false, true}) {
        SCOPED_TRACE(removeAll);
        auto button = make("IconButton");
        auto &slot = button->componentParameters.at(0);
        auto wrapper = make<Holder>("Container");
        auto icon = make("Icon");
        wrapper->updateChild(icon);
        slot->addComponent(wrapper);
        EXPECT_TRUE(slot->isFull());
        EXPECT_EQ(slot->removeComponent(wrapper, removeAll), 0u);
        if (removeAll) {
            EXPECT_FALSE(slot->isFull());
        } else {
            ASSERT_EQ(slot->components.size(), 1u);
            EXPECT_EQ(slot->components[0], icon);
            EXPECT_EQ(icon->parentParameter(), slot);
        }
        EXPECT_THROW(slot->removeComponent(wrapper), std::out_of_range);
        EXPECT_THROW(slot->replace(wrapper, make("Icon")), std::out_of_range);
    }
}

TEST(ComponentParameterTest, ChangesReachTheOwnersClones)
{
    auto button = make("IconButton");
    auto clone = button->clone(nullptr, false, true);
    auto &slot = button->componentParameters.at(0);
    auto &mirror = clone->componentParameters.at(0);

    auto icon = make("Icon");
    slot->addComponent(icon);
    ASSERT_EQ(mirror->components.size(), 1u);
    EXPECT_EQ(mirror->components[0]->cloneOf.lock(), icon);
    EXPECT_EQ(mirror->components[0]->parentParameter(), mirror);

    auto text = make("Text");
    slot->replace(icon, text);
    ASSERT_EQ(mirror->components.size(), 1u);
    EXPECT_EQ(mirror->components[0]->cloneOf.lock(), text);

    slot->addComponent(make("Icon"), 0, false);
    EXPECT_EQ(slot->components.size(), 2u);
    EXPECT_EQ(mirror->components.size(), 1u);

    slot->removeComponent(slot->components[0]);
    EXPECT_TRUE(mirror->components.empty());
}

} // namespace
} // namespace brevane

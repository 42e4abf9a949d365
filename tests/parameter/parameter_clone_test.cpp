#include "models/vyk_ui_core/test_kinds.h"

#include "common/app_exception.h"
#include "parameter/parameter.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {

using namespace brevane::testing;

std::shared_ptr<SimpleParameter> simpleOf(const std::string &name, const std::string &type = "double",
                                        bool required = true)
{
    return std::make_shared<SimpleParameter>(name, type, required);
}

std::shared_ptr<ChoiceParameter> choiceOf(const std::vector<std::string> &types)
{
    std::vector<ParameterPtr> options;
    for (const auto &type : types)
        options.push_back(simpleOf(type, type));
    return std::make_shared<ChoiceParameter>(options, std::string("choice"));
}

// A kind that has no copy rule of its own.
class RetiredParameter : public Parameter {
public:
    RetiredParameter() : Parameter(std::string("retired")) { hidden = true; }
    ParameterKind kind() const override { return ParameterKind::null; }
    std::string typeName() const override { return "RetiredParameter"; }
    ParameterPtr cloneParameter() const override { return std::make_shared<RetiredParameter>(); }
};

TEST(ParameterCloneTest, SimpleTakesOverCodeBindingAndEnableOnly)
{
    auto source = simpleOf("a", "double", false);
    source->compiler.code = "3";
    source->enable = true;
    source->binding = ValueSource(Json{{"source", {{"type", "fixed"}}}});
    source->usableName = "spacing";
    source->blockExpression = Json{{"blocks", Json::array({1})}};
    source->defaultValue = "1";

    auto destination = std::make_shared<SimpleParameter>("a", "double", false, ParameterInfo{}, "7");
    destination->cloneOf(*source);
    EXPECT_EQ(destination->compiler.code, "3");
    EXPECT_EQ(destination->binding, source->binding);
    EXPECT_EQ(destination->usableName, "spacing");
    EXPECT_TRUE(destination->enable);
    EXPECT_EQ(destination->blockExpression, source->blockExpression);
    EXPECT_EQ(destination->defaultValue, "7");

    destination->compiler.code = "4";
    EXPECT_EQ(source->compiler.code, "3");
}

TEST(ParameterCloneTest, KindsWithSubParameters)
{
    auto source = choiceOf({"int", "double", "String"});
    source->update(2);
    source->options[2]->compiler.code = "'x'";
    auto destination = choiceOf({"int", "double", "String"});
    destination->cloneOf(*source);
    EXPECT_EQ(destination->val, destination->options[2]);
    EXPECT_EQ(destination->options[2]->compiler.code, "'x'");
    source->val = simpleOf("stray");
    destination->cloneOf(*source);
    EXPECT_FALSE(destination->val);

    ListParameter list([] { return simpleOf("item"); }, std::string("items"));
    list.params = {simpleOf("i"), simpleOf("i")};
    list.params[1]->compiler.code = "2";
    ListParameter longer([] { return simpleOf("item"); }, std::string("items"));
    for (int i = 0; i < 5; ++i)
        longer.params.push_back(simpleOf("old"));
    longer.cloneOf(list);
    ASSERT_EQ(longer.params.size(), 2u);
    EXPECT_NE(longer.params[1], list.params[1]);
    EXPECT_EQ(longer.params[1]->compiler.code, "2");

    ComplexParameter group({simpleOf("a"), simpleOf("b")}, std::string("g"), false);
    group.params[0]->compiler.code = "1";
    group.enable = true;
    ComplexParameter fresh({simpleOf("a"), simpleOf("b"), simpleOf("c")}, std::string("g"), true);
    fresh.cloneOf(group);
    EXPECT_FALSE(fresh.required);
    EXPECT_TRUE(fresh.enable);
    EXPECT_EQ(fresh.params[0]->compiler.code, "1");
    ComplexParameter tooSmall({simpleOf("a")}, std::string("g"));
    EXPECT_THROW(tooSmall.cloneOf(group), std::out_of_range);

    ChoiceValueParameter axis(std::nullopt, "axis", {{"h", "Axis.horizontal"}});
    axis.selectedKey = "h";
    ChoiceValueParameter axisCopy(std::nullopt, "axis", {{"h", "Axis.horizontal"}});
    axisCopy.cloneOf(axis);
    EXPECT_EQ(axisCopy.selectedKey, "h");

    BooleanParameter on("on", {}, true, true);
    BooleanParameter off("on", {}, true, false);
    off.cloneOf(on);
    EXPECT_EQ(off.val, true);

    CodeParameter painter(NamedParameterInfo("painter"));
    painter.actionCode = "void paint() {}";
    CodeParameter painterCopy(NamedParameterInfo("painter"));
    painterCopy.cloneOf(painter);
    EXPECT_EQ(painterCopy.actionCode, "void paint() {}");
}

TEST(ParameterCloneTest, ComponentsAreDeepUnconnectedCopies)
{
    auto button = make("IconButton");
    auto icon = make("Icon");
    button->componentParameters.at(0)->addComponent(icon);
    auto other = make("IconButton");
    auto &destination = other->componentParameters.at(0);
    destination->addComponent(make("Text"));
    destination->cloneOf(*button->componentParameters.at(0));
    ASSERT_EQ(destination->components.size(), 1u);
    EXPECT_EQ(destination->components[0]->name, "Icon");
    EXPECT_NE(destination->components[0]->id(), icon->id());
    EXPECT_FALSE(destination->components[0]->cloneOf.lock());
    EXPECT_EQ(destination->components[0]->parentParameter(), destination);
}

TEST(ParameterCloneTest, MismatchesAndUnsupportedKinds)
{
    auto destination = simpleOf("a");
    EXPECT_THROW(destination->cloneOf(*choiceOf({"int"})), std::invalid_argument);

    RetiredParameter retired;
    RetiredParameter target;
    retired.compiler.code = "kept";
    try {
        target.cloneOf(retired);
        FAIL() << "expected an exception";
    } catch (const AppException &e) {
        EXPECT_STREQ(e.what(), "Clone parameter type: RetiredParameter");
    }
    EXPECT_EQ(target.compiler.code, "kept");

    ConstantValueParameter none;
    ConstantValueParameter noneCopy;
    noneCopy.cloneOf(none);
    EXPECT_EQ(noneCopy.constantValueString, "BorderSide.none");
    EXPECT_EQ(noneCopy.displayName, "None");
}

TEST(ParameterEqualityTest, ShapeNotValue)
{
    auto d1 = simpleOf("one", "double");
    auto d2 = simpleOf("two", "double");
    d2->compiler.code = "5";
    EXPECT_TRUE(d1->isEqual(*d2));
    EXPECT_FALSE(d1->isEqual(*simpleOf("i", "int")));

    EXPECT_TRUE(choiceOf({"int", "double"})->equals(*choiceOf({"int", "double"})));
    EXPECT_FALSE(choiceOf({"int", "double"})->equals(*choiceOf({"double", "int"})));
    EXPECT_FALSE(choiceOf({"int"})->equals(*choiceOf({"int", "double"})));

    ComplexParameter a({simpleOf("x", "double"), choiceOf({"int"})}, std::string("a"));
    ComplexParameter b({simpleOf("y", "double"), choiceOf({"int"})}, std::string("b"));
    ComplexParameter c({choiceOf({"int"}), simpleOf("y", "double")}, std::string("c"));
    EXPECT_TRUE(a.isEqual(b));
    EXPECT_FALSE(a.isEqual(c));
    EXPECT_FALSE(a.isEqual(*simpleOf("x")));

    ChoiceValueParameter m1(std::nullopt, "m", {{"a", "A.a"}, {"b", "A.b"}});
    ChoiceValueParameter m2(std::nullopt, "n", {{"b", "A.b"}, {"a", "A.a"}});
    ChoiceValueParameter m3(std::nullopt, "n", {{"a", "A.a"}, {"b", "A.c"}});
    EXPECT_TRUE(m1.equals(m2));
    EXPECT_FALSE(m1.equals(m3));

    ChoiceValueListParameter f1(0, {}, {}, {"Lato", "Inter"});
    ChoiceValueListParameter f2(1, {}, {}, {"Lato", "Inter"});
    ChoiceValueListParameter f3(0, {}, {}, {"Inter", "Lato"});
    EXPECT_TRUE(f1.isEqual(f2));
    EXPECT_FALSE(f1.equals(f3));

    ListParameter l1([] { return simpleOf("i"); });
    ListParameter l2([] { return simpleOf("j"); });
    l2.type = "int";
    EXPECT_FALSE(l1.equals(l2));
    l1.type = "int";
    EXPECT_TRUE(l1.isEqual(l2));

    BooleanParameter on("on", {}, true, true);
    EXPECT_TRUE(on.isEqual(BooleanParameter("off", {}, false, false)));
    EXPECT_TRUE(NullParameter().isEqual(NullParameter()));
    EXPECT_FALSE(on.isEqual(NullParameter()));
    EXPECT_TRUE(ConstantValueParameter().isEqual(ConstantValueParameter()));

    std::vector<ParameterPtr> list{simpleOf("a"), choiceOf({"int"})};
    EXPECT_TRUE(Parameter::listEqualsParam(list, list));
    EXPECT_FALSE(Parameter::listEqualsParam(list, {simpleOf("a")}));
}

} // namespace
} // namespace brevane

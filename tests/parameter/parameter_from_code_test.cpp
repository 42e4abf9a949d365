#include "compiler/vyk_converter.h"
#include "parameter/parameter_test_fixture.h"
#include "parameter/parameter_value_support.h"

#include <gtest/gtest.h>

namespace brevane::testing {
namespace {

using ParameterFromCodeTest = ParameterFixture;

TEST_F(ParameterFromCodeTest, ArgumentForms)
{
    EXPECT_EQ(ParameterInfo::named("width").fromCode("width:12"), "12");
    EXPECT_EQ(ParameterInfo::inner("EdgeInsets.all", "padding").fromCode("padding:EdgeInsets.all(8)"), "8");
    EXPECT_EQ(ParameterInfo::inner("Offset").fromCode("Offset()"), "");
    EXPECT_EQ(ParameterInfo::simple().fromCode("12"), "12");
}

TEST_F(ParameterFromCodeTest, SimpleLiteralsAndCode)
{
    auto width = simple("double", "old", true, ParameterInfo::named("width"));
    EXPECT_TRUE(width->fromCode("width:12.5", &project()));
    EXPECT_EQ(*paramAs<double>(width->val), 12.5);
    EXPECT_EQ(width->compiler.code, "old");
    EXPECT_TRUE(width->fromCode("width:`size * 2`", &project()));
    EXPECT_EQ(width->compiler.code, "size * 2");

    auto count = simple("int", "");
    EXPECT_TRUE(count->fromCode("abc", &project()));
    EXPECT_TRUE(isNone(count->val));
    auto ratio = simple("double", "");
    EXPECT_FALSE(ratio->fromCode("abc", &project()));

    auto meta = simple("double", "", false, ParameterInfo::named("height", true));
    EXPECT_TRUE(meta->fromCode("height:[enable=true|usable=rowHeight]4", &project()));
    EXPECT_TRUE(meta->enable);
    EXPECT_EQ(meta->usableName, "rowHeight");
    EXPECT_EQ(*paramAs<double>(meta->val), 4.0);

    auto hex = simple("Color", "");
    EXPECT_TRUE(hex->fromCode("`#ff0000`", &project()));
    EXPECT_EQ(hex->compiler.code, "\"#ff0000\"");
}

TEST_F(ParameterFromCodeTest, LiteralValues)
{
    EXPECT_EQ(*paramAs<std::string>(getValueFromCode("String", "'__quote__'")), "'");
    EXPECT_EQ(*paramAs<std::string>(getValueFromCode("String", "'")), "'");
    EXPECT_EQ(*paramAs<HostColor>(getValueFromCode("Color", "Color(0xff0000ff)")), (HostColor{1, 0, 0, 1}));
    EXPECT_EQ(*paramAs<HostColor>(getValueFromCode("Color", "4278190335")), (HostColor{1, 0, 0, 1}));
    EXPECT_THROW(getValueFromCode("Color", "Colors.red"), AppException);
    ParamValue image = getValueFromCode("VykImage", "'my__quote__s \\$1.png'");
    EXPECT_EQ(paramAs<VykImage>(image)->name, "my's $1.png");
}

TEST_F(ParameterFromCodeTest, BooleanAndChoiceValue)
{
    BooleanParameter wrap("wrap", ParameterInfo::named("wrap"), true, true);
    EXPECT_FALSE(wrap.fromCode("wrap:maybe", &project()));
    EXPECT_TRUE(*wrap.val);
    EXPECT_TRUE(wrap.fromCode("wrap:false", &project()));
    EXPECT_FALSE(*wrap.val);
    EXPECT_FALSE(wrap.fromCode("wrap:`isWide`", &project()));
    EXPECT_EQ(wrap.compiler.code, "isWide");

    ChoiceValueParameter align(std::string("center"), "alignment",
                               {{"center", "Alignment.center"}, {"topLeft", "Alignment.topLeft"}}, true,
                               ParameterInfo::named("alignment"));
    EXPECT_TRUE(align.fromCode("alignment:Alignment.topLeft", &project()));
    EXPECT_EQ(align.selectedKey, "topLeft");
    EXPECT_TRUE(align.fromCode("alignment:null()", &project()));
    EXPECT_TRUE(align.selectedKey.is_null());
}

TEST_F(ParameterFromCodeTest, ComplexAndList)
{
    auto a = simple("double", "");
    auto b = simple("double", "");
    ComplexParameter pair({a, b}, std::string("pair"), true, ParameterInfo::inner("Size"));
    EXPECT_FALSE(pair.fromCode("Size(1,2,3)", &project()));
    EXPECT_EQ(*paramAs<double>(b->val), 2.0);
    auto named = simple("double", "", true, ParameterInfo::named("top"));
    ComplexParameter insets({named}, std::string("insets"), true, ParameterInfo::inner("EdgeInsets.only"));
    EXPECT_TRUE(insets.fromCode("EdgeInsets.only(top:3)", &project()));
    EXPECT_EQ(*paramAs<double>(named->val), 3.0);
    EXPECT_FALSE(insets.fromCode("EdgeInsets.only(top:3,left:2)", &project()));

    ListParameter list([] { return std::make_shared<SimpleParameter>("n", "int"); }, std::string("numbers"));
    list.params = {simple("int", ""), simple("int", "")};
    EXPECT_TRUE(list.fromCode("[1,2,3]", &project()));
    ASSERT_EQ(list.params.size(), 3u);
    EXPECT_EQ(*paramAs<int64_t>(static_cast<SimpleParameter &>(*list.params[2]).val), 3);
    EXPECT_TRUE(list.fromCode("[7]", &project()));
    EXPECT_EQ(*paramAs<int64_t>(static_cast<SimpleParameter &>(*list.params[0]).val), 7);
    EXPECT_EQ(*paramAs<int64_t>(static_cast<SimpleParameter &>(*list.params[1]).val), 2);
}

TEST_F(ParameterFromCodeTest, ChoicePicksAlternativeFromText)
{
    auto all = std::make_shared<ComplexParameter>(std::vector<ParameterPtr>{simple("double", "")}, std::string("all"),
                                                  true, ParameterInfo::inner("EdgeInsets.all"));
    auto horizontal = simple("double", "", true, ParameterInfo::named("horizontal"));
    auto symmetric = std::make_shared<ComplexParameter>(std::vector<ParameterPtr>{horizontal},
                                                        std::string("symmetric"), true,
                                                        ParameterInfo::inner("EdgeInsets.symmetric"));
    ChoiceParameter padding({all, symmetric}, std::string("padding"), true, 0);
    EXPECT_TRUE(padding.fromCode("EdgeInsets.symmetric(horizontal:6)", &project()));
    EXPECT_EQ(padding.val, symmetric);
    EXPECT_EQ(*paramAs<double>(horizontal->val), 6.0);

    EXPECT_TRUE(padding.fromCode("[choice=0]EdgeInsets.all(2)", &project()));
    EXPECT_EQ(padding.val, all);
    EXPECT_THROW(padding.fromCode("[choice=x]", &project()), AppException);
}

TEST_F(ParameterFromCodeTest, CodeAndNullParameters)
{
    CodeParameter painter(ParameterInfo::named("painter"));
    // "void paint(){}" in Base64.
    EXPECT_TRUE(painter.fromCode("painter:'dm9pZCBwYWludCgpe30='", &project()));
    EXPECT_EQ(painter.actionCode, "void paint(){}");
    EXPECT_THROW(painter.fromCode("painter:'***'", &project()), AppException);
    NullParameter none;
    EXPECT_TRUE(none.fromCode("NULL", &project()));
    EXPECT_FALSE(none.fromCode("0", &project()));
}

TEST_F(ParameterFromCodeTest, CodeArgumentsKeepABindingOnlyWhileItsOwn)
{
    const ValueSource count(Json{{"source", {{"type", "state"}, {"ref", {{"scope", "app"}, {"name", "count"}}}}}});
    auto size = simple("double", "appState.count", true, ParameterInfo::named("size"));
    size->binding = count;
    EXPECT_TRUE(size->fromCode("size:`appState.count`", &project()));
    EXPECT_TRUE(size->binding);
    EXPECT_TRUE(size->fromCode("size:`appState.count * 2`", &project()));
    EXPECT_FALSE(size->binding);
    // A literal leaves code and binding alone.
    size->binding = count;
    EXPECT_TRUE(size->fromCode("size:3", &project()));
    EXPECT_TRUE(size->binding);

    BooleanParameter shown("shown", ParameterInfo::named("visible"), true, true);
    shown.binding = count;
    EXPECT_FALSE(shown.fromCode("visible:`appState.count`", &project()));
    EXPECT_TRUE(shown.binding);
    EXPECT_FALSE(shown.fromCode("visible:`appState.count > 1`", &project()));
    EXPECT_FALSE(shown.binding);

    // An annotation that never closes keeps the chosen alternative; no
    // search runs over it.
    auto first = simple("double", "", true, ParameterInfo::named("all"));
    auto second = simple("double", "", true, ParameterInfo::named("horizontal"));
    ChoiceParameter choice({first, second}, std::string("padding"), true, 0);
    choice.val = second;
    EXPECT_TRUE(choice.fromCode("[choice=0", &project()));
    EXPECT_EQ(choice.val, second);
}

} // namespace
} // namespace brevane::testing

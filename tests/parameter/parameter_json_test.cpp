#include "common/app_exception.h"
#include "models/vyk_ui_core/component/component_read_context.h"
#include "parameter/data_loader_filter_operator.h"
#include "parameter/parameter.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {

std::shared_ptr<SimpleParameter> simpleParam(const std::string &name, bool required = true, ParameterInfo info = {})
{
    return std::make_shared<SimpleParameter>(name, "double", required, std::move(info));
}

TEST(ParameterJsonTest, SimpleEnableIsWrittenOnlyWhenItCarriesState)
{
    ComponentReadContext context;
    EXPECT_EQ(simpleParam("a")->toJson(), Json::parse(R"({"code":""})"));

    // Empty code switches an optional parameter off whatever the JSON says.
    auto optional = simpleParam("a", false);
    optional->fromJson(Json::parse(R"({"code":"  ","enable":true})"), context);
    EXPECT_FALSE(optional->enable);
    EXPECT_EQ(optional->toJson(), Json::parse(R"({"code":"  ","enable":false})"));

    auto fresh = simpleParam("a", false);
    fresh->enable = true;
    EXPECT_EQ(fresh->toJson(), Json::parse(R"({"code":""})"));
    auto stored = simpleParam("a", false);
    stored->fromJson(Json::parse(R"({"code":"2","enable":false})"), context);
    EXPECT_FALSE(stored->enable);
    stored->enable = true;
    EXPECT_EQ(stored->toJson(), Json::parse(R"({"code":"2","enable":true})"));

    // The older nested form reads the same as the flat one.
    auto nested = simpleParam("a", false);
    nested->fromJson(Json::parse(R"({"code":"2","meta":{"enable":false}})"), context);
    EXPECT_FALSE(nested->enable);
    EXPECT_EQ(nested->storedEnable, false);

    auto required = simpleParam("a");
    required->enable = false;
    EXPECT_FALSE(required->toJson().contains("enable"));
    ComplexParameter group({simpleParam("x")}, std::string("g"), true);
    EXPECT_FALSE(group.toJson().contains("enable"));

    EXPECT_THROW(simpleParam("a")->fromJson(Json::parse(R"({"code":3})"), context), AppException);
    EXPECT_THROW(simpleParam("a")->fromJson(Json::parse(R"({"enable":"yes"})"), context), AppException);
    EXPECT_THROW(simpleParam("a")->fromJson(Json::parse(R"({"meta":[1]})"), context), AppException);
}

TEST(ParameterJsonTest, StoredCodeIsBroughtInLine)
{
    ComponentReadContext context;
    // Typed numbers come back inside the parameter's range.
    const struct {
        std::shared_ptr<SimpleInputOption> option;
        const char *stored;
        const char *read;
    } rows[] = {
        {std::make_shared<RangeInput>(-1, 1), "5", "1.0"},
        {std::make_shared<RangeInput>(-1, 1), "0.5", "0.5"},
        {std::make_shared<FiniteMinimumPositiveInput>(0.01), "-3", "0.01"},
        {std::make_shared<FiniteMinimumPositiveInput>(1.0), "2", "2"},
        {std::make_shared<RangeInput>(-1, 1), "size * 4", "size * 4"},
    };
    for (const auto &row : rows) {
        auto p = simpleParam("a");
        p->options = row.option;
        p->fromJson(Json{{"code", row.stored}}, context);
        EXPECT_EQ(p->compiler.code, row.read) << row.stored;
    }

    // A stored binding brings its own code forms into today's form; code
    // written around the bound value stays the user's.
    const Json binding = {{"source", {{"type", "pageParameter"}, {"name", "title"}}}};
    SimpleParameter text("t", "String");
    text.fromJson(Json{{"code", " ${params.title} "}, {"binding", binding}}, context);
    EXPECT_EQ(text.compiler.code, "${params.title}");
    text.fromJson(Json{{"code", "Hello ${params.title}"}, {"binding", binding}}, context);
    EXPECT_EQ(text.compiler.code, "Hello ${params.title}");
    EXPECT_TRUE(text.binding);
    // A binding that cannot be read leaves the code as stored.
    text.fromJson(Json{{"code", "Hello"}, {"binding", {{"source", {{"kind", "odd"}}}}}}, context);
    EXPECT_EQ(text.compiler.code, "Hello");
    EXPECT_FALSE(text.binding);
}

TEST(ParameterJsonTest, ChoiceWritesAndReadsItsAlternative)
{
    ComponentReadContext context;
    auto make = [] {
        return std::make_shared<ChoiceParameter>(std::vector<ParameterPtr>{simpleParam("all"), simpleParam("only")},
                                                 std::string("padding"));
    };
    auto choice = make();
    choice->update(1);
    choice->options[1]->compiler.code = "8";
    const Json json = choice->toJson();
    EXPECT_EQ(json, Json::parse(R"({"code":"","choice":1,"val":{"code":"8"}})"));

    auto read = make();
    read->fromJson(json, context);
    EXPECT_EQ(read->val, read->options[1]);
    EXPECT_EQ(read->options[1]->compiler.code, "8");
    EXPECT_TRUE(read->options[0]->compiler.code.empty());

    auto kept = make();
    kept->fromJson(Json::parse(R"({"choice":-1,"val":{"code":"3"}})"), context);
    EXPECT_EQ(kept->val, kept->options[0]);
    EXPECT_EQ(kept->options[0]->compiler.code, "3");
    EXPECT_THROW(make()->fromJson(Json::parse(R"({"choice":"1"})"), context), AppException);
}

TEST(ParameterJsonTest, ListsAndGroupsByPosition)
{
    ComponentReadContext context;
    ListParameter list([] { return simpleParam("item"); }, std::string("items"));
    list.params = {simpleParam("old")};
    list.fromJson(Json::parse(R"({"params":[{"code":"1"},{"code":"2"},{"code":"3"}]})"), context);
    ASSERT_EQ(list.params.size(), 3u);
    EXPECT_EQ(list.params[2]->compiler.code, "3");
    EXPECT_THROW(list.fromJson(Json::parse(R"({"params":{}})"), context), AppException);

    ComplexParameter group({simpleParam("a"), simpleParam("b"), simpleParam("c"), simpleParam("d")}, std::string("g"));
    group.params[2]->compiler.code = "kept";
    group.fromJson(Json::parse(R"({"params":[{"code":"1"},{"code":"2"}]})"), context);
    EXPECT_EQ(group.params[0]->compiler.code, "1");
    EXPECT_EQ(group.params[1]->compiler.code, "2");
    EXPECT_EQ(group.params[2]->compiler.code, "kept");
    EXPECT_THROW(group.fromJson(Json::parse(R"({"params":[3]})"), context), AppException);
}

TEST(ParameterJsonTest, CompactForms)
{
    EXPECT_TRUE(simpleParam("a")->toShrinkJson().is_null());

    auto size = simpleParam("size", true, NamedParameterInfo("fontSize"));
    size->compiler.code = "14";
    auto empty = simpleParam("color", true, NamedParameterInfo("color"));
    auto family = std::make_shared<ChoiceValueListParameter>(0, nullptr, nullptr,
                                                             std::vector<std::string>{"Roboto", "Inter"});
    family->val = 1;
    auto font = std::make_shared<ComplexParameter>(std::vector<ParameterPtr>{family}, std::string("font"), true,
                                                   InnerObjectParameterInfo("GoogleFonts.getFont"));
    ComplexParameter style({size, empty, font}, std::string("style"), true, InnerObjectParameterInfo("TextStyle"));
    EXPECT_EQ(style.toShrinkJson(), Json::parse(R"({"fontsize":"14","font - family":"Inter"})"));

    ChoiceParameter choice({simpleParam("all", true, InnerObjectParameterInfo("EdgeInsets.all"))}, std::string("p"));
    choice.val->compiler.code = "4";
    EXPECT_EQ(choice.toShrinkJson(), Json::parse(R"({"all":"4"})"));
    choice.val = simpleParam("stray");
    EXPECT_TRUE(choice.toShrinkJson().is_null());

    ChoiceValueParameter axis(std::string("h"), "axis", {{"h", "Axis.horizontal"}, {"v", "Axis.vertical"}});
    axis.selectedKey = "h";
    EXPECT_TRUE(axis.toShrinkJson().is_null());
    axis.selectedKey = "v";
    EXPECT_EQ(axis.toShrinkJson(), "v");
    EXPECT_TRUE(ConstantValueParameter().toShrinkJson().is_null());
}

TEST(DataLoaderFilterOperatorTest, WireNames)
{
    using Op = DataLoaderFilterOperator;
    EXPECT_EQ(DataLoaderFilterOperatorSemantics::wireName(Op::inList), "in");
    EXPECT_EQ(DataLoaderFilterOperatorSemantics::wireName(Op::greaterThanOrEqual), "greaterThanOrEqual");
    EXPECT_EQ(DataLoaderFilterOperatorSemantics::wireName(Op::notIn), "notIn");
    for (const char *text : {"in", " in ", "inList"})
        EXPECT_EQ(dataLoaderFilterOperatorFromWire(std::string(text)), Op::inList) << text;
    EXPECT_EQ(dataLoaderFilterOperatorFromWire(std::string("isNotNull")), Op::isNotNull);
    for (const char *text : {"Equals", "", "IN"})
        EXPECT_EQ(dataLoaderFilterOperatorFromWire(std::string(text)), Op::equals) << text;
    EXPECT_EQ(dataLoaderFilterOperatorFromWire(std::nullopt), Op::equals);
}

} // namespace
} // namespace brevane

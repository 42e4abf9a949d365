#include "../parameter_test_fixture.h"
#include "common/app_exception.h"
#include "compiler/processor/vyk_process_error.h"
#include "parameter/standard/paint_parameter.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {

using toolkit::Color;

class PaintParameterTest : public testing::ParameterFixture {};

TEST_F(PaintParameterTest, NewParametersStartFromTheirDefaultsCode)
{
    EXPECT_EQ(DoubleParameter("stroke-width", 2).code, "2.0");
    EXPECT_EQ(DoubleParameter("rotation", 0.25).code, "0.25");
    EXPECT_EQ(BoolParameter("fill", true).code, "true");
    EXPECT_EQ(ColorParameter("color", Color(0xFFFF0000)).code, "Color(0xFFFF0000)");
    EXPECT_EQ(StringParameter("text", "Hi").code, "'Hi'");
    EnumParameter align("text-align", "TextAlign", {"left", "right", "center"}, "center");
    EXPECT_EQ(align.code, "TextAlign.center");
    EXPECT_EQ(align.index(), 2);
}

TEST_F(PaintParameterTest, SettingCodeEvaluatesIt)
{
    DoubleParameter width("stroke-width", 1);
    width.setCode("10", *scope);
    EXPECT_EQ(width.code, "10");
    EXPECT_EQ(width.value, 10.0);
    width.setCode("2.5 * 2", *scope);
    EXPECT_EQ(width.value, 5.0);

    // Code that gives nothing: the type's default, or the old value for a switch.
    ColorParameter color("color", Color(0xFFFF0000));
    color.setCode("null", *scope);
    EXPECT_EQ(color.value, Color(0xFF000000));
    width.setCode("null", *scope);
    EXPECT_EQ(width.value, 0.0);
    StringParameter text("text", "Hi");
    text.setCode("", *scope);
    EXPECT_EQ(text.value, "");
    BoolParameter fill("fill", true);
    fill.setCode("null", *scope);
    EXPECT_EQ(fill.value, true);

    color.setCode("Color(0xFF00FF00)", *scope);
    EXPECT_EQ(color.value, Color(0xFF00FF00));
    fill.setCode("1 > 2", *scope);
    EXPECT_EQ(fill.value, false);

    // A result of another type is an error for the caller; the code is kept.
    EXPECT_THROW(width.setCode("'wide'", *scope), AppException);
    EXPECT_EQ(width.code, "'wide'");
    EXPECT_EQ(width.value, 0.0);
    EXPECT_THROW(width.setCode("1 +", *scope), VykProcessError);
}

TEST_F(PaintParameterTest, JsonForms)
{
    ColorParameter red("color", Color(0xFFFF0000));
    const Json json = red.toJson();
    EXPECT_EQ(json.dump(), R"j({"name":"color","value":4294901760,"code":"Color(0xFFFF0000)"})j");
    ColorParameter read("color", Color(0xFF000000));
    read.fromJson(json);
    EXPECT_EQ(read.value, Color(0xFFFF0000));
    EXPECT_EQ(read.code, "Color(0xFFFF0000)");

    // A null value leaves the value empty while the code is still read.
    DoubleParameter width("stroke-width", 3);
    width.fromJson(Json::parse(R"({"name":"stroke-width","value":null,"code":"w"})"));
    EXPECT_FALSE(width.value);
    EXPECT_EQ(width.code, "w");
    EXPECT_EQ(width.toJson().dump(), R"({"name":"stroke-width","value":null,"code":"w"})");
    width.fromJson(Json::parse(R"({"value":"4.5","code":"4.5"})"));
    EXPECT_EQ(width.value, 4.5);

    EnumParameter align("text-align", "TextAlign", {"left", "right", "center"}, "left");
    align.fromJson(Json::parse(R"({"value":1,"code":"TextAlign.right"})"));
    EXPECT_EQ(align.value, "right");
    EXPECT_EQ(align.toJson()["value"], 1);

    struct Bad {
        const char *json;
    };
    const Bad bad[] = {{R"({"value":"wide","code":""})"}, {R"({"value":2,"code":3})"}};
    for (const auto &b : bad)
        EXPECT_THROW(DoubleParameter("w", 1).fromJson(Json::parse(b.json)), AppException) << b.json;
    EXPECT_THROW(ColorParameter("c", Color()).fromJson(Json::parse(R"({"value":"red","code":""})")), AppException);
    EXPECT_THROW(align.fromJson(Json::parse(R"({"value":7,"code":""})")), AppException);
    EXPECT_THROW(BoolParameter("fill", true).fromJson(Json::parse(R"({"value":"yes","code":""})")), AppException);
}

} // namespace
} // namespace brevane

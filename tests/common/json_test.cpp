#include <gtest/gtest.h>

#include "common/json.h"

namespace brevane {
namespace {

TEST(JsonRead, TolerantReadsFallBackOnMissingOrWrongTypes)
{
    const Json doc = Json::parse(R"({"s":"text","i":3,"d":2.5,"b":true,"o":{"x":1},"a":[1],"n":null})");
    EXPECT_EQ(jsonString(doc, "s"), "text");
    EXPECT_EQ(jsonString(doc, "i", "dflt"), "dflt");
    EXPECT_EQ(jsonInt(doc, "i"), 3);
    EXPECT_EQ(jsonInt(doc, "d"), 2);
    EXPECT_EQ(jsonInt(doc, "s", 7), 7);
    EXPECT_DOUBLE_EQ(jsonDouble(doc, "i"), 3.0);
    EXPECT_TRUE(jsonBool(doc, "b"));
    EXPECT_FALSE(jsonOptBool(doc, "n").has_value());
    EXPECT_EQ(jsonObject(doc, "o")["x"], 1);
    EXPECT_TRUE(jsonObject(doc, "a").empty());
    EXPECT_EQ(jsonArray(doc, "a").size(), 1u);
    EXPECT_EQ(jsonString(Json::array(), "s", "x"), "x");
}

TEST(JsonParse, MalformedAndTooDeepTextGiveNothing)
{
    EXPECT_FALSE(parseJson("{\"a\":").has_value());
    EXPECT_FALSE(parseJson("").has_value());
    EXPECT_TRUE(parseJson("[[[1]]]", 3).has_value());
    EXPECT_FALSE(parseJson("[[[[1]]]]", 3).has_value());
    const std::string deep(100000, '[');
    EXPECT_FALSE(parseJson(deep).has_value());
}

TEST(JsonParse, KeepsKeyOrder)
{
    auto doc = parseJson(R"({"z":1,"a":2,"m":3})");
    ASSERT_TRUE(doc);
    EXPECT_EQ(dumpJson(*doc), R"({"z":1,"a":2,"m":3})");
}

} // namespace
} // namespace brevane

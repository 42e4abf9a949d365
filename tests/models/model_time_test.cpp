#include <gtest/gtest.h>

#include "models/model_time.h"

#include <set>

namespace brevane {
namespace {

TEST(ModelTime, TimestampTextRoundTripsAndBadTextGivesNone)
{
    const DateTime t = dateTimeFromMicros(1700000000123456);
    EXPECT_EQ(timestampText(t), "Timestamp(seconds=1700000000, nanoseconds=123456000)");
    EXPECT_EQ(timestampToDate(Json(timestampText(t))), t);
    for (const Json &bad : {Json(), Json(12), Json("no paren"), Json("Timestamp(seconds=x, nanoseconds=1)"),
                            Json("Timestamp(seconds=1)"), Json::object()})
        EXPECT_FALSE(timestampToDate(bad).has_value()) << bad.dump();
    EXPECT_EQ(timestampToDate(Json("Timestamp(seconds=-1, nanoseconds=500000000)")), dateTimeFromMicros(-500000));
}

TEST(ModelTime, RandomIdsUseLettersAndDigits)
{
    EXPECT_EQ(randomIdOf(0), "");
    EXPECT_EQ(randomIdOf(-3), "");
    std::set<std::string> seen;
    for (int i = 0; i < 20; ++i) {
        const std::string id = randomId();
        ASSERT_EQ(id.size(), 28u);
        for (char c : id)
            EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)));
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 20u);
}

TEST(ModelTime, LocalTextShowsMicrosecondsOnlyWhenPresent)
{
    const std::string whole = localDateTimeText(dateTimeFromMicros(1700000000123000));
    EXPECT_EQ(whole.size(), 23u);
    EXPECT_EQ(whole.substr(whole.size() - 3), "123");
    const std::string fine = localDateTimeText(dateTimeFromMicros(1700000000123456));
    EXPECT_EQ(fine.substr(fine.size() - 6), "123456");
}

} // namespace
} // namespace brevane

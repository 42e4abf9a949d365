#include "parameter/dart_literal.h"

#include <gtest/gtest.h>

using namespace brevane;

namespace {

TEST(DartLiteralDuration, ConstantDurationsAndWhatIsNotOne)
{
    const struct {
        const char *code;
        std::optional<int64_t> microseconds;
    } cases[] = {
        {"Duration.zero", 0},
        {"  const Duration.zero ", 0},
        {"Duration()", 0},
        {"Duration(milliseconds: 500)", 500000},
        {"const Duration(days:1,hours: 1, minutes: 1, seconds: 1, milliseconds: 1, microseconds: 1,)",
         90061001001},
        {"Duration(seconds: -2)", -2000000},
        {"Duration(seconds: 1.5)", std::nullopt},
        {"Duration(milliseconds: x)", std::nullopt},
        {"Duration(weeks: 1)", std::nullopt},
        {"Duration(seconds: 1, seconds: 2)", std::nullopt},
        {"Duration(1)", std::nullopt},
        {"Duration(days: 9223372036854775807)", std::nullopt},
        {"Duration(milliseconds: 500", std::nullopt},
        {"Curves.linear", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(DartLiteral::durationMicroseconds(c.code), c.microseconds) << c.code;
}

} // namespace

#include "compiler/classes/vyk_class.h"
#include "compiler/classes/vyk_date_time.h"
#include "compiler/processor/processor.h"
#include "compiler/processor/runtime.h"

#include <gtest/gtest.h>

using namespace brevane;

namespace {

std::string runDateCode(const std::string &code)
{
    auto scope = Processor::build("MainScope");
    scope->onEvent = [](const ProcessorEvent &) {};
    try {
        Processor::ExecuteOptions options;
        ProcessorConfig config;
        config.returnOutput = true;
        options.config = config;
        return vyk::toDisplayUtf8(nullptr, scope->executeCode(code, options).value);
    } catch (const VykProcessError &e) {
        return "error: " + e.message();
    }
}

struct DateCase {
    const char *label;
    const char *code;
    const char *expected;
};

} // namespace

TEST(DateTimeTest, Durations)
{
    const DateCase cases[] = {
        {"negative fields count", "Duration(days: 1, hours: -1).inHours;", "23"},
        {"text form", "Duration(hours: 1, minutes: 2, seconds: 3, microseconds: 4).toString();", "1:02:03.000004"},
        {"negative text form", "(Duration(seconds: 1) - Duration(seconds: 3)).toString();", "-0:00:02.000000"},
        {"equal by length", "Duration(minutes: 1) == Duration(seconds: 60);", "true"},
        {"as map keys", "var m = {Duration(seconds: 60): 'a'}; m[Duration(minutes: 1)];", "a"},
        {"comparisons", "Duration(seconds: 1) < Duration(seconds: 2) && Duration(days: 1) >= Duration(hours: 24);", "true"},
        {"scaling", "(Duration(minutes: 3) * 2).inSeconds + (Duration(minutes: 3) ~/ 2).inSeconds;", "450"},
        {"negation and abs", "(-Duration(seconds: 5)).inSeconds + (-Duration(seconds: 5)).abs().inSeconds;", "0"},
        {"units truncate toward zero", "Duration(milliseconds: -1500).inSeconds;", "-1"},
        {"zero", "Duration.zero.inMicroseconds;", "0"},
        {"fields must be ints", "Duration(hours: 'x');",
         "error: Invalid Argument \"hours\". expected \"int\" but got \"String\" in function Duration"},
    };
    for (const DateCase &c : cases)
        EXPECT_EQ(runDateCode(c.code), c.expected) << c.label;
}

TEST(DateTimeTest, Dates)
{
    const DateCase cases[] = {
        {"month 13 rolls into the next year", "DateTime.utc(2024, 13, 1).toString();", "2025-01-01 00:00:00.000Z"},
        {"day 0 is the last day of the month before", "DateTime.utc(2024, 3, 0).day;", "29"},
        {"local roll-over", "var d = DateTime(2024, 13); '${d.year}-${d.month}-${d.day} ${d.hour}';", "2025-1-1 0"},
        {"add across a month", "DateTime.utc(2024, 1, 31).add(Duration(days: 1)).month;", "2"},
        {"difference", "DateTime.utc(2024, 1, 2).difference(DateTime.utc(2024, 1, 1, 12)).inHours;", "12"},
        {"before the epoch", "DateTime.utc(1969, 12, 31, 23, 59).millisecondsSinceEpoch;", "-60000"},
        {"weekday", "DateTime.utc(2024, 1, 1).weekday == DateTime.monday;", "true"},
        {"ISO text with fraction", "DateTime.parse('2024-02-29T10:20:30.5Z').toIso8601String();",
         "2024-02-29T10:20:30.500Z"},
        {"offset is applied", "DateTime.parse('2024-02-29 10:20:30+02:00').hour;", "8"},
        {"compact form", "DateTime.parse('20240229').isUtc;", "false"},
        {"local round trip", "var d = DateTime(2024, 7, 1, 13, 5); DateTime.parse(d.toString()) == d;", "true"},
        {"comparisons", "var a = DateTime.utc(2024); var b = a.add(Duration(seconds: 1)); a.isBefore(b) && b.isAfter(a) && a.compareTo(b) == -1;", "true"},
        {"utc and local are different values", "DateTime.utc(2024) == DateTime.utc(2024).toLocal();", "false"},
        {"from epoch", "DateTime.fromMillisecondsSinceEpoch(86400000, isUtc: true).toString();", "1970-01-02 00:00:00.000Z"},
        {"bad text", "DateTime.parse('nope');", "error: FormatException: Invalid date format\nnope"},
        {"tryParse gives null", "DateTime.tryParse('2024-13-01');", "null"},
        {"year is required", "DateTime();", "error: Missing argument \"year\" in function DateTime"},
    };
    for (const DateCase &c : cases)
        EXPECT_EQ(runDateCode(c.code), c.expected) << c.label;
}

TEST(DateTimeTest, HostConversions)
{
    // A UTC host value keeps its zone; the fields are read in UTC.
    HostDateTime utc{1704067200000000LL + 3600000000LL, true};  // 2024-01-01 01:00Z
    vyk::Value v = fromDateTimeToInstance(utc, nullptr);
    auto *inst = v.as<VykInstance>();
    EXPECT_EQ(inst->field("hour")->asInt(), 1);
    EXPECT_TRUE(vyk::dateTimeOf(v).isUtc);

    // Fields out of range roll over; the result is local time.
    inst->field("month")->operator=(vyk::Value::integer(13));
    HostDateTime back = fromInstanceToDateTime(*inst);
    EXPECT_FALSE(back.isUtc);
    vyk::Value again = fromDateTimeToInstance(back, nullptr);
    EXPECT_EQ(again.as<VykInstance>()->field("year")->asInt(), 2025);
    EXPECT_EQ(again.as<VykInstance>()->field("month")->asInt(), 1);

    // A field that is not an int is a type error, with no partial value.
    *inst->field("day") = vyk::Value::utf8("x");
    try {
        fromInstanceToDateTime(*inst);
        FAIL() << "a text day converted";
    } catch (const VykProcessError &e) {
        EXPECT_EQ(e.type(), VykProcessErrorType::typeError);
        EXPECT_EQ(e.message(), "Invalid type: expected int, got String.");
    }

    vyk::Value d = fromDurationToInstance(90000000LL, nullptr);
    EXPECT_EQ(vyk::durationMicros(d), 90000000LL);
}

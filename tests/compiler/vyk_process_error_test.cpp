#include "compiler/processor/vyk_process_error.h"

#include <gtest/gtest.h>

using namespace brevane;

TEST(VykProcessErrorTest, TextFormAndCopies)
{
    VykProcessError plain("Missing )", "MainScope", VykProcessErrorType::syntaxError);
    EXPECT_EQ(plain.toString(), "Missing ) [SyntaxError] (MainScope)");
    EXPECT_TRUE(plain.shouldReportAsNonFatal());

    VykProcessError located = plain.copyWith("x", nullptr, VykProcessError::Location{0, 12});
    EXPECT_EQ(located.toString(), "[(0, 12)] Missing ) [SyntaxError] (MainScope)");
    EXPECT_STREQ(located.what(), "[(0, 12)] Missing ) [SyntaxError] (MainScope)");
    EXPECT_EQ(located.code().value_or(""), "x");

    VykProcessError thrown("boom", "S", VykProcessErrorType::runtimeError);
    thrown.setThrownValue(42);
    thrown.setTrace("trace");
    VykProcessError copy = thrown.copyWith();
    EXPECT_EQ(std::any_cast<int>(copy.thrownValue()), 42);
    EXPECT_EQ(copy.trace().value_or(""), "trace");
    EXPECT_EQ(copy.message(), "boom");
    EXPECT_EQ(copy.type(), VykProcessErrorType::runtimeError);

    VykProcessError internal = VykProcessError::from("S", "Expected@identifier");
    EXPECT_EQ(internal.message(), "Expected identifier");
    EXPECT_EQ(internal.type(), VykProcessErrorType::internalError);
    EXPECT_FALSE(internal.shouldReportAsNonFatal());
    EXPECT_EQ(internal.toString(), "Expected identifier [InternalError] (S)");
}

#include "common/crash_reporting.h"

// Crash reporting lets interpreter errors classify themselves: only an
// internal error is fatal, unless its text carries a non-fatal marker.
TEST(VykProcessErrorTest, CrashReportClassification)
{
    auto classify = [](VykProcessErrorType type, const std::string &message) {
        return isNonFatalError(std::make_exception_ptr(VykProcessError(message, "MainScope", type)));
    };
    EXPECT_TRUE(classify(VykProcessErrorType::typeError, "bad"));
    EXPECT_TRUE(classify(VykProcessErrorType::runtimeError, "bad"));
    EXPECT_FALSE(classify(VykProcessErrorType::internalError, "bad"));
    EXPECT_TRUE(classify(VykProcessErrorType::internalError, "Failed to load font x"));
}

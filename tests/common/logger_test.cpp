#include <gtest/gtest.h>

#include "common/logger.h"

#include <string>
#include <vector>

namespace brevane {
namespace {

TEST(Logger, WritesLevelAndMessageToSink)
{
    std::vector<std::pair<LogLevel, std::string>> lines;
    auto previous = Logger::setSink([&](LogLevel level, std::string_view message) {
        lines.emplace_back(level, std::string(message));
    });
    Logger::setEnabled(true);
    Logger::info("one");
    Logger::warning("two");
    logger("three");
    Logger::setEnabled(false);
    Logger::error("not written");
    Logger::setEnabled(true);
    Logger::setSink(previous);

    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], std::make_pair(LogLevel::info, std::string("one")));
    EXPECT_EQ(lines[1], std::make_pair(LogLevel::warning, std::string("two")));
    EXPECT_EQ(lines[2], std::make_pair(LogLevel::info, std::string("three")));
}

} // namespace
} // namespace brevane

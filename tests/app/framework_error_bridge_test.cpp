#include <gtest/gtest.h>

#include "app/framework_error_bridge.h"
#include "common/error_hooks.h"
#include "common/logger.h"
#include "toolkit/foundation/diagnostics.h"

namespace brevane {
namespace {

TEST(FrameworkErrorBridge, ToolkitErrorsReachTheProcessHookAndKeepTheirLogLine)
{
    const auto savedToolkit = toolkit::FrameworkError::setHandler(nullptr);
    const auto savedHook = frameworkErrorHandler();
    std::vector<std::string> logged;
    auto previousSink = Logger::setSink([&](LogLevel, std::string_view line) { logged.emplace_back(line); });

    connectToolkitFrameworkErrors();
    // What crash reporting does on install: keep the previous handler, add its own.
    const FrameworkErrorHandler previous = frameworkErrorHandler();
    std::vector<FrameworkErrorDetails> seen;
    setFrameworkErrorHandler([&](const FrameworkErrorDetails &details) {
        previous(details);
        seen.push_back(details);
    });

    toolkit::FrameworkError::report({QStringLiteral("RenderFlex overflowed"), QStringLiteral("rendering library"),
                                     QStringLiteral("during layout")});
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(errorTextOr(seen[0].exception), "RenderFlex overflowed");
    EXPECT_EQ(seen[0].library, "rendering library");
    EXPECT_EQ(seen[0].context, "during layout");
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0], "Exception caught by rendering library during layout: RenderFlex overflowed");

    Logger::setSink(previousSink);
    setFrameworkErrorHandler(savedHook);
    toolkit::FrameworkError::setHandler(savedToolkit);
}

} // namespace
} // namespace brevane

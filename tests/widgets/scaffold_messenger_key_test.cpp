#include <gtest/gtest.h>

#include "widgets/scaffold_messenger_key.h"

namespace brevane {
namespace {

TEST(ReleaseDeviceScaffoldMessenger, EveryReadGivesANewGlobalKey)
{
    const toolkit::Key first = releaseDeviceScaffoldMessenger();
    const toolkit::Key second = releaseDeviceScaffoldMessenger();
    EXPECT_TRUE(first.isGlobal());
    EXPECT_FALSE(first == second);
    EXPECT_TRUE(first == first);
}

} // namespace
} // namespace brevane

#include <gtest/gtest.h>

#include "common/app_exception.h"
#include "data/remote/firebase_data_bridge.h"
#include "support/test_support.h"

namespace brevane {
namespace {

using brevane::testing::processEventsUntil;
using brevane::testing::runTask;

TEST(FirebaseDataBridge, FailedStartIsKeptAndClearedByALaterSuccess)
{
    int attempts = 0;
    bool fail = true;
    FirebaseDataBridge bridge([&]() -> QCoro::Task<void> {
        ++attempts;
        co_await delay(std::chrono::milliseconds(1));
        if (fail)
            throw AppException("no backend");
    });
    runTask(bridge.init()); // never fails
    EXPECT_FALSE(bridge.isReady());
    ASSERT_TRUE(bridge.initializationError().has_value());
    EXPECT_EQ(errorTextOr(bridge.initializationError()->error), "no backend");

    bool readinessSeen = false;
    runDetachedCall([&]() -> QCoro::Task<void> {
        co_await bridge.readiness();
        readinessSeen = true;
    });
    fail = false;
    runTask(bridge.init());
    EXPECT_TRUE(bridge.isReady());
    EXPECT_FALSE(bridge.initializationError().has_value());
    EXPECT_TRUE(processEventsUntil([&] { return readinessSeen; }));
    runTask(bridge.init()); // after success: at once
    EXPECT_EQ(attempts, 2);
}

TEST(FirebaseDataBridge, ConcurrentInitsJoinTheRunningAttempt)
{
    int attempts = 0;
    FirebaseDataBridge bridge([&]() -> QCoro::Task<void> {
        ++attempts;
        co_await delay(std::chrono::milliseconds(2));
    });
    int finished = 0;
    for (int i = 0; i < 3; ++i)
        runDetachedCall([&]() -> QCoro::Task<void> {
            co_await bridge.init();
            ++finished;
        });
    ASSERT_TRUE(processEventsUntil([&] { return finished == 3; }));
    EXPECT_EQ(attempts, 1);
    EXPECT_TRUE(bridge.isReady());
}

} // namespace
} // namespace brevane

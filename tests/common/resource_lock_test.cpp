#include <gtest/gtest.h>

#include "common/debouncer.h"
#include "common/date_format_utils.h"
#include "common/resource_lock.h"
#include "support/test_support.h"

using namespace std::chrono_literals;

namespace brevane {
namespace {

using brevane::testing::processEventsUntil;

TEST(ResourceLock, WaitersAreServedInCallOrderUnderContention)
{
    ResourceLock lock(1);
    std::vector<int> order;
    std::vector<int> held;
    auto worker = [&](int id) -> QCoro::Task<void> {
        co_await lock.acquire();
        order.push_back(id);
        held.push_back(id);
    };
    for (int id = 1; id <= 5; ++id)
        runDetached(worker(id));
    ASSERT_TRUE(processEventsUntil([&] { return order.size() == 1; }));
    EXPECT_EQ(lock.active(), 1);
    EXPECT_EQ(lock.waiting(), 4u);
    while (order.size() < 5) {
        const size_t before = order.size();
        lock.release();
        ASSERT_TRUE(processEventsUntil([&] { return order.size() == before + 1; }));
        EXPECT_EQ(lock.active(), 1);
    }
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4, 5}));
    lock.release();
    EXPECT_EQ(lock.active(), 0);
}

TEST(ResourceLock, ReleasedSlotPassesToTheWaiterWithoutDroppingActive)
{
    ResourceLock lock(2);
    int entered = 0;
    auto worker = [&]() -> QCoro::Task<void> {
        co_await lock.acquire();
        ++entered;
    };
    runDetached(worker());
    runDetached(worker());
    runDetached(worker());
    ASSERT_TRUE(processEventsUntil([&] { return entered == 2; }));
    EXPECT_EQ(lock.waiting(), 1u);
    lock.release();
    EXPECT_EQ(lock.active(), 2);
    ASSERT_TRUE(processEventsUntil([&] { return entered == 3; }));
    lock.release();
    lock.release();
    EXPECT_EQ(lock.active(), 0);
}

TEST(ResourceLock, FreeSlotCompletesOnTheNextTurnNotSynchronously)
{
    ResourceLock lock(1);
    bool entered = false;
    runDetachedCall([&]() -> QCoro::Task<void> {
        co_await lock.acquire();
        entered = true;
    });
    EXPECT_FALSE(entered);
    EXPECT_EQ(lock.active(), 1);
    EXPECT_TRUE(processEventsUntil([&] { return entered; }));
}

TEST(Debouncer, OnlyTheLastActionRunsOnce)
{
    Debouncer debouncer(5);
    std::vector<int> runs;
    debouncer.run([&] { runs.push_back(1); });
    debouncer.run([&] { runs.push_back(2); });
    debouncer.run([&] { runs.push_back(3); });
    ASSERT_TRUE(processEventsUntil([&] { return !runs.empty(); }));
    ASSERT_TRUE(processEventsUntil([&] { return !debouncer.isPending(); }));
    EXPECT_EQ(runs, (std::vector<int>{3}));
}

TEST(Debouncer, CancelRunsNothingAndALaterRunWorks)
{
    Debouncer debouncer(1);
    int runs = 0;
    debouncer.run([&] { runs += 1; });
    debouncer.cancel();
    EXPECT_FALSE(debouncer.isPending());
    debouncer.run([&] { runs += 10; });
    ASSERT_TRUE(processEventsUntil([&] { return runs != 0; }));
    EXPECT_EQ(runs, 10);

    Debounce debounce(1ms);
    int last = 0;
    debounce.run([&] { last = 1; });
    debounce.run([&] { last = 2; });
    ASSERT_TRUE(processEventsUntil([&] { return last != 0; }));
    EXPECT_EQ(last, 2);
}

TEST(ConsoleHelpers, ClockTextAndListComparison)
{
    EXPECT_EQ(DateFormatUtils::consoleTime(14, 5, 9), "02:05:09 PM");
    EXPECT_EQ(DateFormatUtils::consoleTime(0, 0, 0), "12:00:00 AM");
    EXPECT_EQ(DateFormatUtils::consoleTime(12, 30, 1), "12:30:01 PM");
    EXPECT_EQ(DateFormatUtils::getCurrentTimeForConsole().size(), 11u);

    int calls = 0;
    auto counting = [&](int a, int b) {
        ++calls;
        return a == b;
    };
    const std::vector<int> empty, one{1}, a{1, 2, 3}, b{1, 9, 3};
    EXPECT_TRUE(listEqualsCheck(empty, std::vector<int>{}, counting));
    EXPECT_FALSE(listEqualsCheck(one, a, counting));
    EXPECT_TRUE(listEqualsCheck(a, a, counting));
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(listEqualsCheck(a, b, counting));
    EXPECT_EQ(calls, 2);
}

} // namespace
} // namespace brevane

#include <gtest/gtest.h>

#include "common/app_exception.h"
#include "common/error_hooks.h"
#include "common/task.h"
#include "support/test_support.h"

using namespace std::chrono_literals;

namespace brevane {
namespace {

using brevane::testing::processEventsUntil;
using brevane::testing::runTask;

// Restores the zone and platform handlers a test replaced.
struct HandlerGuard {
    UncaughtErrorHandler zone = setUncaughtErrorHandler(nullptr);
    PlatformErrorHandler platform = platformErrorHandler();
    ~HandlerGuard()
    {
        setUncaughtErrorHandler(zone);
        setPlatformErrorHandler(platform);
    }
};

QCoro::Task<void> failLater(std::string message)
{
    co_await delay(1ms);
    throw AppException(message);
}

TEST(RunDetached, ExceptionOfDetachedTaskReachesTheZoneHandler)
{
    HandlerGuard guard;
    std::vector<std::string> caught;
    setUncaughtErrorHandler([&](std::exception_ptr error, const StackTrace &) { caught.push_back(errorTextOr(error)); });
    runDetached(failLater("late failure"));
    runDetachedCall([]() -> QCoro::Task<void> { throw AppException("at once"); co_return; });
    ASSERT_TRUE(processEventsUntil([&] { return caught.size() == 2; }));
    EXPECT_EQ(caught[0], "at once");
    EXPECT_EQ(caught[1], "late failure");
}

TEST(RunDetached, WithoutZoneHandlerTheErrorGoesToThePlatformHook)
{
    HandlerGuard guard;
    std::string seen;
    setPlatformErrorHandler([&](std::exception_ptr error, const StackTrace &) {
        seen = errorTextOr(error);
        return true;
    });
    runDetached(failLater("to platform"));
    ASSERT_TRUE(processEventsUntil([&] { return !seen.empty(); }));
    EXPECT_EQ(seen, "to platform");
}

TEST(RunDetached, AThrowingZoneHandlerDoesNotTerminate)
{
    HandlerGuard guard;
    bool called = false;
    setUncaughtErrorHandler([&](std::exception_ptr, const StackTrace &) {
        called = true;
        throw std::runtime_error("handler broke");
    });
    runDetached(failLater("x"));
    EXPECT_TRUE(processEventsUntil([&] { return called; }));
}

QCoro::Task<int> valueAfter(std::chrono::milliseconds wait, int value)
{
    co_await delay(wait);
    co_return value;
}

TEST(WithTimeout, ResultWithinTheLimitAndFailureAfterIt)
{
    EXPECT_EQ(runTask(withTimeout(valueAfter(1ms, 5), 5s)), 5);
    try {
        runTask(withTimeout(valueAfter(10s, 5), 5ms));
        FAIL() << "expected a time-out";
    } catch (const TimeoutException &e) {
        EXPECT_EQ(e.limit(), 5ms);
    }
    // A failure inside the limit passes through unchanged.
    EXPECT_THROW(runTask(withTimeout(failLater("inner"), 5s)), AppException);
}

TEST(SharedCompletion, SeveralWaitersGetTheSameResultInOrder)
{
    SharedCompletion<int> done;
    std::vector<std::string> order;
    auto waiter = [&](std::string name) -> QCoro::Task<void> {
        const int value = co_await done;
        order.push_back(name + std::to_string(value));
    };
    runDetached(waiter("a"));
    runDetached(waiter("b"));
    EXPECT_TRUE(order.empty());
    EXPECT_TRUE(done.complete(3));
    EXPECT_FALSE(done.complete(4));
    ASSERT_TRUE(processEventsUntil([&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<std::string>{"a3", "b3"}));
    EXPECT_EQ(runTask(done.wait()), 3); // awaiting a completed one returns at once
}

TEST(SharedCompletion, FailureIsRethrownToEveryWaiter)
{
    SharedCompletion<void> done;
    done.fail(std::make_exception_ptr(AppException("broken")));
    EXPECT_TRUE(done.hasError());
    EXPECT_THROW(runTask(done.wait()), AppException);
    EXPECT_THROW(runTask(done.wait()), AppException);
}

} // namespace
} // namespace brevane

namespace brevane {
namespace {

// Why runDetached exists: QCoro lets a dropped task run on and keeps its
// exception to itself.
TEST(RunDetached, ADroppedTaskRunsOnButItsExceptionIsLostSilently)
{
    HandlerGuard guard;
    bool handlerCalled = false;
    bool ran = false;
    setUncaughtErrorHandler([&](std::exception_ptr, const StackTrace &) { handlerCalled = true; });
    {
        auto dropped = [&]() -> QCoro::Task<void> {
            co_await delay(1ms);
            ran = true;
            throw AppException("lost");
        };
        auto task = dropped();
        ASSERT_TRUE(processEventsUntil([&] { return ran; }));
    }
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    EXPECT_FALSE(handlerCalled);
}

} // namespace
} // namespace brevane

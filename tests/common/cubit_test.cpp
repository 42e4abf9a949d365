#include <gtest/gtest.h>

#include "common/cubit.h"

#include <string>
#include <vector>

namespace brevane {
namespace {

struct Plain {
    int value = 0;
};

TEST(Cubit, EmitNotifiesListenersAndSkipsEqualStates)
{
    Cubit<int> cubit(0);
    std::vector<int> seen;
    auto subscription = cubit.listen([&](const int &state) { seen.push_back(state); });
    cubit.emit(0); // the first emit notifies even when equal to the initial state
    cubit.emit(1);
    cubit.emit(1);
    cubit.emit(2);
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(cubit.state(), 2);
}

TEST(Cubit, StatesWithoutEqualityAlwaysNotify)
{
    Cubit<Plain> cubit(Plain{});
    int calls = 0;
    auto subscription = cubit.listen([&](const Plain &) { ++calls; });
    cubit.emit(Plain{1});
    cubit.emit(Plain{1});
    EXPECT_EQ(calls, 2);
}

TEST(Cubit, SubscriptionUnsubscribesAndMayOutliveTheCubit)
{
    Cubit<int>::Subscription outliving;
    {
        Cubit<int> cubit(0);
        int calls = 0;
        {
            auto scoped = cubit.listen([&](const int &) { ++calls; });
            cubit.emit(1);
        }
        cubit.emit(2);
        EXPECT_EQ(calls, 1);
        outliving = cubit.listen([](const int &) {});
        EXPECT_EQ(cubit.listenerCount(), 1u);
    }
    EXPECT_FALSE(outliving.isActive());
    outliving.cancel(); // the cubit is gone: nothing to do, no crash
}

TEST(Cubit, ListenerRemovedDuringNotificationIsNotCalled)
{
    Cubit<int> cubit(0);
    Cubit<int>::Subscription second;
    std::vector<std::string> calls;
    auto first = cubit.listen([&](const int &) {
        calls.push_back("first");
        second.cancel();
    });
    second = cubit.listen([&](const int &) { calls.push_back("second"); });
    cubit.emit(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"first"}));
}

} // namespace
} // namespace brevane

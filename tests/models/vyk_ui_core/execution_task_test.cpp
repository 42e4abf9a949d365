#include "models/vyk_ui_core/component/execution_task.h"

#include "support/test_support.h"

#include "compiler/processor/processor.h"
#include "toolkit/host/widget_tester.h"
#include "toolkit/widgets/basic.h"

#include <QCoro/QCoroTask>
#include <gtest/gtest.h>

#include <coroutine>
#include <string>
#include <vector>

namespace brevane {
namespace {

// A wait the test ends by hand, standing for any asynchronous step.
struct Gate {
    std::coroutine_handle<> waiting;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) noexcept { waiting = handle; }
    void await_resume() const noexcept {}
    void open() { std::exchange(waiting, {}).resume(); }
};

std::string scopeName()
{
    Processor *scope = ProcessorProvider::executionProcessor();
    return scope ? scope->name : "none";
}

// Work an execution awaits: it records the scope it sees before and after
// its own wait.
ExecutionTask<std::string> innerWork(Gate &gate, std::vector<std::string> &seen)
{
    seen.push_back("inner " + scopeName());
    co_await gate;
    seen.push_back("inner after wait " + scopeName());
    co_return scopeName();
}

ExecutionTask<int> execution(Gate &first, Gate &second, std::vector<std::string> &seen)
{
    seen.push_back("start " + scopeName());
    co_await first;
    seen.push_back("after wait " + scopeName());
    const std::string inner = co_await innerWork(second, seen);
    seen.push_back("inner gave " + inner + ", now " + scopeName());
    co_return 7;
}

TEST(ExecutionTask, EachInterleavedExecutionKeepsItsOwnScopeAcrossWaits)
{
    auto a = Processor::build("ScopeA");
    auto b = Processor::build("ScopeB");
    Gate a1, a2, b1, b2;
    std::vector<std::string> seenA, seenB;
    auto taskA = ProcessorProvider::runWithProcessor([&] { return execution(a1, a2, seenA); }, a.get());
    auto taskB = ProcessorProvider::runWithProcessor([&] { return execution(b1, b2, seenB); }, b.get());
    EXPECT_EQ(scopeName(), "none"); // nothing leaks out of the zones

    // Resume them out of order, each from outside any zone.
    b1.open();
    EXPECT_EQ(scopeName(), "none");
    a1.open();
    a2.open();
    EXPECT_EQ(scopeName(), "none");
    b2.open();
    EXPECT_EQ(scopeName(), "none");
    EXPECT_TRUE(taskA.isDone());
    EXPECT_TRUE(taskB.isDone());

    for (const auto &[seen, name] : {std::pair{&seenA, std::string("ScopeA")}, std::pair{&seenB, std::string("ScopeB")}}) {
        EXPECT_EQ(*seen, (std::vector<std::string>{"start " + name, "after wait " + name, "inner " + name,
                                                   "inner after wait " + name,
                                                   "inner gave " + name + ", now " + name}));
    }
}

TEST(ExecutionTask, ResumingInsideAnotherZoneGivesThatZoneBackAtTheNextWait)
{
    auto a = Processor::build("ScopeA");
    auto b = Processor::build("ScopeB");
    Gate gate, later;
    std::vector<std::string> seen;
    auto task = ProcessorProvider::runWithProcessor(
        [&]() -> ExecutionTask<void> {
            co_await gate;
            seen.push_back(scopeName());
            co_await later;
            seen.push_back(scopeName());
        },
        a.get());
    // B's synchronous work resumes A's execution: A runs in A, and B is back
    // when A waits again.
    ProcessorProvider::runWithProcessor(
        [&] {
            gate.open();
            seen.push_back("back in " + scopeName());
        },
        b.get());
    later.open();
    EXPECT_EQ(seen, (std::vector<std::string>{"ScopeA", "back in ScopeB", "ScopeA"}));
    EXPECT_EQ(scopeName(), "none");
}

TEST(ExecutionTask, QCoroCallersAwaitResultsAndFailures)
{
    auto a = Processor::build("ScopeA");
    auto value = [&]() -> QCoro::Task<int> {
        co_return co_await ProcessorProvider::runWithProcessor(
            []() -> ExecutionTask<int> {
                co_await QCoro::Task<void>([]() -> QCoro::Task<void> { co_return; }());
                co_return scopeName() == "ScopeA" ? 1 : 0;
            },
            a.get());
    };
    EXPECT_EQ(testing::runTask(value()), 1);
    auto failing = [&]() -> QCoro::Task<int> {
        co_return co_await ProcessorProvider::runWithProcessor(
            []() -> ExecutionTask<int> {
                throw std::runtime_error("step failed");
                co_return 0;
            },
            a.get());
    };
    EXPECT_THROW(testing::runTask(failing()), std::runtime_error);
    EXPECT_EQ(scopeName(), "none");
}

TEST(ExecutionTask, TheZoneWinsOverTheNearestProviderAfterAWait)
{
    auto action = Processor::build("ActionScope");
    auto page = Processor::build("PageScope");
    toolkit::WidgetTester tester;
    toolkit::BuildContext *context = nullptr;
    tester.pumpWidget(ProcessorProvider::make(
        {.processor = page, .child = toolkit::Builder::make({.builder = [&](toolkit::BuildContext &c) {
                                 context = &c;
                                 return toolkit::SizedBox::shrink();
                             }})}));
    ASSERT_NE(context, nullptr);
    Gate gate;
    std::shared_ptr<Processor> found;
    auto task = ProcessorProvider::runWithProcessor(
        [&]() -> ExecutionTask<void> {
            co_await gate;
            found = ProcessorProvider::maybeOf(*context);
        },
        action.get());
    gate.open();
    EXPECT_EQ(found, action);
    EXPECT_EQ(ProcessorProvider::maybeOf(*context), page);
}

} // namespace
} // namespace brevane

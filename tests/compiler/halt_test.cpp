#include "compiler/classes/vyk_future.h"
#include "compiler/function_processor.h"
#include "compiler/processor/code_operations.h"
#include "compiler/processor/fiber.h"
#include "compiler/processor/processor.h"
#include "compiler/processor/run_control.h"
#include "compiler/processor/runtime.h"
#include "compiler/vyk_variable.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace brevane;
using vyk::Value;

namespace {

// A scope with host functions the code under test calls: `haltNow()` halts
// the root scope, `hostWait()` answers a future the test completes.
struct HaltFixture : ::testing::Test {
    void SetUp() override
    {
        Processor::operationType = OperationType::regular;
        savedPrint = Processor::printHook();
        Processor::printHook() = [this](const std::string &line) { printed.push_back(line); };
        root = Processor::build("HaltRoot");
        root->functions["haltNow"] = host("haltNow", [this] {
            setHalted(*root, true);
            return Value();
        });
        root->functions["hostWait"] = host("hostWait", [this] {
            pending = vyk::newFuture(DataType::dynamicType(), root.get());
            return vyk::futureValue(pending);
        });
    }
    void TearDown() override
    {
        Processor::resetProcessorMap(root);
        setHalted(*root, false);
        Processor::processorMap().erase("HaltRoot");
        Processor::printHook() = savedPrint;
    }

    std::shared_ptr<VykFunction> host(const std::string &name, std::function<Value()> body)
    {
        auto fn = std::make_shared<VykFunction>(name, std::nullopt, std::vector<VykArgument>{});
        fn->returnType = DataType::dynamicType();
        fn->dartCall = [body](std::vector<Value> &, VykInstance *, Processor *) { return body(); };
        return fn;
    }
    int64_t intOf(Processor &scope, const std::string &name)
    {
        VykVariable *v = scope.findVariable(name);
        return v && v->storedValue.isInt() ? v->storedValue.asInt() : -1;
    }
    // Runs the event loop until a timer of an unrelated scope has ticked a
    // few times, so that every 1 ms timer had its turns.
    void letTimersTick()
    {
        auto other = Processor::build("HaltClock");
        other->executeCode("var beats = 0; Timer.periodic(Duration(milliseconds: 1), (t) { beats++; });");
        EXPECT_TRUE(brevane::testing::processEventsUntil([&] { return intOf(*other, "beats") >= 5; }));
        other->destroyProcess();
        Processor::processorMap().erase("HaltClock");
    }

    std::shared_ptr<Processor> root;
    vyk::FuturePtr pending;
    std::vector<std::string> printed;
    std::function<void(const std::string &)> savedPrint;
};

} // namespace

TEST_F(HaltFixture, HaltingEndsLoopsBeforeTheirNextPass)
{
    struct Case {
        const char *label;
        const char *code;
        int64_t passes;
    };
    const Case cases[] = {
        {"while", "var n = 0; while (true) { n++; if (n == 3) haltNow(); }", 3},
        {"do-while", "var n = 0; do { n++; if (n == 2) haltNow(); } while (n < 100);", 2},
        {"for", "var n = 0; for (var i = 0; i < 100; i++) { n++; if (i == 4) haltNow(); }", 5},
        {"for-in", "var n = 0; for (var x in [1, 2, 3, 4, 5]) { n++; if (x == 2) haltNow(); }", 2},
        {"loop in a called function",
         "int spin() { var k = 0; while (k < 1000) { k++; if (k == 7) haltNow(); } return k; } var n = spin();", 7},
    };
    for (const Case &c : cases) {
        // Running new code lifts the halt of the case before; the scope is
        // destroyed first so that the code may declare `n` again.
        root->destroyProcess();
        root->executeCode(c.code);
        EXPECT_EQ(intOf(*root, "n"), c.passes) << c.label;
        EXPECT_TRUE(isHalted(root.get())) << c.label;
    }
}

TEST_F(HaltFixture, OnlyTheHaltedScopeStops)
{
    // Pages under a halted project still run their own code.
    auto child = Processor::build("HaltChild", {.parent = root});
    root->executeCode("int spin() { var k = 0; while (k < 5) { k++; } return k; }");
    setHalted(*root, true);
    child->executeCode("var n = 0; for (var i = 0; i < 5; i++) { n++; } var k = spin();");
    EXPECT_EQ(intOf(*child, "n"), 5);
    EXPECT_EQ(intOf(*child, "k"), 0);  // the project's function runs in the project's scope
    EXPECT_TRUE(isHalted(root.get()));       // the child's code does not lift its parent's halt
    Processor::processorMap().erase("HaltChild");
}

TEST_F(HaltFixture, PeriodicTimersTickUntilCancelledOrHalted)
{
    root->executeCode(
        "var a = 0; var b = 0; var c = 0; var d = 0;"
        "var first = Timer.periodic(Duration(milliseconds: 1), (t) { a++; });"
        "Timer.periodic(Duration(milliseconds: 1), (t) { b++; });"
        "Timer.periodic(Duration(milliseconds: 1), (t) { c++; if (c == 3) t.cancel(); });"
        "Timer.periodic(Duration(milliseconds: 1), () { d++; });"
        "Timer(Duration(milliseconds: 1), () { d = 1000; }).cancel();");
    ASSERT_TRUE(brevane::testing::processEventsUntil([&] {
        return intOf(*root, "a") >= 2 && intOf(*root, "b") >= 2 && intOf(*root, "c") >= 3 && intOf(*root, "d") >= 2;
    }));
    EXPECT_LT(intOf(*root, "d"), 1000);  // a constructed Timer starts nothing

    // Cancelling the first (twice) leaves the others running; the third
    // cancelled itself through the instance its tick received.
    root->executeCode("first.cancel(); first.cancel();");
    EXPECT_EQ(Processor::timers().size(), 2u);
    const int64_t a = intOf(*root, "a");
    const int64_t b = intOf(*root, "b");
    letTimersTick();
    EXPECT_EQ(intOf(*root, "a"), a);
    EXPECT_EQ(intOf(*root, "c"), 3);
    EXPECT_GT(intOf(*root, "b"), b);

    // Halted: the rest cancel themselves at their next tick.
    setHalted(*root, true);
    letTimersTick();
    const int64_t b2 = intOf(*root, "b");
    const int64_t d2 = intOf(*root, "d");
    setHalted(*root, false);
    letTimersTick();
    EXPECT_EQ(intOf(*root, "b"), b2);
    EXPECT_EQ(intOf(*root, "d"), d2);
}

TEST_F(HaltFixture, TimerPeriodNeedsADuration)
{
    try {
        root->executeCode("Timer.periodic(5, (t) {});");
        FAIL() << "expected an error";
    } catch (const VykProcessError &error) {
        EXPECT_NE(error.message().find("expected \"Duration\""), std::string::npos) << error.message();
    }
    EXPECT_TRUE(Processor::timers().empty());
}

TEST_F(HaltFixture, AwaitedContinuationsOfAHaltedScopeDoNotResume)
{
    const int fibers = vyk::Fiber::liveCount();
    Value result = root->executeAsync(
        CodeOperations::cleanCode("print('before'); var w = hostWait(); w.then((v) { print('then'); }); "
                                  "await w; print('after');",
                                  "HaltRoot"),
        ProcessorConfig{});
    (void)result;
    ASSERT_TRUE(pending);
    setHalted(*root, true);
    pending->complete(Value::integer(1));
    letTimersTick();
    vyk::drainMicrotasks();
    EXPECT_EQ(printed, std::vector<std::string>{"before"});
    EXPECT_EQ(vyk::Fiber::liveCount(), fibers);  // the suspended body was let go
}

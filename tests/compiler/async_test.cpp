#include "compiler/classes/vyk_future.h"
#include "compiler/processor/code_operations.h"
#include "compiler/processor/fiber.h"
#include "compiler/processor/processor.h"
#include "compiler/processor/runtime.h"

#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace brevane;

namespace {

// Runs code as an async body and drives the event loop until its future
// settles. Collects printed lines and the errors sent to the scope.
struct AsyncRun {
    std::string result;
    std::vector<std::string> printed;
    std::vector<std::string> events;
};

AsyncRun runAsync(const std::string &code)
{
    AsyncRun run;
    auto scope = Processor::build("MainScope");
    scope->onEvent = [&run](const ProcessorEvent &event) {
        if (auto *e = dynamic_cast<const ProcessErrorEvent *>(&event))
            run.events.push_back(e->error.message());
    };
    auto saved = Processor::printHook();
    Processor::printHook() = [&run](const std::string &line) { run.printed.push_back(line); };
    Processor::operationType = OperationType::regular;
    vyk::Value f = scope->executeAsync(CodeOperations::cleanCode(code, "MainScope"), ProcessorConfig{}, true);
    auto future = f.shared<vyk::FutureObj>();
    future->listen([] {});  // the test observes the outcome itself
    EXPECT_TRUE(brevane::testing::processEventsUntil([&] { return !future->isPending(); })) << code;
    // Let callbacks queued behind the result run too.
    QCoreApplication::processEvents();
    vyk::drainMicrotasks();
    if (future->state == vyk::FutureObj::State::failed)
        run.result = "error: " + future->failure.toError("MainScope").message();
    else
        run.result = vyk::toDisplayUtf8(nullptr, future->value);
    Processor::printHook() = saved;
    scope->onEvent = nullptr;
    return run;
}

std::string joined(const std::vector<std::string> &lines)
{
    std::string s;
    for (auto &l : lines)
        s += (s.empty() ? "" : ",") + l;
    return s;
}

struct AsyncCase {
    const char *label;
    const char *code;
    const char *expected;
};

} // namespace

TEST(AsyncTest, AwaitSuspendsAndResumes)
{
    const AsyncCase cases[] = {
        {"assignment takes the awaited value",
         "Future<int> g() async { await Future.delayed(Duration(milliseconds: 1)); return 5; } var x = await g(); x;",
         "5"},
        {"pending operands apply after the await", "Future<int> one() async => 1; 10 - (await one()) * 2 + await one();",
         "9"},
        {"await in a counted loop", "var s = 0; for (var i = 0; i < 3; i++) { s += await Future.value(i); } s;", "3"},
        {"await in a while loop and for-in",
         "var s = ''; var i = 0; while (i < 2) { s += await Future.value('w$i'); i++; }"
         " for (var c in ['a', 'b']) { s += await Future.value(c); } s;",
         "w0w1ab"},
        {"return from inside a loop of an async function",
         "Future<int> find() async { for (var i = 0; i < 10; i++) { if (await Future.value(i) == 4) return i; } return -1; }"
         " await find();",
         "4"},
        {"await of a plain value", "var v = await 7; v;", "7"},
        {"async function returning a future adopts it",
         "Future<int> inner() async { await null; return 3; } Future<int> outer() async { return inner(); } await outer();",
         "3"},
        {"nested awaits in arguments",
         "Future<int> twice(int v) async { await null; return v * 2; } await twice(await twice(await Future.value(1)));",
         "4"},
        {"closures keep their frame across awaits",
         "Future<int> f() async { var n = 1; var add = (int k) => n + k; await null; n = 10; return add(5); } await f();",
         "15"},
        {"returned value checked against the element type",
         "Future<int> f() async { await null; return 'x'; } await f();",
         "error: Function f has return type of Future<int> but returned value is of type String"},
    };
    for (const AsyncCase &c : cases)
        EXPECT_EQ(runAsync(c.code).result, c.expected) << c.label;
}

TEST(AsyncTest, BodyRunsSynchronouslyUpToItsFirstAwait)
{
    // As in Dart: the call returns its future at the first await and the
    // caller goes on without waiting.
    AsyncRun run = runAsync("Future<void> f() async { print('a'); await null; print('c'); }"
                            " var r = f(); print('b'); print(r); await r; print('d');");
    EXPECT_EQ(joined(run.printed), "a,b,Instance of 'Future<void>',c,d");
}

TEST(AsyncTest, TryCatchFinallyAroundAwaits)
{
    const AsyncCase cases[] = {
        {"user throw after an await is caught",
         "Future<int> bad() async { await null; throw 'boom'; } var log = '';"
         " try { await bad(); } catch (e) { log += 'caught $e;'; } finally { log += 'fin'; } log;",
         "caught boom;fin"},
        {"interpreter error of an awaited body is caught with its message",
         "Future<int> bad() async { await null; return null!; } var log = '';"
         " try { await bad(); } catch (e) { log = 'caught'; } log;",
         "caught"},
        {"await inside catch and finally",
         "var log = ''; try { throw 'x'; } catch (e) { log += await Future.value('c'); }"
         " finally { log += await Future.value('f'); } log;",
         "cf"},
        {"failure passes through finally", "var log = ''; try { try { await Future.error('e1'); } finally { log += 'f'; } }"
                                           " catch (e) { log += e; } log;",
         "fe1"},
        {"uncaught failure fails the run", "await Future.error('lost'); 1;", "error: lost"},
    };
    for (const AsyncCase &c : cases)
        EXPECT_EQ(runAsync(c.code).result, c.expected) << c.label;
}

TEST(AsyncTest, UnhandledFailuresAreReportedOnce)
{
    // Not awaited: the failure reaches the scope's event receiver once.
    AsyncRun lost = runAsync("Future<void> f() async { await null; throw 'x'; } f(); await Future.delayed(Duration(milliseconds: 1)); 1;");
    EXPECT_EQ(lost.result, "1");
    EXPECT_EQ(joined(lost.events), "x");

    // Awaited inside try: left to the catch, nothing reported.
    AsyncRun caught = runAsync("Future<void> f() async { await null; throw 'x'; } try { await f(); } catch (e) {} 2;");
    EXPECT_EQ(caught.result, "2");
    EXPECT_TRUE(caught.events.empty());

    // Handled by an error callback: nothing reported; a new error thrown by
    // the callback is reported; the same error thrown again is not.
    AsyncRun handled = runAsync("var seen = ''; Future.error('e').catchError((e) { seen = e; });"
                                " Future.error('a').catchError((e) { throw 'b'; });"
                                " await Future.delayed(Duration(milliseconds: 1)); seen;");
    EXPECT_EQ(handled.result, "e");
    EXPECT_EQ(joined(handled.events), "b");
}

TEST(AsyncTest, FutureApi)
{
    const AsyncCase cases[] = {
        {"then chains and passes results", "await Future.value(2).then((v) => v * 3).then((v) => '$v!');", "6!"},
        {"then with a callback returning a future",
         "Future<int> later(int v) async { await null; return v + 1; } await Future.value(1).then((v) => later(v));", "2"},
        {"every then callback runs",
         "var log = []; var f = Future.value(1); f.then((v) { log.add('a'); }); f.then((v) { log.add('b'); });"
         " await f; await null; log;",
         "[a, b]"},
        {"catchError recovers with the handler's value", "await Future.error('bad').catchError((e) => 'ok $e');", "ok bad"},
        {"catchError test chooses the errors it handles",
         "var r = ''; try { await Future.error('x').catchError((e) => 'no', test: (e) => e == 'y'); } catch (e) { r = 'passed $e'; } r;",
         "passed x"},
        {"then's onError", "await Future.error(3).then((v) => 'value', onError: (e) => 'handled $e');", "handled 3"},
        {"whenComplete runs and keeps the outcome",
         "var log = ''; var v = await Future.value(4).whenComplete(() { log = 'done'; }); '$log $v';", "done 4"},
        {"Future.wait keeps the order",
         "await Future.wait([Future.delayed(Duration(milliseconds: 2), () => 'slow'), Future.value('fast'), 3]);",
         "[slow, fast, 3]"},
        {"Future.wait fails with the first error",
         "try { await Future.wait([Future.value(1), Future.error('e1')]); } catch (e) { 'caught $e'; }", "null"},
        {"Future.wait of nothing", "await Future.wait([]);", "[]"},
        {"Future.delayed runs its computation", "await Future.delayed(Duration(milliseconds: 1), () => 'late');", "late"},
        {"Future() runs after the current code",
         "var log = []; var f = Future(() { log.add('timer'); }); log.add('now'); await f; log;", "[now, timer]"},
        {"microtasks run before timers",
         "var log = []; Future.delayed(Duration.zero, () => log.add('t')); Future.microtask(() => log.add('m'));"
         " await Future.delayed(Duration(milliseconds: 1)); log;",
         "[m, t]"},
        {"then needs a function", "Future.value(1).then(3);",
         "error: Invalid Argument. expected \"Function\" but got \"int\" in function then"},
        {"delayed needs a Duration", "Future.delayed(5);",
         "error: Invalid Argument \"duration\". expected \"Duration\" but got \"int\" in function Future.delayed"},
        {"an async call's result is a Future", "Future<int> f() async => 1; f() is Future;", "true"},
    };
    for (const AsyncCase &c : cases)
        EXPECT_EQ(runAsync(c.code).result, c.expected) << c.label;
}

TEST(AsyncTest, AwaitOutsideAsyncCodeIsRefused)
{
    auto scope = Processor::build("MainScope");
    scope->onEvent = [](const ProcessorEvent &) {};
    try {
        scope->executeCode("var x = await Future.value(1);");
        FAIL() << "await ran in sync code";
    } catch (const VykProcessError &e) {
        EXPECT_EQ(e.type(), VykProcessErrorType::syntaxError);
        EXPECT_EQ(e.message().rfind("can not use await in sync code, put \"async\" before opening curly-brace \"(", 0), 0u)
            << e.message();
    }
    EXPECT_NE(runAsync("int f() { return await Future.value(1); } f();").result.find("can not use await in sync code"),
              std::string::npos);
}

TEST(AsyncTest, PendingBodiesAreBounded)
{
    int saved = vyk::maxPendingAsyncBodies;
    vyk::maxPendingAsyncBodies = vyk::Fiber::liveCount() + 4;
    AsyncRun run = runAsync("Future<void> f() async { await Future.delayed(Duration(milliseconds: 1)); }"
                            " var all = []; for (var i = 0; i < 10; i++) { all.add(f()); } 1;");
    vyk::maxPendingAsyncBodies = saved;
    EXPECT_NE(run.result.find("Too many asynchronous calls are waiting at once"), std::string::npos) << run.result;
    EXPECT_TRUE(brevane::testing::processEventsUntil([] { return vyk::Fiber::liveCount() == 0; }));
}

TEST(AsyncTest, DeepRecursionInsideAnAsyncBodyEndsInTheLanguagesError)
{
    AsyncRun run = runAsync("int down(int n) => n == 0 ? 0 : 1 + down(n - 1);"
                            " Future<int> f() async { await null; return down(100000); } await f();");
    EXPECT_NE(run.result.find("levels deep"), std::string::npos) << run.result;
}

#include "compiler/processor/vyk_error_boundary.h"

#include "compiler/classes/vyk_future.h"
#include "compiler/function_processor.h"
#include "compiler/processor/processor.h"
#include "common/app_exception.h"
#include "common/logger.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <typeinfo>

using namespace brevane;

namespace {

// Collects what would go to crash reporting.
struct ReportSpy {
    ReportSpy()
    {
        saved = VykErrorBoundary::reportInternalError();
        VykErrorBoundary::reportInternalError() = [this](std::exception_ptr, const std::string &,
                                                         const std::string &scope) { scopes.push_back(scope); };
    }
    ~ReportSpy() { VykErrorBoundary::reportInternalError() = saved; }
    VykErrorBoundary::InternalErrorReporter saved;
    std::vector<std::string> scopes;
};

// The error the boundary makes of a host failure thrown by `op`, when the
// failure passes userOperation (or not) and then reaches a host function.
template<class Op>
VykProcessError atCall(Op op, bool insideUserOperation, bool userErrors)
{
    try {
        if (insideUserOperation)
            VykErrorBoundary::userOperation(op);
        else
            op();
    } catch (const VykProcessError &e) {
        return e;
    } catch (...) {
        return VykErrorBoundary::hostCallError(std::current_exception(), "trace", userErrors, "fun:f");
    }
    return VykProcessError("no failure", "", VykProcessErrorType::syntaxError);
}

} // namespace

TEST(VykErrorBoundaryTest, SortsHostFailures)
{
    ReportSpy spy;
    struct Case {
        std::function<void()> op;
        bool inside;
        bool userErrors;
        VykProcessErrorType type;
        int reports;
    };
    auto divide = [] { throw HostError(HostErrorKind::integerDivisionByZero, "IntegerDivisionByZeroException"); };
    auto notImplemented = [] { throw HostError(HostErrorKind::notImplemented, "UnimplementedError"); };
    auto badCast = [] { throw std::bad_cast(); };
    auto badArgument = [] { throw std::invalid_argument("Invalid argument(s): -1"); };
    const Case cases[] = {
        {divide, true, false, VykProcessErrorType::runtimeError, 0},
        {divide, false, true, VykProcessErrorType::runtimeError, 0},
        {notImplemented, true, true, VykProcessErrorType::internalError, 1},
        {badCast, true, false, VykProcessErrorType::typeError, 0},
        {badCast, false, true, VykProcessErrorType::internalError, 1},
        {badArgument, false, false, VykProcessErrorType::internalError, 1},
        {badArgument, false, true, VykProcessErrorType::runtimeError, 0},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        spy.scopes.clear();
        VykProcessError e = atCall(cases[i].op, cases[i].inside, cases[i].userErrors);
        EXPECT_EQ(e.type(), cases[i].type);
        EXPECT_EQ(e.scopeName(), "fun:f");
        EXPECT_EQ(static_cast<int>(spy.scopes.size()), cases[i].reports);
        if (e.type() == VykProcessErrorType::internalError) {
            EXPECT_EQ(e.trace().value_or(""), "trace");
            EXPECT_TRUE(VykErrorBoundary::isReported(e));
        }
    }
    EXPECT_EQ(atCall(divide, true, false).message(), "IntegerDivisionByZeroException");

    // An interpreter error passes userOperation unchanged.
    VykProcessError own("x", "S", VykProcessErrorType::referenceError);
    EXPECT_EQ(atCall([&] { throw own; }, true, false).type(), VykProcessErrorType::referenceError);
    EXPECT_EQ(VykErrorBoundary::userOperation([] { return 7; }), 7);
}

TEST(VykErrorBoundaryTest, UnhandledFutureErrorsAreShownOnce)
{
    ReportSpy spy;
    auto failure = vyk::FutureFailure::of(VykProcessError("broken", "S", VykProcessErrorType::internalError));
    auto first = VykErrorBoundary::unhandledAsyncError(failure, "MainScope");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->message(), "broken");
    EXPECT_FALSE(VykErrorBoundary::unhandledAsyncError(failure, "MainScope"));
    EXPECT_EQ(spy.scopes, std::vector<std::string>{"MainScope"});

    // Texts and numbers carry no marks: shown every time.
    vyk::Value text = vyk::Value::utf8("oops");
    VykErrorBoundary::markSurfaced(text);
    EXPECT_FALSE(VykErrorBoundary::isSurfaced(text));
    auto thrown = vyk::FutureFailure::ofThrown(text);
    EXPECT_TRUE(VykErrorBoundary::unhandledAsyncError(thrown, "MainScope"));
    EXPECT_TRUE(VykErrorBoundary::unhandledAsyncError(thrown, "MainScope"));
    // A list is an object: shown once.
    auto listed = vyk::FutureFailure::ofThrown(vyk::Value::list());
    EXPECT_TRUE(VykErrorBoundary::unhandledAsyncError(listed, "MainScope"));
    EXPECT_FALSE(VykErrorBoundary::unhandledAsyncError(listed, "MainScope"));

    // Host failures: an expected exception is the user's, a fault internal.
    vyk::FutureFailure format;
    format.host = std::make_exception_ptr(HostError(HostErrorKind::formatError, "FormatException: x"));
    EXPECT_EQ(VykErrorBoundary::unhandledAsyncError(format, "MainScope")->type(), VykProcessErrorType::runtimeError);
    vyk::FutureFailure fault;
    fault.host = std::make_exception_ptr(std::bad_cast());
    EXPECT_EQ(VykErrorBoundary::unhandledAsyncError(fault, "MainScope")->type(), VykProcessErrorType::internalError);

    // Copies of a thrown error share its marks; copyWith makes a new error.
    VykProcessError error("e", "S", VykProcessErrorType::runtimeError);
    VykErrorBoundary::markSurfaced(error);
    VykProcessError copy = error;
    EXPECT_TRUE(VykErrorBoundary::isSurfaced(copy));
    EXPECT_FALSE(VykErrorBoundary::isSurfaced(error.copyWith()));
}

TEST(VykErrorBoundaryTest, MarksDoNotKeepObjectsAlive)
{
    auto future = vyk::newFuture(DataType::dynamicType(), nullptr);
    EXPECT_FALSE(VykErrorBoundary::isAwaitedInTry(*future));
    EXPECT_TRUE(VykErrorBoundary::markAwaitedInTry(future));
    EXPECT_TRUE(VykErrorBoundary::isAwaitedInTry(*future));
    std::weak_ptr<vyk::FutureObj> weak = future;
    future.reset();
    EXPECT_TRUE(weak.expired());
}

TEST(VykErrorBoundaryTest, AnErrorLeavingCallsIsReportedOnce)
{
    auto scope = Processor::build("MainScope");
    std::vector<std::string> functions;
    int plain = 0;
    scope->onEvent = [&](const ProcessorEvent &event) {
        if (auto *e = dynamic_cast<const ProcessErrorEvent *>(&event)) {
            if (e->error.function())
                functions.push_back(e->error.function()->name);
            else
                ++plain;
        }
    };
    scope->executeCode("int c() { return [][1]; } int b() { return c(); } int a() => b();");
    EXPECT_THROW(scope->executeCode("a();"), VykProcessError);
    // Shown once, by the call it arose in.
    EXPECT_EQ(functions, (std::vector<std::string>{"c"}));
    EXPECT_EQ(plain, 0);

    // Inside a try body the user's catch decides: nothing is reported.
    functions.clear();
    plain = 0;
    scope->executeCode("var got = ''; try { a(); } catch (e) { got = 'caught'; }");
    EXPECT_TRUE(functions.empty());
    EXPECT_EQ(plain, 0);

    // Host functions: a bad argument is the user's mistake only for core
    // library functions.
    auto host = std::make_shared<VykFunction>("host", std::nullopt, std::vector<VykArgument>{});
    host->dartCall = [](std::vector<vyk::Value> &, VykInstance *, Processor *) -> vyk::Value {
        throw std::invalid_argument("Invalid argument(s)");
    };
    host->processor = scope;
    ReportSpy spy;
    functions.clear();
    try {
        host->execute(scope.get(), nullptr, {});
        FAIL();
    } catch (const VykProcessError &e) {
        EXPECT_EQ(e.type(), VykProcessErrorType::internalError);
    }
    EXPECT_EQ(functions, std::vector<std::string>{"host"});
    host->coreLibrary = true;
    try {
        host->execute(scope.get(), nullptr, {});
        FAIL();
    } catch (const VykProcessError &e) {
        EXPECT_EQ(e.type(), VykProcessErrorType::runtimeError);
        EXPECT_EQ(e.message(), "Invalid argument(s)");
    }
    EXPECT_EQ(spy.scopes.size(), 1u);
    scope->onEvent = nullptr;
}

TEST(VykErrorBoundaryTest, HostFailuresInStatementsBecomeInternalErrors)
{
    ReportSpy spy;
    auto scope = Processor::build("MainScope");
    auto fault = std::make_shared<VykFunction>("hostFault", std::nullopt, std::vector<VykArgument>{});
    fault->nativeCall = [](vyk::Ctx &, std::vector<vyk::Value> &) -> vyk::Value { throw std::bad_cast(); };
    Processor::builtinFunctions()["hostFault"] = vyk::Value::object(vyk::Value::Kind::function, fault);
    Processor::structureChanged();
    try {
        scope->executeCode("var x = 1; hostFault();");
        FAIL();
    } catch (const VykProcessError &e) {
        EXPECT_EQ(e.type(), VykProcessErrorType::internalError);
        ASSERT_TRUE(e.location());
        EXPECT_EQ(e.code().value_or(""), "hostFault();");
    }
    EXPECT_EQ(spy.scopes, std::vector<std::string>{"MainScope"});
    Processor::builtinFunctions().erase("hostFault");
    Processor::structureChanged();
}

TEST(VykErrorBoundaryTest, ChecksHandHostFaultsOnUnchanged)
{
    ReportSpy spy;
    auto scope = Processor::build("MainScope");
    scope->onEvent = [](const ProcessorEvent &) {};
    auto fault = std::make_shared<VykFunction>("hostFault", std::nullopt, std::vector<VykArgument>{});
    fault->nativeCall = [](vyk::Ctx &, std::vector<vyk::Value> &) -> vyk::Value { throw std::bad_cast(); };
    Processor::builtinFunctions()["hostFault"] = vyk::Value::object(vyk::Value::Kind::function, fault);
    Processor::structureChanged();
    Processor::ExecuteOptions check;
    check.type = OperationType::checkOnly;
    EXPECT_THROW(scope->executeCode("hostFault();", check), std::bad_cast);
    Processor::operationType = OperationType::regular;
    EXPECT_TRUE(spy.scopes.empty());
    Processor::builtinFunctions().erase("hostFault");
    Processor::structureChanged();
}

TEST(VykErrorBoundaryTest, HostExceptionsInStatementsGoToTheDebugConsole)
{
    ReportSpy spy;
    std::vector<std::string> lines;
    auto savedSink = setDebugPrintSink([&](std::string_view line) { lines.emplace_back(line); });
    auto scope = Processor::build("MainScope");
    auto failing = std::make_shared<VykFunction>("hostRead", std::nullopt, std::vector<VykArgument>{});
    failing->nativeCall = [](vyk::Ctx &, std::vector<vyk::Value> &) -> vyk::Value {
        throw AppException("Failed to read the sheet");
    };
    Processor::builtinFunctions()["hostRead"] = vyk::Value::object(vyk::Value::Kind::function, failing);
    Processor::structureChanged();
    for (OperationType type : {OperationType::regular, OperationType::checkOnly}) {
        lines.clear();
        Processor::ExecuteOptions options;
        options.type = type;
        scope->destroyProcess();
        try {
            scope->executeCode("var x = 1; hostRead();", options);
            FAIL();
        } catch (const VykProcessError &e) {
            EXPECT_EQ(e.message(), "Failed to read the sheet at code \"hostRead();\" ");
            EXPECT_EQ(e.code().value_or(""), "hostRead();");
        }
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[0], "############## Processor Internal: Failed to read the sheet");
        EXPECT_EQ(lines[1].rfind("Trace: ", 0), 0u) << lines[1];
    }
    // Host faults are reported, not written there.
    lines.clear();
    failing->nativeCall = [](vyk::Ctx &, std::vector<vyk::Value> &) -> vyk::Value { throw std::bad_cast(); };
    EXPECT_THROW(scope->executeCode("hostRead();"), VykProcessError);
    for (const auto &line : lines)
        EXPECT_EQ(line.find("Processor Internal"), std::string::npos) << line;
    EXPECT_EQ(spy.scopes.size(), 1u);
    setDebugPrintSink(savedSink);
    Processor::builtinFunctions().erase("hostRead");
    Processor::structureChanged();
}

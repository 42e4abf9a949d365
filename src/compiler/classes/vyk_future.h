#pragma once

// The language's Future: a shared completion that user code awaits, chains
// with then/catchError/whenComplete, and that host code completes. Outcomes
// are delivered on later turns of the event loop (microtasks), never inside
// the call that completes them.

#include "compiler/data_type.h"
#include "compiler/processor/value.h"
#include "compiler/processor/vyk_process_error.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brevane {

class Processor;

namespace vyk {

struct Ctx;

// Why a future failed: an interpreter error or a value thrown by user code.
struct FutureFailure {
    std::shared_ptr<VykProcessError> error;
    std::shared_ptr<Value> thrown;
    // A host failure that is neither (sorted when it is shown).
    std::exception_ptr host;
    std::string trace;

    static FutureFailure of(const VykProcessError &e);
    static FutureFailure ofThrown(const Value &v);
    // The failure in flight (catch (...) context).
    static FutureFailure current(const std::string &scopeName);
    // Raises the failure again where it is awaited.
    [[noreturn]] void raise() const;
    // What a catch clause or an error callback receives.
    Value caughtValue() const;
    // The interpreter error that reports it.
    VykProcessError toError(const std::string &scopeName) const;
};

struct FutureObj : std::enable_shared_from_this<FutureObj> {
    enum class State : uint8_t { pending, completed, failed };

    State state = State::pending;
    Value value;
    FutureFailure failure;
    DataType elementType = DataType::dynamicType();
    std::weak_ptr<Processor> scope;  // receives unhandled failures
    std::string scopeName;

    bool isPending() const { return state == State::pending; }
    // Settles the future once; later calls are ignored. A future value
    // given to complete is adopted (its outcome becomes this one's).
    void complete(Value v);
    void fail(FutureFailure f);
    // Runs `fn` on a later turn once the future is settled.
    void listen(std::function<void()> fn);

private:
    void deliver();
    std::vector<std::function<void()>> m_listeners;
    bool m_delivered = false;
    bool m_listened = false;
};

using FuturePtr = std::shared_ptr<FutureObj>;

FuturePtr newFuture(const DataType &elementType, Processor *scope);
Value futureValue(FuturePtr future);
// A future already completed with `v` (v itself when it is a future).
FuturePtr futureOf(const Value &v, Processor *scope);

// Queues work for the next turn; all queued work runs before timers fire.
void scheduleMicrotask(std::function<void()> task);
// Runs the queued work now (hosts without an event loop).
void drainMicrotasks();

// `await` inside an async body: suspends the body until the value settles.
Value awaitValue(Ctx &ctx, Value v, int pos);
// Calls a function value of user code from host code with a fresh context.
Value callUserFunction(Processor *scope, const Value &fn, std::vector<Value> args);

// Members of futures and the static functions of the class Future.
bool futureMethod(Ctx &ctx, const Value &target, const std::string &name, std::vector<Value> &args,
                  std::vector<std::pair<std::string, Value>> &named, Value &out);
bool futureStatic(Ctx &ctx, const std::string &name, std::vector<Value> &args,
                  std::vector<std::pair<std::string, Value>> &named, Value &out);

// Reports a failure nobody handled to the scope's event receiver, unless
// it was shown already.
void surfaceFutureError(const FutureObj &future);

// Bodies of async calls waiting at once are bounded (each holds a stack).
inline int maxPendingAsyncBodies = 2000;

} // namespace vyk

// Host side: an interpreter future for a host result. `convert` (may be
// empty) turns the result into what user code sees; without it the result
// is handed over as it is.
vyk::Value createVykFuture(const vyk::FuturePtr &host, std::optional<DataType> type,
                           std::function<vyk::Value(const vyk::Value &)> convert, Processor *scope);
// An interpreter future that completes with the host result, or with null
// after `callback` received it.
vyk::Value createVykFutureValue(const vyk::FuturePtr &host, std::optional<DataType> type,
                                std::function<void(const vyk::Value &)> callback, Processor *scope);

} // namespace brevane

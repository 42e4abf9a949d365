#include "compiler/classes/vyk_future.h"

#include "compiler/classes/vyk_class.h"
#include "compiler/classes/vyk_date_time.h"
#include "compiler/function_processor.h"
#include "compiler/processor/fiber.h"
#include "compiler/processor/nodes.h"
#include "compiler/processor/processor.h"
#include "compiler/processor/run_control.h"
#include "compiler/processor/runtime.h"
#include "compiler/processor/vyk_error_boundary.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTimer>

#include <deque>

namespace brevane::vyk {

namespace {

std::deque<std::function<void()>> &queue()
{
    static std::deque<std::function<void()>> q;
    return q;
}

bool g_drainPosted = false;

struct RegularRun {
    RegularRun() : saved(Processor::operationType) { Processor::operationType = OperationType::regular; }
    ~RegularRun() { Processor::operationType = saved; }
    OperationType saved;
};

} // namespace

void drainMicrotasks()
{
    g_drainPosted = false;
    auto &q = queue();
    while (!q.empty()) {
        auto task = std::move(q.front());
        q.pop_front();
        RegularRun regular;
        task();
    }
}

void scheduleMicrotask(std::function<void()> task)
{
    queue().push_back(std::move(task));
    if (g_drainPosted)
        return;
    if (auto *app = QCoreApplication::instance()) {
        g_drainPosted = true;
        QMetaObject::invokeMethod(app, [] { drainMicrotasks(); }, Qt::QueuedConnection);
    }
}

// ------------------------------------------------------------ failures

FutureFailure FutureFailure::of(const VykProcessError &e)
{
    FutureFailure f;
    f.error = std::make_shared<VykProcessError>(e);
    return f;
}

FutureFailure FutureFailure::ofThrown(const Value &v)
{
    FutureFailure f;
    f.thrown = std::make_shared<Value>(v);
    return f;
}

FutureFailure FutureFailure::current(const std::string &scopeName)
{
    try {
        throw;
    } catch (const VykProcessError &e) {
        return of(e);
    } catch (const UserThrow &t) {
        FutureFailure f = ofThrown(t.value);
        f.trace = t.trace;
        return f;
    } catch (const std::bad_alloc &) {
        return of(VykProcessError("Out of memory", scopeName, VykProcessErrorType::runtimeError));
    } catch (const VykUserOperationError &e) {
        return of(VykErrorBoundary::userError(e.error(), scopeName));
    } catch (const std::exception &) {
        FutureFailure f;
        f.host = std::current_exception();
        return f;
    } catch (...) {
        return of(VykProcessError("Unknown error during async execution", scopeName,
                                  VykProcessErrorType::internalError));
    }
}

void FutureFailure::raise() const
{
    if (thrown)
        throw UserThrow{*thrown, trace};
    if (error)
        throw *error;
    if (host)
        std::rethrow_exception(host);
    throw VykProcessError("Unknown error during async execution", "", VykProcessErrorType::internalError);
}

Value FutureFailure::caughtValue() const
{
    if (thrown)
        return *thrown;
    if (host)
        return Value::utf8(hostErrorText(host));
    return Value::utf8(error ? error->message() : std::string("Unknown error during async execution"));
}

VykProcessError FutureFailure::toError(const std::string &scopeName) const
{
    if (error)
        return *error;
    if (host)
        return VykProcessError(hostErrorText(host), scopeName, VykProcessErrorType::runtimeError);
    VykProcessError e(thrown ? toDisplayUtf8(nullptr, *thrown) : std::string("Unknown error during async execution"),
                      scopeName, VykProcessErrorType::runtimeError);
    if (thrown)
        e.setThrownValue(*thrown);
    return e;
}

// ------------------------------------------------------------ futures

void FutureObj::complete(Value v)
{
    if (state != State::pending)
        return;
    if (v.kind() == Value::Kind::future) {
        FuturePtr source = v.shared<FutureObj>();
        if (source.get() == this)
            return;
        std::weak_ptr<FutureObj> weak = weak_from_this();
        auto self = shared_from_this();
        source->listen([self, source] {
            if (source->state == State::failed)
                self->fail(source->failure);
            else
                self->complete(source->value);
        });
        return;
    }
    state = State::completed;
    value = std::move(v);
    deliver();
}

void FutureObj::fail(FutureFailure f)
{
    if (state != State::pending)
        return;
    state = State::failed;
    failure = std::move(f);
    deliver();
}

void FutureObj::deliver()
{
    auto self = shared_from_this();
    scheduleMicrotask([self] {
        self->m_delivered = true;
        auto listeners = std::move(self->m_listeners);
        self->m_listeners.clear();
        if (self->state == State::failed && !self->m_listened && !VykErrorBoundary::isAwaitedInTry(*self))
            surfaceFutureError(*self);
        for (auto &l : listeners)
            l();
    });
}

void FutureObj::listen(std::function<void()> fn)
{
    m_listened = true;
    if (m_delivered) {
        scheduleMicrotask(std::move(fn));
        return;
    }
    m_listeners.push_back(std::move(fn));
}

FuturePtr newFuture(const DataType &elementType, Processor *scope)
{
    auto f = std::make_shared<FutureObj>();
    f->elementType = elementType;
    if (scope) {
        f->scope = scope->weak_from_this();
        f->scopeName = scope->name;
    }
    return f;
}

Value futureValue(FuturePtr future)
{
    return Value::object(Value::Kind::future, std::move(future));
}

FuturePtr futureOf(const Value &v, Processor *scope)
{
    if (v.kind() == Value::Kind::future)
        return v.shared<FutureObj>();
    auto f = newFuture(v.isNull() ? DataType::dynamicType() : valueDataType(v), scope);
    f->complete(v);
    return f;
}

void surfaceFutureError(const FutureObj &future)
{
    auto shown = VykErrorBoundary::unhandledAsyncError(future.failure, future.scopeName);
    if (!shown)
        return;
    const VykProcessError &error = *shown;
    auto scope = future.scope.lock();
    if (scope && scope->onEvent)
        scope->onEvent(ProcessErrorEvent(error));
    else
        Processor::defaultOnEvent(ProcessErrorEvent(error));
}

Value awaitValue(Ctx &ctx, Value v, int pos)
{
    Fiber *fiber = Fiber::current();
    if (!fiber) {
        const std::string &code = ctx.program && *ctx.program ? (*ctx.program)->code : std::string();
        fail(ctx, VykProcessErrorType::syntaxError,
             "can not use await in sync code, put \"async\" before opening curly-brace \"("
                 + code.substr(static_cast<size_t>(std::min<int>(pos, static_cast<int>(code.size())))) + ", "
                 + std::to_string(pos) + ")\"");
    }
    FuturePtr f = futureOf(v, ctx.scope);
    v = Value();
    if (Processor::insideTryBody())
        VykErrorBoundary::markAwaitedInTry(f);
    auto keep = fiber->shared_from_this();
    f->listen([keep] { keep->resume(); });
    std::weak_ptr<FutureObj> weak = f;
    f.reset();
    keep.reset();
    Processor *scope = ctx.scope;
    int generation = scope ? scope->generation : 0;
    Fiber::suspend();
    // A scope torn down or halted meanwhile ends the body here, without
    // running more of it.
    if (scope && (scope->destroyed || scope->generation != generation || isHalted(scope)))
        throw FiberCancelled{};
    FuturePtr back = weak.lock();
    if (!back)
        fail(ctx, VykProcessErrorType::internalError, "An awaited future vanished.");
    if (back->state == FutureObj::State::failed)
        back->failure.raise();
    return back->value;
}

Value callUserFunction(Processor *scope, const Value &fn, std::vector<Value> args)
{
    StackBase stackBase;
    Ctx ctx;
    ctx.scope = scope;
    ProcessorConfig config;
    ctx.config = &config;
    std::vector<std::pair<std::string, Value>> named;
    return callFunction(ctx, fn, args, named, 0);
}

// ------------------------------------------------------------ Future API

namespace {

int parameterCount(const Value &fn)
{
    if (!fn.isFunction())
        return 1;
    auto *f = fn.as<VykFunction>();
    if (f->node)
        return static_cast<int>(f->node->params.size());
    return static_cast<int>(f->arguments.size());
}

Processor *scopeOf(const FuturePtr &f, Ctx &ctx)
{
    auto s = f->scope.lock();
    return s ? s.get() : ctx.scope;
}

// Runs a callback and settles `target` with its outcome (adopting a future).
void settleWith(const FuturePtr &target, Processor *scope, const Value &fn, std::vector<Value> args)
{
    // Callbacks of a halted scope do not run; the chain stays pending.
    if (scope && isHalted(scope))
        return;
    Value result;
    bool failed = false;
    FutureFailure failure;
    try {
        result = callUserFunction(scope, fn, std::move(args));
    } catch (const FiberCancelled &) {
        throw;
    } catch (...) {
        failure = FutureFailure::current(target->scopeName);
        failed = true;
    }
    if (failed)
        target->fail(std::move(failure));
    else
        target->complete(std::move(result));
}

std::vector<Value> errorArgs(const Value &handler, const FutureFailure &failure)
{
    std::vector<Value> args{failure.caughtValue()};
    if (parameterCount(handler) >= 2)
        args.push_back(Value::utf8(failure.trace));
    return args;
}

const Value *namedArg(std::vector<std::pair<std::string, Value>> &named, const char *key)
{
    for (auto &n : named) {
        if (n.first == key)
            return &n.second;
    }
    return nullptr;
}

void requireFunction(Ctx &ctx, const Value &v, const std::string &what)
{
    if (!v.isFunction())
        fail(ctx, VykProcessErrorType::typeError,
             "Invalid Argument. expected \"Function\" but got \"" + typeName(v) + "\" in function " + what);
}

void afterDelay(int64_t micros, std::function<void()> fn)
{
    auto *app = QCoreApplication::instance();
    if (!app) {
        scheduleMicrotask(std::move(fn));
        return;
    }
    int64_t ms = micros <= 0 ? 0 : (micros + 999) / 1000;
    QTimer::singleShot(std::chrono::milliseconds(ms), app, [fn = std::move(fn)] {
        drainMicrotasks();  // microtasks always run before the next timer
        RegularRun regular;
        fn();
        drainMicrotasks();
    });
}

} // namespace

bool futureMethod(Ctx &ctx, const Value &target, const std::string &name, std::vector<Value> &args,
                  std::vector<std::pair<std::string, Value>> &named, Value &out)
{
    FuturePtr source = target.shared<FutureObj>();
    Processor *scope = scopeOf(source, ctx);
    if (name == "then") {
        if (args.empty())
            fail(ctx, VykProcessErrorType::syntaxError, "Missing argument \"onValue\" in function then");
        Value onValue = args[0];
        requireFunction(ctx, onValue, "then");
        const Value *onErrorPtr = namedArg(named, "onError");
        Value onError = onErrorPtr ? *onErrorPtr : Value();
        auto result = newFuture(DataType::dynamicType(), scope);
        std::shared_ptr<Processor> hold = scope->weak_from_this().lock();
        source->listen([source, result, onValue, onError, scope, hold] {
            if (source->state == FutureObj::State::completed)
                settleWith(result, scope, onValue, {source->value});
            else if (onError.isFunction())
                settleWith(result, scope, onError, errorArgs(onError, source->failure));
            else
                result->fail(source->failure);
        });
        out = futureValue(result);
        return true;
    }
    if (name == "catchError" || name == "onError") {
        if (args.empty())
            fail(ctx, VykProcessErrorType::syntaxError, "Missing argument \"onError\" in function " + name);
        Value handler = args[0];
        requireFunction(ctx, handler, name);
        const Value *testPtr = namedArg(named, "test");
        Value test = testPtr ? *testPtr : Value();
        auto result = newFuture(source->elementType, scope);
        std::shared_ptr<Processor> hold = scope->weak_from_this().lock();
        source->listen([source, result, handler, test, scope, hold] {
            if (source->state == FutureObj::State::completed) {
                result->complete(source->value);
                return;
            }
            if (test.isFunction()) {
                bool matches = false;
                try {
                    Value r = callUserFunction(scope, test, {source->failure.caughtValue()});
                    matches = r.isBool() && r.asBool();
                } catch (const FiberCancelled &) {
                    throw;
                } catch (...) {
                    result->fail(FutureFailure::current(result->scopeName));
                    return;
                }
                if (!matches) {
                    result->fail(source->failure);
                    return;
                }
            }
            settleWith(result, scope, handler, errorArgs(handler, source->failure));
        });
        out = futureValue(result);
        return true;
    }
    if (name == "whenComplete") {
        if (args.empty())
            fail(ctx, VykProcessErrorType::syntaxError, "Missing argument \"action\" in function whenComplete");
        Value action = args[0];
        requireFunction(ctx, action, "whenComplete");
        auto result = newFuture(source->elementType, scope);
        std::shared_ptr<Processor> hold = scope->weak_from_this().lock();
        source->listen([source, result, action, scope, hold] {
            auto step = newFuture(DataType::dynamicType(), scope);
            settleWith(step, scope, action, {});
            step->listen([source, result, step] {
                if (step->state == FutureObj::State::failed)
                    result->fail(step->failure);
                else if (source->state == FutureObj::State::failed)
                    result->fail(source->failure);
                else
                    result->complete(source->value);
            });
        });
        out = futureValue(result);
        return true;
    }
    if (name == "toString" && args.empty()) {
        out = Value::string(toDisplay(&ctx, target));
        return true;
    }
    return false;
}

bool futureStatic(Ctx &ctx, const std::string &name, std::vector<Value> &args,
                  std::vector<std::pair<std::string, Value>> &, Value &out)
{
    Processor *scope = ctx.scope;
    if (name == "value") {
        Value v = args.empty() ? Value() : args[0];
        auto f = newFuture(v.isNull() ? DataType::dynamicType() : staticType(v), scope);
        f->complete(v);
        out = futureValue(f);
        return true;
    }
    if (name == "error") {
        if (args.empty())
            fail(ctx, VykProcessErrorType::syntaxError, "Missing argument \"error\" in function Future.error");
        auto f = newFuture(DataType::dynamicType(), scope);
        f->fail(FutureFailure::ofThrown(args[0]));
        out = futureValue(f);
        return true;
    }
    if (name == "delayed" || name.empty() || name == "microtask") {
        int64_t micros = 0;
        size_t fnIndex = 0;
        if (name == "delayed") {
            if (args.empty() || !isDuration(args[0]))
                fail(ctx, VykProcessErrorType::typeError,
                     "Invalid Argument \"duration\". expected \"Duration\" but got \""
                         + (args.empty() ? std::string("Null") : typeName(args[0])) + "\" in function Future.delayed");
            micros = durationMicros(args[0]);
            fnIndex = 1;
        } else if (args.empty()) {
            fail(ctx, VykProcessErrorType::syntaxError, "Missing argument \"computation\" in function Future");
        }
        Value computation = args.size() > fnIndex ? args[fnIndex] : Value();
        if (!computation.isNull())
            requireFunction(ctx, computation, name.empty() ? "Future" : "Future." + name);
        auto f = newFuture(DataType::dynamicType(), scope);
        std::shared_ptr<Processor> hold = scope->weak_from_this().lock();
        int generation = scope->generation;
        auto run = [f, computation, scope, hold, generation] {
            if (scope->destroyed || scope->generation != generation || isHalted(scope))
                return;  // delayed work of a torn-down or halted scope does not run
            if (computation.isNull())
                f->complete(Value());
            else
                settleWith(f, scope, computation, {});
        };
        if (name == "microtask")
            scheduleMicrotask(run);
        else
            afterDelay(micros, run);
        out = futureValue(f);
        return true;
    }
    if (name == "wait") {
        if (args.empty() || !args[0].isList())
            fail(ctx, VykProcessErrorType::typeError,
                 "Invalid Argument \"futures\". expected \"List<Future>\" but got \""
                     + (args.empty() ? std::string("Null") : typeName(args[0])) + "\" in function Future.wait");
        std::vector<FuturePtr> parts;
        for (auto &item : args[0].listObj()->items)
            parts.push_back(futureOf(item, scope));
        auto result = newFuture(DataType::list(), scope);
        struct State {
            std::vector<Value> values;
            size_t left = 0;
            std::optional<FutureFailure> firstError;
        };
        auto state = std::make_shared<State>();
        state->values.resize(parts.size());
        state->left = parts.size();
        if (parts.empty())
            result->complete(Value::list());
        for (size_t i = 0; i < parts.size(); ++i) {
            FuturePtr part = parts[i];
            part->listen([part, i, state, result] {
                if (part->state == FutureObj::State::failed) {
                    if (!state->firstError)
                        state->firstError = part->failure;
                } else {
                    state->values[i] = part->value;
                }
                if (--state->left > 0)
                    return;
                if (state->firstError)
                    result->fail(*state->firstError);
                else
                    result->complete(Value::list(std::move(state->values)));
            });
        }
        out = futureValue(result);
        return true;
    }
    return false;
}

} // namespace brevane::vyk

namespace brevane {

using vyk::FutureObj;
using vyk::Value;

Value createVykFuture(const vyk::FuturePtr &host, std::optional<DataType> type,
                      std::function<Value(const Value &)> convert, Processor *scope)
{
    auto result = vyk::newFuture(type.value_or(DataType("void")), scope);
    host->listen([host, result, convert] {
        if (host->state == FutureObj::State::failed) {
            result->fail(host->failure);
            return;
        }
        if (!convert || host->value.isNull()) {
            result->complete(convert ? Value() : host->value);
            return;
        }
        try {
            result->complete(convert(host->value));
        } catch (...) {
            result->fail(vyk::FutureFailure::current(result->scopeName));
        }
    });
    return vyk::futureValue(result);
}

Value createVykFutureValue(const vyk::FuturePtr &host, std::optional<DataType> type,
                           std::function<void(const Value &)> callback, Processor *scope)
{
    auto result = vyk::newFuture(type.value_or(DataType("void")), scope);
    host->listen([host, result, callback] {
        if (host->state == FutureObj::State::failed) {
            result->fail(host->failure);
            return;
        }
        if (!callback) {
            result->complete(host->value);
            return;
        }
        try {
            callback(host->value);
            result->complete(Value());
        } catch (...) {
            result->fail(vyk::FutureFailure::current(result->scopeName));
        }
    });
    return vyk::futureValue(result);
}

} // namespace brevane

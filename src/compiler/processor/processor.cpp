#include "compiler/processor/processor.h"
#include "compiler/processor/run_control.h"

#include "common/app_exception.h"
#include "common/error_info.h"
#include "common/logger.h"
#include "compiler/argument_processor.h"
#include "compiler/classes/vyk_class.h"
#include "compiler/classes/vyk_future.h"
#include "compiler/processor/fiber.h"
#include "compiler/function_model.h"
#include "compiler/function_processor.h"
#include "compiler/ide/suggestion.h"
#include "compiler/processor/check_only_config.h"
#include "compiler/processor/code_operations.h"
#include "compiler/processor/nodes.h"
#include "compiler/processor/runtime.h"
#include "compiler/processor/vyk_error_boundary.h"
#include "compiler/vyk_variable.h"

#include <cmath>
#include <unordered_set>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace brevane {

using vyk::Value;

OperationType Processor::operationType = OperationType::regular;
std::shared_ptr<VykTryBody> Processor::tryZone;
int Processor::callDepth = 0;
uint64_t Processor::structureVersion = 1;
long Processor::maxSteps = 0;
long Processor::steps = 0;

std::unordered_map<std::string, std::shared_ptr<VykClass>> &Processor::classes()
{
    static std::unordered_map<std::string, std::shared_ptr<VykClass>> table;
    return table;
}

std::unordered_map<std::string, std::shared_ptr<VykEnum>> &Processor::enums()
{
    static std::unordered_map<std::string, std::shared_ptr<VykEnum>> table;
    return table;
}

std::unordered_map<std::string, std::shared_ptr<Processor>> &Processor::processorMap()
{
    static std::unordered_map<std::string, std::shared_ptr<Processor>> map;
    return map;
}

std::unordered_map<std::string, std::weak_ptr<Processor>> &Processor::weakProcessorMap()
{
    static std::unordered_map<std::string, std::weak_ptr<Processor>> map;
    return map;
}

std::vector<std::pair<std::string, std::shared_ptr<Processor>>> &Processor::packages()
{
    static std::vector<std::pair<std::string, std::shared_ptr<Processor>>> list;
    return list;
}

std::vector<std::string> &Processor::lastCodes()
{
    static std::vector<std::string> list;
    return list;
}

int Processor::weakBuildCount = 0;
int Processor::lastCodeIndex = 0;

std::vector<std::string> Processor::userVisibleClassNames()
{
    std::vector<std::string> names;
    for (auto &c : classes()) {
        if (isUserVisibleClassName(c.first))
            names.push_back(c.first);
    }
    return names;
}

std::vector<std::pair<std::string, std::shared_ptr<VykClass>>> Processor::userVisibleClassMap()
{
    std::vector<std::pair<std::string, std::shared_ptr<VykClass>>> map;
    for (auto &c : classes()) {
        if (isUserVisibleClassName(c.first))
            map.emplace_back(c.first, c.second);
    }
    return map;
}

FunctionModelTable &Processor::predefinedFunctions()
{
    static FunctionModelTable table;
    return table;
}

FunctionModelTable &Processor::predefinedSpecificFunctions()
{
    static FunctionModelTable table;
    return table;
}

std::unordered_map<std::string, std::shared_ptr<VykFunction>> &Processor::commonFunctions()
{
    static std::unordered_map<std::string, std::shared_ptr<VykFunction>> map;
    return map;
}

const std::unordered_map<std::string, std::string> &Processor::dataTypeSubsetMap()
{
    static const std::unordered_map<std::string, std::string> map{{"List", "Iterable"}, {"Set", "Iterable"}};
    return map;
}

std::vector<std::shared_ptr<VykTimer>> &Processor::timers()
{
    static std::vector<std::shared_ptr<VykTimer>> list;
    return list;
}

std::function<void(const std::string &, const std::vector<Value> &)> &Processor::apiHook()
{
    static std::function<void(const std::string &, const std::vector<Value> &)> hook;
    return hook;
}

void Processor::vykAPICallback(const std::string &request, const std::vector<Value> &arguments)
{
    if (operationType == OperationType::checkOnly)
        return;
    if (auto &hook = apiHook())
        hook(request, arguments);
}

void Processor::initializeVariables()
{
    // Initial values may declare names: iterate over a snapshot.
    std::vector<std::shared_ptr<VykVariable>> models;
    for (auto &v : variables) {
        if (v.second->isVariableModel())
            models.push_back(v.second);
    }
    for (auto &model : models)
        model->initializeIn(*this);
}

std::vector<std::shared_ptr<VykVariable>> Processor::getAllColorVariables(const Processor &scope)
{
    std::vector<std::shared_ptr<VykVariable>> found;
    const DataType color = DataType::vykInstance("Color");
    for (const Processor *p = &scope; p; p = p->parentProcessor.get()) {
        for (auto &v : p->variables) {
            const VykVariable &variable = *v.second;
            if (!variable.isVariableModel() || !variable.isUiAttached())
                continue;
            if (!(variable.dataType == color))
                continue;
            Value value = variable.storedValue;
            if (value.isInstance() && value.as<VykInstance>()->vykClass
                && value.as<VykInstance>()->vykClass->name == "Color")
                found.push_back(v.second);
        }
    }
    return found;
}

std::unordered_map<std::string, std::shared_ptr<Processor>> &Processor::funProcessorMap()
{
    static std::unordered_map<std::string, std::shared_ptr<Processor>> map;
    return map;
}

std::function<void(const std::string &)> &Processor::printHook()
{
    static std::function<void(const std::string &)> hook = [](const std::string &line) { debugPrint(line); };
    return hook;
}

namespace {

Value numArg(vyk::Ctx &ctx, std::vector<Value> &args, size_t i, const char *fn)
{
    if (i >= args.size())
        vyk::fail(ctx, VykProcessErrorType::syntaxError, std::string("Missing argument in function ") + fn);
    if (!args[i].isNum())
        vyk::fail(ctx, VykProcessErrorType::typeError,
                  std::string("Invalid Argument. expected \"num\" but got \"") + vyk::typeName(args[i]) + "\" in function " + fn);
    return args[i];
}

} // namespace

std::unordered_map<std::string, Value> &Processor::builtinFunctions()
{
    static std::unordered_map<std::string, Value> table = [] {
        std::unordered_map<std::string, Value> t;
        t["print"] = vyk::makeHostFunction("print", [](vyk::Ctx &ctx, std::vector<Value> &args) {
            // Dart's print takes exactly one object.
            if (args.empty())
                throw ArgumentProcessor::missingArgument("print", "object");
            if (args.size() > 1)
                vyk::fail(ctx, VykProcessErrorType::syntaxError,
                          "Too many positional arguments in function print: expected 1, got "
                              + std::to_string(args.size()));
            if (Processor::operationType == OperationType::regular) {
                const std::string text = args.empty() ? std::string() : vyk::toDisplayUtf8(&ctx, args[0]);
                Processor::printHook()(text);
                // The host side shows it in the run console.
                Processor::vykAPICallback("print:" + text);
            }
            return Value();
        });
        auto minMax = [](bool isMax) {
            return [isMax](vyk::Ctx &ctx, std::vector<Value> &args) {
                Value a = numArg(ctx, args, 0, isMax ? "max" : "min"), b = numArg(ctx, args, 1, isMax ? "max" : "min");
                if (a.isDouble() && std::isnan(a.asDouble()))
                    return a;
                if (b.isDouble() && std::isnan(b.asDouble()))
                    return b;
                bool aFirst = isMax ? a.asNum() >= b.asNum() : a.asNum() <= b.asNum();
                return aFirst ? a : b;
            };
        };
        t["max"] = vyk::makeHostFunction("max", minMax(true));
        t["min"] = vyk::makeHostFunction("min", minMax(false));
        t["sqrt"] = vyk::makeHostFunction("sqrt", [](vyk::Ctx &ctx, std::vector<Value> &args) {
            return Value::floating(std::sqrt(numArg(ctx, args, 0, "sqrt").asNum()));
        });
        t["pow"] = vyk::makeHostFunction("pow", [](vyk::Ctx &ctx, std::vector<Value> &args) {
            Value a = numArg(ctx, args, 0, "pow"), b = numArg(ctx, args, 1, "pow");
            if (a.isInt() && b.isInt() && b.asInt() >= 0) {
                uint64_t r = 1, base = static_cast<uint64_t>(a.asInt());
                for (int64_t e = b.asInt(); e > 0; e >>= 1) {
                    if (e & 1)
                        r *= base;
                    base *= base;
                }
                return Value::integer(static_cast<int64_t>(r));
            }
            return Value::floating(std::pow(a.asNum(), b.asNum()));
        });
        t["identical"] = vyk::makeHostFunction("identical", [](vyk::Ctx &, std::vector<Value> &args) {
            if (args.size() < 2)
                return Value::boolean(false);
            const Value &a = args[0], &b = args[1];
            if (a.kind() != b.kind())
                return Value::boolean(false);
            if (a.isString() || a.isList() || a.isMap() || a.isSet() || a.isInstance() || a.isFunction())
                return Value::boolean(a.identity() == b.identity());
            return Value::boolean(a.equals(b));
        });
        t["pi"] = Value::floating(M_PI);
        return t;
    }();
    return table;
}

Processor::Processor(OnEvent onEvent, std::string name, std::shared_ptr<Processor> parent)
    : name(std::move(name)), parentProcessor(std::move(parent)), onEvent(std::move(onEvent))
{
    checkOnlyValues["dw"] = Value::integer(0);
    checkOnlyValues["dh"] = Value::integer(0);
}

namespace {
std::unordered_set<const Processor *> &haltedScopes()
{
    static std::unordered_set<const Processor *> set;
    return set;
}
} // namespace

std::size_t g_haltedScopes = 0;

void setHalted(Processor &scope, bool halted)
{
    if (halted)
        haltedScopes().insert(&scope);
    else
        haltedScopes().erase(&scope);
    g_haltedScopes = haltedScopes().size();
}

bool isHaltedSlow(const Processor &scope)
{
    return haltedScopes().count(&scope) > 0;
}

Processor::~Processor()
{
    // A later scope at the same address starts unhalted.
    if (g_haltedScopes)
        setHalted(*this, false);
}

namespace {

// User code builds and drops large lists and maps again and again; handing
// freed memory back to the system each time costs a page fault on every
// page when they grow again.
void keepFreedMemory()
{
#if defined(__GLIBC__)
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
#endif
}

} // namespace

std::shared_ptr<Processor> Processor::build(const std::string &name, BuildOptions options)
{
    static const bool tuned = (keepFreedMemory(), true);
    (void)tuned;
    OnEvent receiver = options.onEvent ? options.onEvent
        : options.parent                ? options.parent->onEvent
                                        : OnEvent(&Processor::defaultOnEvent);
    auto scope = std::make_shared<Processor>(receiver, name, options.parent);
    scope->selfInstance = std::move(options.selfInstance);
    scope->generics = std::move(options.generics);
    scope->package = std::move(options.package);
    if (options.parent)
        scope->onSuggestions = options.parent->onSuggestions;
    structureChanged();
    if (options.weak) {
        auto &weak = weakProcessorMap();
        if (++weakBuildCount % 1024 == 0) {
            for (auto it = weak.begin(); it != weak.end();)
                it = it->second.expired() ? weak.erase(it) : std::next(it);
        }
        weak[name] = scope;
        return scope;
    }
    bool toFun = name.rfind("fun:", 0) == 0 || processorMap().count(name) || options.avoidBinding || options.isPackage;
    (toFun ? funProcessorMap() : processorMap())[name] = scope;
    return scope;
}

void Processor::defaultOnEvent(const ProcessorEvent &event)
{
    if (auto *e = dynamic_cast<const ProcessErrorEvent *>(&event))
        processErrorHook()(e->error);
}

std::function<void(const VykProcessError &)> &processErrorHook()
{
    static std::function<void(const VykProcessError &)> hook = [](const VykProcessError &error) {
        debugPrint(error.message() + (error.code() ? " " + *error.code() : std::string()));
    };
    return hook;
}

VykProcessError Processor::error(const std::string &message, VykProcessErrorType type) const
{
    return VykProcessError(message, name, type);
}

void Processor::throwVykProcessError(const VykProcessError &error)
{
    // An error already shown (by the call it left) is not shown again.
    if (!insideTryBody() && !VykErrorBoundary::isSurfaced(error)) {
        if (onEvent)
            onEvent(ProcessErrorEvent(error));
        VykErrorBoundary::markSurfaced(error);
    }
    throw error;
}

VykVariable *Processor::findVariable(const std::string &variable)
{
    const CheckOnlyConfig *checkOnly = CheckOnlyConfig::current();
    for (Processor *p = this; p; p = p->parentProcessor.get()) {
        if (checkOnly && checkOnly->skips(p->name))  // hidden from a component validation
            continue;
        auto it = p->variables.find(variable);
        if (it != p->variables.end())
            return it->second.get();
    }
    return nullptr;
}

std::shared_ptr<VykFunction> Processor::findFunction(const std::string &function)
{
    const CheckOnlyConfig *checkOnly = CheckOnlyConfig::current();
    for (Processor *p = this; p; p = p->parentProcessor.get()) {
        if (checkOnly && checkOnly->skips(p->name))  // hidden from a component validation
            continue;
        auto it = p->functions.find(function);
        if (it != p->functions.end())
            return it->second;
    }
    return nullptr;
}

void Processor::declareVariable(const std::string &variable, Value value, const DataType &type, bool isFinal,
                                bool nullable)
{
    auto v = std::make_shared<VykVariable>(variable, std::move(value), type, isFinal, nullable);
    v->initialized = true;
    variables[variable] = std::move(v);
    structureChanged();
}

void Processor::setVariable(const std::string &variable, const Value &value)
{
    const CheckOnlyConfig *checkOnly = CheckOnlyConfig::current();
    for (Processor *p = this; p; p = p->parentProcessor.get()) {
        if (checkOnly && checkOnly->skips(p->name))  // hidden from a component validation
            continue;
        auto lv = p->localValues.find(variable);
        if (lv != p->localValues.end()) {
            lv->second = VykCacheValue{value, vyk::valueDataType(value)};
            return;
        }
        auto it = p->variables.find(variable);
        if (it == p->variables.end())
            continue;
        VykVariable &v = *it->second;
        if (declarativeOnly)
            throw error("Cannot set variable \"" + variable + "\" in declarative mode.", VykProcessErrorType::runtimeError);
        // `final int n;`: the first assignment is checked against the type.
        const bool firstOfFinal = v.isFinal && !v.initialized && !v.isVariableModel()
            && v.dataType.name() != DataType::kUndetermined;
        if (!firstOfFinal && (!v.initialized || v.dataType.name() == DataType::kUndetermined)) {
            if (v.isFinal && v.initialized)
                throw error("Cannot change the value of final variable \"" + variable + "\".",
                            VykProcessErrorType::typeError);
            if (v.isFinal && !v.storedValue.isNull())
                throw error("Cannot change the value of final variable \"" + variable + "\".",
                            VykProcessErrorType::typeError);
            v.setValue(this, value);
            v.initialized = true;
            if (!value.isNull())
                v.dataType = vyk::staticType(value);
            return;
        }
        if (v.isFinal && !firstOfFinal)
            throw error("Cannot change the value of final variable \"" + variable + "\".", VykProcessErrorType::typeError);
        if (value.isNull()) {
            if (!v.nullable && !v.dataType.isDynamic() && v.dataType.name() != DataType::kUndetermined)
                throw error("value of " + variable + " can not be null", VykProcessErrorType::typeError);
        } else if (!vyk::valueMatchesType(value, v.dataType, v.nullable)
                   && !(value.isInt() && (v.dataType.name() == "double" || v.dataType.name() == "num"))) {
            throw error("Can't assign " + DataType::dataTypeToCode(vyk::staticType(value)) + " to "
                            + DataType::dataTypeToCode(v.dataType.withNullable(false)),
                        VykProcessErrorType::typeError);
        }
        Value stored = value.isInt() && v.dataType.name() == "double" ? Value::floating(double(value.asInt())) : value;
        v.setValue(this, stored);
        v.initialized = true;
        return;
    }
    throw error("Variable \"" + variable + "\" does not exist.", VykProcessErrorType::referenceError);
}

namespace {

// Adds location and code to an error that has none yet.
VykProcessError located(const VykProcessError &e, const std::string &code, int start, int pos, int len)
{
    if (e.location())
        return e;
    VykProcessError copy = e;
    copy.setLocation(VykProcessError::Location{start + pos, len});
    if (pos >= 0 && static_cast<size_t>(pos) <= code.size())
        copy.setCode(code.substr(static_cast<size_t>(pos), static_cast<size_t>(std::max(0, len))));
    return copy;
}

// A host failure that left a statement: a wrapped user fault shows as the
// user's error; an expected host exception goes to the debug console with
// its trace and shows with the statement's code; anything else is an
// internal error (reported to crash reporting).
VykProcessError hostFailure(const std::exception_ptr &error, const std::string &scope, const std::string &cleaned,
                            int startIndex, const vyk::Stmt &statement)
{
    std::optional<std::string> code;
    if (statement.pos >= 0 && static_cast<size_t>(statement.pos) <= cleaned.size())
        code = cleaned.substr(static_cast<size_t>(statement.pos), static_cast<size_t>(std::max(0, statement.len)));
    try {
        std::rethrow_exception(error);
    } catch (const VykUserOperationError &wrapped) {
        return located(VykErrorBoundary::userError(wrapped.error(), scope), cleaned, startIndex, statement.pos,
                       statement.len);
    } catch (...) {
    }
    if (VykErrorBoundary::isHostException(error)) {
        std::string text = hostErrorText(error);
        debugPrint("############## Processor Internal: " + text);
        debugPrint("Trace: " + currentStackTrace());
        return located(VykProcessError::from(scope, text + " at code \"" + code.value_or("") + "\" "), cleaned, startIndex,
                       statement.pos, statement.len);
    }
    return VykErrorBoundary::internal(error, currentStackTrace(), scope, code,
                                      VykProcessError::Location{startIndex + statement.pos, statement.len});
}

VykProcessError fromThrow(const vyk::UserThrow &t, const std::string &scope)
{
    VykProcessError e(vyk::toDisplayUtf8(nullptr, t.value), scope, VykProcessErrorType::runtimeError);
    e.setThrownValue(t.value);
    return e;
}

struct RunModeReset {
    explicit RunModeReset(bool active) : active(active) {}
    ~RunModeReset()
    {
        if (active)
            Processor::steps = 0;
    }
    bool active;
};

} // namespace

namespace {

// Declarative runs (class bodies, component code checks) only declare.
void checkDeclarative(vyk::Stmt &statement)
{
    auto refuse = [](const std::string &message) -> void {
        throw VykProcessError(message, "", VykProcessErrorType::runtimeError);
    };
    const char *keyword = dynamic_cast<vyk::IfStmt *>(&statement)       ? "if"
        : dynamic_cast<vyk::ForStmt *>(&statement) || dynamic_cast<vyk::ForInStmt *>(&statement) ? "for"
        : dynamic_cast<vyk::WhileStmt *>(&statement)                       ? "while"
        : dynamic_cast<vyk::SwitchStmt *>(&statement)                      ? "switch"
        : dynamic_cast<vyk::TryStmt *>(&statement)                         ? "try"
                                                                           : nullptr;
    if (keyword)
        refuse(std::string("The \"") + keyword + "\" statement is not allowed in declarative mode.");
    auto *es = dynamic_cast<vyk::ExprStmt *>(&statement);
    if (!es)
        return;
    auto nameOf = [](vyk::Expr *e) -> std::string {
        if (auto *n = dynamic_cast<vyk::NameExpr *>(e))
            return n->name;
        if (auto *m = dynamic_cast<vyk::MemberExpr *>(e))
            return m->name;
        return std::string();
    };
    if (auto *call = dynamic_cast<vyk::CallExpr *>(es->expr.get()))
        refuse("Cannot call function \"" + nameOf(call->callee.get()) + "\" in declarative mode.");
    if (auto *assign = dynamic_cast<vyk::AssignExpr *>(es->expr.get()))
        refuse("Cannot set variable \"" + nameOf(assign->target.get()) + "\" in declarative mode.");
    if (auto *step = dynamic_cast<vyk::IncDecExpr *>(es->expr.get()))
        refuse("Cannot set variable \"" + nameOf(step->target.get()) + "\" in declarative mode.");
}

} // namespace

namespace {

// The statements of one run. `report` sends errors outside try bodies to
// the scope's event receiver; async runs leave that to their future.
VykCacheValue runStatements(Processor &self, vyk::Ctx &ctx, vyk::Program &program, const std::string &cleaned,
                            int startIndex, bool declarative, const ProcessorConfig &config, bool report)
{
    auto raise = [&](const VykProcessError &err) {
        if (report)
            self.throwVykProcessError(err);
        throw err;
    };
    const std::string &name = self.name;
    // An error outside a try body goes to the run's error handler when it has
    // one, and ends the run otherwise.
    auto handleOrRaise = [&](const VykProcessError &err) {
        if (config.onError && !Processor::insideTryBody())
            config.onError(err);
        else
            raise(err);
    };
    auto locatedError = [&](const VykProcessError &e, const vyk::Stmt &statement) {
        return located(e.scopeName().empty() ? VykProcessError(e.message(), name, e.type()) : e, cleaned, startIndex,
                       statement.pos, statement.len);
    };
    Value last;
    for (auto &statement : program.statements) {
        if (self.destroyed)
            break;
        try {
            if (declarative)
                checkDeclarative(*statement);
            if (auto *es = dynamic_cast<vyk::ExprStmt *>(statement.get())) {
                last = es->expr->eval(ctx);
                continue;
            }
            vyk::Flow f = statement->exec(ctx);
            last = Value();
            if (f == vyk::Flow::returned)
                return VykCacheValue{ctx.returnValue, vyk::valueDataType(ctx.returnValue)};
        } catch (const VykProcessError &e) {
            handleOrRaise(locatedError(e, *statement));
        } catch (const vyk::UserThrow &t) {
            if (Processor::insideTryBody())
                throw;
            VykProcessError err = located(fromThrow(t, name), cleaned, startIndex, statement->pos, statement->len);
            raise(err);
        } catch (const vyk::FiberCancelled &) {
            throw;
        } catch (const std::bad_alloc &) {
            throw;
        } catch (const std::exception &) {
            // Host faults: checks pass them on; regular runs show them. Host
            // exceptions are shown in both.
            if (Processor::operationType != OperationType::regular
                && !VykErrorBoundary::isHostException(std::current_exception()))
                throw;
            handleOrRaise(hostFailure(std::current_exception(), name, cleaned, startIndex, *statement));
        }
    }
    // A check runs the run's top-level functions once all are declared.
    if (Processor::operationType == OperationType::checkOnly) {
        for (auto &statement : program.statements) {
            auto *declaration = dynamic_cast<vyk::FunctionDeclStmt *>(statement.get());
            if (!declaration || declaration->ref.where == vyk::NameRef::Where::local || self.destroyed)
                continue;
            try {
                declaration->checkAfterRun(ctx);
            } catch (const VykProcessError &e) {
                handleOrRaise(locatedError(e, *statement));
            }
        }
    }
    if (config.returnOutput)
        return VykCacheValue{last, vyk::valueDataType(last)};
    return VykCacheValue{Value(), DataType::dynamicType()};
}

} // namespace

VykCacheValue Processor::execute(const std::string &cleaned, int startIndex, bool declarative,
                                 const ProcessorConfig &config)
{
    vyk::StackBase stackBase;
    std::shared_ptr<vyk::Program> program;
    try {
        program = vyk::parseProgram(cleaned, name, config.singleLineProcess);
    } catch (const VykProcessError &e) {
        VykProcessError copy = e;
        if (copy.location())
            copy.setLocation(VykProcessError::Location{startIndex + copy.location()->first, copy.location()->second});
        throwVykProcessError(copy);
    }
    vyk::Ctx ctx;
    ctx.scope = this;
    ctx.config = &config;
    ctx.program = &program;
    ctx.frame = std::make_shared<vyk::Frame>(program->frameSize);
    bool savedDeclarative = declarativeOnly;
    declarativeOnly = declarative;
    struct Restore {
        Processor *p;
        bool v;
        ~Restore() { p->declarativeOnly = v; }
    } restore{this, savedDeclarative};
    return runStatements(*this, ctx, *program, cleaned, startIndex, declarative, config, true);
}

Value Processor::executeAsync(const std::string &cleaned, const ProcessorConfig &config, bool returnOutput,
                              int startIndex)
{
    vyk::StackBase stackBase;
    auto future = vyk::newFuture(DataType::dynamicType(), this);
    if (vyk::Fiber::liveCount() >= vyk::maxPendingAsyncBodies) {
        future->fail(vyk::FutureFailure::of(error("Too many asynchronous calls are waiting at once (more than "
                                                      + std::to_string(vyk::maxPendingAsyncBodies) + ").",
                                                  VykProcessErrorType::runtimeError)));
        return vyk::futureValue(future);
    }
    struct Run {
        std::shared_ptr<Processor> scope;
        std::shared_ptr<vyk::Program> program;
        ProcessorConfig config;
        std::string cleaned;
    };
    auto run = std::make_shared<Run>();
    run->scope = shared_from_this();
    run->config = config;
    run->config.returnOutput = returnOutput;
    run->cleaned = cleaned;
    try {
        run->program = vyk::parseProgram(cleaned, name, config.singleLineProcess);
    } catch (const VykProcessError &e) {
        VykProcessError copy = e;
        if (copy.location())
            copy.setLocation(VykProcessError::Location{startIndex + copy.location()->first, copy.location()->second});
        future->fail(vyk::FutureFailure::of(copy));
        return vyk::futureValue(future);
    }
    auto fiber = std::make_shared<vyk::Fiber>([run, future, startIndex] {
        Processor &self = *run->scope;
        std::optional<vyk::FutureFailure> failure;
        VykCacheValue result;
        bool savedDeclarative = self.declarativeOnly;
        self.declarativeOnly = false;
        try {
            vyk::Ctx ctx;
            ctx.scope = &self;
            ctx.config = &run->config;
            ctx.program = &run->program;
            ctx.frame = std::make_shared<vyk::Frame>(run->program->frameSize);
            result = runStatements(self, ctx, *run->program, run->cleaned, startIndex, false, run->config, false);
        } catch (const vyk::FiberCancelled &) {
            self.declarativeOnly = savedDeclarative;
            throw;
        } catch (...) {
            failure = vyk::FutureFailure::current(self.name);
        }
        self.declarativeOnly = savedDeclarative;
        if (failure)
            future->fail(std::move(*failure));
        else
            future->complete(result.value);
    });
    fiber->resume();
    return vyk::futureValue(future);
}

uint64_t Processor::nextRunMark()
{
    static uint64_t runs = 0;
    return ++runs;
}

VykCacheValue Processor::executeCode(const std::string &code, ExecuteOptions options)
{
    std::string cleaned = CodeOperations::cleanCode(code, name);
    if (options.onCleanedCode)
        options.onCleanedCode(cleaned);
    if (options.oldCode && *options.oldCode == cleaned)
        return VykCacheValue{Value(), DataType::dynamicType()};
    if (options.onExecutionStart)
        options.onExecutionStart();
    // New code runs again; a check runs nothing, so a halt outlives it.
    if (options.type == OperationType::regular)
        setHalted(*this, false);
    operationType = options.type;
    destroyed = false;
    RunModeReset reset(maxSteps > 0);
    ProcessorConfig config = options.config.value_or(ProcessorConfig{});
    // Completions for the word at the edit, whether or not the check passes.
    struct Suggest {
        Processor *scope;
        const std::string &code;
        ~Suggest()
        {
            if (!scope->isSuggestionEnable())
                return;
            SuggestionIndex::startRun();
            int index = SuggestionIndex::initialize(code, true);
            SuggestionIndex::endRun();
            try {
                CodeSuggestions::suggestAt(*scope, code, index);
            } catch (const VykProcessError &) {
            }
        }
    } suggest{this, cleaned};
    cacheMemory = CacheMemory{localValues};
    // Each run gets its own mark; a run started from inside this one hands
    // the scope back with the outer run's mark.
    struct RunMark {
        Processor *scope;
        uint64_t saved;
        ~RunMark() { scope->currentRun = saved; }
    } runMark{this, currentRun};
    currentRun = nextRunMark();
    // A check leaves one entry in lastCodes per statement it checked.
    struct TrimLastCodes {
        int remembered = Processor::lastCodeIndex;
        ~TrimLastCodes()
        {
            auto &codes = Processor::lastCodes();
            int extra = remembered - Processor::lastCodeIndex;
            if (extra > 0)
                codes.resize(codes.size() - std::min<size_t>(codes.size(), static_cast<size_t>(extra)));
        }
    } trimLastCodes;
    try {
        return execute(cleaned, 0, options.declarativeOnly, config);
    } catch (const VykProcessError &) {
        throw;
    } catch (const vyk::UserThrow &t) {
        throwVykProcessError(fromThrow(t, name));
    } catch (const std::bad_alloc &) {
        throwVykProcessError(error("Out of memory", VykProcessErrorType::runtimeError));
    } catch (const std::exception &e) {
        // A check hands host faults (not host exceptions) to its caller as they are.
        if (operationType == OperationType::checkOnly && !VykErrorBoundary::isHostException(std::current_exception()))
            throw;
        VykProcessError err = VykProcessError::from(name, e.what());
        throwVykProcessError(err);
    }
}

VykCacheValue Processor::process(const std::string &cleaned, const ProcessorConfig &config, int index)
{
    ProcessorConfig single = config;
    single.singleLineProcess = true;
    single.returnOutput = true;
    try {
        return execute(cleaned, index, false, single);
    } catch (const vyk::UserThrow &t) {
        throwVykProcessError(fromThrow(t, name));
    }
}

Value Processor::cleanAndExecute(const std::string &code, const ProcessorConfig &config)
{
    return process(CodeOperations::trim(code), config).value;
}

Value Processor::call(const Value &function, std::vector<Value> args)
{
    vyk::StackBase stackBase;
    vyk::Ctx ctx;
    ctx.scope = this;
    ProcessorConfig config;
    ctx.config = &config;
    std::vector<std::pair<std::string, Value>> named;
    try {
        return vyk::callFunction(ctx, function, args, named, 0);
    } catch (const vyk::UserThrow &t) {
        throwVykProcessError(fromThrow(t, name));
    }
}

std::shared_ptr<Processor> Processor::clone(OnEvent receiver, bool suppress) const
{
    std::shared_ptr<Processor> parent = parentProcessor ? parentProcessor->clone(receiver, suppress) : nullptr;
    auto copy = std::make_shared<Processor>(receiver, name, parent);
    copy->errorSuppress = suppress;
    for (auto &v : variables)
        copy->variables[v.first] = v.second->clone();
    copy->localValues = localValues;
    copy->functions = functions;
    structureChanged();
    return copy;
}

void Processor::destroyProcess()
{
    structureChanged();
    destroyed = true;
    ++generation;
    bool restored = cacheMemory.has_value();
    if (cacheMemory) {
        // Local values go back to what they were when the latest run began.
        for (auto it = localValues.begin(); it != localValues.end();) {
            auto saved = cacheMemory->savedValues.find(it->first);
            if (saved == cacheMemory->savedValues.end()) {
                it = localValues.erase(it);
                continue;
            }
            it->second = saved->second;
            ++it;
        }
        cacheMemory.reset();
    }
    for (auto it = variables.begin(); it != variables.end();) {
        const VykVariable &v = *it->second;
        // Declared-variable models stay while the UI shows them, and always
        // when they cannot be deleted.
        bool keep = v.retainOnProcessDestroy || (v.isVariableModel() && (v.isUiAttached() || !v.isDeletable()));
        if (keep)
            ++it;
        else
            it = variables.erase(it);
    }
    if (!restored)
        localValues.clear();
}

void Processor::resetProcessorMap(const std::shared_ptr<Processor> &root)
{
    auto &running = timers();
    while (!running.empty()) {
        auto timer = std::move(running.back());
        running.pop_back();
        if (timer)
            timer->cancel();
    }
    for (auto &p : processorMap())
        p.second->destroyProcess();
    for (auto &p : funProcessorMap())
        p.second->destroyProcess();
    for (auto &p : weakProcessorMap()) {
        if (auto scope = p.second.lock())
            scope->destroyProcess();
    }
    if (root && !processorMap().count(root->name))
        root->destroyProcess();
}

} // namespace brevane

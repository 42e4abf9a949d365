#pragma once

#include "compiler/data_type.h"
#include "compiler/processor/ordered_map.h"
#include "compiler/processor/value.h"
#include "compiler/processor/vyk_process_error.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace brevane {

class VykVariable;
class VykFunction;
class VykClass;
class VykEnum;
class VykInstance;
class FunctionModelTable;
struct CodeSuggestion;
struct SuggestionConfig;

enum class OperationType { regular, checkOnly };

// The mark of a try body of user code; work started inside the body
// (awaited calls) carries it and sees it inactive once the body has ended.
struct VykTryBody {
    bool active = true;
};

// An evaluated value with its type.
struct VykCacheValue {
    vyk::Value value;
    DataType dataType;
};

// The local values of a scope as they were when its latest run began.
struct CacheMemory {
    OrderedMap<VykCacheValue> savedValues;
};

struct ProcessorEvent {
    virtual ~ProcessorEvent() = default;
};

struct ProcessErrorEvent : ProcessorEvent {
    explicit ProcessErrorEvent(VykProcessError e) : error(std::move(e)) {}
    VykProcessError error;
};

// The options of one run.
struct ProcessorConfig {
    bool readOnly = false;
    bool singleLineProcess = false;
    bool returnOutput = false;
    std::shared_ptr<std::vector<std::shared_ptr<VykFunction>>> functions;
    std::shared_ptr<std::vector<std::shared_ptr<VykClass>>> classes;
    std::function<void(const VykProcessError &)> onError;

    // A copy with the given fields replaced, the others kept.
    ProcessorConfig copyWith(std::optional<bool> singleLineProcess = std::nullopt,
                             std::optional<std::shared_ptr<std::vector<std::shared_ptr<VykFunction>>>> functions =
                                 std::nullopt,
                             std::optional<std::shared_ptr<std::vector<std::shared_ptr<VykClass>>>> classes =
                                 std::nullopt,
                             std::optional<bool> returnOutput = std::nullopt) const
    {
        ProcessorConfig copy = *this;
        if (singleLineProcess)
            copy.singleLineProcess = *singleLineProcess;
        if (functions)
            copy.functions = *functions;
        if (classes)
            copy.classes = *classes;
        if (returnOutput)
            copy.returnOutput = *returnOutput;
        return copy;
    }
};

// A timer user code started; resetting the scopes cancels it.
class VykTimer {
public:
    virtual ~VykTimer() = default;
    virtual void cancel() = 0;
};

// One scope of the interpreter: variables, functions and light local values,
// linked to its enclosing scope.
class Processor : public std::enable_shared_from_this<Processor> {
public:
    using OnEvent = std::function<void(const ProcessorEvent &)>;
    enum class Scope { main, object };

    struct BuildOptions {
        std::shared_ptr<Processor> parent;
        OnEvent onEvent;
        bool avoidBinding = false;
        bool isPackage = false;
        // Registered by a weak reference only (short-lived scopes).
        bool weak = false;
        std::shared_ptr<VykInstance> selfInstance;
        std::optional<std::map<std::string, DataType>> generics;
        std::optional<std::string> package;
    };

    struct ExecuteOptions {
        std::optional<ProcessorConfig> config;
        bool declarativeOnly = false;
        std::optional<std::string> oldCode;
        std::function<void(const std::string &)> onCleanedCode;
        std::function<void()> onExecutionStart;
        OperationType type = OperationType::regular;
    };

    Processor(OnEvent onEvent, std::string name, std::shared_ptr<Processor> parent = nullptr);
    ~Processor();

    // A new scope, registered under its name.
    static std::shared_ptr<Processor> build(const std::string &name, BuildOptions options);
    static std::shared_ptr<Processor> build(const std::string &name) { return build(name, BuildOptions()); }

    // Cleans and runs code text. Returns the value of the last expression
    // when the configuration asks for it. Errors are thrown as VykProcessError.
    VykCacheValue executeCode(const std::string &code, ExecuteOptions options);
    VykCacheValue executeCode(const std::string &code) { return executeCode(code, ExecuteOptions()); }
    // Runs cleaned code statement by statement.
    VykCacheValue execute(const std::string &cleaned, int startIndex, bool declarativeOnly,
                          const ProcessorConfig &config);
    // Runs cleaned code as the body of an async function: up to its first
    // await now, the rest on later turns of the event loop. Answers the
    // future of the result (the last statement's value with returnOutput).
    // Failures complete the future; one nobody handles goes to onEvent.
    vyk::Value executeAsync(const std::string &cleaned, const ProcessorConfig &config, bool returnOutput = false,
                            int startIndex = 0);
    // Evaluates one expression of cleaned code.
    VykCacheValue process(const std::string &cleaned, const ProcessorConfig &config, int index = 0);
    // Trims and evaluates one expression; comments are not stripped.
    vyk::Value cleanAndExecute(const std::string &code, const ProcessorConfig &config = {});

    // Calls a function value with positional arguments.
    vyk::Value call(const vyk::Value &function, std::vector<vyk::Value> args);

    // An unregistered copy of the scope chain: variables are copied, local
    // values and functions shared.
    std::shared_ptr<Processor> clone(OnEvent onEvent, bool errorSuppress) const;
    void destroyProcess();
    static void resetProcessorMap(const std::shared_ptr<Processor> &root);
    static void defaultOnEvent(const ProcessorEvent &event);
    // Gives every declared-variable model of this scope its initial value.
    void initializeVariables();
    // The UI-attached Color variables of the scope and then its ancestors.
    static std::vector<std::shared_ptr<VykVariable>> getAllColorVariables(const Processor &scope);
    // Forwards a host API request ("api:snackbar", "api:refresh|<id>" ...)
    // to apiHook(); checks do nothing.
    static void vykAPICallback(const std::string &request, const std::vector<vyk::Value> &arguments = {});
    static std::function<void(const std::string &, const std::vector<vyk::Value> &)> &apiHook();

    // Variables through the scope chain.
    VykVariable *findVariable(const std::string &name);
    std::shared_ptr<VykFunction> findFunction(const std::string &name);
    void declareVariable(const std::string &name, vyk::Value value, const DataType &type, bool isFinal,
                         bool nullable);
    void setVariable(const std::string &name, const vyk::Value &value);
    // Sends the error to the event receiver (outside try bodies) and throws it.
    [[noreturn]] void throwVykProcessError(const VykProcessError &error);
    VykProcessError error(const std::string &message, VykProcessErrorType type) const;

    std::string name;
    std::shared_ptr<Processor> parentProcessor;
    std::shared_ptr<VykInstance> selfInstance;  // `this` of the constructor or method running here
    std::optional<std::map<std::string, DataType>> generics;  // type arguments in force
    std::optional<std::string> package;
    OnEvent onEvent;
    bool errorSuppress = false;
    bool destroyed = false;
    int generation = 0;
    // The code run in progress here: a new run may declare again what an
    // earlier one declared, a run may not declare a name twice.
    uint64_t currentRun = 0;
    static uint64_t nextRunMark();
    bool declarativeOnly = false;
    Scope scope = Scope::main;
    // Declared names keep the order they were declared in.
    OrderedMap<std::shared_ptr<VykVariable>> variables;
    OrderedMap<std::shared_ptr<VykVariable>> staticVariables;
    OrderedMap<std::shared_ptr<VykFunction>> functions;
    OrderedMap<std::shared_ptr<VykFunction>> staticFunctions;
    OrderedMap<VykCacheValue> localValues;
    OrderedMap<vyk::Value> checkOnlyValues;
    // Code completion: receives the proposals of check-only runs; child
    // scopes inherit it.
    std::function<void(const CodeSuggestion &)> onSuggestions;
    std::shared_ptr<SuggestionConfig> suggestionConfig;
    bool isSuggestionEnable() const { return operationType == OperationType::checkOnly && onSuggestions != nullptr; }
    std::optional<CacheMemory> cacheMemory;

    // Process-wide state.
    static std::unordered_map<std::string, std::shared_ptr<VykClass>> &classes();
    static std::unordered_map<std::string, std::shared_ptr<VykEnum>> &enums();
    static std::unordered_map<std::string, std::shared_ptr<Processor>> &processorMap();
    static std::unordered_map<std::string, std::shared_ptr<Processor>> &funProcessorMap();
    static std::unordered_map<std::string, std::weak_ptr<Processor>> &weakProcessorMap();
    static int weakBuildCount;
    // Import path to the scope of a package ("dart:math" ...).
    static std::vector<std::pair<std::string, std::shared_ptr<Processor>>> &packages();
    // Statement texts of the latest check with suggestions, and the index of
    // the statement being checked.
    static std::vector<std::string> &lastCodes();
    static int lastCodeIndex;
    // Class names user code may see (not starting with "_"), in registry order.
    static std::vector<std::string> userVisibleClassNames();
    static std::vector<std::pair<std::string, std::shared_ptr<VykClass>>> userVisibleClassMap();
    // Functions every scope can call, registered at start-up.
    static std::unordered_map<std::string, std::shared_ptr<VykFunction>> &commonFunctions();
    // Values of the key type also count as the mapped type.
    static const std::unordered_map<std::string, std::string> &dataTypeSubsetMap();
    // Timers user code started.
    static std::vector<std::shared_ptr<VykTimer>> &timers();
    static bool isUserVisibleClassName(const std::string &className) { return className.rfind('_', 0) != 0; }
    static OperationType operationType;
    static std::shared_ptr<VykTryBody> tryZone;  // the innermost try body running now
    static bool insideTryBody() { return tryZone && tryZone->active && operationType == OperationType::regular; }
    // Limits that keep outside code from exhausting the host.
    static constexpr int kMaxCallDepth = 512;
    static constexpr long kMaxWhilePasses = 10001;
    static constexpr long kMaxForPasses = 1000001;
    static int callDepth;
    // Raised whenever a scope gains or loses a name; code that edits the
    // maps above directly calls structureChanged().
    static uint64_t structureVersion;
    static void structureChanged() { ++structureVersion; }
    // Work budget of one run (loop passes and calls); 0 is unlimited.
    static long maxSteps;
    static long steps;
    // Functions every scope can call (print, min, max ...).
    static std::unordered_map<std::string, vyk::Value> &builtinFunctions();
    // Host-performed functions registered at start-up; a name no scope
    // declares is looked up in the first table, then in the second.
    static FunctionModelTable &predefinedFunctions();
    static FunctionModelTable &predefinedSpecificFunctions();
    // Where print writes; the run console by default.
    static std::function<void(const std::string &)> &printHook();
};

} // namespace brevane

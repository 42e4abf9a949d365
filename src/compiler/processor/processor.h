#pragma once

#include "compiler/data_type.h"
#include "compiler/processor/value.h"
#include "compiler/processor/vyk_process_error.h"

#include <functional>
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
struct CodeSuggestion;
struct SuggestionConfig;

enum class OperationType { regular, checkOnly };

// An evaluated value with its type.
struct VykCacheValue {
    vyk::Value value;
    DataType dataType;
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
    // Evaluates one expression of cleaned code.
    VykCacheValue process(const std::string &cleaned, const ProcessorConfig &config, int index = 0);
    // Trims and evaluates one expression; comments are not stripped.
    vyk::Value cleanAndExecute(const std::string &code, const ProcessorConfig &config = {});

    // Calls a function value with positional arguments.
    vyk::Value call(const vyk::Value &function, std::vector<vyk::Value> args);

    void destroyProcess();
    static void resetProcessorMap(const std::shared_ptr<Processor> &root);
    static void defaultOnEvent(const ProcessorEvent &event);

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
    OnEvent onEvent;
    bool errorSuppress = false;
    bool destroyed = false;
    int generation = 0;
    bool declarativeOnly = false;
    Scope scope = Scope::main;
    std::unordered_map<std::string, std::shared_ptr<VykVariable>> variables;
    std::unordered_map<std::string, std::shared_ptr<VykVariable>> staticVariables;
    std::unordered_map<std::string, std::shared_ptr<VykFunction>> functions;
    std::unordered_map<std::string, std::shared_ptr<VykFunction>> staticFunctions;
    std::unordered_map<std::string, VykCacheValue> localValues;
    std::unordered_map<std::string, vyk::Value> checkOnlyValues;
    // Code completion: receives the proposals of check-only runs; child
    // scopes inherit it.
    std::function<void(const CodeSuggestion &)> onSuggestions;
    std::shared_ptr<SuggestionConfig> suggestionConfig;
    bool isSuggestionEnable() const { return operationType == OperationType::checkOnly && onSuggestions != nullptr; }

    // Process-wide state.
    static std::unordered_map<std::string, std::shared_ptr<VykClass>> &classes();
    static std::unordered_map<std::string, std::shared_ptr<VykEnum>> &enums();
    static std::unordered_map<std::string, std::shared_ptr<Processor>> &processorMap();
    static std::unordered_map<std::string, std::shared_ptr<Processor>> &funProcessorMap();
    static OperationType operationType;
    static int tryDepth;  // > 0 while user code runs inside a try body
    static bool insideTryBody() { return tryDepth > 0 && operationType == OperationType::regular; }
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
    // Where print writes; the run console by default.
    static std::function<void(const std::string &)> &printHook();
};

} // namespace brevane

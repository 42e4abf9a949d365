#pragma once

#include "compiler/data_type.h"
#include "compiler/processor/value.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brevane {

class Processor;
class VykProcessError;
namespace vyk {
struct FunctionNode;
struct Frame;
struct Program;
struct Ctx;
}

class VykVariable;
class VykInstance;
struct ProcessorConfig;
struct VykCacheValue;

enum class VykArgumentType { placed, optionalPlaced, optionalNamed };
// "VykArgumentType.optionalNamed"
std::string toString(VykArgumentType type);

// One parameter of a function.
struct VykArgument {
    VykArgument() = default;
    VykArgument(std::string name, DataType dataType, VykArgumentType argumentType, vyk::Value defaultValue,
                bool nullable)
        : name(std::move(name)), dataType(std::move(dataType)), argumentType(argumentType),
          defaultValue(std::move(defaultValue)), nullable(nullable)
    {
    }

    std::string name;  // keeps a leading "this."
    DataType dataType;
    VykArgumentType argumentType = VykArgumentType::placed;
    vyk::Value defaultValue;
    bool nullable = false;
    bool required = false;  // a `required` named parameter

    // The name callers pass it under (without "this.").
    std::string argName() const { return name.rfind("this.", 0) == 0 ? name.substr(5) : name; }
    bool isThis() const { return name.rfind("this.", 0) == 0; }
    // A variable of the parameter's name (a "this." prefix stays), type and nullability.
    std::shared_ptr<VykVariable> toVar() const;
    // "x :: VykArgumentType.placed"
    std::string toString() const;
};

// What an exported project writes for a function.
struct ExportConfig {
    std::string code;                  // the Dart statements of the body
    std::vector<std::string> imports;  // the import URIs they need
};

// A sample call that the code editor inserts, with the selection over its arguments.
struct VykFunctionSample {
    std::string code;
    int selectionStart = 0;
    int selectionEnd = 0;
};

// A function of user code (a declaration or a lambda) or of the host.
class VykFunction : public std::enable_shared_from_this<VykFunction> {
public:
    // (self when given, the values, then the receiver instance and the parent scope).
    using HostCall = std::function<vyk::Value(std::vector<vyk::Value> &args, VykInstance *instance, Processor *scope)>;
    // A host function `void <name>(Function callback)` that runs `run`
    // (the shape of every setState the views give user code).
    static std::shared_ptr<VykFunction> callbackHost(const std::string &name, HostCall run);

    struct ExecuteOptions {
        const ProcessorConfig *config = nullptr;
        std::shared_ptr<Processor> defaultProcessor;  // used as the call scope when given
        std::optional<std::string> filtered;          // a cleaned body to run instead of `code`
        std::optional<vyk::Value> self;               // receiver of core-type host methods
    };

    VykFunction() = default;
    VykFunction(std::string name, std::optional<std::string> code, std::vector<VykArgument> arguments)
        : name(std::move(name)), arguments(std::move(arguments)), code(std::move(code))
    {
    }

    std::string name;
    std::vector<VykArgument> arguments;
    DataType returnType;
    bool canReturnNull = false;
    bool isLambda = false;
    bool isAsync = false;
    std::string description;

    // User code: the parsed body and what it closes over.
    std::shared_ptr<vyk::FunctionNode> node;
    std::shared_ptr<vyk::Program> program;  // keeps the tree alive
    std::shared_ptr<vyk::Frame> closure;
    std::weak_ptr<Processor> processor;
    Processor *owner = nullptr;  // valid while `processor` is alive
    vyk::Value boundSelf;  // a method read from an instance

    // Host code.
    HostCall dartCall;
    std::function<vyk::Value(vyk::Ctx &, std::vector<vyk::Value> &)> nativeCall;

    bool isFactory = false;
    bool coreLibrary = false;       // set by classes that mirror a core type
    bool bindingOperation = false;  // offered as a transform of a bound value
    std::optional<std::string> code;  // the body text (cleaned form), when known
    std::optional<ExportConfig> exportConfig;
    std::optional<int> line;  // position of the body in the cleaned code it came from

    // The function's own type: return type, then argument types.
    DataType dataType() const;
    std::shared_ptr<VykFunction> clone() const;

    // Runs the function with argument values aligned to `arguments`.
    // `processor` is the calling scope; `instance` the receiver of methods
    // and constructors.
    vyk::Value execute(Processor *processor, VykInstance *instance, std::vector<vyk::Value> values,
                       const ExecuteOptions &options);
    vyk::Value execute(Processor *processor, VykInstance *instance, std::vector<vyk::Value> values)
    {
        return execute(processor, instance, std::move(values), ExecuteOptions());
    }
    // Sends an error leaving a call of this function to the report scope
    // (the receiver's member scope, the defining scope, else the caller),
    // outside try bodies, and marks it shown.
    void reportLeavingError(const VykProcessError &error, VykInstance *instance, Processor *caller);
    // The value of a body's output after the return checks.
    vyk::Value parseFutureOutput(const std::string &scopeName, const VykCacheValue &output, bool awaited = false) const;

    // Text forms. `values` maps call names to values ("Point(1, 2)").
    std::string generate(const std::vector<std::pair<std::string, vyk::Value>> &values) const;
    VykFunctionSample sampleCode() const;
    std::string getImplCode(const std::optional<std::string> &dartCode = std::nullopt) const;
    std::string functionDartCode() const;
    std::string cleanUpCode() const;
    std::string samplePreviewCodeWithName() const;
    std::string suggestionPreviewCode() const;
    std::string defaultFallbackBody() const;

private:
    vyk::Value executeSteps(Processor *processor, VykInstance *instance, std::vector<vyk::Value> values,
                            const ExecuteOptions &options);
};

// Shared parameter records.
struct Arguments {
    // "context": the UI context host functions receive.
    static const VykArgument &buildContext();
};

class FunctionProcessor {
public:
    // Makes "this." parameters resolvable: field name to a maker of its variable.
    using VariableFactories = std::vector<std::pair<std::string, std::function<std::shared_ptr<VykVariable>()>>>;

    // A function from the segments of a cleaned declaration: `header` (return
    // type and name, empty for an anonymous lambda), the text between the
    // parentheses and the body (the expression of an arrow lambda).
    static std::shared_ptr<VykFunction> parse(const std::shared_ptr<Processor> &scope, const std::string &header,
                                              const std::string &parameterText, const std::string &body,
                                              const ProcessorConfig &config, int line, bool isAsync,
                                              bool lambda = false, const VariableFactories *variables = nullptr);
};

} // namespace brevane

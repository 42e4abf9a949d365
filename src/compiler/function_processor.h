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
namespace vyk {
struct FunctionNode;
struct Frame;
struct Program;
struct Ctx;
}

enum class VykArgumentType { placed, optionalPlaced, optionalNamed };

// One parameter of a function.
struct VykArgument {
    std::string name;
    DataType dataType;
    VykArgumentType argumentType = VykArgumentType::placed;
    vyk::Value defaultValue;
    bool nullable = false;
    bool required = false;

    // The name callers pass it under (without "this.").
    std::string argName() const { return name.rfind("this.", 0) == 0 ? name.substr(5) : name; }
    std::string toString() const;
};

// A sample call that the code editor inserts, with the selection over its arguments.
struct VykFunctionSample {
    std::string code;
    int selectionStart = 0;
    int selectionEnd = 0;
};

// A function of user code (a declaration or a lambda) or of the host.
class VykFunction {
public:
    using HostCall = std::function<vyk::Value(std::vector<vyk::Value> &args, Processor *scope)>;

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
    std::optional<std::string> code;        // the body text, when known
    std::optional<std::string> exportCode;  // the body exported code uses

    // The function's own type: return type, then argument types.
    DataType dataType() const;

    // Text forms. `values` maps call names to values ("Point(1, 2)").
    std::string generate(const std::vector<std::pair<std::string, vyk::Value>> &values) const;
    VykFunctionSample sampleCode() const;
    std::string getImplCode(const std::optional<std::string> &dartCode = std::nullopt) const;
    std::string functionDartCode() const;
    std::string cleanUpCode() const;
    std::string samplePreviewCodeWithName() const;
    std::string suggestionPreviewCode() const;
    std::string defaultFallbackBody() const;
};

} // namespace brevane

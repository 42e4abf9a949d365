#pragma once

#include "compiler/data_type.h"
#include "compiler/processor/value.h"

#include <functional>
#include <memory>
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

    // The function's own type: return type, then argument types.
    DataType dataType() const;
};

} // namespace brevane

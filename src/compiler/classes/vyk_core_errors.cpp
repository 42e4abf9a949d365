#include "compiler/classes/vyk_core_errors.h"

#include "compiler/classes/host_function.h"
#include "compiler/classes/vyk_class.h"
#include "compiler/processor/runtime.h"
#include "compiler/vyk_variable.h"

namespace brevane {

using vyk::Value;

namespace {

struct ErrorKind {
    const char *name;
    const char *parent;       // the class it extends, or null
    const char *prefix;       // the text before the message
    const char *bare;         // the text without a message
    bool messageRequired;
};

// Dart's texts: Exception('x') prints "Exception: x", StateError('x')
// "Bad state: x", ArgumentError() "Invalid argument(s)".
constexpr ErrorKind kKinds[] = {
    {"Exception", nullptr, "Exception: ", "Exception", false},
    {"FormatException", "Exception", "FormatException: ", "FormatException", false},
    {"Error", nullptr, nullptr, "Instance of 'Error'", false},
    {"ArgumentError", "Error", "Invalid argument(s): ", "Invalid argument(s)", false},
    {"RangeError", "ArgumentError", "RangeError: ", "RangeError", false},
    {"StateError", "Error", "Bad state: ", "Bad state", true},
    {"UnsupportedError", "Error", "Unsupported operation: ", "Unsupported operation", true},
    {"UnimplementedError", "UnsupportedError", "UnimplementedError: ", "UnimplementedError", false},
};

std::shared_ptr<VykClass> makeErrorClass(const ErrorKind &kind, std::shared_ptr<VykClass> parent)
{
    VykClass::CreateArgs args;
    args.coreLibrary = true;
    args.subclassOf = std::move(parent);
    std::vector<VykArgument> arguments;
    if (kind.prefix) {
        args.vars.set("message", [] {
            return std::make_shared<VykVariable>("message", Value(), DataType::dynamicType(), false, true);
        });
        arguments.emplace_back("this.message", DataType::dynamicType(),
                               kind.messageRequired ? VykArgumentType::placed : VykArgumentType::optionalPlaced,
                               Value(), true);
    }
    args.funs.push_back(hostFunction(kind.name, std::move(arguments), DataType::vykInstance(kind.name)));
    const std::string prefix = kind.prefix ? kind.prefix : "", bare = kind.bare;
    args.funs.push_back(hostFunction("toString", {}, DataType::stringType(),
                                     [prefix, bare](std::vector<Value> &, VykInstance *self, Processor *) {
                                         std::optional<Value> message = self ? self->fieldValue("message") : std::nullopt;
                                         if (!message || message->isNull())
                                             return Value::utf8(bare);
                                         return Value::utf8(prefix + vyk::toDisplayUtf8(nullptr, *message));
                                     }));
    return VykClass::create(kind.name, std::move(args));
}

} // namespace

std::vector<std::shared_ptr<VykClass>> coreErrorClasses()
{
    std::vector<std::shared_ptr<VykClass>> out;
    for (const ErrorKind &kind : kKinds) {
        std::shared_ptr<VykClass> parent;
        for (auto &made : out) {
            if (kind.parent && made->name == kind.parent)
                parent = made;
        }
        out.push_back(makeErrorClass(kind, parent));
    }
    return out;
}

} // namespace brevane

#pragma once

#include "compiler/data_type.h"
#include "compiler/processor/value.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace brevane {

class Processor;
struct VykArgument;

// A named slot of the interpreter: a declared variable, a field, a bound
// argument or a built-in variable with hooks.
class VykVariable {
public:
    // (receiver, reading scope) -> value; the receiver is null for scope reads.
    using GetCall = std::function<vyk::Value(const vyk::Value &receiver, Processor *scope)>;
    // (assigning scope, the variable, new value).
    using SetCall = std::function<void(Processor *scope, VykVariable &variable, const vyk::Value &value)>;

    VykVariable() = default;
    VykVariable(std::string name, vyk::Value value, DataType dataType, bool isFinal = false, bool nullable = false)
        : name(std::move(name)), storedValue(std::move(value)), dataType(std::move(dataType)), isFinal(isFinal),
          nullable(nullable)
    {
    }
    virtual ~VykVariable() = default;

    // The value for every reader: a check's placeholder reads as a sample of its type.
    vyk::Value value() const;
    void setStoredValue(vyk::Value v) { storedValue = std::move(v); }
    // An assignment from user code: through the set hook when there is one
    // (skipped in check-only runs), else stored.
    void setValue(Processor *scope, const vyk::Value &newValue);

    virtual std::shared_ptr<VykVariable> clone() const;
    std::shared_ptr<VykVariable> copyWith(std::optional<DataType> dataType = std::nullopt,
                                          std::optional<bool> nullable = std::nullopt,
                                          std::optional<GetCall> getCall = std::nullopt,
                                          std::optional<SetCall> setCall = std::nullopt) const;
    virtual Json toJson() const;
    // Throws AppException when "name" or "dataType" is missing or malformed.
    static std::shared_ptr<VykVariable> fromJson(const Json &json);
    // "final int? count = 3;" (a non-final variable starts with a blank).
    virtual std::string dartDeclarationCode() const;
    // Declared-variable models of the project and its pages answer these.
    virtual bool isVariableModel() const { return false; }
    virtual bool isUiAttached() const { return false; }
    virtual bool isDeletable() const { return true; }
    // Gives the variable its initial value in `scope`.
    virtual void initializeIn(Processor &scope) {}
    VykArgument toArg() const;

    std::string name;
    vyk::Value storedValue;
    DataType dataType;
    bool isFinal = false;
    bool retainOnProcessDestroy = false;
    bool nullable = false;
    GetCall getCall;
    SetCall setCall;
    bool initialized = false;
    bool simulateEveryEnv = false;
    // The scope run whose code declared it; 0 when the host put it there.
    uint64_t declaringRun = 0;
};

namespace vyk {
// JSON and Dart literal forms of plain values (null, bools, numbers, texts,
// lists, maps); other values become null.
Json valueToJson(const Value &value);
Value valueFromJson(const Json &json);
std::string valueToCode(const Value &value);
}

} // namespace brevane

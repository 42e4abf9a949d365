#pragma once

#include "compiler/data_type.h"
#include "compiler/processor/value.h"

#include <functional>
#include <string>

namespace brevane {

class Processor;

// A variable held by a scope or an instance.
class VykVariable {
public:
    using GetHook = std::function<vyk::Value(Processor *scope)>;
    using SetHook = std::function<void(const vyk::Value &value)>;

    VykVariable() = default;
    VykVariable(std::string name, vyk::Value value, DataType dataType, bool isFinal = false, bool nullable = false)
        : name(std::move(name)), value(std::move(value)), dataType(std::move(dataType)), isFinal(isFinal),
          nullable(nullable)
    {
    }
    virtual ~VykVariable() = default;

    std::string name;
    vyk::Value value;
    DataType dataType;
    bool isFinal = false;
    bool nullable = false;
    bool initialized = true;
    bool retainOnProcessDestroy = false;
    GetHook getHook;
    SetHook setHook;
};

} // namespace brevane

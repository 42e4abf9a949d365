#pragma once

#include "compiler/data_type.h"
#include "compiler/processor/value.h"

#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace brevane {

// A value on its way to a variable: what a declaration asks to create.
struct VykValue {
    vyk::Value value;
    std::optional<std::string> variableName;
    std::optional<DataType> dataType;
    bool nullable = false;
    bool isVarFinal = false;
    bool createVar = false;
    bool isStatic = false;
    bool returned = false;
};

// Reading declarations and type texts of user code, and checking values
// against declared types.
class DataTypeProcessor {
public:
    struct CheckOptions {
        bool assignedCheck = true;
        std::optional<std::string> canNotNullError;
        std::optional<std::string> invalidDataTypeError;
        bool throwException = true;
        std::optional<DataType> valueType;
    };

    // A cleaned declaration word ("final@int?count") to what it declares;
    // absent when the word is no declaration.
    static std::optional<VykValue> getVykValueFromCode(const std::string &code, const DataType::KnownTypes &known,
                                                       const std::string &scopeName);
    // The type part of a declaration, function types and "var" included.
    static DataType parseDataType(const std::string &text, const DataType::KnownTypes &known,
                                  const std::string &scopeName);
    static DataType parseFunctionType(const std::string &text, const DataType::KnownTypes &known,
                                      const std::string &scopeName);
    static std::vector<std::string> splitParameters(const std::string &text);

    // True when the value may be stored under the declared type; otherwise
    // a type error (or false when throwException is off).
    static bool checkIfValidDataTypeOfValue(const std::string &scopeName, const vyk::Value &value,
                                            const DataType &declared, const std::string &variableName,
                                            bool nullable, const CheckOptions &options);
    static bool checkIfValidDataTypeOfValue(const std::string &scopeName, const vyk::Value &value,
                                            const DataType &declared, const std::string &variableName,
                                            bool nullable)
    {
        return checkIfValidDataTypeOfValue(scopeName, value, declared, variableName, nullable, CheckOptions());
    }

    // The type of a run-time value.
    static DataType getDartTypeToDatatype(const vyk::Value &value);
    // The common type of several types.
    static DataType compatible(const std::vector<DataType> &types);
};

} // namespace brevane

#pragma once

// A variable the user declares on the project, a page, a custom component or
// the endpoint group, with its initial value kept as Dart code.

#include "common/json.h"
#include "compiler/data_type.h"
#include "models/named_map.h"

#include <memory>
#include <optional>
#include <string>

namespace brevane {

class VariableModel {
public:
    struct Options {
        bool deletable = true;
        std::optional<std::string> description;
        std::string initialValue;
        bool isDynamic = false;
        bool isFinal = false;
        bool nullable = false;
        bool retainOnProcessDestroy = false;
        bool uiAttached = false;
        Json value;
    };

    VariableModel(std::string name, DataType dataType, Options options);
    VariableModel(std::string name, DataType dataType) : VariableModel(std::move(name), std::move(dataType), Options()) {}
    virtual ~VariableModel() = default;

    // Fails with a type error on a missing name, wrongly typed booleans or
    // description, or a "dataType" text naming no basic type.
    static std::shared_ptr<VariableModel> fromJson(const Json &json);
    virtual Json toJson() const;

    static std::string normalizeInitialValueCode(std::string_view code, const DataType &type);
    static DataType dataTypeFromJson(const Json &json);
    static std::string initialCodeFromJson(const Json &json, const DataType &type);
    // Dart code of a stored value: texts single-quoted, lists and maps as
    // literals.
    static std::string valueToCode(const Json &value);

    std::string dartDeclarationCode() const;
    bool hasNullInitialValue() const { return m_initialValue.empty() || m_initialValue == "null"; }
    bool effectiveNullable() const { return nullable || hasNullInitialValue(); }

    struct Changes {
        std::optional<DataType> dataType;
        std::optional<std::string> initialValue;
        std::optional<std::string> name;
        std::optional<bool> nullable;
    };
    std::shared_ptr<VariableModel> copyWith(const Changes &changes) const;
    virtual std::shared_ptr<VariableModel> clone() const;

    const std::string &initialValue() const { return m_initialValue; }
    void setInitialValue(std::string_view code) { m_initialValue = normalizeInitialValueCode(code, dataType); }

    std::string name;
    DataType dataType;
    // The current value; until the interpreter evaluates the initial value it
    // holds the stored value, so that nothing is lost on a round trip.
    Json value;
    bool isFinal = false;
    bool retainOnProcessDestroy = false;
    bool nullable = false;
    std::optional<std::string> description;
    bool deletable = true;
    bool uiAttached = false;
    bool isDynamic = false;

protected:
    Json variableJson() const;
    std::string m_initialValue;
};

using VariablePtr = std::shared_ptr<VariableModel>;
using VariableMap = NamedMap<VariablePtr>;

} // namespace brevane

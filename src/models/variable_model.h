#pragma once

// A variable the user declares on the project, a page, a custom component or
// the endpoint group: an interpreter variable that also keeps its initial
// value as Dart code, so that it can be stored, evaluated and exported.

#include "common/json.h"
#include "compiler/data_type.h"
#include "compiler/vyk_variable.h"
#include "models/named_map.h"

#include <memory>
#include <optional>
#include <string>

namespace brevane {

class VariableModel : public VykVariable {
public:
    struct Options {
        bool deletable = true;
        std::optional<std::string> description;
        GetCall getCall;
        std::string initialValue;
        bool isDynamic = false;
        bool isFinal = false;
        bool nullable = false;
        bool retainOnProcessDestroy = false;
        SetCall setCall;
        bool uiAttached = false;
        Json value;
    };

    VariableModel(std::string name, DataType dataType, Options options);
    VariableModel(std::string name, DataType dataType) : VariableModel(std::move(name), std::move(dataType), Options()) {}

    // Fails with a type error on a missing name, wrongly typed booleans or
    // description, or a "dataType" text naming no basic type. The initial
    // value is evaluated in the system scope; an interpreter error there is
    // printed and the variable kept.
    static std::shared_ptr<VariableModel> fromJson(const Json &json);
    Json toJson() const override;

    // Evaluates the initial value in `scope` and stores the result. Errors
    // are printed, or (with `throwOnProcessorError`) the first is thrown; a
    // result that does not fit the declared type throws a type error.
    void initialize(Processor &scope, bool throwOnProcessorError = false);
    // The current value as JSON (an instance as its text form).
    Json valueJson() const;

    static std::string normalizeInitialValueCode(std::string_view code, const DataType &type);
    static DataType dataTypeFromJson(const Json &json);
    static std::string initialCodeFromJson(const Json &json, const DataType &type);
    // Dart code of a stored value: texts single-quoted, lists and maps as
    // literals.
    static std::string valueToCode(const Json &value);

    std::string dartDeclarationCode() const override;
    bool isVariableModel() const override { return true; }
    bool isUiAttached() const override { return uiAttached; }
    bool isDeletable() const override { return deletable; }
    void initializeIn(Processor &scope) override { initialize(scope); }
    bool hasNullInitialValue() const { return m_initialValue.empty() || m_initialValue == "null"; }
    bool effectiveNullable() const { return nullable || hasNullInitialValue(); }

    struct Changes {
        std::optional<DataType> dataType;
        std::optional<std::string> initialValue;
        std::optional<std::string> name;
        std::optional<bool> nullable;
        std::optional<GetCall> getCall;
        std::optional<SetCall> setCall;
    };
    std::shared_ptr<VariableModel> copyWith(const Changes &changes) const;
    virtual std::shared_ptr<VariableModel> cloneVariable() const;
    std::shared_ptr<VykVariable> clone() const override { return cloneVariable(); }

    const std::string &initialValue() const { return m_initialValue; }
    void setInitialValue(std::string_view code) { m_initialValue = normalizeInitialValueCode(code, dataType); }

    std::optional<std::string> description;
    bool deletable = true;
    bool uiAttached = false;
    bool isDynamic = false;

protected:
    Json variableJson() const;
    std::string m_initialValue;
};

using VariablePtr = std::shared_ptr<VariableModel>;

// Evaluates a variable just read in the system scope; an interpreter error is
// printed as `prefix` + "NAME:" + name (+ the code) + message.
void initializeReadVariable(VariableModel &variable, std::string_view prefix, bool withCode);
using VariableMap = NamedMap<VariablePtr>;

} // namespace brevane

#pragma once

// State variables of the app, of a page or of a custom component, including
// the forms that hold one record or a list of records of a collection.

#include "models/variable_model.h"

namespace brevane {

enum class StateScope { app, page, component };
std::string_view stateScopeName(StateScope scope);

// Names of state variables, runtime declarations and event inputs.
bool isValidStateVariableName(std::string_view name);

struct StateVariableOptions {
    std::optional<std::string> description;
    std::string initialValue;
    bool nullable = false;
    bool persist = false;
    Json value;
};

class StateVariableModel : public VariableModel {
public:
    using StateOptions = StateVariableOptions;

    StateVariableModel(std::string name, DataType dataType, StateScope scope, StateOptions options = {});
    ~StateVariableModel() override;

    static std::shared_ptr<StateVariableModel> record(std::string name, std::string collection, StateScope scope,
                                                      std::optional<std::string> description = {}, Json value = {});
    static std::shared_ptr<StateVariableModel> recordList(std::string name, std::string collection, StateScope scope,
                                                          std::optional<std::string> description = {}, Json value = {});

    static std::shared_ptr<StateVariableModel> fromJson(const Json &json, StateScope scope);
    // Absent: empty; not a list: a type error. Entries without a valid name
    // are skipped; a later entry with the same name replaces the earlier.
    static NamedMap<std::shared_ptr<StateVariableModel>> mapFromJson(const Json &value, StateScope scope);

    Json toJson() const override;
    std::shared_ptr<VariableModel> cloneVariable() const override;
    std::shared_ptr<StateVariableModel> cloneState() const;
    // A copy under another name, keeping scope, description, form and value.
    std::shared_ptr<StateVariableModel> renamed(const std::string &newName) const;
    // The same without the current value (the copy starts unevaluated).
    std::shared_ptr<StateVariableModel> renamedWithoutValue(const std::string &newName) const;

    bool canPersist() const;
    std::string typeLabel() const;
    bool isRecord() const { return recordCollection.has_value(); }
    bool isRecordList() const { return recordListCollection.has_value(); }

    StateScope scope;
    bool persist = false;
    std::optional<std::string> recordCollection;
    std::optional<std::string> recordListCollection;
};

using StateVariablePtr = std::shared_ptr<StateVariableModel>;
using StateVariableMap = NamedMap<StateVariablePtr>;

} // namespace brevane

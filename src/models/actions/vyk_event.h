#pragma once

#include "common/json.h"
#include "compiler/data_type.h"
#include "models/actions/action_model.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace brevane {

class VykProject;

enum class VykEventScope { global, local };

struct VykEventInput {
    std::string id;
    std::string name;
    // The stored DataType document; null for the dynamic type.
    Json dataType;
    bool nullable = false;

    static VykEventInput fromJson(const Json &json, const std::string &fallbackId);
    Json toJson() const;
};

// A user-defined event of a project: named inputs, an optional result and
// the steps it runs.
class VykEvent {
public:
    std::string id;
    std::string name = "Event";
    std::optional<std::string> description;
    VykEventScope scope = VykEventScope::local;
    std::vector<VykEventInput> inputs;
    // The stored DataType document of the result; none when the event
    // returns nothing.
    std::optional<Json> returnType;
    bool returnNullable = false;
    std::optional<Json> returnValue;
    std::vector<ActionModel> actions;

    static VykEvent fromJson(const Json &json, const std::string &fallbackId);
    Json toJson() const;
    VykEvent clone() const;
    // Points the steps and the result value at the copies named by the map;
    // the event's own id stays.
    void updateReferences(const IdMap &ids);

    // The result type with its nullability; none when the event returns
    // nothing.
    std::optional<DataType> effectiveReturnType() const;
    // Each input's name (as stored) with its type and nullability; a later
    // input of the same name replaces an earlier one.
    std::map<std::string, DataType> inputTypes() const;

    // Problems of the event's contract, in check order; empty when sound.
    std::vector<std::string> contractIssues(const VykProject *project) const;
    // The result value checked against the result type, as exported code
    // would write it; the diagnostic's message.
    std::optional<std::string> resultTypeIssue(const ValueSource &result, const DataType &type,
                                               const VykProject *project) const;
    // The first record step (create, update, delete, set related records)
    // that reads a list item or page Record: an event runs the same way for
    // every caller, so it has neither.
    std::optional<std::string> screenScopeIssue(const VykProject *project) const;
};

// Valid state-variable name, no "$", no reserved word.
bool isValidEventInputName(const std::string &name);

} // namespace brevane

#pragma once

#include "common/json.h"
#include "compiler/classes/vyk_class.h"

#include <optional>
#include <string>
#include <vector>

namespace brevane {

// A data-model class: a record type of the user's app with typed fields and
// sample records; an interpreter class with a generated constructor,
// `toJson` and "<Name>.fromJson", exported as its own Dart file.
class VykModelClass : public VykClass {
public:
    VykModelClass(std::string name, NamedList<std::shared_ptr<VykFunction>> functions,
                  NamedList<VariableFactory> variables, std::optional<Json> values = std::nullopt);

    // A model from functions and fields; neither registered nor given its
    // generated functions.
    static std::shared_ptr<VykModelClass> create(const std::string &name,
                                                 const std::vector<std::shared_ptr<VykFunction>> &functions,
                                                 NamedList<VariableFactory> variables);
    // Reads the stored form, makes the generated functions and registers
    // the class; throws AppException on a malformed document (nothing is
    // registered then).
    static std::shared_ptr<VykModelClass> fromJson(const Json &json);
    Json toJson() const;

    // (Re)builds the constructor, `toJson` and the fromJson factory from the
    // current fields.
    void createConstructor();
    // The exported Dart file; `importBlock` is the project's import lines.
    std::string implCode(const std::string &importBlock) const;
    // The class name in snake case: the exported file without ".dart".
    std::string fileName() const;
    bool isSyntheticCollectionModel() const;
    // "userProfileList" for UserProfile.
    static std::string defaultListName(const std::string &className);

    std::string listVariableName;
    std::optional<Json> values;  // stored rows, kept as read
    std::vector<std::shared_ptr<VykInstance>> records;
};

} // namespace brevane

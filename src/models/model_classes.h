#pragma once

// The data-model classes of a project (`VykModelClass`): read from the
// stored "models" list, given their records in the project's scope, written
// back and exported as one Dart file each.

#include "common/json.h"

#include <memory>
#include <string>
#include <vector>

namespace brevane {

class Processor;
class VykModelClass;
class VykProject;
using ModelClassList = std::vector<std::shared_ptr<VykModelClass>>;

// Each entry read as a model class (which registers it with the
// interpreter). Throws AppException naming the document, "models" and the
// position when an entry cannot be read.
ModelClassList readModelClasses(const Json &list, const std::string &document);

// Turns the stored rows of a class without records into records created in
// `scope`: a row is used when its "var_list" has exactly one value per field;
// a row the constructor rejects is left as stored (with a diagnostic line).
void createModelRecords(VykModelClass &model, Processor &scope);

// The stored form of one class: its records' rows; rows that never became
// records stay as stored and where they were.
Json modelClassJson(const VykModelClass &model);
// The list persistence stores under "models".
Json modelClassesJson(const ModelClassList &models);

struct ModelClassFile {
    std::string path;
    std::string code;
};
// One file per class, "lib/data/models/<file>.dart", with the project's
// import block.
std::vector<ModelClassFile> modelClassFiles(VykProject &project);

} // namespace brevane

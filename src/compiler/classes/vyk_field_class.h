#pragma once

// Host-made interpreter classes that are plain typed fields: the variables
// from a field table, and registration that replaces an incomplete entry.

#include "compiler/classes/vyk_class.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brevane {

struct VykFieldSpec {
    const char *name;
    DataType type;
    bool nullable;
};

// One uninitialised instance variable per field.
void addFieldVariables(VykClass::CreateArgs &args, const std::vector<VykFieldSpec> &fields);
bool hasFieldVariables(const VykClass &cls, const std::vector<VykFieldSpec> &fields);

// The class registered under `name` when `complete` accepts it; otherwise a
// fresh one from `make`, registered in its place.
std::shared_ptr<VykClass> ensureRegisteredClass(const std::string &name,
                                                const std::function<bool(const VykClass &)> &complete,
                                                const std::function<std::shared_ptr<VykClass>()> &make);

} // namespace brevane

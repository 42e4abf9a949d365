#pragma once

// Checks that what a project stores under one id or name is one thing:
// pages and custom components are stored as documents of their own by id,
// custom components are exported and placed by name, and components are
// found by id. A clash makes one of them unreachable or overwritten, so it
// is reported rather than silently accepted.

#include "models/analysis/component_analysis_error.h"

#include <vector>

namespace brevane {

class VykProject;

// Appends an issue for every page id and custom component id held twice,
// every custom component name held twice or taken by a catalogue kind, and
// every component id used by two components of the project's trees.
void addIdentityIssues(VykProject &project, std::vector<ComponentAnalysisError> &issues);

} // namespace brevane

#pragma once

// The component walk shared by the export-readiness analysis (report only)
// and the export sanitiser (repair mode): what the code export cannot carry
// becomes a ComponentAnalysisError, and in repair mode is stripped from the
// tree with a ProjectSanitizationIssue. The walk itself is
// VykProject::recurseComponent (declared in project_model.h).

#include "models/vyk_ui_core/component/component_model.h"

#include <string>

namespace brevane {

class Processor;
class VykProject;

// Declares `context` in the scope as a check-time BuildContext placeholder,
// so that tree code using it checks cleanly.
void declareCheckContext(Processor &scope);

// Whether code that failed a check is acceptable after all: it evaluates in
// the scope, or every root identifier it names is known there (scope chain,
// visible classes, enums, common functions, or the list, form and record
// variables of the project's collections). False for blank code.
bool codeReferencesResolveOrAreKnown(const std::string &code, Processor &scope, const VykProject *project);

} // namespace brevane

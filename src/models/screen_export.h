#pragma once

#include <string>

namespace brevane {

class Screen;
class StateVariableModel;
class VykProject;

// The exported Dart file of a page ("lib/ui/page/<fileName>.dart"): a
// stateful widget named after the page with its parameters, and its state
// class with the page's variables, page state, on-load actions and the
// exported tree. An empty page code is replaced by the default one for
// good. Throws ExportGenerationError.
std::string screenCode(Screen &screen, VykProject *project);

// One page state field: records and record lists of a usable collection,
// else the variable's type (nullable when its initial value is empty or
// "null") with its initial value. Throws ExportGenerationError (phase
// "Page State") for a record of an unusable collection.
std::string exportPageStateDeclaration(const StateVariableModel &variable, VykProject *project);

// The collection the page works on as a form: its bound collection, or "".
std::string exportFormCollection(const Screen &screen, VykProject *project);

// The page itself declares the record variable of the collection.
bool declaresPageRecordName(const Screen &screen, const std::string &collection);

} // namespace brevane

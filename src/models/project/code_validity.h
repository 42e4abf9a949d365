#pragma once

// The code validity checks of VykProject (declared in project_model.h) and
// the disposable scope copies they run in.

#include "models/project/project_model.h"

#include <memory>
#include <string>

namespace brevane {

class Processor;

// A copy of the scope's own level (variables copied, functions and values
// shared, the parent chain shared) whose event receiver ignores everything.
std::shared_ptr<Processor> disposableScopeCopy(Processor &scope);

// The editor's code as Dart: its template markers "{{expr}}" become
// "${expr}", and the result is wrapped in line breaks. A marker without its
// end makes the result empty.
struct VykEngine {
    static std::string vykToDart(const std::string &code);
};

} // namespace brevane

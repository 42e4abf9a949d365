#pragma once

#include <memory>
#include <string>

namespace brevane {

class Processor;
class Viewable;
class VykProject;

// The editor's operation state holder; here only what parameter evaluation
// needs of it.
class OperationCubit {
public:
    // The fallback scope of parameter evaluation: the registry's main scope
    // until a view assigns the scope it builds with.
    static Processor *paramProcessor();
    static void setParamProcessor(std::shared_ptr<Processor> processor);
    // The editor's format command: the code through the component model's
    // formatter. Throws AppException when the code is not Dart.
    static std::string formatDartCode(const std::string &code);

    // ---- editing validation (cubit/operation_validation.cpp)
    // Runs the layout checker over one page or custom component (applying
    // the fixes it may apply unasked); its remaining issues replace the
    // viewable's layout issues in the selection's list.
    static void validateViewable(Viewable &viewable);
    // The editing validation of every page, then every custom component.
    static void analyzeComponents(VykProject &project);
};

} // namespace brevane

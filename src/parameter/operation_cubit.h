#pragma once

#include "cubit/validation_error_report.h"

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace brevane {

class Component;
class Parameter;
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

    // ---- interpreting a component tree (cubit/component_validation.cpp)
    // Receives one interpreter error of a check: the code that failed
    // (empty when unknown), the message and the component.
    using ParameterErrorCallback =
        std::function<void(const std::string &code, const std::string &message, const std::shared_ptr<Component> &)>;
    // Interprets the tree under `root` once, as it would run in `viewable`,
    // with the scopes named in `skippedScopes` hidden from every name
    // lookup, and collects the interpreter's errors per component. The
    // issue list is left alone. None when nothing failed. Throws
    // AppException when the root has no scope to run in.
    static std::optional<ValidationErrorReport> validateComponent(const std::shared_ptr<Component> &root,
                                                                  Viewable *viewable,
                                                                  const std::set<std::string> &skippedScopes);
    // Runs the code of one parameter and of its nested parameters, read-only,
    // in the component's scope (else paramProcessor), handing every
    // interpreter error to `onError`.
    static void testParameter(Parameter &parameter, const std::shared_ptr<Component> &component, Viewable *viewable,
                              const ParameterErrorCallback &onError);
};

} // namespace brevane

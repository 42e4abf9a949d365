#pragma once

#include <memory>
#include <string>

namespace brevane {

class Processor;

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
};

} // namespace brevane

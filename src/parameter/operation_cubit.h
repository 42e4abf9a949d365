#pragma once

#include <memory>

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
};

} // namespace brevane

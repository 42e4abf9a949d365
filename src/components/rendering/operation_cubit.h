#pragma once

#include <memory>

namespace brevane {

class Component;
class Processor;

// The editing state holder's process-wide values that rendering sets.
class OperationCubit {
public:
    // The fallback scope of parameter evaluation and the scope the component
    // being created evaluates in. The last writer wins.
    static std::shared_ptr<Processor> paramProcessor;
};

// The component whose widget is being created; action checks attribute the
// code errors they find to it. The last writer wins.
std::weak_ptr<Component> &buildingComponent();

} // namespace brevane

#pragma once

#include <memory>

namespace brevane {

class Component;
class Processor;

// The process-wide values rendering sets while a kind creates its widget.
// The last writer wins.

// The scope the parameters of the component being created evaluate in; the
// editing state holder's parameter scope follows it (OperationCubit).
void setRenderParamProcessor(std::shared_ptr<Processor> processor);
std::shared_ptr<Processor> renderParamProcessor();

// The component whose widget is being created; action checks attribute the
// code errors they find to it.
std::weak_ptr<Component> &buildingComponent();

} // namespace brevane

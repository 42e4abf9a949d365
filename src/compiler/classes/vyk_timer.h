#pragma once

// The language's Timer: `Timer.periodic` starts a host timer that calls back
// into interpreted code, kept in `Processor::timers()` until it is cancelled.

#include <memory>

namespace brevane {

class VykClass;

// The built-in class "Timer" (constructor, `cancel`, static `periodic`).
std::shared_ptr<VykClass> makeTimerClass();

} // namespace brevane

#pragma once

#include "compiler/processor/processor.h"

namespace brevane {

// Restores the process-wide run mode that a run or check leaves behind.
struct RunModeGuard {
    OperationType saved = Processor::operationType;
    ~RunModeGuard() { Processor::operationType = saved; }
};

} // namespace brevane

#pragma once

// The interpreter's `FlowError`: what an attempt's error steps read about
// the failure they handle.

#include "compiler/processor/value.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace brevane {

class Processor;
class VykClass;

// The registered `FlowError` class (members message, kind, code, status,
// step); a missing or incomplete entry is replaced by a fresh class.
std::shared_ptr<VykClass> ensureVykFlowErrorClass();

vyk::Value newVykFlowError(Processor *scope, const std::string &message, const std::string &kind,
                           const std::optional<std::string> &code, std::optional<int64_t> status,
                           const std::string &step);

} // namespace brevane

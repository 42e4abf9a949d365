#pragma once

// The interpreter's endpoint and data-loader response, `ApiResponse`.

#include "compiler/processor/value.h"

#include <memory>

namespace brevane {

class Processor;
class VykClass;

// The registered `ApiResponse` class; a missing entry, or one lacking a
// field or the constructor's "this.success", is replaced by a fresh class.
std::shared_ptr<VykClass> ensureVykApiResponseClass();

// A successful response: status 200, "OK", the rows as `bodyList`, their
// models as `bodyModel`, `extra` (may be null), success true.
vyk::Value newVykApiResponse(Processor *scope, const vyk::Value &bodyList, const vyk::Value &bodyModel,
                             const vyk::Value &extra = vyk::Value());

} // namespace brevane

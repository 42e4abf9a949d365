#pragma once

#include <functional>
#include <memory>

namespace brevane {

class VykFunction;

// The one "setState" function handed to stateful builders as an argument:
// callback(), then the builder's rebuild. It does nothing until a stateful
// builder binds it; the builder built last receives every later call.
std::shared_ptr<VykFunction> setStateFunction();
// Binds setState to a builder: the callback runs in the calling scope, then
// `rebuild` (skipped in check-only runs).
void bindSetStateFunction(std::function<void()> rebuild);

} // namespace brevane

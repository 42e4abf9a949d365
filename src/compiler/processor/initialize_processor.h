#pragma once

#include <functional>

namespace brevane {

// Fills the interpreter's start-up tables: the built-in packages
// ("dart:math", "package:common/utils.dart") and the functions every scope
// can call (`runAfterBuild`). A second call starts the tables afresh.
void initializeProcessor();

// Where `runAfterBuild` hands its callback: after the next frame once the
// toolkit is up, else on the next turn of the event loop.
std::function<void(std::function<void()>)> &afterBuildHook();

} // namespace brevane

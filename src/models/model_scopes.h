#pragma once

// The interpreter's two root scopes as the registry holds them: "system"
// (built-in variables) and the unnamed main scope "MainScope", parent of
// every project and page scope. When start-up has not registered them
// (tests, tools), they are built and registered on first use.

#include <memory>

namespace brevane {

class Processor;

std::shared_ptr<Processor> systemScope();
std::shared_ptr<Processor> mainScope();

} // namespace brevane

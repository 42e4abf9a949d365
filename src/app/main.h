#pragma once

#include <string>
#include <vector>

namespace brevane {

// The library's entry point: the executable calls it once, with the launch
// arguments, after it has made the window and the engine. Returns at once;
// start-up goes on in the event loop.
void brevaneMain(std::vector<std::string> arguments);

} // namespace brevane

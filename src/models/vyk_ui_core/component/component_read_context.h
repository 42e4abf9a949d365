#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace brevane {

class Component;
class CustomComponent;
class VykProject;

// What reading component JSON may use beside the document: the project being
// loaded (for shared parameter values) and the custom components its trees
// may name. The project loader fills `customs` from the project.
struct ComponentReadContext {
    VykProject *project = nullptr;
    const std::vector<std::shared_ptr<CustomComponent>> *customs = nullptr;
    // Nesting depth of the component being read; bounded so that hostile
    // documents cannot exhaust the stack.
    int depth = 0;
    // Told of every component whose parameter uses a project-wide shared
    // value, by the value's name.
    std::function<void(const std::string &, const std::shared_ptr<Component> &)> onSharedParameter;
};

} // namespace brevane

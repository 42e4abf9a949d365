#pragma once

// The action lists of a project that may navigate, each with the document
// that owns it, in the order the checks of navigation walk them.

#include "models/actions/action_model.h"

#include <memory>
#include <string>
#include <vector>

namespace brevane {

class Component;
class CustomComponent;
class Screen;
class VykProject;

enum class NavigationActionOwnerKind { project, page, customComponent };

struct NavigationActionOwner {
    NavigationActionOwnerKind kind = NavigationActionOwnerKind::project;
    // Set for the page and custom component kinds.
    Screen *page = nullptr;
    CustomComponent *customComponent = nullptr;
    // The component carrying the list; none for events and page-load lists.
    Component *component = nullptr;
    // The owner's name: the project's, the page's or the custom component's.
    std::string name;
    const std::vector<ActionModel> &actions() const { return *m_actions; }

    // Each project event (owner the project); then for the project, each
    // page and each custom component the page's page-load list and every
    // component of the root tree that carries actions.
    static std::vector<NavigationActionOwner> all(const VykProject &project);

private:
    // Events are stored as documents: their lists are held here.
    std::shared_ptr<const std::vector<ActionModel>> m_actions;
};

} // namespace brevane

#include "models/actions/navigation_action_owner.h"

#include "models/actions/vyk_event.h"
#include "models/project/project_model.h"
#include "models/screen_model.h"
#include "models/vyk_ui_core/component/custom_component.h"
#include "models/vyk_ui_core/component/layout/component_slots.h"

namespace brevane {

std::vector<NavigationActionOwner> NavigationActionOwner::all(const VykProject &project)
{
    std::vector<NavigationActionOwner> owners;
    const auto unowned = [](const std::vector<ActionModel> &list) {
        return std::shared_ptr<const std::vector<ActionModel>>(&list, [](const std::vector<ActionModel> *) {});
    };
    const auto addTree = [&](NavigationActionOwner owner, const ComponentPtr &root) {
        visitOwnTree(root, [&](Component &component) {
            Clickable *clickable = component.clickable();
            if (!clickable || clickable->actionList().empty())
                return;
            NavigationActionOwner entry = owner;
            entry.component = &component;
            entry.m_actions = unowned(clickable->actionList());
            owners.push_back(std::move(entry));
        });
    };
    for (const VykEvent &event : project.events) {
        NavigationActionOwner owner;
        owner.name = project.name;
        owner.m_actions = unowned(event.actions);
        owners.push_back(std::move(owner));
    }
    NavigationActionOwner projectOwner;
    projectOwner.name = project.name;
    addTree(projectOwner, project.rootComponent());
    for (const auto &page : project.screens) {
        if (!page)
            continue;
        NavigationActionOwner owner;
        owner.kind = NavigationActionOwnerKind::page;
        owner.page = page.get();
        owner.name = page->name;
        NavigationActionOwner onLoad = owner;
        onLoad.m_actions = unowned(page->onPageLoad);
        owners.push_back(std::move(onLoad));
        addTree(owner, page->rootComponent());
    }
    for (const auto &custom : project.customComponents) {
        if (!custom)
            continue;
        NavigationActionOwner owner;
        owner.kind = NavigationActionOwnerKind::customComponent;
        owner.customComponent = custom.get();
        owner.name = custom->name;
        addTree(owner, custom->rootComponent());
    }
    return owners;
}

} // namespace brevane

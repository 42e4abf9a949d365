#include "models/analysis/identity_checks.h"

#include "components/built_in/component_list.h"
#include "models/project/project_model.h"
#include "models/vyk_ui_core/component/custom_component.h"

#include <map>
#include <set>

namespace brevane {
namespace {

ComponentAnalysisError identityIssue(Viewable *viewable, ComponentPtr component, std::string message,
                                     std::string title, bool fatal)
{
    ComponentAnalysisError::Options o;
    o.issueTitle = std::move(title);
    o.issueSubtitle = fatal ? "Fatal code-export issue" : "Project structure";
    o.isFatal = fatal;
    return ComponentAnalysisError(viewable, std::move(component), std::move(message), AnalysisErrorType::code,
                                  std::move(o));
}

// Component ids of one tree; placed custom components are not entered (their
// trees belong to their definitions and share the definitions' ids).
void collectIds(const ComponentPtr &root, Viewable *owner,
                std::map<std::string, std::vector<std::pair<Viewable *, ComponentPtr>>> &ids)
{
    if (!root)
        return;
    VisitedSet visited;
    root->forEach(
        [&](const ComponentPtr &c) {
            if (auto *instance = dynamic_cast<CustomComponent *>(c.get())) {
                if (const ComponentPtr placed = instance->rootComponent())
                    visited.insert(placed.get());
                for (const auto &inner : instance->instances)
                    visited.insert(inner.get());
            }
            if (c->hasStoredId())
                ids[c->id()].emplace_back(owner, c);
            return false;
        },
        &visited);
}

} // namespace

void addIdentityIssues(VykProject &project, std::vector<ComponentAnalysisError> &issues)
{
    std::map<std::string, int> pageIds;
    for (const auto &page : project.screens)
        if (page && ++pageIds[page->id()] == 2)
            issues.push_back(identityIssue(page.get(), page->rootComponent(),
                                           "Two pages have the id \"" + page->id() + "\"; only one of them is stored.",
                                           "Duplicate page id", true));

    std::map<std::string, int> customIds;
    std::map<std::string, int> customNames;
    for (const auto &custom : project.customComponents) {
        if (!custom)
            continue;
        const ComponentPtr target = custom->rootComponent() ? custom->rootComponent() : ComponentPtr(custom);
        if (++customIds[custom->viewableId()] == 2)
            issues.push_back(identityIssue(custom.get(), target,
                                           "Two custom components have the id \"" + custom->viewableId()
                                               + "\"; only one of them is stored.",
                                           "Duplicate custom component id", true));
        if (++customNames[custom->name] == 2)
            issues.push_back(identityIssue(custom.get(), target,
                                           "Two custom components are named \"" + custom->name
                                               + "\"; placements and the export cannot tell them apart.",
                                           "Duplicate custom component name", true));
        if (componentList().count(custom->name))
            issues.push_back(identityIssue(custom.get(), target,
                                           "The custom component \"" + custom->name
                                               + "\" has the name of a built-in component; its placements read as the built-in one.",
                                           "Custom component named like a built-in component", true));
    }

    std::map<std::string, std::vector<std::pair<Viewable *, ComponentPtr>>> ids;
    collectIds(project.rootComponent(), &project, ids);
    for (const auto &page : project.screens)
        if (page)
            collectIds(page->rootComponent(), page.get(), ids);
    for (const auto &custom : project.customComponents)
        if (custom)
            collectIds(custom->rootComponent(), custom.get(), ids);
    for (const auto &[id, users] : ids) {
        if (users.size() < 2)
            continue;
        std::set<const Component *> distinct;
        for (const auto &[owner, component] : users)
            distinct.insert(component.get());
        if (distinct.size() < 2)
            continue;
        const auto &[owner, component] = users[1];
        issues.push_back(identityIssue(owner, component,
                                       "Two components have the id \"" + id + "\"; selections, bindings and actions "
                                           "that name it reach only one of them.",
                                       "Duplicate component id", false));
    }
}

} // namespace brevane

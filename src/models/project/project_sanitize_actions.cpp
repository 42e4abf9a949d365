// The action passes of the export repairs: actions that cannot be
// exported, custom code steps with broken code, calls of broken events, and
// the walk over every action list of a project.

#include "compiler/processor/processor.h"
#include "common/text_utils.h"
#include "models/actions/action_flow.h"
#include "models/actions/vyk_event.h"
#include "models/project/project_model.h"
#include "models/vyk_ui_core/component/custom_component.h"
#include "models/vyk_ui_core/component/layout/component_slots.h"

#include <algorithm>
#include <set>

namespace brevane {

namespace {

constexpr const char *kPlaceSep = " \u203A ";

struct ActionListPass {
    const VykProject &project;
    std::vector<ProjectSanitizationIssue> *issues;
    Component *source;
    const std::function<bool(const ActionModel &)> &only;

    // `trigger` is the trigger of the outermost action of the list.
    void run(std::vector<ActionModel> &actions, const std::string &place, bool insideAttempt,
             const std::optional<std::string> &outerTrigger)
    {
        for (size_t i = 0; i < actions.size();) {
            ActionModel &action = actions[i];
            const std::string trigger = outerTrigger ? *outerTrigger : action.on();
            const bool attempt = insideAttempt || AttemptAction::is(action);
            for (std::vector<ActionModel> *nested : action.childActionLists())
                run(*nested, place + kPlaceSep + action.friendlyName(), attempt, trigger);
            if (only && !only(action)) {
                ++i;
                continue;
            }
            std::optional<ComponentActionEvent> event;
            if (source)
                event = ComponentActionEvent::of(*source, trigger);
            const auto issue = action.exportIssue(&project, event ? &*event : nullptr);
            if (!issue) {
                ++i;
                continue;
            }
            if (issues)
                issues->push_back({place + kPlaceSep + action.friendlyName(), issue->message,
                                   ProjectSanitizationAction::excluded, issue->blocking || insideAttempt});
            actions.erase(actions.begin() + long(i));
        }
    }
};


} // namespace

void VykProject::sanitizeActionList(std::vector<ActionModel> &actions, const std::string &place,
                                    std::vector<ProjectSanitizationIssue> *issues, Component *source,
                                    const std::function<bool(const ActionModel &)> &only) const
{
    ActionListPass pass{*this, issues, source, only};
    pass.run(actions, place, false, std::nullopt);
}

void VykProject::sanitizeCustomActionList(std::vector<ActionModel> &actions, Component &component, Processor &scope,
                                          const Viewable *owner, std::vector<ProjectSanitizationIssue> *issues)
{
    const std::string ownerName = owner ? owner->viewableName() : std::string();
    for (size_t i = 0; i < actions.size();) {
        ActionModel &action = actions[i];
        for (std::vector<ActionModel> *nested : action.childActionLists())
            sanitizeCustomActionList(*nested, component, scope, owner, issues);
        std::optional<std::string> message;
        if (CustomAction::is(action) && !isBlank(action.code()) &&
            (hasDartSyntaxErrors(action.code()) || hasProcessorCodeErrors(scope, action.code())))
            message = "Custom action contains invalid or unresolved declaration code.";
        else if (TriggeredCustomAction::is(action) && hasTriggeredCodeErrors(scope, component, action))
            message = "Custom action contains invalid or unresolved callback code.";
        if (!message) {
            ++i;
            continue;
        }
        if (issues) {
            const std::string friendly = action.friendlyName();
            issues->push_back({sanitizationPlace(ownerName, component.name,
                                                 isBlank(friendly) ? std::nullopt
                                                                   : std::optional<std::string_view>(friendly)),
                               *message, ProjectSanitizationAction::excluded, false});
        }
        actions.erase(actions.begin() + long(i));
    }
}

void VykProject::sanitizeEventCalls()
{
    std::set<std::string> condemned;
    for (;;) {
        std::set<std::string> broken;
        for (const VykEvent &event : events)
            if (!condemned.count(event.id) && !event.contractIssues(this).empty())
                broken.insert(event.id);
        if (broken.empty())
            return;
        condemned.insert(broken.begin(), broken.end());
        const auto callsBroken = [&](const ActionModel &a) {
            return TriggerEventAction::is(a) && broken.count(TriggerEventAction::eventId(a));
        };
        visitActionSurfaces([&](std::vector<ActionModel> &actions, const std::string &place, Component *component) {
            sanitizeActionList(actions, place, &sanitizationIssues, component, callsBroken);
        });
    }
}

void VykProject::visitActionSurfaces(const ActionSurfaceVisitor &visitor, bool includeEvents)
{
    const auto visitOwnerTree = [&](const std::string &owner, const ComponentPtr &root) {
        visitOwnTree(root, [&](Component &component) {
            Clickable *clickable = component.clickable();
            if (!clickable || clickable->actionList().empty())
                return;
            visitor(clickable->actionList(), sanitizationPlace(owner, component.name), &component);
        });
    };
    visitOwnerTree(name, rootComponent());
    for (const auto &page : screens) {
        if (!page)
            continue;
        visitor(page->onPageLoad, page->name + kPlaceSep + "On Page Load", nullptr);
        visitOwnerTree(page->name, page->rootComponent());
    }
    for (const auto &custom : customComponents)
        if (custom)
            visitOwnerTree(custom->name, custom->rootComponent());
    if (!includeEvents)
        return;
    for (VykEvent &event : events)
        visitor(event.actions, name + kPlaceSep + "Event" + kPlaceSep + event.name, nullptr);
}

} // namespace brevane

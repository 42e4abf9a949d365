#pragma once

#include "common/json.h"
#include "models/vyk_ui_core/value_source.h"

#include <qcoro/qcorofwd.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace brevane {

class Component;
class Processor;
class Viewable;
class VykProject;
enum class ViewableBindingRole;
struct ActionFlowOptions;
struct ActionStepResult;
struct ComponentActionEvent;
struct RuntimeActionContext;
namespace toolkit {
class Element;
}
namespace vyk {
class Value;
}

// One action step: stored, copied, retargeted, walked and checked. The
// step keeps its whole document so a round trip loses nothing; the nested
// step lists (branches, loop bodies, attempt parts) are models of their own
// and are written back into their keys.
class ActionModel {
public:
    ActionModel() = default;

    // The trigger name applies when the document names none; a document whose
    // type is exactly "custom" has no trigger.
    static ActionModel fromJson(const Json &json, const std::string &defaultTrigger = {});
    Json toJson() const;
    // A copy with its nested steps.
    ActionModel clone() const { return *this; }

    // The stored type key; "custom" when absent.
    std::string type() const;
    // The type key after the alias table (AI and older names mapped).
    const std::string &canonicalType() const { return m_canonical; }
    const std::string &on() const { return m_on; }
    void setOn(const std::string &trigger) { m_on = trigger; }
    // The legacy custom-code step (type "custom").
    bool isCustomAction() const { return type() == "custom"; }
    std::string code() const { return jsonString(m_json, "code"); }
    void setCode(const std::string &code);
    bool waitForCompletion() const;
    void setWaitForCompletion(bool wait) { m_json["wait"] = wait; }
    // The trimmed output name; empty when none.
    std::string outputVariableName() const;
    // A stored setting of the step (its condition, limits, names); null when
    // absent. Nested step lists are read through childActionLists().
    const Json &setting(const std::string &key) const { return jsonMember(m_json, key); }

    // The step's display name, and the label naming its outcome.
    std::string friendlyName() const;
    std::string outcomeStepLabel() const { return friendlyName(); }

    // ---- nested steps
    using ActionList = std::vector<ActionModel>;
    std::vector<ActionList *> childActionLists();
    std::vector<const ActionList *> childActionLists() const;
    // Each action and then its nested lists, depth first; a true answer
    // stops the walk and is returned.
    bool visit(const std::function<bool(const ActionModel &)> &visitor) const;
    static bool visitAll(const ActionList &actions, const std::function<bool(const ActionModel &)> &visitor);

    // Calls the visitor with every binding the step holds, nested steps
    // included; a true answer stops the walk and is returned.
    bool visitValueSources(const std::function<bool(const ValueSource &)> &visitor) const;
    // The same for the step alone, without its nested steps.
    bool visitOwnValueSources(const std::function<bool(const ValueSource &)> &visitor) const;
    // Replaces each binding of the step itself (not its nested steps) for
    // which the mapper answers a new one; returns how many were replaced.
    int rebindOwnValueSources(const std::function<std::optional<ValueSource>(const ValueSource &)> &mapper);
    // The code texts the step itself holds (custom code, conditions).
    std::vector<std::string> codeExpressions() const;

    // Rewrites every component id the step holds through the map: id fields,
    // bindings and code references, nested steps included.
    void updateReferences(const IdMap &ids);

    // ---- per-step checks: a message or none
    std::optional<std::string> validate(const VykProject *project) const;
    std::optional<std::string> sanitizableExportValidation(const VykProject *project, const Component *component) const;
    std::optional<std::string> callbackValueIssue(const VykProject *project, const ComponentActionEvent *event) const;
    std::optional<std::string> exportBlockingValidationForComponent(const VykProject *project,
                                                                    const Component *component) const;
    struct ExportIssue {
        bool blocking = false;
        std::string message;
    };
    // Blocking: the export-blocking check, the trigger-input check and the
    // binding checks; otherwise the step's own, sanitisable and callback
    // value checks.
    std::optional<ExportIssue> exportIssue(const VykProject *project, const ComponentActionEvent *event) const;
    // The step's Dart statement inside a flow (without its final ";").
    // Throws ExportGenerationError for kinds that cannot be written yet.
    std::string exportCodeForFlow(const VykProject *project, const std::string &place = {}) const;

    // The whole document as stored, nested steps included.
    Json document() const { return toJson(); }

    // ---- running (action_flow_runner.cpp)
    using StepContextFactory = std::function<RuntimeActionContext(const ActionModel &)>;
    // Runs `steps` as one flow in a child of `scope` publishing its outputs
    // for `ownerKey`; completes when the flow has finished and fails with the
    // first failure no attempt handles, after the console has shown it.
    static QCoro::Task<void> performFlow(toolkit::Element *context, ActionList steps, StepContextFactory makeContext,
                                         std::string ownerKey, std::shared_ptr<Processor> scope,
                                         const ActionFlowOptions &options);
    static QCoro::Task<void> performFlow(toolkit::Element *context, ActionList steps, StepContextFactory makeContext,
                                         std::string ownerKey, std::shared_ptr<Processor> scope);
    // A child scope named `name` that keeps the parent's kind, self, generic
    // bindings, package, error suppression and event receiver.
    static std::shared_ptr<Processor> childFlowProcessor(Processor &scope, const std::string &name);
    // The kind's own run-time behaviour: custom code runs in the ambient
    // scope; kinds without one fail with a message naming the step.
    ActionStepResult perform(toolkit::Element *context) const;

private:
    struct ChildList {
        std::string key;
        // The branch of a "branches" list, or -1 for a plain list key.
        int branch = -1;
        ActionList actions;
    };
    void readChildren();

    Json m_json = Json::object();
    std::string m_on;
    std::string m_canonical = "custom";
    std::vector<ChildList> m_children;
};

// Kinds tested by class: each recognises its steps by the type key.
struct CustomAction {
    static bool is(const ActionModel &action) { return action.canonicalType() == "custom"; }
};
struct TriggeredCustomAction {
    static bool is(const ActionModel &action) { return action.canonicalType() == "triggered_custom"; }
};
struct AttemptAction {
    static bool is(const ActionModel &action) { return action.canonicalType() == "attempt"; }
};
struct ConditionalAction {
    static bool is(const ActionModel &action) { return action.canonicalType() == "conditional"; }
};
struct LoopAction {
    static bool is(const ActionModel &action) { return action.canonicalType() == "loop"; }
};
struct ParallelAction {
    static bool is(const ActionModel &action) { return action.canonicalType() == "parallel"; }
};
struct ShowDialogInStackAction {
    static bool is(const ActionModel &action) { return action.canonicalType() == "show_dialog_in_stack"; }
};
struct ForEachAction {
    static bool is(const ActionModel &action) { return action.canonicalType() == "for_each"; }
    // The trimmed name each item is published under ("item" by default).
    static std::string itemName(const ActionModel &action);
    // The items to repeat over: the value of the items binding evaluated in
    // `scope`. Fails with a message naming the source.
    static std::vector<vyk::Value> resolveItems(toolkit::Element *context, Processor &scope,
                                                const ActionModel &action);
};
struct DataSourceAction {
    static bool is(const ActionModel &action) { return action.canonicalType() == "data_source"; }
    // The trimmed collection name the step works on.
    static std::string collectionName(const ActionModel &action);

    // The page or custom component whose code is being written: what data
    // actions and bindings write depends on it. Empty outside such an export.
    struct ExportContext {
        std::vector<ViewableBindingRole> roles;
        // The collection whose form the viewable holds; empty for none.
        std::string formCollection;
        const Viewable *viewable = nullptr;
        Component *root = nullptr;
        // The component whose event code is being written.
        Component *callSite = nullptr;
    };
    static void setExportContext(std::vector<ViewableBindingRole> roles, std::string formCollection,
                                 const Viewable *viewable, Component *root);
    static void clearExportContext();
    static const ExportContext &exportContext();
    // The context's form collection is this one and the viewable is a form
    // or view (roles add, edit or view).
    static bool isExportingFormCollection(const std::string &collection);
    // Runs the body with the call site set; the previous one comes back
    // after, also when the body throws.
    static void withExportCallSite(Component *component, const std::function<void()> &body);

    // Sets the context for its lifetime and clears it after, whatever
    // happens in between.
    class ExportContextScope {
    public:
        ExportContextScope(std::vector<ViewableBindingRole> roles, std::string formCollection,
                           const Viewable *viewable, Component *root)
        {
            setExportContext(std::move(roles), std::move(formCollection), viewable, root);
        }
        ~ExportContextScope() { clearExportContext(); }
        ExportContextScope(const ExportContextScope &) = delete;
        ExportContextScope &operator=(const ExportContextScope &) = delete;
    };
};
struct EndpointCallAction {
    static bool is(const ActionModel &action) { return action.canonicalType() == "endpoint_call"; }
};
// Steps that read or write the records of one collection: the data-source
// verbs, record mutations and collection loads.
struct CollectionStep {
    static bool is(const ActionModel &action);
};
// Open a page or replace the current page.
struct ScreenNavigationTarget {
    static bool is(const ActionModel &action);
    // The target page's id; none when unset.
    static std::optional<std::string> targetScreenId(const ActionModel &action);
};
struct TriggerEventAction {
    static bool is(const ActionModel &action) { return action.canonicalType() == "trigger_event"; }
    static std::string eventId(const ActionModel &action);
    // "Event "<name>" needs attention: <first contract issue>" when the
    // called event's contract has issues.
    static std::optional<std::string> validate(const ActionModel &action, const VykProject *project);
};
struct AuthAction {
    static bool is(const ActionModel &action);
    static bool isLogout(const ActionModel &action) { return action.canonicalType() == "auth_logout"; }
    // None when the provider's backend is configured, else what is missing.
    static std::optional<std::string> providerSetupIssue(const VykProject &project, const std::string &provider);
};

} // namespace brevane

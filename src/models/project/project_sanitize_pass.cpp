#include "compiler/processor/processor.h"
#include "common/text_utils.h"
#include "models/analysis/component_checks.h"
#include "models/actions/vyk_event.h"
#include "models/api/api_group_model.h"
#include "models/model_names.h"
#include "models/actions/navigation_action_owner.h"
#include "models/project/app_scope.h"
#include "models/project/project_model.h"
#include "models/vyk_ui_core/component/layout/component_slots.h"
#include "models/vyk_ui_core/component/custom_component.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_set>

namespace brevane {

namespace {

constexpr const char *kSep = " \u203A ";
constexpr const char *kBrokenCode = "Declaration code contains invalid syntax or unresolved references.";

std::vector<DeclarationReferences::VariableEntry> entriesOf(const VariableMap &map)
{
    std::vector<DeclarationReferences::VariableEntry> out;
    for (const auto &[key, v] : map)
        out.push_back({key, v->initialValue()});
    return out;
}

std::vector<DeclarationReferences::VariableEntry> entriesOf(const StateVariableMap &map)
{
    std::vector<DeclarationReferences::VariableEntry> out;
    for (const auto &[key, v] : map)
        out.push_back({key, v->initialValue()});
    return out;
}

// The stored variables of a scope that no map mirrors (endpoint group,
// endpoint arguments); removed ones leave the scope.
void sanitizeScopeVariables(Processor &scope, std::vector<ProjectSanitizationIssue> &issues, const std::string &prefix)
{
    VariableMap map;
    for (const auto &[key, variable] : scope.variables)
        if (auto model = std::dynamic_pointer_cast<VariableModel>(variable))
            map.put(key, model);
    VykProject::sanitizeVariables(map, scope, issues, prefix);
}

// A custom component's variables, then its component state, with the
// component's references.
void sanitizeCustomComponentVariables(CustomComponent &custom, std::vector<ProjectSanitizationIssue> &issues)
{
    VariableMap variables;
    for (const VariablePtr &v : custom.variables)
        if (v)
            variables.put(v->name, v);
    CustomComponent *owner = &custom;
    DeclarationReferences references(
        [owner] {
            return std::vector<Json>{Json(owner->actionCode),
                                     owner->rootComponent() ? owner->rootComponent()->toJson() : Json()};
        },
        {entriesOf(variables), entriesOf(custom.componentState)});
    VykProject::sanitizeVariables(variables, *custom.processor(), issues, custom.name + kSep + "Variables", &references);
    std::erase_if(custom.variables, [&](const VariablePtr &v) { return v && !variables.find(v->name); });
    const size_t stateCount = custom.componentState.size();
    VykProject::sanitizeVariables(custom.componentState, *custom.processor(), issues,
                                  custom.name + kSep + "Component state", &references);
    if (custom.componentState.size() != stateCount)
        custom.injectComponentStateNamespace();
}

void addDataSourceFindings(VykProject &clone)
{
    std::vector<const DataCollectionRecord *> firestore;
    bool supabase = false;
    for (const auto &c : clone.dataCollections) {
        const std::string type = asciiLower(jsonString(jsonMember(c->json, "source"), "type"));
        if (type == "firestore")
            firestore.push_back(c.get());
        else if (type == "supabase")
            supabase = true;
    }
    const Json &settings = clone.settings.toJson();
    const auto joined = [](const std::vector<std::string> &names) {
        std::string out;
        for (const auto &n : names)
            out += (out.empty() ? "" : ", ") + n;
        return out;
    };
    if (!firestore.empty()) {
        const Json &connect = jsonMember(settings, "firebaseConnect");
        const Json &config = jsonMember(connect, "json");
        const bool hasKey = jsonHas(config, "apiKey") && !jsonMember(config, "apiKey").is_null();
        const std::string apiKey = hasKey ? trimmedText(jsonText(jsonMember(config, "apiKey"))) : std::string();
        std::string projectId = trimmedText(jsonText(jsonMember(config, "projectId")));
        if (projectId.empty())
            for (const DataCollectionRecord *c : firestore)
                if (auto bound = jsonString(jsonMember(c->json, "source"), "firebaseProjectId"); !bound.empty()) {
                    projectId = trimmedText(bound);
                    break;
                }
        std::vector<std::string> missing;
        if (apiKey.empty())
            missing.push_back("apiKey");
        if (projectId.empty())
            missing.push_back("projectId");
        if (!missing.empty())
            clone.sanitizationIssues.push_back({clone.name + kSep + "Data Sources" + kSep + "Firestore",
                                                "Firestore export is missing Firebase configuration fields: " + joined(missing),
                                                ProjectSanitizationAction::excluded, true});
    }
    if (supabase) {
        const Json &connect = jsonMember(settings, "supabaseConnect");
        const std::string url = trimmedText(jsonString(connect, "projectUrl"));
        std::vector<std::string> missing;
        if (!url.empty())
            if (asciiLower(url).rfind("https://", 0) != 0)
                missing.push_back("projectUrl (must use HTTPS)");
        if (url.empty())
            missing.push_back("projectUrl");
        if (trimmedText(jsonString(connect, "publishableKey")).empty())
            missing.push_back("publishableKey");
        if (!missing.empty())
            clone.sanitizationIssues.push_back({clone.name + kSep + "Data Sources" + kSep + "Supabase",
                                                "Supabase export is missing configuration: " + joined(missing),
                                                ProjectSanitizationAction::excluded, true});
    }
}

// Each component of a tree, parents first; a placed custom component is
// visited but its tree belongs to its definition.
void visitOwnTree(const ComponentPtr &component, const std::function<void(const ComponentPtr &)> &visitor,
                  int depth = 0)
{
    if (!component || depth > kMaxComponentDepth)
        return;
    visitor(component);
    if (dynamic_cast<CustomComponent *>(component.get()))
        return;
    for (const SlotRef &slot : childSlotsOf(component))
        visitOwnTree(slot.component, visitor, depth + 1);
}

// AI-written steps may name their target page by the page's name instead
// of its id: such references become the id of the page of that name (exact
// name first, then ignoring case, then the snake-case form).
class AIActionReferences {
public:
    explicit AIActionReferences(VykProject &project) : m_project(project) {}

    void resolveAll()
    {
        visitOwnTree(m_project.rootComponent(), [&](const ComponentPtr &c) { resolveComponent(c); });
        for (const auto &page : m_project.screens) {
            resolveList(page->onPageLoad);
            visitOwnTree(page->rootComponent(), [&](const ComponentPtr &c) { resolveComponent(c); });
        }
        for (const auto &custom : m_project.customComponents)
            if (custom)
                visitOwnTree(custom->rootComponent(), [&](const ComponentPtr &c) { resolveComponent(c); });
        for (VykEvent &event : m_project.events)
            resolveList(event.actions);
    }

private:
    void resolveComponent(const ComponentPtr &component)
    {
        if (Clickable *clickable = component->clickable())
            resolveList(clickable->actionList());
    }

    void resolveList(std::vector<ActionModel> &actions)
    {
        for (ActionModel &action : actions) {
            Json document = action.toJson();
            if (resolveJson(document))
                action = ActionModel::fromJson(document, action.on());
        }
    }

    bool resolveJson(Json &value, int depth = 0)
    {
        if (depth > kMaxComponentDepth)
            return false;
        bool changed = false;
        if (value.is_object()) {
            changed = resolveStep(value);
            for (auto &[key, item] : value.items())
                if (item.is_structured())
                    changed = resolveJson(item, depth + 1) || changed;
        } else if (value.is_array()) {
            for (Json &item : value)
                changed = resolveJson(item, depth + 1) || changed;
        }
        return changed;
    }

    bool resolveStep(Json &step)
    {
        static const std::set<std::string> pageKinds = {"new_page_in_stack", "replace_current_page_in_stack",
                                                        "openScreen", "replaceScreen"};
        static const std::set<std::string> overlayKinds = {"show_custom_dialog_in_stack", "show_bottom_sheet_in_stack"};
        const std::string type = jsonString(step, "type");
        const bool overlay = overlayKinds.count(type) != 0;
        if (!overlay && !pageKinds.count(type))
            return false;
        const Json &target = jsonMember(step, "name");
        std::string reference = target.is_string() ? target.get<std::string>() : jsonString(step, "targetScreenName");
        if (isBlank(reference) || m_project.screenById(reference))
            return false;
        if (overlay)
            for (const auto &custom : m_project.customComponents)
                if (custom && (custom->viewableId() == reference || custom->name == reference))
                    return false;
        Screen *page = pageNamed(reference);
        if (!page)
            return false;
        step["name"] = page->id();
        return true;
    }

    Screen *pageNamed(const std::string &reference) const
    {
        const std::string folded = asciiLower(trimmedText(reference));
        const std::string snake = toSnakeCaseName(trimmedText(reference));
        for (int pass = 0; pass < 3; ++pass)
            for (const auto &page : m_project.screens) {
                if ((pass == 0 && page->name == reference) || (pass == 1 && asciiLower(page->name) == folded)
                    || (pass == 2 && toSnakeCaseName(page->name) == snake))
                    return page.get();
            }
        return nullptr;
    }

    VykProject &m_project;
};

} // namespace

std::vector<std::string> AppScope::crossAppNavigationIssues() const
{
    std::vector<std::string> messages;
    if (!m_app || !m_project)
        return messages;
    const VykProject &project = *m_project;
    // 2. Pages outside the app.
    std::set<std::string> inside;
    for (Screen *s : screens())
        inside.insert(s->id());
    std::map<std::string, std::string> outside;
    for (const auto &s : project.screens)
        if (!inside.count(s->id()))
            outside[s->id()] = s->name;
    if (outside.empty())
        return messages;
    // 3. Custom components the app uses, through other custom components too.
    std::set<std::string> used;
    std::function<void(const ComponentPtr &)> collect = [&](const ComponentPtr &root) {
        visitOwnTree(root, [&](const ComponentPtr &c) {
            auto *instance = dynamic_cast<CustomComponent *>(c.get());
            if (!instance || !used.insert(instance->name).second)
                return;
            if (CustomComponent *definition = project.customComponentNamed(instance->name))
                collect(definition->rootComponent());
        });
    };
    for (Screen *s : screens())
        collect(s->rootComponent());
    // 4, 5. Owners of navigation steps.
    // ---- navigation owners (action model)
    const std::string app = m_app->name.empty() ? project.name : m_app->name;
    for (const NavigationActionOwner &owner : NavigationActionOwner::all(project)) {
        if ((owner.page && !inside.count(owner.page->id()))
            || (owner.customComponent && !used.count(owner.customComponent->name)))
            continue;
        ActionModel::visitAll(owner.actions(), [&](const ActionModel &action) {
            const auto target = ScreenNavigationTarget::targetScreenId(action);
            auto page = target ? outside.find(*target) : outside.end();
            if (page == outside.end())
                return false;
            const std::string message = owner.name + " opens \"" + page->second + "\", which is not part of " + app +
                                        ". Add \"" + page->second + "\" to " + app + " or remove the navigation.";
            if (std::find(messages.begin(), messages.end(), message) == messages.end())
                messages.push_back(message);
            return false;
        });
    }
    // ---- end of navigation owners
    return messages;
}

void VykProject::collapseToActiveApp()
{
    if (apps.empty())
        return;
    const AppScope active = scope();
    // 1. Read everything before changing anything.
    const std::string publish = active.publishId();
    std::unordered_set<const Screen *> keep;
    for (Screen *s : active.screens())
        keep.insert(s);
    Screen *entry = active.entryScreen();
    const std::optional<std::string> afterLogin = active.afterLoginScreenId();
    const std::string display = active.displayName();
    VykVersionInfo appVersion = active.version();
    // 2, 3. The app's settings, root and platforms; names and version.
    active.applyTo(*this);
    showingAllApps = false;
    name = display;
    version = std::move(appVersion);
    publishIdOverride = publish;
    // 4. A single-app project.
    apps.clear();
    workingAppId.reset();
    executions.clear();
    // 5. Only the app's pages.
    std::set<std::string> dropped;
    for (const auto &s : screens)
        if (!keep.count(s.get()))
            dropped.insert(s->id());
    if (entry && dropped.count(entry->id()))
        entry = nullptr;
    removeScreens(dropped);
    // 6. Entry page and page after sign-in.
    mainScreen = entry;
    settings.setAfterLoginScreenId(afterLogin);
}

std::unique_ptr<VykProject> VykProject::sanitizeProject() const
{
    // 1, 2. The active app, then a copy with the creator and the version.
    const AppScope active = scope();
    // The copy fills the main scope while the pass runs; the project that
    // held it (the open one) gets it back however the pass ends (an
    // interpreter failure that is not a reported error leaves the pass).
    struct ScopeReturn {
        VykProject *owner;
        ~ScopeReturn()
        {
            if (owner)
                owner->publishVariables();
        }
    } scopeReturn{const_cast<VykProject *>(scopeOwner())};
    ProjectCloneOptions options;
    options.version = version;
    auto clone = this->clone(createdBy, options);
    clone->sanitizedFrom = this;
    // The copy's variables fill the main scope while the pass runs, so that
    // its code is checked against its own names.
    clone->publishVariables();
    // 3. Collapse to the active app.
    clone->collapseToActiveApp();
    // 4. Navigation from the exported app to pages it leaves out.
    const std::string appName = active.app() ? active.app()->name : name;
    for (const std::string &message : active.crossAppNavigationIssues())
        clone->sanitizationIssues.push_back(
            {appName + kSep + "Navigation", message, ProjectSanitizationAction::excluded, true});
    // 5. Page references of AI-written steps.
    AIActionReferences(*clone).resolveAll();
    // 6. Export-safe names.
    clone->sanitizeVariableIdentifiersForExport();
    clone->publishVariables();
    auto &issues = clone->sanitizationIssues;
    // 7. Required defaults through the project root and every page tree.
    if (clone->rootComponent())
        Component::ensureRequiredDefaultsTree(clone->rootComponent());
    for (const auto &page : clone->screens)
        if (page->rootComponent())
            Component::ensureRequiredDefaultsTree(page->rootComponent());
    for (const auto &custom : clone->customComponents)
        if (custom && custom->rootComponent())
            Component::ensureRequiredDefaultsTree(custom->rootComponent());
    // 8. Page data bindings to collections that cannot back them.
    for (const auto &page : clone->screens) {
        if (!page->dataBinding)
            continue;
        if (auto error = clone->collectionReferenceError(page->dataBinding->collection)) {
            issues.push_back({page->name + kSep + "Collection binding", *error, ProjectSanitizationAction::excluded, false});
            page->dataBinding.reset();
        }
    }
    for (const auto &custom : clone->customComponents) {
        if (!custom || !custom->dataBinding)
            continue;
        if (auto error = clone->collectionReferenceError(custom->dataBinding->collection)) {
            issues.push_back({custom->name + kSep + "Collection binding", *error, ProjectSanitizationAction::excluded, false});
            custom->dataBinding.reset();
        }
    }
    // 9. Initial values, with the owners' references.
    DeclarationReferences projectRefs(
        [p = clone.get()] {
            std::vector<Json> values{Json(p->actionCode), p->rootComponent() ? p->rootComponent()->toJson() : Json()};
            for (const VykEvent &e : p->events)
                values.push_back(e.toJson());
            for (const auto &page : p->screens)
                values.push_back(page->toJson());
            for (const auto &c : p->customComponents)
                values.push_back(c->toMainJson());
            return values;
        },
        {entriesOf(clone->variables), entriesOf(clone->appState)});
    sanitizeVariables(clone->variables, *clone->processor(), issues, clone->name + kSep + "Project variables", &projectRefs);
    sanitizeVariables(clone->appState, *clone->processor(), issues, clone->name + kSep + "App state", &projectRefs);
    // Endpoint variables and arguments have no references: never fatal.
    if (clone->apiGroupModel) {
        sanitizeScopeVariables(*clone->apiGroupModel->processor(), issues, clone->name + kSep + "API variables");
        for (const ApiDataPtr &api : clone->apiGroupModel->apis)
            sanitizeScopeVariables(*api->processor(), issues,
                                   clone->name + kSep + "API: " + api->name + kSep + "Arguments");
    }
    for (const auto &page : clone->screens) {
        Screen *s = page.get();
        DeclarationReferences pageRefs(
            [s] {
                std::vector<Json> values{Json(s->actionCode), s->rootComponent() ? s->rootComponent()->toJson() : Json()};
                for (const ActionModel &a : s->onPageLoad)
                    values.push_back(a.toJson());
                return values;
            },
            {entriesOf(s->variables), entriesOf(s->pageState)});
        sanitizeVariables(s->variables, *s->processor(), issues, s->name + kSep + "Variables", &pageRefs);
        sanitizeVariables(s->pageState, *s->processor(), issues, s->name + kSep + "Page state", &pageRefs);
    }
    for (const auto &custom : clone->customComponents)
        if (custom && custom->processor())
            sanitizeCustomComponentVariables(*custom, issues);
    // 10. Endpoint references to state the exported endpoint cannot reach.
    // 11. Endpoints that cannot be exported at all.
    if (clone->apiGroupModel) {
        std::set<std::string> appStateNames;
        for (const auto &[key, state] : clone->appState)
            appStateNames.insert(state->name);
        clone->apiGroupModel->sanitizeStateReferences(appStateNames, [&](ApiDataModel &api) {
            issues.push_back({clone->name + kSep + "API: " + api.name, "Code referencing missing app state was removed.",
                              ProjectSanitizationAction::excluded, false});
        });
        clone->apiGroupModel->sanitizeInvalidApis([&](ApiDataModel &api, const std::vector<ApiValidationError> &errors) {
            std::vector<std::string> distinct;
            for (const ApiValidationError &error : errors)
                if (std::find(distinct.begin(), distinct.end(), error.message) == distinct.end())
                    distinct.push_back(error.message);
            std::string message;
            for (const std::string &text : distinct)
                message += (message.empty() ? "" : "\n") + text;
            issues.push_back({clone->name + kSep + "API: " + (isBlank(api.name) ? std::string("(unnamed)") : api.name),
                              message, ProjectSanitizationAction::excluded, false});
        });
    }
    // 12. Project code.
    const std::string oldCode = clone->actionCode;
    clone->actionCode = sanitizeAndRegisterDeclarationCode(*clone->processor(), oldCode);
    if (!isBlank(oldCode) && clone->actionCode.empty())
        issues.push_back({clone->name + kSep + "Project code", kBrokenCode, ProjectSanitizationAction::excluded, false});
    // 13. The project root tree in repair mode; its analysis errors are
    // not kept.
    if (clone->rootComponent() && clone->processor()) {
        std::vector<ComponentAnalysisError> discarded;
        declareCheckContext(*clone->processor());
        clone->recurseComponent(*clone->processor(), clone.get(), clone->rootComponent(), discarded, true, &issues);
    }
    // 14. Page code (broken code of the main page stops the export), then
    // the page tree in repair mode.
    for (const auto &page : clone->screens) {
        const std::string before = page->actionCode;
        page->actionCode = sanitizeAndRegisterDeclarationCode(*page->processor(), before);
        if (!isBlank(before) && page->actionCode.empty())
            issues.push_back({page->name + kSep + "Screen code", kBrokenCode, ProjectSanitizationAction::excluded,
                              page.get() == clone->mainScreen});
        if (page->rootComponent() && page->processor()) {
            std::vector<ComponentAnalysisError> discarded;
            declareCheckContext(*page->processor());
            clone->recurseComponent(*page->processor(), page.get(), page->rootComponent(), discarded, true, &issues);
        }
    }
    // 15. Custom component code (never fatal), then its tree.
    for (const auto &custom : clone->customComponents) {
        if (!custom || !custom->processor())
            continue;
        const std::string before = custom->actionCode;
        custom->actionCode = sanitizeAndRegisterDeclarationCode(*custom->processor(), before);
        if (!isBlank(before) && custom->actionCode.empty())
            issues.push_back({custom->name + kSep + "Component code", kBrokenCode, ProjectSanitizationAction::excluded, false});
        if (custom->rootComponent()) {
            std::vector<ComponentAnalysisError> discarded;
            declareCheckContext(*custom->processor());
            clone->recurseComponent(*custom->processor(), custom.get(), custom->rootComponent(), discarded, true, &issues);
        }
    }
    // 16. Page-load actions.
    for (const auto &page : clone->screens)
        clone->sanitizeActionList(page->onPageLoad, page->name + kSep + "On Page Load", &issues);
    // 17. Event actions.
    for (VykEvent &event : clone->events)
        clone->sanitizeActionList(event.actions, clone->name + kSep + "Event" + kSep + event.name, &issues);
    // 18. Calls of events whose contract is broken.
    clone->sanitizeEventCalls();
    // 19, 20. Backend configuration.
    addDataSourceFindings(*clone);
    return clone;
}

} // namespace brevane

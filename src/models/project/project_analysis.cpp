#include "models/project/project_analysis.h"
#include "common/text_utils.h"

#include "common/logger.h"
#include "cubit/selection_cubit.h"
#include "models/analysis/component_checks.h"
#include "models/analysis/identity_checks.h"
#include "models/api/api_group_model.h"
#include "compiler/processor/processor.h"
#include "models/project/project_model.h"
#include "models/vyk_ui_core/component/custom_component.h"

#include <algorithm>

namespace brevane {

AnalysisFixHooks &AnalysisFixHooks::instance()
{
    static AnalysisFixHooks hooks = [] {
        AnalysisFixHooks h;
        // ---- selection: a fixed variable's issue leaves the editor's list
        h.dismissVariableIssue = [](Viewable *viewable, const std::string &name) {
            SelectionCubit::instance().dismissVariableIssue(viewable, name);
        };
        // ---- end of selection
        return h;
    }();
    return hooks;
}

namespace {

std::string sourceType(const DataCollectionRecord &collection)
{
    const Json &source = jsonMember(collection.json, "source");
    return asciiLower(jsonString(source, "type"));
}

// Reads the current entry of one variable container and replaces it.
struct VariableSlot {
    std::function<VariablePtr()> get;
    std::function<void(const VariablePtr &)> put;
};

// The replacement that makes a variable nullable; the record form stays as
// it is (a record is nullable already or cannot be changed here).
VariablePtr nullableReplacement(const VariablePtr &current)
{
    if (auto *state = dynamic_cast<StateVariableModel *>(current.get())) {
        if (state->recordCollection)
            return current;
        auto copy = std::make_shared<StateVariableModel>(
            state->name, state->dataType, state->scope,
            StateVariableOptions{.description = state->description, .initialValue = state->initialValue(),
                                 .nullable = true, .persist = state->persist});
        copy->storedValue = state->storedValue;
        copy->initialized = state->initialized;
        return copy;
    }
    return current->copyWith({.nullable = true});
}

void makeVariableNullable(const std::string &name, const VariableSlot &slot, Viewable *viewable, VariableContainer container)
{
    AnalysisFixHooks &hooks = AnalysisFixHooks::instance();
    const auto dismiss = [&] {
        if (hooks.dismissVariableIssue)
            hooks.dismissVariableIssue(viewable, name);
    };
    const VariablePtr current = slot.get();
    if (!current || current->nullable) {
        dismiss();
        return;
    }
    slot.put(nullableReplacement(current));
    const VariablePtr now = slot.get();
    if (!now || !now->nullable) {
        slot.put(current);
        if (hooks.showError)
            hooks.showError("Could not make \"" + name + "\" nullable");
        return;
    }
    dismiss();
    if (!hooks.save)
        return;
    try {
        hooks.save(viewable, container);
        if (hooks.savingFailed && hooks.savingFailed() && hooks.showError)
            hooks.showError("Fixed \"" + name + "\" but saving failed, please retry");
    } catch (const std::exception &e) {
        if (hooks.showError)
            hooks.showError("Fixed \"" + name + "\" but saving failed: " + e.what());
    }
}

// Over a snapshot of the container: a fix may replace entries.
void addNullInitializerIssuesOf(std::vector<ComponentAnalysisError> &issues, const std::vector<VariablePtr> &snapshot,
                              const std::function<VariableSlot(const std::string &)> &slotOf, Viewable *viewable,
                              VariableContainer container, const std::string &subtitle)
{
    for (const VariablePtr &variable : snapshot) {
        if (!variable || variable->nullable)
            continue;
        const std::string &code = variable->initialValue();
        if (!code.empty() && code != "null")
            continue;
        const std::string name = variable->name;
        const VariableSlot slot = slotOf(name);
        FixSuggestion fix;
        fix.label = "Make variable nullable";
        fix.recommended = true;
        fix.apply = [name, slot, viewable, container](void *) -> ComponentPtr {
            makeVariableNullable(name, slot, viewable, container);
            return nullptr;
        };
        ComponentAnalysisError::Options o;
        o.issueTitle = "Variable: " + name;
        o.issueSubtitle = subtitle;
        o.suggestions = std::vector<FixSuggestion>{std::move(fix)};
        issues.emplace_back(viewable, nullptr, "\"" + name + "\" is non-nullable but its starting value is null.",
                            AnalysisErrorType::variable, std::move(o));
    }
}

template<class Map>
void addNullInitializerIssues(std::vector<ComponentAnalysisError> &issues, Map &map,
                              const std::function<VariableSlot(const std::string &)> &slotOf, Viewable *viewable,
                              VariableContainer container, const std::string &subtitle)
{
    std::vector<VariablePtr> snapshot;
    for (const auto &[key, variable] : map)
        snapshot.push_back(variable);
    addNullInitializerIssuesOf(issues, snapshot, slotOf, viewable, container, subtitle);
}

template<class Map>
std::function<VariableSlot(const std::string &)> mapSlots(Map *map, std::function<void(const VariablePtr &)> alsoPut = {})
{
    using Ptr = typename std::remove_reference_t<decltype(*map->begin())>::second_type;
    return [map, alsoPut](const std::string &name) {
        return VariableSlot{
            [map, name]() -> VariablePtr {
                const auto *found = map->find(name);
                return found ? VariablePtr(*found) : nullptr;
            },
            [map, name, alsoPut](const VariablePtr &v) {
                if (auto typed = std::dynamic_pointer_cast<typename Ptr::element_type>(v)) {
                    map->put(name, typed);
                    if (alsoPut)
                        alsoPut(v);
                }
            }};
    };
}

// Component state: the fix replaces the entry and publishes the "state"
// namespace again.
void addComponentStateIssues(std::vector<ComponentAnalysisError> &issues, CustomComponent *owner)
{
    addNullInitializerIssues(issues, owner->componentState,
                             mapSlots(&owner->componentState,
                                      [owner](const VariablePtr &) { owner->injectComponentStateNamespace(); }),
                             owner, VariableContainer::componentState, "Component State · " + owner->name);
}

void addDataSourceIssues(const VykProject &project, std::vector<ComponentAnalysisError> &issues)
{
    const Json &settings = project.settings.toJson();
    std::vector<const DataCollectionRecord *> firestore;
    bool supabase = false;
    for (const auto &c : project.dataCollections) {
        const std::string type = sourceType(*c);
        if (type == "firestore")
            firestore.push_back(c.get());
        else if (type == "supabase")
            supabase = true;
    }
    const auto fatal = [&](std::string message, std::string title) {
        ComponentAnalysisError::Options o;
        o.issueTitle = std::move(title);
        o.issueSubtitle = "Fatal code-export issue";
        o.isFatal = true;
        issues.emplace_back(nullptr, nullptr, std::move(message), AnalysisErrorType::dataSource, std::move(o));
    };
    if (!firestore.empty()) {
        const Json &connect = jsonMember(settings, "firebaseConnect");
        const Json &config = jsonMember(connect, "json").is_object() ? jsonMember(connect, "json") : Json::object();
        std::optional<std::string> apiKey;
        if (jsonHas(config, "apiKey") && !jsonMember(config, "apiKey").is_null())
            apiKey = trimmedText(jsonText(jsonMember(config, "apiKey")));
        std::string projectId = trimmedText(jsonText(jsonMember(config, "projectId")));
        if (projectId.empty()) {
            for (const DataCollectionRecord *c : firestore) {
                const std::string bound = jsonString(jsonMember(c->json, "source"), "firebaseProjectId");
                if (!bound.empty()) {
                    projectId = trimmedText(bound);
                    break;
                }
            }
        }
        std::vector<std::string> missing;
        if (!apiKey || apiKey->empty())
            missing.push_back("apiKey");
        if (projectId.empty())
            missing.push_back("projectId");
        if (!missing.empty()) {
            std::string list;
            for (const auto &m : missing)
                list += (list.empty() ? "" : ", ") + m;
            fatal("Firestore export is missing Firebase configuration fields: " + list, "Firestore Configuration Missing");
        }
    }
    if (supabase) {
        const Json &connect = jsonMember(settings, "supabaseConnect");
        std::vector<std::string> missing;
        const std::string url = trimmedText(jsonString(connect, "projectUrl"));
        if (connect.is_object() && !url.empty()) {
            if (asciiLower(url).rfind("https://", 0) != 0)
                missing.push_back("projectUrl (must use HTTPS)");
        } else {
            missing.push_back("projectUrl");
        }
        if (!connect.is_object() || trimmedText(jsonString(connect, "publishableKey")).empty())
            missing.push_back("publishableKey");
        if (!missing.empty()) {
            std::string list;
            for (const auto &m : missing)
                list += (list.empty() ? "" : ", ") + m;
            fatal("Supabase export is missing configuration: " + list, "Supabase Configuration Missing");
        }
    }
}

} // namespace

void VykProject::analyzeProject()
{
    std::vector<ComponentAnalysisError> issues;
    // 1, 2. Project variables and app state.
    addNullInitializerIssues(issues, variables, mapSlots(&variables, [this](const VariablePtr &v) {
                                 if (scopeOwner() == this)
                                     publishVariables();
                                 (void)v;
                             }),
                             this, VariableContainer::projectVariables, "Project variable");
    addNullInitializerIssues(issues, appState, mapSlots(&appState, [this](const VariablePtr &) { refreshAppStateNamespace(); }),
                             this, VariableContainer::appState, "App State");
    for (ComponentAnalysisError &issue : issues)
        issue.component = rootComponent();
    // 3. Pages.
    for (const auto &page : screens) {
        Screen *screen = page.get();
        if (screen->dataBinding) {
            if (auto error = collectionReferenceError(screen->dataBinding->collection)) {
                ComponentAnalysisError::Options o;
                o.issueTitle = "Collection screen binding cannot be exported";
                o.issueSubtitle = "Left out of code export";
                issues.emplace_back(screen, screen->rootComponent(), *error, AnalysisErrorType::dataSource, std::move(o));
            }
        }
        for (const auto &[key, state] : screen->pageState) {
            if (!state->isRecord() && !state->isRecordList())
                continue;
            const std::string collection = state->recordCollection ? *state->recordCollection : *state->recordListCollection;
            if (auto reason = collectionReferenceError(collection)) {
                ComponentAnalysisError::Options o;
                o.issueTitle = "Page State: " + state->name;
                o.issueSubtitle = "Page State · " + screen->name;
                const std::string kind = state->recordListCollection ? "Record list Page State \"" : "Record Page State \"";
                issues.emplace_back(screen, screen->rootComponent(), kind + state->name + "\": " + *reason,
                                    AnalysisErrorType::variable, std::move(o));
            }
        }
        const size_t pageVariablesFrom = issues.size();
        addNullInitializerIssues(issues, screen->variables, mapSlots(&screen->variables, [screen](const VariablePtr &v) {
                                     screen->putVariable(v);
                                 }),
                                 screen, VariableContainer::pageVariables, "Screen variable · " + screen->name);
        addNullInitializerIssues(issues, screen->pageState, mapSlots(&screen->pageState, [screen](const VariablePtr &) { screen->refreshPageStateNamespace(); }),
                                 screen,
                                 VariableContainer::pageState, "Page State · " + screen->name);
        for (size_t i = pageVariablesFrom; i < issues.size(); ++i)
            issues[i].component = screen->rootComponent();
        if (screen->rootComponent() && screen->processor()) {
            declareCheckContext(*screen->processor());
            recurseComponent(*screen->processor(), screen, screen->rootComponent(), issues, false);
        }
    }
    // 4. Custom components.
    for (const auto &custom : customComponents) {
        if (!custom)
            continue;
        if (custom->dataBinding) {
            if (auto error = collectionReferenceError(custom->dataBinding->collection)) {
                ComponentAnalysisError::Options o;
                o.issueTitle = "Collection screen binding cannot be exported";
                o.issueSubtitle = "Left out of code export";
                const ComponentPtr target = custom->rootComponent() ? custom->rootComponent() : ComponentPtr(custom);
                issues.emplace_back(custom.get(), target, *error, AnalysisErrorType::dataSource, std::move(o));
            }
        }
        CustomComponent *owner = custom.get();
        const size_t variablesFrom = issues.size();
        addNullInitializerIssuesOf(
            issues, custom->variables,
            [owner](const std::string &name) {
                return VariableSlot{[owner, name]() -> VariablePtr {
                                        for (const auto &v : owner->variables)
                                            if (v && v->name == name)
                                                return v;
                                        return nullptr;
                                    },
                                    [owner](const VariablePtr &v) { owner->putVariable(v); }};
            },
            owner, VariableContainer::componentVariables, "Component variable · " + custom->name);
        // 4.3 Component state.
        addComponentStateIssues(issues, owner);
        for (size_t i = variablesFrom; i < issues.size(); ++i)
            issues[i].component = custom;
        if (custom->rootComponent() && custom->processor()) {
            declareCheckContext(*custom->processor());
            recurseComponent(*custom->processor(), owner, custom->rootComponent(), issues, false);
        }
    }
    // 5. Endpoints: every finding of their own validation.
    if (apiGroupModel) {
        for (const ApiDataPtr &api : apiGroupModel->apis) {
            if (!api)
                continue;
            for (const ApiValidationError &finding : api->validate()) {
                ComponentAnalysisError::Options o;
                o.apiModel = api;
                o.issueType = finding.isError ? IssueType::error : IssueType::warning;
                issues.emplace_back(nullptr, nullptr, finding.message, AnalysisErrorType::api, std::move(o));
            }
        }
    }
    // 6. Backend configuration.
    addDataSourceIssues(*this, issues);
    // 7. Ids and names held twice.
    addIdentityIssues(*this, issues);
    analysisReport = AnalysisReport{std::move(issues)};
}

} // namespace brevane

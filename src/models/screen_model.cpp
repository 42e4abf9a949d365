#include "models/screen_model.h"

#include "common/app_exception.h"
#include "common/json_limits.h"
#include "common/json_writer.h"

#include "compiler/function_processor.h"
#include "components/built_in/component_list.h"
#include "compiler/processor/processor.h"
#include "models/actions/action_flow_runner.h"
#include "models/document_reading.h"
#include "models/model_scopes.h"
#include "models/model_names.h"
#include "models/project/copy_remap.h"
#include "models/project/project_model.h"
#include "models/project/project_run.h"
#include "models/staged_project_resources.h"
#include "models/state_namespace.h"
#include "components/rendering/component_providers.h"
#include "models/vyk_ui_core/component/custom_component.h"
#include "parameter/user_project_collection.h"

#include <QCoro/QCoroTask>
#include <unordered_set>

namespace brevane {

namespace {
constexpr std::string_view kScreenDocument = "page";
}

std::string_view pageAccessName(PageAccess access)
{
    static constexpr std::string_view names[] = {"public", "authenticated", "unauthenticatedOnly"};
    return names[size_t(access)];
}

std::string pageAccessText(PageAccess access)
{
    return "PageAccess." + std::string(pageAccessName(access));
}

PageAccess pageAccessFromName(const Json &value)
{
    for (PageAccess a : {PageAccess::isPublic, PageAccess::authenticated, PageAccess::unauthenticatedOnly})
        if (value == pageAccessName(a))
            return a;
    return PageAccess::isPublic;
}

const std::string &Screen::defaultPageCode()
{
    static const std::string code = "    void initState(){\n"
                                    "    // will execute first time only\n"
                                    "    }\n"
                                    "    \n"
                                    "    void build(context){\n"
                                    "    // will execute every time widget rebuild\n"
                                    "    }\n"
                                    "    ";
    return code;
}

Screen::Screen(std::string name_, DateTime createdAt_, int64_t index_, Options options)
    : name(std::move(name_)),
      actionCode(std::move(options.actionCode)),
      createdAt(createdAt_),
      project(options.project),
      schemaVersion(options.schemaVersion),
      index(index_),
      pageAccess(options.pageAccess)
{
    m_id = options.id ? std::move(*options.id)
                      : "screen_" + toSnakeCaseName(name) + "_" + localDateTimeText(dateTimeNow());

    // 3. The parent scope.
    std::shared_ptr<Processor> parent;
    if (options.parentVars) {
        // A private copy of the main scope: only its fixed variables and the
        // given ones, quiet and without a console.
        std::shared_ptr<Processor> main = mainScope();
        parent = std::make_shared<Processor>([](const ProcessorEvent &) {}, main->name, main->parentProcessor);
        parent->errorSuppress = true;
        for (const auto &[n, v] : main->variables)
            if (auto *model = dynamic_cast<VariableModel *>(v.get()); model && !model->deletable)
                parent->variables[n] = v->clone();
        for (const auto &v : *options.parentVars)
            if (v)
                parent->variables[v->name] = v;
    } else if (project) {
        parent = project->sharedProcessor();
    }
    // 4. The page's own scope.
    Processor::BuildOptions build;
    build.parent = parent;
    m_processor = Processor::build(name, build);
    // 5. setState runs its callback in the page scope, then asks for a rebuild.
    std::weak_ptr<Processor> scope = m_processor;
    auto setState = VykFunction::callbackHost("setState", [scope, pageId = m_id](std::vector<vyk::Value> &args,
                                                                                 VykInstance *, Processor *) -> vyk::Value {
        if (!args.empty() && args.front().isTest())
            return {};
        auto page = scope.lock();
        if (page && !args.empty() && args.front().isFunction())
            page->call(args.front(), {});
        if (Processor::operationType != OperationType::checkOnly && hostOperationHook())
            hostOperationHook()("api:refresh|" + pageId);
        return {};
    });
    m_processor->functions["setState"] = setState;
    Processor::structureChanged();
    // 6. The namespaces.
    refreshPageStateNamespace();
    refreshPageParametersNamespace();
}

Screen::~Screen() = default;

std::function<void(const std::string &)> &Screen::hostOperationHook()
{
    static std::function<void(const std::string &)> hook;
    return hook;
}

void Screen::putVariable(const VariablePtr &variable)
{
    variables.put(variable->name, variable);
    m_processor->variables[variable->name] = variable;
    Processor::structureChanged();
}

bool Screen::removeVariable(const std::string &variableName)
{
    if (!variables.remove(variableName))
        return false;
    m_processor->variables.erase(variableName);
    Processor::structureChanged();
    return true;
}

std::unique_ptr<Screen> Screen::fromJson(const Json &json, VykProject *project,
                                         std::optional<std::vector<std::shared_ptr<VykVariable>>> parentVars,
                                         const std::vector<std::shared_ptr<CustomComponent>> *customs)
{
    if (!json.is_object())
        throwTypeError(kScreenDocument, "document", "a map");
    Options o;
    o.project = project;
    o.parentVars = std::move(parentVars);
    o.id = strictOptString(json, "id", kScreenDocument);
    o.schemaVersion = strictOptInt(json, "schemaVersion", kScreenDocument).value_or(1);
    o.pageAccess = pageAccessFromName(jsonMember(json, "pageAccess"));
    const auto code = strictOptString(json, "actionCode", kScreenDocument);
    const Json *variables = strictOptList(json, "variables", kScreenDocument);
    const Json &binding = jsonMember(json, "dataBinding");
    if (!binding.is_null() && !binding.is_object())
        throwTypeError(kScreenDocument, "dataBinding", "a map");

    const DateTime created = timestampToDate(jsonMember(json, "createdAt")).value_or(dateTimeNow());
    const int64_t index = jsonOptInt(json, "index").value_or(-1);
    auto page = std::make_unique<Screen>(jsonString(json, "name"), created, index, std::move(o));
    page->actionCode = code.value_or(defaultPageCode());
    if (const Json &extra = jsonMember(json, "extra"); extra.is_object()) {
        // Copying and writing a value recurse once per level.
        if (jsonDeeperThan(extra, kMaxJsonDepth - 1))
            throw AppException("Type error in page: \"extra\" " + tooDeepMessage().substr(5));
        page->extra = extra;
    }
    if (const Json &root = jsonMember(json, "root"); !root.is_null()) {
        ComponentReadContext context;
        context.project = project;
        context.customs = customs;
        page->updateRoot(Component::fromJson(root, context));
    }
    if (variables) {
        for (const Json &entry : *variables) {
            Json attached = entry;
            if (attached.is_object())
                attached["uiAttached"] = true;
            page->putVariable(VariableModel::fromJson(attached));
        }
    }
    if (const Json *states = strictOptList(json, "pageState", kScreenDocument)) {
        page->pageState = StateVariableModel::mapFromJson(*states, StateScope::page);
        page->refreshPageStateNamespace();
    }
    if (const Json &params = jsonMember(json, "pageParameters"); params.is_array()) {
        for (const Json &entry : params) {
            if (!entry.is_object())
                continue;
            PageParameterModel p = PageParameterModel::fromJson(entry);
            const std::string name = p.name; // p is moved before put reads its name
            page->pageParameters.put(name, std::move(p));
        }
        page->refreshPageParametersNamespace();
    }
    const Json &events = jsonMember(json, "appEvents");
    const Json &actions = events.is_object() ? jsonMember(events, "onPageLoad") : jsonMember(json, "onPageLoadActions");
    if (actions.is_array()) {
        for (const Json &entry : actions) {
            if (!entry.is_object())
                continue;
            page->onPageLoad.push_back(ActionModel::fromJson(entry, "onPageLoad"));
        }
    }
    if (binding.is_object()) {
        page->dataBinding = ViewableDataBinding::fromJson(binding);
        page->m_storedBinding = binding;
    }
    return page;
}

Json Screen::toJson() const
{
    Json json = membersJson();
    if (m_root)
        json["root"] = m_root->toJson();
    return json;
}

void Screen::writeJson(JsonWriter &out) const
{
    const Json json = membersJson();
    out.beginObject();
    for (auto it = json.begin(); it != json.end(); ++it) {
        out.key(it.key());
        if (it.key() == "root" && m_root)
            m_root->writeJson(out);
        else
            out.json(it.value());
    }
    out.endObject();
}

Json Screen::membersJson() const
{
    Json json = Json::object();
    // ---- loadperf4: room for every key, so that growing the ordered map
    // does not copy the component tree under "root"
    json.get_ref<Json::object_t &>().reserve(16);
    // ---- end loadperf4
    json["id"] = m_id;
    json["index"] = index;
    json["name"] = name;
    json["userId"] = project ? Json(project->creatorUserId().value_or("")) : Json();
    json["actionCode"] = actionCode;
    if (!extra.empty()) {
        if (jsonDeeperThan(extra, kMaxJsonDepth - 1))
            throw AppException("Page \"" + name + "\": \"extra\" " + tooDeepMessage().substr(5));
        json["extra"] = extra;
    }
    json["root"] = Json(); // in its place; the callers write the tree
    json["schemaVersion"] = schemaVersion;
    Json vars = Json::array();
    for (const auto &[name, v] : variables)
        if (v->uiAttached)
            vars.push_back(v->toJson());
    json["variables"] = std::move(vars);
    Json states = Json::array();
    for (const auto &state : persistablePageStates())
        states.push_back(state->toJson());
    json["pageState"] = std::move(states);
    Json params = Json::array();
    for (const auto &[name, p] : pageParameters)
        params.push_back(p.toJson());
    json["pageParameters"] = std::move(params);
    if (!onPageLoad.empty())
    {
        Json actions = Json::array();
        for (const ActionModel &action : onPageLoad)
            actions.push_back(action.toJson());
        json["appEvents"] = Json{{"onPageLoad", std::move(actions)}};
    }
    json["pageAccess"] = pageAccessName(pageAccess);
    json["createdAt"] = timestampText(createdAt);
    json["projectId"] = project ? Json(project->id) : Json();
    if (dataBinding)
        json["dataBinding"] = m_storedBinding && jsonString(*m_storedBinding, "collection") == dataBinding->collection
                                  ? *m_storedBinding
                                  : dataBinding->toJson();
    return json;
}

std::unique_ptr<Screen> Screen::otherScreen(std::string name, VykProject *project, int64_t index)
{
    auto page = std::make_unique<Screen>(std::move(name), dateTimeNow(), index,
                                         Options{.actionCode = defaultPageCode(), .project = project});
    page->updateRoot(createCatalogueComponent("Scaffold"));
    return page;
}

std::unique_ptr<Screen> Screen::clone(int64_t newIndex, std::string newName, VykProject *newProject) const
{
    auto copy = std::make_unique<Screen>(std::move(newName), dateTimeNow(), newIndex,
                                         Options{.actionCode = actionCode,
                                                 .id = randomId(),
                                                 .pageAccess = pageAccess,
                                                 .project = newProject,
                                                 .schemaVersion = schemaVersion});
    IdMap ids;
    if (m_root)
        copy->updateRoot(copyTreeWithNewIds(m_root, ids));
    copy->extra = extra;
    for (const auto &[name, v] : variables)
        copy->putVariable(v->cloneVariable());
    copy->dataBinding = dataBinding;
    copy->m_storedBinding = m_storedBinding;
    for (const auto &[name, state] : pageState)
        copy->pageState.put(name, state->cloneState());
    for (const auto &[name, p] : pageParameters)
        copy->pageParameters.put(name, p.clone());
    copy->onPageLoad = onPageLoad;
    copy->refreshPageStateNamespace();
    copy->refreshPageParametersNamespace();
    // References inside the copy point at the copied components.
    if (copy->m_root) {
        copy->updateRoot(remapTreeReferences(copy->m_root, ids, newProject));
        for (ActionModel &action : copy->onPageLoad)
            action.updateReferences(ids);
    }
    return copy;
}

std::vector<StateVariablePtr> Screen::persistablePageStates() const
{
    std::vector<StateVariablePtr> result;
    for (const auto &[name, state] : pageState)
        if (StagedProjectResources::isPersistable(state.get()))
            result.push_back(state);
    return result;
}

std::string Screen::getClassName() const
{
    std::string base = toCamelCaseName(name);
    if (project && (project->hasCustomComponentNamed(base, false) || project->hasRecordClassNamed(base)))
        base += "Screen";
    return base;
}

std::string Screen::getVariableName() const
{
    std::string base = toCamelCaseName(name, true);
    if (project && project->hasCustomComponentNamed(base, true))
        base += "Screen";
    return base;
}

std::string Screen::fileName() const
{
    return toSnakeCaseName(name);
}

std::string Screen::importUri() const
{
    const VykProject *owner = project ? project : UserProjectCollection::openProject();
    const std::string package = owner ? owner->packageName() : std::string();
    return "package:" + package + "/ui/page/" + fileName() + ".dart";
}

void Screen::setRuntimeArguments(const Json &arguments)
{
    runtimeArguments = arguments.is_object() ? arguments : Json::object();
    refreshPageParametersNamespace();
}

void Screen::refreshPageStateNamespace()
{
    injectStateNamespace("pageState", name, *m_processor, StateScope::page, pageState);
}

void Screen::refreshPageParametersNamespace()
{
    injectPageParametersNamespace(m_id, pageParameters, *m_processor, runtimeArguments);
}

namespace {
QCoro::Task<void> nothingToRun()
{
    co_return;
}
} // namespace

QCoro::Task<void> Screen::performPageLoadActions(toolkit::Element &context)
{
    if (onPageLoad.empty())
        return nothingToRun();
    const Screen *page = this;
    const std::string id = m_id;
    const std::string label = name;
    auto makeContext = [page, id, label](const ActionModel &step) {
        RuntimeActionContext stepContext;
        stepContext.action = &step;
        stepContext.ownerKind = RuntimeActionOwnerKind::pageLoad;
        stepContext.screen = page;
        stepContext.owner = id;
        stepContext.trigger = "onPageLoad";
        stepContext.ownerLabel = label;
        return stepContext;
    };
    // The flow works on its own copy: the page may change while it runs.
    return ActionModel::performFlow(&context, onPageLoad, std::move(makeContext), "screen:" + m_id + ":onPageLoad",
                                    m_processor);
}

void Screen::resetImplicitValues()
{
    if (!m_root)
        return;
    // Components inside an instance's tree belong to the custom component.
    std::unordered_set<const Component *> insideInstances;
    m_root->forEach([&](const ComponentPtr &c) {
        if (auto *instance = dynamic_cast<CustomComponent *>(c.get()); instance && instance->rootComponent())
            instance->rootComponent()->forEach([&](const ComponentPtr &inner) {
                insideInstances.insert(inner.get());
                return false;
            });
        return false;
    });
    m_root->forEach([&](const ComponentPtr &c) {
        if (!insideInstances.count(c.get()))
            c->resetImplicitValue();
        return false;
    });
}

std::shared_ptr<const toolkit::Widget> Screen::build(toolkit::Element &)
{
    return ViewableProvider::make({.viewable = this, .child = screenRunView(*this)});
}

} // namespace brevane

#include "models/vyk_ui_core/component/custom_component.h"

#include "common/app_exception.h"
#include "common/json_writer.h"
#include "compiler/classes/vyk_class.h"
#include "compiler/function_processor.h"
#include "compiler/processor/processor.h"
#include "compiler/vyk_variable.h"
#include "models/model_scopes.h"
#include "models/model_time.h"
#include "models/project/project_model.h"
#include "models/state_namespace.h"
#include "models/variable_model.h"
#include "models/vyk_ui_core/component/component_reference_remap.h"

namespace brevane {

CustomComponent::CustomComponent(std::string id, std::string name, int index, std::string userId,
                                 CustomComponentScope scope)
    : Component(std::move(name), {}), index(index), userId(std::move(userId)), m_customId(std::move(id))
{
    project = scope.project;
    componentClass = std::make_shared<VykClass>();
    componentClass->name = this->name;
    if (auto widget = Processor::classes().find("Widget"); widget != Processor::classes().end())
        componentClass->subClassOf = widget->second;
    updateClassVariables();

    std::shared_ptr<Processor> parent = scope.parent;
    if (!parent && !scope.parentVars.empty()) {
        // A private copy of the main scope: its fixed variables and the
        // given ones only.
        std::shared_ptr<Processor> main = mainScope();
        parent = std::make_shared<Processor>([](const ProcessorEvent &) {}, main->name, main->parentProcessor);
        parent->errorSuppress = true;
        for (const auto &[n, v] : main->variables)
            if (auto *model = dynamic_cast<VariableModel *>(v.get()); model && !model->deletable)
                parent->variables[n] = v->clone();
        for (const auto &v : scope.parentVars)
            if (v)
                parent->variables[v->name] = v;
    }
    if (!parent && project)
        parent = project->sharedProcessor();
    if (!parent)
        parent = systemScope();
    Processor::BuildOptions build;
    build.parent = parent;
    build.weak = scope.weak;
    m_processor = Processor::build(this->name, build);
    for (const auto &v : scope.variables)
        if (v)
            putVariable(v);
}

CustomComponentScope CustomComponent::copyScope() const
{
    CustomComponentScope scope;
    scope.parent = m_processor ? m_processor->parentProcessor : nullptr;
    scope.project = project;
    scope.weak = true;
    return scope;
}

void CustomComponent::putVariable(const std::shared_ptr<VariableModel> &variable)
{
    if (!variable)
        return;
    auto it = std::find_if(variables.begin(), variables.end(), [&](auto &v) { return v && v->name == variable->name; });
    if (it != variables.end())
        *it = variable;
    else
        variables.push_back(variable);
    m_processor->variables[variable->name] = variable;
    Processor::structureChanged();
}

std::vector<VykArgument> CustomComponent::fromVariablesToArguments() const
{
    std::vector<VykArgument> out;
    for (const auto &a : declaredArguments()) {
        const bool hasDefault = !a->storedValue.isNull();
        out.emplace_back(a->name, a->dataType, hasDefault ? VykArgumentType::optionalNamed : VykArgumentType::placed,
                         hasDefault ? a->storedValue : vyk::Value(), a->effectiveNullable());
    }
    return out;
}

void CustomComponent::updateClassVariables()
{
    for (const auto &c : ComponentList(clones))
        if (auto copy = std::dynamic_pointer_cast<CustomComponent>(c))
            copy->argumentVariables = argumentVariables;
    for (const auto &instance : instances)
        if (instance)
            instance->argumentVariables = argumentVariables;
    if (!componentClass)
        return;
    componentClass->vykVariables = {};
    auto arguments = fromVariablesToArguments();
    for (const auto &declared : *argumentVariables) {
        if (!declared)
            continue;
        // Each object of the class gets its own field, starting from the
        // declaration (its default value included).
        std::weak_ptr<VariableModel> weak = declared;
        componentClass->vykVariables.set(declared->name, [weak, argumentName = declared->name]() -> std::shared_ptr<VykVariable> {
            if (auto live = weak.lock())
                return live->cloneVariable();
            return std::make_shared<VykVariable>(argumentName, vyk::Value(), DataType::dynamicType(), false, true);
        });
    }
    for (VykArgument &a : arguments)
        a.name = "this." + a.name;
    auto constructor = std::make_shared<VykFunction>(name, std::string(), std::move(arguments));
    componentClass->vykFunctions.set(name, constructor);
}

void CustomComponent::applyVariables(Processor *host, Processor *target)
{
    Processor *into = target ? target : m_processor.get();
    const auto declared = declaredArguments();
    // 1. The values.
    std::vector<vyk::Value> values;
    if (!arguments.empty()) {
        for (const std::string &code : arguments) {
            const auto b = code.find_first_not_of(" \t\r\n");
            const std::string trimmed =
                b == std::string::npos ? std::string() : code.substr(b, code.find_last_not_of(" \t\r\n") - b + 1);
            values.push_back(trimmed.empty() || !host ? vyk::Value() : host->cleanAndExecute(trimmed));
        }
    } else {
        for (const auto &a : declared) {
            auto own = a->cloneVariable();
            own->initialize(*m_processor);
            values.push_back(own->storedValue);
        }
    }
    if (isStateful()) {
        // 2. User code reads its arguments as fields of "widget".
        std::vector<vyk::Value> constructorValues;
        for (size_t i = 0; i < declared.size(); ++i) {
            vyk::Value v = i < values.size() ? values[i] : vyk::Value();
            if (v.isNull()) {
                auto own = declared[i]->cloneVariable();
                own->initialize(*m_processor);
                v = own->storedValue;
            }
            constructorValues.push_back(v);
        }
        vyk::Value widget = componentClass->createInstance(into, std::move(constructorValues));
        into->variables["widget"] = std::make_shared<VykVariable>("widget", widget, DataType::vykInstance(name));
        Processor::structureChanged();
        return;
    }
    // 3. Stateless: plain variables.
    for (size_t i = 0; i < declared.size(); ++i) {
        auto copy = declared[i]->cloneVariable();
        vyk::Value value = i < values.size() ? values[i] : vyk::Value();
        if (value.isNull()) {
            copy->initialize(*m_processor);
            value = copy->storedValue;
        }
        if (value.isTest())
            value = VykVariable(copy->name, value, copy->dataType).value();
        if (copy->setCall) {
            if (Processor::operationType != OperationType::checkOnly)
                copy->setCall(host, *copy, value);
        } else {
            copy->setStoredValue(value);
        }
        into->variables[copy->name] = copy;
    }
    Processor::structureChanged();
}

void CustomComponent::bindToHostProcessor(const std::shared_ptr<Processor> &host)
{
    if (!host || !m_processor || m_processor->parentProcessor == host)
        return;
    m_processor->parentProcessor = host;
    Processor::structureChanged();
}

std::function<std::shared_ptr<ComponentLiveState>(const std::string &, const StateVariableMap &)> &componentStateOfHook()
{
    static std::function<std::shared_ptr<ComponentLiveState>(const std::string &, const StateVariableMap &)> hook;
    return hook;
}

void CustomComponent::injectComponentStateNamespace()
{
    CustomComponent *source = definition();
    const StateVariableMap states = source->componentState;
    StateNamespaceOverrides overrides;
    overrides.ownerId = id();
    if (const auto &stateOf = componentStateOfHook()) {
        std::shared_ptr<ComponentLiveState> live = stateOf(overrides.ownerId, states);
        if (!live)
            live = std::make_shared<ComponentLiveState>();
        overrides.readOverride = [live, states](const std::string &member) -> vyk::Value {
            if (auto it = live->find(member); it != live->end())
                return it->second;
            if (const StateVariablePtr *state = states.find(member); state && *state)
                return (*state)->storedValue;
            return {};
        };
        overrides.writeOverride = [live](const std::string &member, const vyk::Value &value) {
            (*live)[member] = value;
            return value;
        };
    }
    // Injected before the scope's run is reset: the namespace must outlive
    // that reset to be there when the code runs.
    if (auto published =
            injectStateNamespace("state", source->id(), *m_processor, StateScope::component, states, overrides))
        published->retainOnProcessDestroy = true;
}

std::string CustomComponent::id()
{
    return hasStoredId() ? Component::id() : m_customId;
}

CustomComponent *CustomComponent::definition()
{
    CustomComponent *current = this;
    while (auto source = std::dynamic_pointer_cast<CustomComponent>(current->cloneOf.lock()))
        current = source.get();
    return current;
}

std::vector<std::string> CustomComponent::declaredArgumentNames() const
{
    std::vector<std::string> names;
    for (const auto &a : *argumentVariables)
        if (a)
            names.push_back(a->name);
    return names;
}

std::shared_ptr<CustomComponent> CustomComponent::createInstance(const ParentRef &parent)
{
    auto instance = std::static_pointer_cast<CustomComponent>(clone(parent, false, true));
    instance->arguments.assign(argumentVariables->size(), std::string());
    instances.push_back(instance);
    return instance;
}

namespace {

// Definitions whose trees a deep copy is inside: meeting one again means
// two custom components contain each other, which no copy can finish.
struct DeepCopyGuard {
    static std::vector<const std::string *> &open()
    {
        static std::vector<const std::string *> ids;
        return ids;
    }
    DeepCopyGuard(const std::string &id, const std::string &name)
    {
        for (const std::string *inside : open())
            if (*inside == id)
                throw AppException("Custom component \"" + name + "\" contains itself and cannot be copied");
        open().push_back(&id);
    }
    ~DeepCopyGuard() { open().pop_back(); }
    DeepCopyGuard(const DeepCopyGuard &) = delete;
    DeepCopyGuard &operator=(const DeepCopyGuard &) = delete;
};

} // namespace

ComponentPtr CustomComponent::clone(const ParentRef &parent, bool deepClone, bool connect)
{
    std::optional<DeepCopyGuard> guard;
    if (deepClone && m_root)
        guard.emplace(m_customId, name);
    auto copy = newCustomOfSameKind(deepClone ? randomId() : m_customId);
    copy->index = index;
    copy->actionCode = actionCode;
    copy->createdAtMicros = createdAtMicros;
    copy->previewEnable = previewEnable;
    copy->userId = userId;
    copy->project = project;
    copyFieldsInto(*copy, deepClone);
    copy->setParent(parent);
    copy->arguments = arguments;
    // Values kept by name belong to a deep copy only.
    if (deepClone)
        copy->pendingArgumentValues = pendingArgumentValues;
    copy->dataBinding = dataBinding;
    copy->projectId = projectId;
    // A deep copy owns its state variables; a linked one shares the entries.
    if (deepClone) {
        for (const auto &[stateName, state] : componentState)
            if (state)
                copy->componentState.put(stateName, state->cloneState());
    } else {
        copy->componentState = componentState;
    }
    for (const auto &v : variables)
        if (v)
            copy->putVariable(v->cloneVariable());
    if (deepClone) {
        auto own = std::make_shared<CustomArgumentList>();
        for (const auto &a : *argumentVariables)
            if (a)
                own->push_back(a->cloneVariable());
        copy->argumentVariables = std::move(own);
        copy->updateClassVariables();
        if (m_root) {
            copy->m_root = cloneWithInternalReferences(m_root);
            copy->m_root->setParent(static_cast<Viewable *>(copy.get()));
        }
    } else {
        copy->shareIdOf(*this);
        copy->argumentVariables = argumentVariables;
        copy->componentClass = componentClass;
        copy->m_root = m_root;
    }
    // A linked copy of a custom component is always recorded.
    if (connect || !deepClone) {
        copy->cloneOf = weak_from_this();
        clones.push_back(copy);
    }
    return copy;
}

std::vector<std::pair<std::string, std::string>> CustomComponent::argumentValuesByName() const
{
    auto out = pendingArgumentValues;
    const auto names = declaredArgumentNames();
    for (size_t i = 0; i < names.size() && i < arguments.size(); ++i) {
        if (arguments[i].empty())
            continue;
        auto it = std::find_if(out.begin(), out.end(), [&](auto &e) { return e.first == names[i]; });
        if (it != out.end())
            it->second = arguments[i];
        else
            out.emplace_back(names[i], arguments[i]);
    }
    return out;
}

void CustomComponent::restoreArgumentValues(const std::vector<std::pair<std::string, std::string>> &values)
{
    pendingArgumentValues.clear();
    const auto names = declaredArgumentNames();
    arguments.clear();
    for (const auto &n : names) {
        auto it = std::find_if(values.begin(), values.end(), [&](auto &e) { return e.first == n; });
        arguments.push_back(it != values.end() ? it->second : std::string());
    }
    if (names.empty())
        pendingArgumentValues = values;
}

bool CustomComponent::forEachChildren(const ComponentVisitor &c, VisitedSet &v, bool withClones)
{
    if (visitChild(m_root, c, v, withClones))
        return true;
    const size_t count = instances.size();
    for (size_t i = 0; i < instances.size(); ++i) {
        ComponentPtr instance = instances[i];
        if (visitChild(instance, c, v, withClones))
            return true;
        if (instances.size() != count)
            throw AppException("Concurrent modification during iteration of the instances of " + name);
    }
    if (withClones) {
        for (size_t i = 0; i < clones.size(); ++i) {
            if (visitChild(clones[i], c, v, true))
                return true;
        }
    }
    return false;
}

void CustomComponent::writeChildrenJson(JsonWriter &out)
{
    Json members = Json::object();
    writeChildrenShrinkJson(members, false);
    for (auto it = members.begin(); it != members.end(); ++it)
        out.member(it.key(), it.value());
}

void CustomComponent::writeChildrenShrinkJson(Json &json, bool)
{
    auto byName = argumentValuesByName();
    if (arguments.empty() && byName.empty())
        return;
    json["arguments"] = arguments;
    Json values = Json::object();
    for (const auto &[k, v] : byName)
        values[k] = v;
    json["argumentValues"] = std::move(values);
}

void CustomComponent::readInstanceJson(const Json &json)
{
    const Json &values = jsonMember(json, "argumentValues");
    if (values.is_object()) {
        std::vector<std::pair<std::string, std::string>> kept;
        for (auto it = values.begin(); it != values.end(); ++it) {
            if (it.value().is_string())
                kept.emplace_back(it.key(), it.value().get<std::string>());
        }
        restoreArgumentValues(kept);
        return;
    }
    arguments.clear();
    const Json &list = jsonMember(json, "arguments");
    if (list.is_array()) {
        for (const auto &a : list) {
            if (a.is_string())
                arguments.push_back(a.get<std::string>());
        }
    }
}

void CustomComponent::afterRootUpdated()
{
    refreshInstanceRoots();
}

void CustomComponent::refreshInstanceRoots()
{
    for (const auto &c : ComponentList(clones)) {
        auto instance = std::dynamic_pointer_cast<CustomComponent>(c);
        if (!instance)
            continue;
        if (instance->m_root && instance->m_root != m_root)
            instance->m_root->clearParent();
        instance->m_root = m_root ? m_root->clone(nullptr, false, true) : nullptr;
    }
}

namespace {

std::shared_ptr<VariableModel> readVariable(const Json &json, bool forceUiAttached, const std::string &where)
{
    Json doc = json;
    if (forceUiAttached)
        doc["uiAttached"] = true;
    try {
        return VariableModel::fromJson(doc);
    } catch (const std::exception &error) {
        throw AppException(where + ": " + error.what());
    }
}

} // namespace

std::shared_ptr<CustomComponent> CustomComponent::fromJson(const Json &json, VykProject *project,
                                                           const std::vector<std::shared_ptr<VariableModel>> &parentVars)
{
    const Json &id = jsonMember(json, "id");
    const Json &name = jsonMember(json, "name");
    if (!id.is_string())
        throw AppException("Custom component: \"id\" is not a text");
    const std::string where = "Custom component \"" + (name.is_string() ? name.get<std::string>() : std::string()) + "\"";
    if (!name.is_string())
        throw AppException(where + ": \"name\" is not a text");
    const Json &type = jsonMember(json, "type");
    const bool stateless = (type.is_number_integer() && type.get<int64_t>() == 0) ||
                           (type.is_string() && type.get<std::string>() == "stateless");
    const int index = int(jsonInt(json, "index"));
    const std::string userId = jsonString(json, "userId");
    const std::string code = jsonString(json, "actionCode");
    CustomComponentScope scope;
    scope.project = project;
    scope.parentVars = parentVars;
    std::shared_ptr<CustomComponent> custom;
    if (stateless)
        custom = std::make_shared<StatelessComponent>(id.get<std::string>(), name.get<std::string>(), index, userId, code,
                                                      std::move(scope));
    else
        custom = std::make_shared<StatefulComponent>(id.get<std::string>(), name.get<std::string>(), index, userId, code,
                                                     std::move(scope));
    custom->previewEnable = jsonBool(json, "previewEnable");
    auto created = timestampToDate(jsonMember(json, "createdAt"));
    if (!created)
        created = timestampToDate(jsonMember(json, "dateCreated"));
    custom->createdAtMicros = microsSinceEpoch(created.value_or(dateTimeNow()));
    if (const Json &arguments = jsonMember(json, "arguments"); arguments.is_array()) {
        for (const auto &a : arguments) {
            if (!a.is_object())
                continue;
            custom->argumentVariables->push_back(readVariable(a, true, where + ", \"arguments\""));
        }
    }
    if (const Json &variables = jsonMember(json, "variables"); variables.is_array()) {
        for (const auto &v : variables) {
            if (v.is_object())
                custom->putVariable(readVariable(v, stateless, where + ", \"variables\""));
        }
    }
    if (const Json &state = jsonMember(json, "componentState"); state.is_array()) {
        try {
            custom->componentState = StateVariableModel::mapFromJson(state, StateScope::component);
        } catch (const std::exception &error) {
            throw AppException(where + ", \"componentState\": " + error.what());
        }
    }
    if (const Json &binding = jsonMember(json, "dataBinding"); binding.is_object())
        custom->dataBinding = ViewableDataBinding::fromJson(binding);
    custom->updateClassVariables();
    return custom;
}

namespace {

// What toMainJson writes, without the time of writing.
Json mainBody(Json document)
{
    document.erase("updatedAt");
    return document;
}

} // namespace

void CustomComponent::markStored(Json document)
{
    m_storedBody = mainBody(toMainJson());
    m_storedDocument = std::move(document);
}

Json CustomComponent::storedJson()
{
    Json written = toMainJson();
    if (m_storedDocument && m_storedBody && mainBody(written) == *m_storedBody)
        return *m_storedDocument;
    return written;
}

Json CustomComponent::toMainJson()
{
    Json out = Json::object();
    out["id"] = id();
    out["root"] = m_root ? m_root->toJson() : Json(nullptr);
    out["index"] = index;
    out["name"] = name;
    out["projectId"] = project ? Json(project->id) : projectId ? Json(*projectId) : Json(nullptr);
    out["userId"] = userId;
    out["previewEnable"] = previewEnable;
    out["type"] = isStateful() ? 1 : 0;
    out["updatedAt"] = timestampJson(dateTimeNow());
    out["createdAt"] = timestampText(dateTimeFromMicros(createdAtMicros));
    Json arguments = Json::array();
    for (const auto &a : *argumentVariables)
        if (a)
            arguments.push_back(a->toJson());
    out["arguments"] = std::move(arguments);
    out["actionCode"] = actionCode;
    Json variablesJson = Json::array();
    for (const auto &v : variables) {
        if (v && v->uiAttached && !v->isDynamic)
            variablesJson.push_back(v->toJson());
    }
    out["variables"] = std::move(variablesJson);
    Json state = Json::array();
    for (const auto &[stateName, variable] : componentState)
        if (variable)
            state.push_back(variable->toJson());
    out["componentState"] = std::move(state);
    if (dataBinding)
        out["dataBinding"] = dataBinding->toJson();
    return out;
}

StatelessComponent::StatelessComponent(std::string id, std::string name, int index, std::string userId,
                                       std::string code, CustomComponentScope scope)
    : CustomComponent(std::move(id), std::move(name), index, std::move(userId), std::move(scope))
{
    actionCode = code.empty() ? defaultCode() : std::move(code);
}

std::string StatelessComponent::defaultCode() const
{
    return "   void build(context){\n      // this will be called when the component is built\n   }\n      ";
}

std::shared_ptr<CustomComponent> StatelessComponent::newCustomOfSameKind(const std::string &id) const
{
    return std::make_shared<StatelessComponent>(id, name, index, userId, actionCode, copyScope());
}

StatefulComponent::StatefulComponent(std::string id, std::string name, int index, std::string userId,
                                     std::string code, CustomComponentScope scope)
    : CustomComponent(std::move(id), std::move(name), index, std::move(userId), std::move(scope))
{
    actionCode = code.empty() ? defaultCode() : std::move(code);
    // setState runs its callback here, then asks the running view to
    // rebuild this component.
    std::weak_ptr<Processor> weakScope = m_processor;
    auto setState = VykFunction::callbackHost("setState", [weakScope, customId = m_customId](
                                                              std::vector<vyk::Value> &args, VykInstance *,
                                                              Processor *) -> vyk::Value {
        if (Processor::operationType == OperationType::checkOnly)
            return {};
        auto scope = weakScope.lock();
        if (scope && !args.empty() && args.front().isFunction())
            scope->call(args.front(), {});
        Processor::vykAPICallback("api:refresh|" + customId);
        return {};
    });
    m_processor->functions["setState"] = setState;
    Processor::structureChanged();
}

std::string StatefulComponent::defaultCode() const
{
    return "    \n     void initState(){\n      // this will be called when the component is created\n      }\n"
           "      void build(context){\n      // this will be called when the component is built\n      }\n      ";
}

std::shared_ptr<CustomComponent> StatefulComponent::newCustomOfSameKind(const std::string &id) const
{
    return std::make_shared<StatefulComponent>(id, name, index, userId, actionCode, copyScope());
}

ComponentPtr getCustomComponentRoot(const ComponentPtr &component)
{
    if (!component)
        return nullptr;
    ComponentList chain;
    ComponentPtr current = component;
    while (current) {
        if (!chain.empty() && std::dynamic_pointer_cast<CustomComponent>(current))
            break;
        chain.push_back(current);
        if (std::dynamic_pointer_cast<CustomComponent>(current))
            break;
        current = current->parentComponent();
        if (chain.size() > 100000)
            break;
    }
    auto isInstanceOf = [](const ComponentPtr &c, const ComponentPtr &root) {
        auto custom = std::dynamic_pointer_cast<CustomComponent>(c);
        return custom && custom->rootComponent() == root;
    };
    for (size_t i = 1; i < chain.size(); ++i) {
        const ComponentPtr &e = chain[i];
        const ComponentPtr &p = chain[i - 1];
        if (auto holder = std::dynamic_pointer_cast<Holder>(e)) {
            if (isInstanceOf(holder->child, p))
                return holder->child;
        } else if (auto multi = std::dynamic_pointer_cast<MultiHolder>(e)) {
            for (const auto &c : multi->children) {
                if (isInstanceOf(c, p))
                    return c;
            }
        } else if (auto named = std::dynamic_pointer_cast<CustomNamedHolder>(e)) {
            for (const auto &[slot, c] : named->childMap) {
                if (isInstanceOf(c, p))
                    return c;
            }
        }
    }
    return chain.back();
}

} // namespace brevane

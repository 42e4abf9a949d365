#include "models/vyk_ui_core/component/custom_component.h"

#include "common/app_exception.h"
#include "models/model_time.h"
#include "models/variable_model.h"
#include "models/vyk_ui_core/component/component_reference_remap.h"

namespace brevane {

CustomComponent::CustomComponent(std::string id, std::string name, int index, std::string userId)
    : Component(std::move(name), {}), index(index), userId(std::move(userId)), m_customId(std::move(id))
{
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
        names.push_back(a.name);
    return names;
}

std::shared_ptr<CustomComponent> CustomComponent::createInstance(const ParentRef &parent)
{
    auto instance = std::static_pointer_cast<CustomComponent>(clone(parent, false, true));
    instance->arguments.assign(argumentVariables->size(), std::string());
    instances.push_back(instance);
    return instance;
}

ComponentPtr CustomComponent::clone(const ParentRef &parent, bool deepClone, bool connect)
{
    auto copy = newCustomOfSameKind();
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
    copy->componentState = componentState;
    for (const auto &v : variables)
        copy->variables.push_back(v ? v->cloneVariable() : nullptr);
    if (deepClone) {
        copy->m_customId = randomCharacters(14);
        copy->argumentVariables = std::make_shared<CustomArgumentList>(*argumentVariables);
        if (m_root) {
            copy->m_root = cloneWithInternalReferences(m_root);
            copy->m_root->setParent(static_cast<Viewable *>(copy.get()));
        }
    } else {
        copy->shareIdOf(*this);
        copy->argumentVariables = argumentVariables;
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

void CustomComponent::writeChildrenJson(Json &json)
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

void CustomComponent::writeChildrenShrinkJson(Json &json, bool)
{
    writeChildrenJson(json);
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

std::shared_ptr<CustomComponent> CustomComponent::fromJson(const Json &json)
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
    std::shared_ptr<CustomComponent> custom;
    if (stateless)
        custom = std::make_shared<StatelessComponent>(id.get<std::string>(), name.get<std::string>(), index, userId, code);
    else
        custom = std::make_shared<StatefulComponent>(id.get<std::string>(), name.get<std::string>(), index, userId, code);
    custom->previewEnable = jsonBool(json, "previewEnable");
    auto created = timestampToDate(jsonMember(json, "createdAt"));
    if (!created)
        created = timestampToDate(jsonMember(json, "dateCreated"));
    custom->createdAtMicros = microsSinceEpoch(created.value_or(dateTimeNow()));
    if (const Json &arguments = jsonMember(json, "arguments"); arguments.is_array()) {
        for (const auto &a : arguments) {
            if (!a.is_object())
                continue;
            auto variable = readVariable(a, true, where + ", \"arguments\"");
            custom->argumentVariables->push_back({variable->name, variable->toJson()});
        }
    }
    if (const Json &variables = jsonMember(json, "variables"); variables.is_array()) {
        for (const auto &v : variables) {
            if (v.is_object())
                custom->variables.push_back(readVariable(v, stateless, where + ", \"variables\""));
        }
    }
    if (const Json &state = jsonMember(json, "componentState"); state.is_array())
        custom->componentState = state;
    if (const Json &binding = jsonMember(json, "dataBinding"); binding.is_object())
        custom->dataBinding = ViewableDataBinding::fromJson(binding);
    return custom;
}

Json CustomComponent::toMainJson()
{
    Json out = Json::object();
    out["id"] = id();
    out["root"] = m_root ? m_root->toJson() : Json(nullptr);
    out["index"] = index;
    out["name"] = name;
    out["projectId"] = projectId ? Json(*projectId) : Json(nullptr);
    out["userId"] = userId;
    out["previewEnable"] = previewEnable;
    out["type"] = isStateful() ? 1 : 0;
    out["updatedAt"] = timestampJson(dateTimeNow());
    out["createdAt"] = timestampText(dateTimeFromMicros(createdAtMicros));
    Json arguments = Json::array();
    for (const auto &a : *argumentVariables)
        arguments.push_back(a.document);
    out["arguments"] = std::move(arguments);
    out["actionCode"] = actionCode;
    Json variablesJson = Json::array();
    for (const auto &v : variables) {
        if (v && v->uiAttached && !v->isDynamic)
            variablesJson.push_back(v->toJson());
    }
    out["variables"] = std::move(variablesJson);
    out["componentState"] = componentState;
    if (dataBinding)
        out["dataBinding"] = dataBinding->toJson();
    return out;
}

StatelessComponent::StatelessComponent(std::string id, std::string name, int index, std::string userId,
                                       std::string code)
    : CustomComponent(std::move(id), std::move(name), index, std::move(userId))
{
    actionCode = code.empty() ? defaultCode() : std::move(code);
}

std::string StatelessComponent::defaultCode() const
{
    return "   void build(context){\n      // this will be called when the component is built\n   }\n      ";
}

std::shared_ptr<CustomComponent> StatelessComponent::newCustomOfSameKind() const
{
    return std::make_shared<StatelessComponent>(m_customId, name, index, userId, actionCode);
}

StatefulComponent::StatefulComponent(std::string id, std::string name, int index, std::string userId,
                                     std::string code)
    : CustomComponent(std::move(id), std::move(name), index, std::move(userId))
{
    actionCode = code.empty() ? defaultCode() : std::move(code);
}

std::string StatefulComponent::defaultCode() const
{
    return "    \n     void initState(){\n      // this will be called when the component is created\n      }\n"
           "      void build(context){\n      // this will be called when the component is built\n      }\n      ";
}

std::shared_ptr<CustomComponent> StatefulComponent::newCustomOfSameKind() const
{
    return std::make_shared<StatefulComponent>(m_customId, name, index, userId, actionCode);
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

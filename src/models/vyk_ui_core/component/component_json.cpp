// Component JSON: the stored form, its older shapes and the compact AI form.

#include "common/app_exception.h"
#include "common/json_writer.h"
#include "common/logger.h"
#include "models/model_scopes.h"
#include "compiler/function_processor.h"
#include "compiler/processor/processor.h"
#include "components/built_in/component_list.h"
#include "components/built_in/not_recognized.h"
#include "models/paint/vyk_painter.h" // paint7
#include "models/project/project_model.h"
#include "models/vyk_ui_core/component/component_from_code.h"
#include "models/vyk_ui_core/component/component_model.h"
#include "parameter/common_param.h"
#include "models/vyk_ui_core/component/custom_component.h"
#include "parameter/string_operation.h"

namespace brevane {
namespace {

// Writing a large tree waits mostly on memory: components and parameters
// lie scattered on the heap. Their objects are asked for ahead of use, so
// that the loads overlap instead of following one another.
void prefetchObject(const void *object)
{
    const char *bytes = static_cast<const char *>(object);
    for (int line = 0; line < 8; ++line)
        __builtin_prefetch(bytes + 64 * line);
}

void prefetchParameters(const std::vector<ParameterPtr> &list)
{
    for (const auto &p : list)
        if (p)
            prefetchObject(p.get());
}

std::string textOf(const Json &value)
{
    return value.is_string() ? value.get<std::string>() : dumpJson(value);
}

std::string describe(const std::string &name, const Json &json)
{
    std::string out = "Component \"" + name + "\"";
    const Json &id = jsonMember(json, "id");
    if (!id.is_null())
        out += " (id " + textOf(id) + ")";
    return out;
}

// Errors of nested readers get the component they happened in, once.
[[noreturn]] void rethrowIn(const std::string &where, const std::exception &error)
{
    std::string message = error.what();
    if (message.rfind("Component ", 0) == 0)
        throw AppException(message);
    throw AppException(where + ": " + message);
}

// The parameter at a binding path, matched by lower-cased id names.
Parameter *parameterAtBindingPath(const std::vector<Parameter *> &params, const std::string &path, bool activate)
{
    std::vector<std::string> segments;
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find('.', start);
        if (end == std::string::npos)
            end = path.size();
        if (end > start)
            segments.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    if (segments.empty())
        return nullptr;
    Parameter *current = nullptr;
    const std::string first = StringOperation::toLower(segments[0]);
    for (auto *p : params) {
        if (p && p->idName() == first) {
            current = p;
            break;
        }
    }
    if (!current)
        return nullptr;
    std::vector<ComplexParameter *> passed;
    for (size_t i = 1; i < segments.size(); ++i) {
        auto *complex = dynamic_cast<ComplexParameter *>(current);
        if (!complex)
            return nullptr;
        passed.push_back(complex);
        const std::string wanted = StringOperation::toLower(segments[i]);
        current = nullptr;
        for (auto &sub : complex->params) {
            if (sub && sub->idName() == wanted) {
                current = sub.get();
                break;
            }
        }
        if (!current)
            return nullptr;
    }
    if (activate) {
        for (auto *complex : passed)
            complex->enable = true;
        if (auto *simple = dynamic_cast<SimpleParameter *>(current))
            simple->enable = true;
    }
    return current;
}

void collectValueSources(Parameter &p, const std::string &path, Json &out)
{
    if (p.binding)
        out[path] = p.binding->toJson();
    if (auto *complex = dynamic_cast<ComplexParameter *>(&p)) {
        for (auto &sub : complex->params) {
            if (!sub)
                continue;
            std::string name = sub->idName();
            if (!name.empty())
                collectValueSources(*sub, path + "." + name, out);
        }
    }
}

std::vector<Parameter *> bindableParameters(Component &c)
{
    std::vector<Parameter *> out;
    for (auto &p : c.parameters)
        out.push_back(p.get());
    for (auto &p : c.defaultParameters) {
        if (p)
            out.push_back(p.get());
    }
    return out;
}

void flattenInto(const Json &map, const std::string &prefix, Json &out)
{
    for (auto it = map.begin(); it != map.end(); ++it) {
        std::string key = prefix.empty() ? it.key() : prefix + "." + it.key();
        if (it.value().is_object())
            flattenInto(it.value(), key, out);
        else
            out[key] = it.value();
    }
}

Json removeNullsRecursive(const Json &value)
{
    if (value.is_object()) {
        Json out = Json::object();
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (!it.value().is_null())
                out[it.key()] = removeNullsRecursive(it.value());
        }
        return out;
    }
    if (value.is_array()) {
        Json out = Json::array();
        for (const auto &item : value) {
            if (!item.is_null())
                out.push_back(removeNullsRecursive(item));
        }
        return out;
    }
    return value;
}

} // namespace

// ---- writing

Json Component::extraJson()
{
    Json out = Json::object();
    if (auto *c = clickable()) {
        if (!c->clickState->actionList.empty()) {
            Json list = Json::array();
            for (const auto &a : c->clickState->actionList)
                list.push_back(a.toJson());
            out["actions"] = std::move(list);
        }
        if (!c->clickState->triggerResults.empty()) {
            Json map = Json::object();
            for (const auto &[trigger, source] : c->clickState->triggerResults)
                map[trigger] = source.toJson();
            out["triggerResults"] = std::move(map);
        }
    }
    // ---- paint7: paint objects, only when there are some
    if (auto *painter = VykPainter::of(*this); painter && !painter->paintObjects->empty())
        out["paintObjects"] = painter->paintObjectsJson();
    // ---- end paint7
    return out;
}

namespace {

// One entry of the stored "parameters" list: a kept entry, a parameter, or
// null where neither sits.
struct StoredParameterEntry {
    const Json *kept = nullptr;
    const Parameter *parameter = nullptr;
};

// The stored "parameters" list of a component: its parameters at their
// stored positions, the kept entries back in theirs (a kept entry wins a
// position both claim), cut to the length read unless a parameter past it
// has changed since.
std::vector<StoredParameterEntry> storedParameterEntries(const Component &component)
{
    const auto positions = component.storedParameterPositions();
    const auto &params = component.parameters;
    const auto &kept = component.keptParameters;
    const bool mapped = !positions.empty() && positions.size() == params.size();
    size_t count = kept.empty() ? 0 : kept.back().first + 1;
    if (mapped) {
        for (uint8_t at : positions)
            count = std::max<size_t>(count, size_t(at) + 1);
    } else {
        count = std::max(count, params.size());
    }
    std::vector<StoredParameterEntry> entries(count);
    for (size_t i = 0; i < params.size(); ++i)
        if (params[i])
            entries[mapped ? positions[i] : i].parameter = params[i].get();
    for (const auto &[at, stored] : kept)
        entries[at].kept = &stored;
    if (component.storedParameterCount != Component::kNotStored) {
        // A read list stays as long as it was unless a parameter it did not
        // reach has changed since.
        size_t length = component.storedParameterCount;
        for (const auto &[index, atRead] : component.unstoredParameters)
            if (index < params.size() && params[index] && params[index]->toJson() != atRead)
                length = std::max<size_t>(length, (mapped ? positions[index] : index) + 1);
        if (length < entries.size())
            entries.resize(length);
    }
    return entries;
}

void writeStoredParameters(const Component &component, JsonWriter &out)
{
    out.beginArray();
    // A component built here rather than read: its parameters in order.
    if (component.storedParameterCount == Component::kNotStored && component.keptParameters.empty()
        && component.storedParameterPositions().empty()) {
        for (const auto &p : component.parameters) {
            if (p)
                p->writeJson(out);
            else
                out.null();
        }
    } else {
        for (const auto &entry : storedParameterEntries(component)) {
            if (entry.kept)
                out.json(*entry.kept);
            else if (entry.parameter)
                entry.parameter->writeJson(out);
            else
                out.null();
        }
    }
    out.endArray();
}

} // namespace

Json Component::parametersJson() const
{
    Json params = Json::array();
    for (const auto &entry : storedParameterEntries(*this))
        params.push_back(entry.kept ? *entry.kept : entry.parameter ? entry.parameter->toJson() : Json(nullptr));
    return params;
}

Json Component::toJson()
{
    // One layout for both forms: the tree is read back from the text.
    std::string text;
    JsonWriter writer(text);
    writeOwnJson(writer);
    auto out = parseJson(text);
    if (!out)
        throw AppException(describe(name, Json::object()) + ": the stored form could not be written");
    finishJson(*out);
    return std::move(*out);
}

void Component::writeJson(JsonWriter &out)
{
    writeOwnJson(out);
}

void Component::writeOwnJson(JsonWriter &out)
{
    prefetchParameters(parameters);
    prefetchParameters(defaultParameters);
    Json tail = extraJson();
    out.beginObject();
    out.member("id", id());
    out.member("name", name);
    if (!definedName.empty())
        out.member("definedName", definedName);
    out.key("parameters");
    writeStoredParameters(*this, out);
    if (!extra.empty())
        out.member("extra", extra);
    out.key("defaultParameters");
    out.beginArray();
    for (size_t i = 0; i < 6; ++i) {
        const Parameter *p = i < defaultParameters.size() ? defaultParameters[i].get() : nullptr;
        if (p)
            p->writeJson(out);
        else
            out.null();
    }
    out.endArray();
    writeChildrenJson(out);
    if (!dataBinders.empty()) {
        out.key("dataBinders");
        out.beginArray();
        for (const auto &b : dataBinders)
            out.json(b->toJson());
        out.endArray();
    }
    if (dynamicOptions)
        out.member("dynamicOptions", dynamicOptions->toJson());
    if (defaultBindingDisabled) {
        out.key("defaultBindingDisabled");
        out.boolean(true);
    }
    for (auto it = tail.begin(); it != tail.end(); ++it)
        out.member(it.key(), it.value());
    out.endObject();
}

void Holder::writeChildrenJson(JsonWriter &out)
{
    out.key("child");
    if (child)
        child->writeJson(out);
    else
        out.null();
}

void MultiHolder::writeChildrenJson(JsonWriter &out)
{
    // Each child is stored as its own encoded text.
    out.key("children");
    out.beginArray();
    for (size_t i = 0; i < children.size(); ++i) {
        if (i + 1 < children.size())
            prefetchObject(children[i + 1].get());
        out.encoded([&](JsonWriter &inner) { children[i]->writeJson(inner); });
    }
    out.endArray();
}

void CustomNamedHolder::writeChildrenJson(JsonWriter &out)
{
    out.key("childMap");
    out.beginObject();
    for (const auto &[slot, value] : childMap) {
        out.key(slot);
        if (value)
            value->writeJson(out);
        else
            out.null();
    }
    out.endObject();
    out.key("childrenMap");
    out.beginObject();
    for (const auto &[slot, list] : childrenMap) {
        out.key(slot);
        out.beginArray();
        for (const auto &c : list)
            c->writeJson(out);
        out.endArray();
    }
    out.endObject();
}

void BuilderComponent::writeChildrenJson(JsonWriter &out)
{
    CustomNamedHolder::writeChildrenJson(out);
    out.key("functions");
    out.beginObject();
    for (const auto &[slot, f] : functions) {
        out.key(slot);
        if (f.code.empty())
            out.null();
        else
            out.text(f.code);
    }
    out.endObject();
}

// ---- reading

ComponentPtr copyThroughJson(const ComponentPtr &root)
{
    if (!root)
        return nullptr;
    // Instances in the copy are placed from the same definitions.
    std::vector<std::shared_ptr<CustomComponent>> customs;
    root->forEach([&](const ComponentPtr &c) {
        if (auto instance = std::dynamic_pointer_cast<CustomComponent>(c)) {
            CustomComponent *definition = instance->definition();
            auto shared = std::static_pointer_cast<CustomComponent>(definition->shared_from_this());
            if (std::find(customs.begin(), customs.end(), shared) == customs.end())
                customs.push_back(shared);
        }
        return false;
    });
    ComponentReadContext context;
    context.customs = &customs;
    return Component::fromJson(root->toJson(), context);
}

ComponentPtr Component::fromJson(const Json &json)
{
    ComponentReadContext context;
    return fromJson(json, context);
}

ComponentPtr Component::fromJson(const Json &json, ComponentReadContext &context)
{
    ComponentDepthGuard guard(context, "Component tree");
    if (json.is_string()) {
        try {
            if (auto made = componentFromCode(json.get<std::string>(), context))
                return made;
        } catch (const std::exception &error) {
            debugPrint(std::string("Exception Generating Component: ") + error.what());
            debugPrint("Trace: (not available)");
        }
        return std::make_shared<CContainer>();
    }
    if (json.is_array()) {
        bool usable = !json.empty();
        for (const auto &item : json) {
            if (!item.is_string() && !(item.is_object() && !jsonMember(item, "name").is_null()))
                usable = false;
        }
        if (!usable)
            return std::make_shared<CContainer>();
        auto column = std::make_shared<CColumn>();
        column->onFreshAdded();
        for (const auto &item : json) {
            auto child = fromJson(item, context);
            child->setParent(ComponentPtr(column));
            column->children.push_back(std::move(child));
        }
        return column;
    }
    if (!json.is_object())
        return std::make_shared<CContainer>();

    const std::string name = textOf(jsonMember(json, "name"));
    ComponentPtr component = componentFromName(name, context, &json);
    try {
        if (const Json &id = jsonMember(json, "id"); !id.is_null())
            component->setId(textOf(id));
        if (const Json &link = jsonMember(json, "aiLinkId"); !link.is_null()) {
            std::string text = textOf(link);
            size_t b = text.find_first_not_of(" \t\r\n");
            if (b != std::string::npos)
                component->aiLinkId = text.substr(b, text.find_last_not_of(" \t\r\n") - b + 1);
        }
        if (const Json &defined = jsonMember(json, "definedName"); !defined.is_null())
            component->definedName = textOf(defined);
        if (auto it = json.find("meta"); it != json.end() && !it->is_null())
            component->metaInfoFromJson(*it);
        else if (it != json.end())
            component->metaInfoFromJson(Json::object());
        else
            component->metaInfoFromJson(json);
        if (const Json &extra = jsonMember(json, "extra"); extra.is_object()) {
            for (auto it = extra.begin(); it != extra.end(); ++it)
                component->extra[it.key()] = it.value();
        }
        if (const Json &binders = jsonMember(json, "dataBinders"); binders.is_array()) {
            for (const auto &b : binders) {
                if (b.is_object())
                    component->dataBinders.push_back(DataBinder::fromJson(b));
            }
        }
        if (const Json &options = jsonMember(json, "dynamicOptions"); options.is_object()) {
            try {
                component->dynamicOptions = DynamicOptionsBinding::fromJson(options);
            } catch (const std::exception &) {
                component->dynamicOptions.reset();
            }
        }
        const Json &disabled = jsonMember(json, "defaultBindingDisabled");
        if (!disabled.is_null() && !disabled.is_boolean())
            throw AppException("\"defaultBindingDisabled\" is not a boolean");
        component->defaultBindingDisabled = disabled.is_boolean() && disabled.get<bool>();

        if (component->isCustomInstance()) {
            component->readInstanceJson(json);
            return component;
        }

        if (const Json &params = jsonMember(json, "parameters"); params.is_array())
            component->readParametersJson(params, context);
        if (const Json &defaults = jsonMember(json, "defaultParameters"); defaults.is_array()) {
            for (size_t i = 0; i < defaults.size() && i < 6; ++i) {
                if (defaults[i].is_object() && component->defaultParameters[i])
                    component->defaultParameters[i]->fromJson(defaults[i], context);
            }
        }
        if (const Json &bindings = jsonMember(json, "parameterBindings"); bindings.is_object()) {
            auto params = bindableParameters(*component);
            for (auto it = bindings.begin(); it != bindings.end(); ++it) {
                Parameter *target = parameterAtBindingPath(params, it.key(), false);
                if (!target || !it.value().is_object())
                    continue;
                auto source = ValueSource::fromJson(it.value());
                if (!source)
                    continue;
                const std::string previousCode = target->compiler.code;
                target->binding = *source;
                if (auto *simple = dynamic_cast<SimpleParameter *>(target))
                    simple->enable = true;
                if (auto canonical = source->canonicalCodeFor(previousCode))
                    target->compiler.code = *canonical;
                parameterAtBindingPath(params, it.key(), true);
            }
        }
        component->readChildrenJson(json, context);
        component->ensureRequiredDefaults();
        if (context.project) {
            CommonParam::registerRead(*context.project, component->parameters, component);
            CommonParam::registerRead(*context.project, component->defaultParameters, component);
        }
        if (context.onSharedParameter) {
            for (auto *p : bindableParameters(*component)) {
                if (p && p->isUsable() && p->usableName)
                    context.onSharedParameter(*p->usableName, component);
            }
        }
    } catch (const std::exception &error) {
        rethrowIn(describe(name, json), error);
    }
    return component;
}

// Each stored entry goes to the parameter at its position; entries no
// parameter of the kind takes are kept for the writer.
void Component::readParametersJson(const Json &params, ComponentReadContext &context)
{
    const auto positions = storedParameterPositions();
    const bool mapped = !positions.empty() && positions.size() == parameters.size();
    keptParameters.clear();
    for (size_t i = 0; i < params.size(); ++i) {
        Parameter *target = nullptr;
        if (!mapped) {
            target = i < parameters.size() ? parameters[i].get() : nullptr;
        } else {
            for (size_t j = 0; j < positions.size(); ++j)
                if (positions[j] == i)
                    target = parameters[j].get();
        }
        if (!target) {
            keptParameters.emplace_back(i, params[i]);
            continue;
        }
        if (params[i].is_null())
            continue;
        if (!params[i].is_object())
            throw AppException("\"parameters\" entry " + std::to_string(i) + " is not a map");
        target->fromJson(params[i], context);
    }
    storedParameterCount = params.size();
    unstoredParameters.clear();
    for (size_t j = 0; j < parameters.size(); ++j)
        if (parameters[j] && (mapped ? positions[j] : j) >= params.size())
            unstoredParameters.emplace_back(j, parameters[j]->toJson());
}

void Component::metaInfoFromJson(const Json &meta)
{
    // ---- paint7: paint objects
    if (auto *painter = VykPainter::of(*this))
        painter->readPaintObjects(jsonMember(meta, "paintObjects"));
    // ---- end paint7
    auto *c = clickable();
    if (!c)
        return;
    const std::string trigger = c->callbackNames.empty() ? std::string() : c->callbackNames.front();
    std::vector<ActionModel> kept;
    bool customKept = false;
    if (const Json &actions = jsonMember(meta, "actions"); actions.is_array()) {
        for (const auto &a : actions) {
            ActionModel action = ActionModel::fromJson(a, trigger);
            if (action.isCustomAction()) {
                std::string code = action.code();
                if (customKept || code.find_first_not_of(" \t\r\n") == std::string::npos)
                    continue;
                customKept = true;
            }
            kept.push_back(std::move(action));
        }
    }
    if (!kept.empty())
        c->clickState->actionList = std::move(kept);
    if (const Json &results = jsonMember(meta, "triggerResults"); results.is_object()) {
        for (auto it = results.begin(); it != results.end(); ++it) {
            if (!it.value().is_object())
                continue;
            if (auto source = ValueSource::fromJson(it.value())) {
                auto &list = c->clickState->triggerResults;
                auto found = std::find_if(list.begin(), list.end(), [&](auto &e) { return e.first == it.key(); });
                if (found != list.end())
                    found->second = *source;
                else
                    list.emplace_back(it.key(), *source);
            }
        }
    }
}

void Holder::readChildrenJson(const Json &json, ComponentReadContext &context)
{
    const Json &stored = jsonMember(json, "child");
    if (stored.is_object() || stored.is_array())
        updateChild(Component::fromJson(stored, context));
}

void MultiHolder::readChildrenJson(const Json &json, ComponentReadContext &context)
{
    const Json &stored = jsonMember(json, "children");
    if (!stored.is_array())
        return;
    ComponentList list;
    ComponentPtr self = shared_from_this();
    for (size_t i = 0; i < stored.size(); ++i) {
        const Json *entry = &stored[i];
        std::optional<Json> decoded;
        if (entry->is_string()) {
            decoded = parseJson(entry->get<std::string>());
            if (!decoded)
                throw AppException("\"children\" entry " + std::to_string(i) + " is not JSON");
            entry = &*decoded;
        }
        if (entry->is_object() && !entry->contains("name"))
            continue;
        auto child = Component::fromJson(*entry, context);
        child->setParent(self);
        list.push_back(std::move(child));
    }
    children = std::move(list);
}

void CustomNamedHolder::readChildrenJson(const Json &json, ComponentReadContext &context)
{
    ComponentPtr self = shared_from_this();
    if (const Json &singles = jsonMember(json, "childMap"); singles.is_object()) {
        for (auto &[slot, value] : childMap) {
            const Json &doc = jsonMember(singles, slot);
            value = doc.is_null() ? nullptr : Component::fromJson(doc, context);
            if (value)
                value->setParent(self);
        }
    }
    if (const Json &lists = jsonMember(json, "childrenMap"); lists.is_object()) {
        for (auto &[slot, list] : childrenMap) {
            const Json &docs = jsonMember(lists, slot);
            list.clear();
            if (!docs.is_array())
                continue;
            for (const auto &doc : docs) {
                auto child = Component::fromJson(doc, context);
                child->setParent(self);
                list.push_back(std::move(child));
            }
        }
    }
}

void BuilderComponent::readChildrenJson(const Json &json, ComponentReadContext &context)
{
    CustomNamedHolder::readChildrenJson(json, context);
    const Json &stored = jsonMember(json, "functions");
    if (!stored.is_object())
        return;
    for (auto it = stored.begin(); it != stored.end(); ++it) {
        SlotFunction *f = function(it.key());
        if (!f)
            continue;
        if (it.value().is_string())
            f->code = it.value().get<std::string>();
        else if (it.value().is_object() && jsonMember(it.value(), "code").is_string())
            f->code = jsonMember(it.value(), "code").get<std::string>();
    }
}

void Component::ensureRequiredDefaults()
{
    if (!requiredDefault.empty())
        fillRequiredChildren();
    fillRequiredComponentParameters();
}

// ---- compact form

std::function<void(const std::string &, const std::string &)> &Component::stockImageReferenceHook()
{
    static std::function<void(const std::string &, const std::string &)> hook;
    return hook;
}

namespace {

// The callbacks the component's custom code defines, compiled and checked
// without running in the component's recorded scope (else the system
// scope): name to code text.
Json compiledCallbacks(Component &component, Clickable &clickable)
{
    Json out = Json::object();
    std::shared_ptr<Processor> host;
    if (auto it = processorWithComp().find(component.id()); it != processorWithComp().end())
        host = it->second.lock();
    if (!host)
        host = systemScope();
    for (const ActionModel &action : clickable.actionList()) {
        if (!action.isCustomAction())
            continue;
        Processor::BuildOptions options;
        options.parent = host;
        options.weak = true;
        auto scope = Processor::build(component.name + ":customCode", options);
        struct CheckOnly {
            OperationType saved = Processor::operationType;
            CheckOnly() { Processor::operationType = OperationType::checkOnly; }
            ~CheckOnly() { Processor::operationType = saved; }
        };
        try {
            CheckOnly check;
            scope->executeCode(action.code());
        } catch (const std::exception &error) {
            debugPrint("Custom code of " + component.name + " does not compile: " + error.what());
        }
        for (const std::string &callback : clickable.callbackNames) {
            auto it = scope->functions.find(callback);
            // Functions parsed from user code keep no text of their own:
            // the custom code that defines them stands for it.
            if (it != scope->functions.end() && it->second)
                out[callback] = it->second->code && !it->second->code->empty() ? *it->second->code : action.code();
        }
    }
    return out;
}

// Trigger name to the stored form of each non-custom step it runs; a list
// when a trigger runs several.
Json actionProps(Clickable &clickable)
{
    Json out = Json::object();
    for (const ActionModel &action : clickable.actionList()) {
        if (action.isCustomAction() || action.on().empty())
            continue;
        Json &slot = out[action.on()];
        if (slot.is_null())
            slot = action.toJson();
        else if (slot.is_array())
            slot.push_back(action.toJson());
        else
            slot = Json::array({slot, action.toJson()});
    }
    return out;
}

} // namespace

Json Component::toShrinkJson(bool withId)
{
    Json props = Json::object();
    if (Clickable *actions = clickable()) {
        props.update(compiledCallbacks(*this, *actions));
        props.update(actionProps(*actions));
    }
    const bool networkImage = name == "Image.network";
    if (networkImage) {
        for (auto &p : parameters) {
            if (p && p->idName() == "url" && !p->compiler.code.empty()) {
                extra["imageRef"] = imageRefKey();
                if (auto &hook = stockImageReferenceHook())
                    hook(imageRefKey(), p->compiler.code);
            }
        }
    }
    Json bindings = Json::object();
    for (auto *p : bindableParameters(*this)) {
        std::string path = p->idName();
        if (!path.empty())
            collectValueSources(*p, path, bindings);
    }
    Json out = Json::object();
    if (withId)
        out["id"] = id();
    out["name"] = name;
    if (!definedName.empty())
        out["definedName"] = definedName;

    Json raw = Json::object();
    if (networkImage) {
        if (auto it = extra.find("imageRef"); it != extra.end())
            props["imageRef"] = *it;
        if (auto it = extra.find("tags"); it != extra.end() && !(it->is_string() && it->get<std::string>().rfind("donotchange", 0) == 0))
            props["imageTags"] = *it;
    }
    for (auto &p : parameters) {
        if (!p || (networkImage && p->idName() == "url"))
            continue;
        raw[p->idName()] = p->toShrinkJson(withId);
    }
    flattenInto(raw, "", props);
    Json common = Json::object();
    for (auto &p : defaultParameters) {
        if (p && p->idName() != "animations")
            common[p->idName()] = p->toShrinkJson(withId);
    }
    flattenInto(common, "", props);
    if (auto *builder = dynamic_cast<BuilderComponent *>(this)) {
        Json functions = Json::object();
        for (const auto &[slot, f] : builder->functions) {
            if (!f.code.empty())
                functions[slot] = f.code;
        }
        props["functions"] = std::move(functions);
    }
    Json cleaned = Json::object();
    for (auto it = props.begin(); it != props.end(); ++it) {
        if (!it.key().empty() && !it.value().is_null())
            cleaned[it.key()] = it.value();
    }
    out["props"] = std::move(cleaned);
    writeChildrenShrinkJson(out, withId);
    if (!dataBinders.empty()) {
        Json list = Json::array();
        for (const auto &b : dataBinders)
            list.push_back(b->toJson());
        out["dataBinders"] = std::move(list);
    }
    if (dynamicOptions)
        out["dynamicOptions"] = dynamicOptions->toJson();
    if (!bindings.empty())
        out["parameterBindings"] = std::move(bindings);
    return out;
}

void Holder::writeChildrenShrinkJson(Json &json, bool withId)
{
    json["child"] = child ? child->toShrinkJson(withId) : Json(nullptr);
}

void MultiHolder::writeChildrenShrinkJson(Json &json, bool withId)
{
    Json list = Json::array();
    for (const auto &c : children)
        list.push_back(c->toShrinkJson(withId));
    json["children"] = std::move(list);
}

void CustomNamedHolder::writeChildrenShrinkJson(Json &json, bool withId)
{
    Json slots = Json::object();
    for (const auto &[slot, value] : childMap) {
        if (value)
            slots[slot] = value->toShrinkJson(withId);
    }
    for (const auto &[slot, list] : childrenMap) {
        Json items = Json::array();
        for (const auto &c : list)
            items.push_back(c->toShrinkJson(withId));
        slots[slot] = std::move(items);
    }
    json["slots"] = removeNullsRecursive(slots);
}

void BuilderComponent::writeChildrenShrinkJson(Json &json, bool withId)
{
    CustomNamedHolder::writeChildrenShrinkJson(json, withId);
    Json map = Json::object();
    for (const auto &[slot, f] : functions)
        map[slot] = f.code;
    json["functions"] = std::move(map);
}

namespace {

// The project's custom components, then the list the caller passed.
ComponentPtr customInstanceNamed(const std::string &name, ComponentReadContext &context)
{
    if (context.project) {
        if (CustomComponent *custom = context.project->customComponentNamed(name))
            return custom->createInstance(nullptr);
    }
    if (context.customs) {
        for (const auto &custom : *context.customs) {
            if (custom && custom->name == name)
                return custom->createInstance(nullptr);
        }
    }
    return nullptr;
}

} // namespace

ComponentPtr componentFromName(const std::string &name, ComponentReadContext &context, const Json *document)
{
    if (auto made = createCatalogueComponent(name)) {
        // Only custom component instances store arguments: one of a custom
        // component named like a catalogue kind stays an instance.
        if (document && (document->contains("argumentValues") || document->contains("arguments")))
            if (auto instance = customInstanceNamed(name, context))
                return instance;
        return made;
    }
    if (auto instance = customInstanceNamed(name, context))
        return instance;
    debugPrint("Custom-Component " + name + " not found!!");
    // A stored document of a kind we do not know is kept whole rather than
    // read as a Container, which would drop its name, values and slots.
    if (document && !name.empty() && jsonMember(*document, "name").is_string())
        return makeNotRecognized(*document);
    return std::make_shared<CContainer>();
}

} // namespace brevane

#include "parameter/parameter.h"

#include "common/app_exception.h"
#include "compiler/processor/runtime.h"
#include "models/vyk_ui_core/component/component_model.h"
#include "parameter/string_operation.h"

#include <cmath>

namespace brevane {
namespace {

std::string label(const Parameter &p)
{
    return "Parameter \"" + p.displayName.value_or(p.idName()) + "\"";
}

[[noreturn]] void typeError(const Parameter &p, const std::string &key, const char *expected)
{
    throw AppException(label(p) + ": \"" + key + "\" is not " + expected);
}

std::string trimmed(const std::string &text)
{
    size_t b = text.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return {};
    size_t e = text.find_last_not_of(" \t\r\n");
    return text.substr(b, e - b + 1);
}

std::optional<Json> readBlockExpression(const Json &meta)
{
    const Json &graph = jsonMember(meta, "blockExpression");
    if (graph.is_object())
        return graph;
    return std::nullopt;
}

bool hasBlocks(const std::optional<Json> &graph)
{
    if (!graph || !graph->is_object() || graph->empty())
        return false;
    const Json &blocks = jsonMember(*graph, "blocks");
    return blocks.is_null() || !blocks.empty();
}

} // namespace

Parameter::Parameter(std::optional<std::string> name, bool required, ParameterInfo info)
    : required(required), info(std::move(info))
{
    if (name)
        displayName = StringOperation::toNormalCase(*name);
}

void Parameter::withDisplayName(const std::string &name)
{
    displayName = StringOperation::toNormalCase(name);
}

void Parameter::withInfo(std::optional<ParameterInfo> newInfo)
{
    info = newInfo.value_or(ParameterInfo::simple());
}

void Parameter::withChangeNamed(std::optional<std::string> name)
{
    switch (info.kind) {
    case ParameterInfo::Kind::named:
        info = name ? ParameterInfo::named(*name, info.optional) : ParameterInfo::simple();
        break;
    case ParameterInfo::Kind::innerObject:
        info.name = name.value_or(std::string());
        break;
    case ParameterInfo::Kind::simple:
        break;
    }
}

void Parameter::withNamedParamInfoAndSameDisplayName(const std::string &name, bool inner, bool optional)
{
    if (inner && info.kind == ParameterInfo::Kind::innerObject) {
        info.name = name;
    } else {
        std::optional<std::string> defaultCode =
            info.kind == ParameterInfo::Kind::named ? info.defaultCode : std::nullopt;
        info = ParameterInfo::named(name, optional, std::move(defaultCode));
    }
    displayName = StringOperation::toNormalCase(name);
}

void Parameter::withInnerNamedParamInfoAndDisplayName()
{
    info = ParameterInfo::inner("BoxDecoration", "indicator", false);
    displayName = StringOperation::toNormalCase("indicator");
}

void Parameter::withRequired(bool newRequired)
{
    if (newRequired == required)
        return;
    required = newRequired;
    switch (kind()) {
    case ParameterKind::choice: {
        auto &choice = static_cast<ChoiceParameter &>(*this);
        if (required) {
            if (!choice.options.empty() && choice.options.front()->kind() == ParameterKind::null)
                choice.options.erase(choice.options.begin());
        } else {
            choice.options.insert(choice.options.begin(), std::make_shared<NullParameter>());
        }
        choice.resetParameter();
        break;
    }
    case ParameterKind::complex:
        static_cast<ComplexParameter &>(*this).enable = required;
        break;
    default:
        break;
    }
}

std::string Parameter::idName() const
{
    if (info.kind != ParameterInfo::Kind::simple && !info.name.empty())
        return StringOperation::toLower(info.name);
    if (displayName)
        return StringOperation::toLower(*displayName);
    return {};
}

Json Parameter::toJson() const
{
    Json out = Json::object();
    out["code"] = compiler.code;
    if (binding)
        out["binding"] = binding->toJson();
    if (isUsable() && usableName) {
        Json usable = Json::object();
        usable["usable"] = *usableName;
        usable["inherited"] = usableInherited;
        out["usable"] = std::move(usable);
    }
    Json meta = metaJson();
    for (auto it = meta.begin(); it != meta.end(); ++it)
        out[it.key()] = it.value();
    appendKindJson(out);
    return out;
}

void Parameter::fromJson(const Json &json, ComponentReadContext &context)
{
    if (!json.is_object())
        throw AppException(label(*this) + ": the stored value is not a map");
    if (auto it = json.find("code"); it != json.end()) {
        if (it->is_null())
            compiler.code.clear();
        else if (it->is_string())
            compiler.code = it->get<std::string>();
        else
            typeError(*this, "code", "a text");
    }
    if (const Json &stored = jsonMember(json, "binding"); stored.is_object()) {
        binding = ValueSource::fromJson(stored);
        if (binding) {
            if (auto canonical = binding->canonicalCodeFor(compiler.code))
                compiler.code = *canonical;
        }
    }
    if (auto it = json.find("meta"); it != json.end()) {
        if (it->is_null())
            readMeta(Json::object());
        else if (it->is_object())
            readMeta(*it);
        else
            typeError(*this, "meta", "a map");
    } else {
        readMeta(json);
    }
    if (isUsable()) {
        const Json &usable = jsonMember(json, "usable");
        if (usable.is_object()) {
            usableName = jsonOptString(usable, "usable");
            usableInherited = jsonBool(usable, "inherited") && usableName.has_value();
        }
    }
    readKindJson(json, context);
}

Json Parameter::toShrinkJson(bool) const
{
    return compiler.code.empty() ? Json(nullptr) : Json(compiler.code);
}

bool Parameter::forEach(const std::function<bool(Parameter &)> &visitor)
{
    if (visitor(*this))
        return true;
    bool stopped = false;
    forEachChild(visitor, stopped);
    return stopped;
}

// ---- SimpleParameter

SimpleParameter::SimpleParameter(std::string name, std::string valueType, bool required, ParameterInfo info,
                                 std::optional<std::string> defaultValue)
    : Parameter(std::move(name), required, std::move(info)), type(std::move(valueType)),
      defaultValue(std::move(defaultValue))
{
    enable = required || this->defaultValue.has_value();
    if (this->defaultValue)
        compiler.code = *this->defaultValue;
}

void SimpleParameter::withDefaultValue(const std::string &code)
{
    defaultValue = code;
}

void SimpleParameter::withDefaultValue(double value)
{
    std::string text = std::isinf(value) ? (value > 0 ? "double.infinity" : "-double.infinity")
                                          : vyk::formatDouble(value);
    if (!initialValue || initialValue->empty())
        initialValue = text;
    defaultValue = text;
}

Json SimpleParameter::metaJson() const
{
    Json meta = Json::object();
    if (!required && (!enable || storedEnable == false))
        meta["enable"] = enable;
    if (hasBlocks(blockExpression))
        meta["blockExpression"] = *blockExpression;
    return meta;
}

void SimpleParameter::readMeta(const Json &meta)
{
    const Json &stored = jsonMember(meta, "enable");
    if (stored.is_boolean())
        storedEnable = stored.get<bool>();
    else if (!stored.is_null())
        typeError(*this, "enable", "a boolean");
    enable = stored.is_boolean() ? stored.get<bool>() : true;
    blockExpression = readBlockExpression(meta);
    if (!required && trimmed(compiler.code).empty())
        enable = false;
}

Json SimpleParameter::toShrinkJson(bool) const
{
    return compiler.code.empty() ? Json(nullptr) : Json(compiler.code);
}

// ---- BooleanParameter

BooleanParameter::BooleanParameter(std::string name, ParameterInfo info, bool required, std::optional<bool> value)
    : Parameter(std::move(name), required, std::move(info)), val(value), defaultValue(value)
{
    if (value)
        compiler.code = *value ? "true" : "false";
}

Json BooleanParameter::metaJson() const
{
    Json meta = Json::object();
    if (hasBlocks(blockExpression))
        meta["blockExpression"] = *blockExpression;
    return meta;
}

void BooleanParameter::readMeta(const Json &meta)
{
    blockExpression = readBlockExpression(meta);
}

Json BooleanParameter::toShrinkJson(bool) const
{
    return compiler.code.empty() ? Json(nullptr) : Json(compiler.code);
}

// ---- ChoiceParameter

ChoiceParameter::ChoiceParameter(std::vector<ParameterPtr> options, std::optional<std::string> name, bool required,
                                 int defaultValue, ParameterInfo info)
    : Parameter(std::move(name), required, std::move(info)), options(std::move(options)), defaultValue(defaultValue)
{
    if (!required) {
        this->options.insert(this->options.begin(), std::make_shared<NullParameter>());
        val = this->options.front();
    } else if (defaultValue >= 0 && size_t(defaultValue) < this->options.size()) {
        val = this->options[size_t(defaultValue)];
    }
}

ParameterPtr ChoiceParameter::cloneParameter() const
{
    auto copy = std::make_shared<ChoiceParameter>(*this);
    copy->val.reset();
    for (size_t i = 0; i < options.size(); ++i) {
        copy->options[i] = options[i]->cloneParameter();
        if (options[i] == val)
            copy->val = copy->options[i];
    }
    return copy;
}

ParameterPtr ChoiceParameter::update(int index)
{
    if (index < 0 || size_t(index) >= options.size())
        throw AppException(label(*this) + ": no option at index " + std::to_string(index));
    val = options[size_t(index)];
    return val;
}

void ChoiceParameter::updateParam(const ParameterPtr &option)
{
    if (option == val)
        return;
    if (onChange)
        onChange(val, option);
    val = option;
}

void ChoiceParameter::resetParameter()
{
    if (defaultValue >= 0 && size_t(defaultValue) < options.size())
        val = options[size_t(defaultValue)];
    else
        val.reset();
}

std::optional<int> ChoiceParameter::selectedIndex() const
{
    for (size_t i = 0; i < options.size(); ++i) {
        if (options[i] == val)
            return int(i);
    }
    return std::nullopt;
}

void ChoiceParameter::forEachChild(const std::function<bool(Parameter &)> &visitor, bool &stopped)
{
    if (!stopped && val)
        stopped = val->forEach(visitor);
}

Json ChoiceParameter::metaJson() const
{
    Json meta = Json::object();
    if (auto index = selectedIndex())
        meta["choice"] = *index;
    return meta;
}

void ChoiceParameter::readMeta(const Json &meta)
{
    const Json &choice = jsonMember(meta, "choice");
    if (choice.is_null())
        return;
    if (!choice.is_number_integer())
        typeError(*this, "choice", "an integer");
    int64_t index = choice.get<int64_t>();
    if (index >= 0 && size_t(index) < options.size())
        val = options[size_t(index)];
}

void ChoiceParameter::appendKindJson(Json &json) const
{
    json["val"] = val ? val->toJson() : Json(nullptr);
}

void ChoiceParameter::readKindJson(const Json &json, ComponentReadContext &context)
{
    const Json &stored = jsonMember(json, "val");
    if (!stored.is_null() && val)
        val->fromJson(stored, context);
}

Json ChoiceParameter::toShrinkJson(bool withId) const
{
    auto index = selectedIndex();
    if (!index || !val)
        return nullptr;
    std::string key = val->idName();
    Json out = Json::object();
    out[key.empty() ? std::string("null") : key] = val->toShrinkJson(withId);
    return out;
}

// ---- ChoiceValueParameter

ChoiceValueParameter::ChoiceValueParameter(std::optional<std::string> defaultKey, std::string name,
                                           std::vector<std::pair<std::string, std::string>> options, bool required,
                                           ParameterInfo info)
    : Parameter(std::move(name), required, std::move(info)), options(std::move(options)),
      defaultValue(std::move(defaultKey))
{
}

void ChoiceValueParameter::withDefaultValue(const std::string &key)
{
    defaultValue = key;
    if (required)
        selectedKey = key;
}

void ChoiceValueParameter::appendKindJson(Json &json) const
{
    json["value"] = selectedKey;
}

void ChoiceValueParameter::readKindJson(const Json &json, ComponentReadContext &)
{
    selectedKey = jsonMember(json, "value");
}

Json ChoiceValueParameter::toShrinkJson(bool) const
{
    if (selectedKey.is_null())
        return nullptr;
    if (defaultValue && selectedKey.is_string() && selectedKey.get<std::string>() == *defaultValue)
        return nullptr;
    return selectedKey;
}

// ---- ComplexParameter

ComplexParameter::ComplexParameter(std::vector<ParameterPtr> params, std::optional<std::string> name, bool required,
                                   ParameterInfo info, std::optional<bool> enable)
    : Parameter(std::move(name), required, std::move(info)), params(std::move(params)),
      enable(enable.value_or(required))
{
}

ParameterPtr ComplexParameter::cloneParameter() const
{
    auto copy = std::make_shared<ComplexParameter>(*this);
    for (auto &p : copy->params)
        p = p->cloneParameter();
    return copy;
}

void ComplexParameter::forEachChild(const std::function<bool(Parameter &)> &visitor, bool &stopped)
{
    for (auto &p : params) {
        if (stopped)
            return;
        stopped = p->forEach(visitor);
    }
}

Json ComplexParameter::metaJson() const
{
    Json meta = Json::object();
    if (!required)
        meta["enable"] = enable;
    return meta;
}

void ComplexParameter::readMeta(const Json &meta)
{
    const Json &stored = jsonMember(meta, "enable");
    if (!stored.is_null() && !stored.is_boolean())
        typeError(*this, "enable", "a boolean");
    enable = stored.is_boolean() ? stored.get<bool>() : true;
}

void ComplexParameter::appendKindJson(Json &json) const
{
    Json list = Json::array();
    for (const auto &p : params)
        list.push_back(p->toJson());
    json["params"] = std::move(list);
}

void ComplexParameter::readKindJson(const Json &json, ComponentReadContext &context)
{
    const Json &stored = jsonMember(json, "params");
    if (!stored.is_null() && !stored.is_array())
        typeError(*this, "params", "a list");
    if (stored.is_array()) {
        for (size_t i = 0; i < stored.size() && i < params.size(); ++i) {
            if (!stored[i].is_object())
                typeError(*this, "params", "a list of maps");
            params[i]->fromJson(stored[i], context);
        }
    }
    if (required)
        enable = true;
}

Json ComplexParameter::toShrinkJson(bool withId) const
{
    Json out = Json::object();
    for (const auto &p : params) {
        Json v = p->toShrinkJson(withId);
        if (v.is_null())
            continue;
        if (p->info.kind == ParameterInfo::Kind::innerObject && p->info.name.empty() &&
            p->info.className == "GoogleFonts.getFont" && v.is_object()) {
            for (auto it = v.begin(); it != v.end(); ++it)
                out[it.key()] = it.value();
            continue;
        }
        std::string key = p->idName();
        if (!key.empty())
            out[key] = std::move(v);
    }
    return out;
}

// ---- ListParameter

ListParameter::ListParameter(std::function<ParameterPtr()> generator, std::optional<std::string> name, bool required,
                             ParameterInfo info)
    : Parameter(std::move(name), required, std::move(info)), generator(std::move(generator))
{
}

ParameterPtr ListParameter::cloneParameter() const
{
    auto copy = std::make_shared<ListParameter>(*this);
    for (auto &p : copy->params)
        p = p->cloneParameter();
    return copy;
}

void ListParameter::forEachChild(const std::function<bool(Parameter &)> &visitor, bool &stopped)
{
    for (auto &p : params) {
        if (stopped)
            return;
        stopped = p->forEach(visitor);
    }
}

void ListParameter::appendKindJson(Json &json) const
{
    Json list = Json::array();
    for (const auto &p : params)
        list.push_back(p->toJson());
    json["params"] = std::move(list);
}

void ListParameter::readKindJson(const Json &json, ComponentReadContext &context)
{
    const Json &stored = jsonMember(json, "params");
    if (!stored.is_null() && !stored.is_array())
        typeError(*this, "params", "a list");
    params.clear();
    if (!stored.is_array() || !generator)
        return;
    for (const auto &entry : stored) {
        ParameterPtr item = generator();
        if (!item)
            continue;
        item->fromJson(entry, context);
        params.push_back(std::move(item));
    }
}

// ---- ComponentParameter

ComponentParameter::ComponentParameter(ParameterInfo info, std::function<ComponentPtr()> defaultBuilder,
                                       bool isRequired)
    : Parameter(std::nullopt, isRequired, std::move(info)), defaultBuilder(std::move(defaultBuilder))
{
    displayName = this->info.name;
}

ComponentParameter::ComponentParameter(const ComponentParameter &other)
    : Parameter(other), std::enable_shared_from_this<ComponentParameter>(), parent(other.parent),
      defaultBuilder(other.defaultBuilder)
{
}

ParameterPtr ComponentParameter::cloneParameter() const
{
    auto copy = std::make_shared<ComponentParameter>(*this);
    copy->parent.reset();
    for (const auto &c : components) {
        auto child = c->clone(nullptr, true, false);
        child->setParent(copy);
        copy->components.push_back(std::move(child));
    }
    return copy;
}

void ComponentParameter::addComponent(const ComponentPtr &component)
{
    if (!component)
        return;
    component->setParent(weak_from_this().lock());
    components.push_back(component);
}

void ComponentParameter::replace(const ComponentPtr &old, const ComponentPtr &replacement)
{
    auto it = std::find(components.begin(), components.end(), old);
    if (it == components.end() || !replacement)
        return;
    *it = replacement;
    replacement->setParent(weak_from_this().lock());
    if (old && old->parentParameter().get() == this)
        old->clearParent();
}

void ComponentParameter::removeComponent(const ComponentPtr &component, bool removeAll)
{
    auto it = std::find(components.begin(), components.end(), component);
    if (it == components.end())
        return;
    ComponentPtr heir;
    if (!removeAll) {
        if (auto holder = std::dynamic_pointer_cast<Holder>(component))
            heir = holder->child;
        else if (auto multi = std::dynamic_pointer_cast<MultiHolder>(component); multi && !multi->children.empty())
            heir = multi->children.front();
    }
    if (component->parentParameter().get() == this)
        component->clearParent();
    if (heir) {
        *it = heir;
        heir->setParent(weak_from_this().lock());
    } else {
        components.erase(it);
    }
}

void ComponentParameter::appendKindJson(Json &json) const
{
    Json list = Json::array();
    for (const auto &c : components)
        list.push_back(c->toJson());
    json["components"] = std::move(list);
}

void ComponentParameter::readKindJson(const Json &json, ComponentReadContext &context)
{
    components.clear();
    const Json &stored = jsonMember(json, "components");
    if (!stored.is_array())
        return;
    auto self = weak_from_this().lock();
    for (const auto &entry : stored) {
        if (!entry.is_object() || !entry.contains("name"))
            continue;
        auto component = Component::fromJson(entry, context);
        component->setParent(self);
        components.push_back(std::move(component));
    }
}

Json ComponentParameter::toShrinkJson(bool withId) const
{
    if (components.empty())
        return nullptr;
    return components.front()->toShrinkJson(withId);
}

// ---- ChoiceValueListParameter

ChoiceValueListParameter::ChoiceValueListParameter(int defaultIndex, ViewBuilder selectedBuilder,
                                                   ViewBuilder optionBuilder, std::vector<std::string> options)
    : Parameter(std::string("Font - Family"), true), options(std::move(options)),
      optionBuilder(std::move(optionBuilder)), defaultIndex(defaultIndex), selectedBuilder(std::move(selectedBuilder))
{
    config = VisualConfig{0.5, std::nullopt, false};
}

const std::string &ChoiceValueListParameter::selected() const
{
    static const std::string none;
    if (options.empty())
        return none;
    int index = val.value_or(defaultIndex);
    if (index < 0 || size_t(index) >= options.size())
        return options.front();
    return options[size_t(index)];
}

Json ChoiceValueListParameter::toShrinkJson(bool) const
{
    return val ? Json(selected()) : Json(nullptr);
}

void ChoiceValueListParameter::appendKindJson(Json &json) const
{
    if (val)
        json["val"] = *val;
}

void ChoiceValueListParameter::readKindJson(const Json &json, ComponentReadContext &)
{
    const Json &stored = jsonMember(json, "val");
    if (stored.is_null()) {
        val.reset();
        return;
    }
    if (!stored.is_number_integer())
        typeError(*this, "val", "an integer");
    val = int(stored.get<int64_t>());
}

// ---- CodeParameter

CodeParameter::CodeParameter(ParameterInfo info) : Parameter(std::string("painter"), true, std::move(info))
{
    actionCode = "\n void paint(Canvas canvas,Size size){\n  // TODO: implement your logic here\n  \n  }\n  \n"
                 "  bool shouldRepaint(painter) => true;\n  ";
}

Json CodeParameter::metaJson() const
{
    Json meta = Json::object();
    if (hasBlocks(blockExpression))
        meta["blockExpression"] = *blockExpression;
    return meta;
}

void CodeParameter::readMeta(const Json &meta)
{
    blockExpression = readBlockExpression(meta);
}

void CodeParameter::appendKindJson(Json &json) const
{
    json["actionCode"] = actionCode;
}

void CodeParameter::readKindJson(const Json &json, ComponentReadContext &)
{
    actionCode = jsonString(json, "actionCode");
}

} // namespace brevane

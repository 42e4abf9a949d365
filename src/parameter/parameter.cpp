#include "parameter/parameter.h"
#include "common/text_utils.h"

#include "common/app_exception.h"
#include "models/vyk_ui_core/component/component_model.h"
#include "parameter/string_operation.h"
#include "compiler/processor/runtime.h"

#include <cmath>
#include <stdexcept>
#include <typeinfo>

namespace brevane {

std::string parameterKindName(ParameterKind kind)
{
    switch (kind) {
    case ParameterKind::simple: return "SimpleParameter";
    case ParameterKind::boolean: return "BooleanParameter";
    case ParameterKind::choice: return "ChoiceParameter";
    case ParameterKind::choiceValue: return "ChoiceValueParameter";
    case ParameterKind::choiceValueList: return "ChoiceValueListParameter";
    case ParameterKind::complex: return "ComplexParameter";
    case ParameterKind::list: return "ListParameter";
    case ParameterKind::component: return "ComponentParameter";
    case ParameterKind::code: return "CodeParameter";
    case ParameterKind::constant: return "ConstantValueParameter";
    case ParameterKind::null: return "NullParameter";
    }
    return "Parameter";
}

namespace {

std::string label(const Parameter &p)
{
    return "Parameter \"" + p.displayName.value_or(p.idName()) + "\"";
}

[[noreturn]] void typeError(const Parameter &p, const std::string &key, const char *expected)
{
    throw AppException(label(p) + ": \"" + key + "\" is not " + expected);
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

template<typename T>
const T &sameKind(const Parameter &source, const Parameter &destination)
{
    const T *typed = dynamic_cast<const T *>(&source);
    if (!typed)
        throw std::invalid_argument("Cannot copy " + source.typeName() + " into " + destination.typeName());
    return *typed;
}

// Walks a list whose length must not change during the walk.
void walkList(const std::vector<ParameterPtr> &list, const std::function<bool(Parameter &)> &visitor, bool &stopped)
{
    const size_t length = list.size();
    for (size_t i = 0; i < length && !stopped; ++i) {
        if (list[i])
            stopped = list[i]->forEach(visitor);
        if (list.size() != length)
            throw std::logic_error("Concurrent modification during iteration: parameter list changed");
    }
}

} // namespace

bool ParameterInfo::operator==(const ParameterInfo &other) const
{
    if (kind != other.kind)
        return false;
    switch (kind) {
    case Kind::simple: return true;
    case Kind::named: return name == other.name && optional == other.optional && defaultCode == other.defaultCode;
    case Kind::innerObject: return className == other.className && name == other.name && optional == other.optional;
    }
    return false;
}

std::string paramInputTypeText(ParamInputType type)
{
    switch (type) {
    case ParamInputType::simple: return "ParamInputType.simple";
    case ParamInputType::multiline: return "ParamInputType.multiline";
    case ParamInputType::color: return "ParamInputType.color";
    case ParamInputType::image: return "ParamInputType.image";
    case ParamInputType::sliderZeroToOne: return "ParamInputType.sliderZeroToOne";
    }
    return "ParamInputType.simple";
}

std::string paramTypeText(ParamType) { return "ParamType.none"; }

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

std::string Parameter::typeName() const { return "Parameter"; }

void Parameter::withRequired(bool value) { required = value; }

void Parameter::withInfo(std::optional<ParameterInfo> value)
{
    info = value ? std::move(*value) : ParameterInfo::simple();
}

void Parameter::withChangeNamed(const std::optional<std::string> &name)
{
    if (info.isNamed())
        info = name ? ParameterInfo::named(*name, info.optional) : ParameterInfo::simple();
    else if (info.isInnerObject())
        info = ParameterInfo::inner(info.className, name.value_or(std::string()), info.optional);
}

void Parameter::withNamedParamInfoAndSameDisplayName(const std::string &name, bool inner, bool optional)
{
    if (inner && info.isInnerObject())
        info = ParameterInfo::inner(info.className, name, info.optional);
    else
        info = ParameterInfo::named(name, optional, info.isNamed() ? info.defaultCode : std::nullopt);
    displayName = StringOperation::toNormalCase(name);
}

void Parameter::withInnerNamedParamInfoAndDisplayName()
{
    info = ParameterInfo::inner("BoxDecoration", "indicator", false);
    displayName = StringOperation::toNormalCase("indicator");
}

void Parameter::setCode(const std::optional<std::string> &code)
{
    if (!code)
        return;
    // Bound code is one of the binding's own forms; once edited away from
    // them the binding no longer describes the value.
    binding = BoundCode::afterCodeEdit(binding, *code);
}

void Parameter::cloneOf(const Parameter &source)
{
    if (isUsable() && source.isUsable())
        usableName = source.usableName;
    compiler.code = source.compiler.code;
    binding = source.binding;
    cloneKindOf(source);
}

void Parameter::cloneKindOf(const Parameter &source)
{
    throw AppException("Clone parameter type: " + source.typeName());
}

bool Parameter::equals(const Parameter &other) const { return kind() == other.kind(); }

bool Parameter::isEqual(const Parameter &other) const
{
    return typeid(*this) == typeid(other) && typeName() == other.typeName() && equals(other);
}

bool Parameter::listEqualsParam(const std::vector<ParameterPtr> &a, const std::vector<ParameterPtr> &b)
{
    if (a.size() != b.size())
        return false;
    if (&a == &b)
        return true;
    for (size_t i = 0; i < a.size(); ++i) {
        if (!a[i] || !b[i]) {
            if (a[i] != b[i])
                return false;
            continue;
        }
        if (typeid(*a[i]) != typeid(*b[i]) || !a[i]->equals(*b[i]))
            return false;
    }
    return true;
}

std::string Parameter::idName() const
{
    if (auto argument = info.argumentName())
        return StringOperation::toLower(*argument);
    if (displayName)
        return StringOperation::toLower(*displayName);
    return {};
}

Json Parameter::toJson() const
{
    Json meta = metaJson();
    Json out = Json::object();
    // Room for every key up front: growing the member list one by one
    // reallocates it several times for each of the many parameters written.
    out.get_ref<Json::object_t &>().reserve(4 + meta.size());
    out["code"] = compiler.code;
    if (binding)
        out["binding"] = binding->toJson();
    if (isUsable() && usableName) {
        Json usable = Json::object();
        usable["usable"] = *usableName;
        usable["inherited"] = usableInherited;
        out["usable"] = std::move(usable);
    }
    if (meta.is_object()) {
        for (auto it = meta.begin(); it != meta.end(); ++it)
            out[it.key()] = std::move(it.value());
    }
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
        // ---- params5: a typed number comes back inside the option's range
        if (auto *simple = dynamic_cast<SimpleParameter *>(this))
            compiler.code = simple->normalizeLiteralCode(std::move(compiler.code));
        // ---- end params5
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

Json SimpleParameter::metaJson() const
{
    Json meta; // stays null, not an empty map, when there is nothing to write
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
    if (!required && trimmedText(compiler.code).empty())
        enable = false;
}

Json SimpleParameter::toShrinkJson(bool) const
{
    return compiler.code.empty() ? Json(nullptr) : Json(compiler.code);
}

void SimpleParameter::withRequired(bool value)
{
    if (value == required)
        return;
    required = value;
    requiredChanged();
}

void SimpleParameter::setCode(const std::optional<std::string> &code)
{
    if (!code)
        return;
    Parameter::setCode(code);
    compiler.code = *code;
    enable = true;
}

void SimpleParameter::withDefaultValue(int64_t value)
{
    if (!initialValue || initialValue->empty())
        initialValue = std::to_string(value);
    withDefaultValue(std::to_string(value));
}

void SimpleParameter::withDefaultValue(double value)
{
    // The default is kept as code: infinities in their Dart spelling.
    const std::string text = std::isinf(value) ? (value > 0 ? "double.infinity" : "-double.infinity")
                                               : vyk::formatDouble(value);
    if (!initialValue || initialValue->empty())
        initialValue = text;
    withDefaultValue(text);
}

void SimpleParameter::withDefaultValue(bool value) { withDefaultValue(std::string(value ? "true" : "false")); }

void SimpleParameter::withDefaultValue(const std::string &code)
{
    defaultValue = code;
    if (required)
        requiredChanged();
}

void SimpleParameter::cloneKindOf(const Parameter &source)
{
    const auto &simple = sameKind<SimpleParameter>(source, *this);
    enable = simple.enable;
    blockExpression = simple.blockExpression;
}

bool SimpleParameter::equals(const Parameter &other) const
{
    const auto *simple = dynamic_cast<const SimpleParameter *>(&other);
    return simple && simple->type == type;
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
    Json meta; // stays null, not an empty map, when there is nothing to write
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

void BooleanParameter::setCode(const std::optional<std::string> &code)
{
    if (!code)
        return;
    Parameter::setCode(code);
    compiler.code = *code;
}

void BooleanParameter::cloneKindOf(const Parameter &source)
{
    const auto &boolean = sameKind<BooleanParameter>(source, *this);
    val = boolean.val;
    blockExpression = boolean.blockExpression;
}

// ---- ChoiceParameter

ChoiceParameter::ChoiceParameter(std::vector<ParameterPtr> options, std::optional<std::string> name, bool required,
                                 int defaultValue, ParameterInfo info)
    : Parameter(std::move(name), required, std::move(info)), options(std::move(options)), defaultValue(defaultValue)
{
    if (!required)
        this->options.insert(this->options.begin(), std::make_shared<NullParameter>());
    resetParameter();
}

void ChoiceParameter::resetParameter()
{
    val = defaultValue >= 0 && size_t(defaultValue) < options.size() ? options[size_t(defaultValue)] : nullptr;
}

ParameterPtr ChoiceParameter::update(int index)
{
    if (index < 0 || size_t(index) >= options.size())
        throw std::out_of_range("Choice index " + std::to_string(index) + " is outside the " +
                                std::to_string(options.size()) + " options");
    val = options[size_t(index)];
    return val;
}

void ChoiceParameter::updateParam(const ParameterPtr &alternative)
{
    if (alternative == val)
        return;
    if (onChange)
        onChange(val, alternative);
    val = alternative;
}

void ChoiceParameter::withRequired(bool value)
{
    if (value == required)
        return;
    required = value;
    if (value) {
        if (!options.empty() && options.front()->kind() == ParameterKind::null)
            options.erase(options.begin());
    } else {
        options.insert(options.begin(), std::make_shared<NullParameter>());
    }
    resetParameter();
}

bool ChoiceParameter::equals(const Parameter &other) const
{
    const auto *choice = dynamic_cast<const ChoiceParameter *>(&other);
    return choice && listEqualsParam(choice->options, options);
}

void ChoiceParameter::cloneKindOf(const Parameter &source)
{
    const auto &choice = sameKind<ChoiceParameter>(source, *this);
    if (choice.options.size() > options.size())
        throw std::out_of_range("Cannot copy " + std::to_string(choice.options.size()) + " options into " +
                                std::to_string(options.size()));
    for (size_t i = 0; i < choice.options.size(); ++i)
        options[i]->cloneOf(*choice.options[i]);
    auto index = choice.selectedIndex();
    val = index ? options[size_t(*index)] : nullptr;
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
    if (!stopped && val) {
        ParameterPtr chosen = val; // the walk may change the choice
        stopped = chosen->forEach(visitor);
    }
}

Json ChoiceParameter::metaJson() const
{
    Json meta; // stays null, not an empty map, when there is nothing to write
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
                                           ChoiceOptions options, bool required, ParameterInfo info)
    : Parameter(std::move(name), required, std::move(info)), options(std::move(options)),
      defaultValue(std::move(defaultKey))
{
}

void ChoiceValueParameter::appendKindJson(Json &json) const
{
    json["value"] = selectedKey;
}

void ChoiceValueParameter::readKindJson(const Json &json, ComponentReadContext &)
{
    selectedKey = jsonMember(json, "value");
}

void ChoiceValueParameter::withDefaultValue(const std::string &key)
{
    defaultValue = key;
    if (required)
        selectedKey = key;
}

bool ChoiceValueParameter::equals(const Parameter &other) const
{
    const auto *choice = dynamic_cast<const ChoiceValueParameter *>(&other);
    if (!choice || choice->options.size() != options.size())
        return false;
    if (choice->options.sharesListWith(options))
        return true;
    // Map equality: the same keys with equal values, in any order.
    for (const auto &option : options) {
        auto it = std::find_if(choice->options.begin(), choice->options.end(),
                               [&](const auto &entry) { return entry.first == option.first; });
        if (it == choice->options.end() || it->second != option.second)
            return false;
    }
    return true;
}

void ChoiceValueParameter::cloneKindOf(const Parameter &source)
{
    selectedKey = sameKind<ChoiceValueParameter>(source, *this).selectedKey;
}

Json ChoiceValueParameter::toShrinkJson(bool) const
{
    if (selectedKey.is_null())
        return nullptr;
    if (defaultValue && selectedKey.is_string() && selectedKey.get<std::string>() == *defaultValue)
        return nullptr;
    return selectedKey;
}

// ---- ChoiceValueListParameter

ChoiceValueListParameter::ChoiceValueListParameter(int defaultIndex, ViewBuilder selectedBuilder,
                                                   ViewBuilder optionBuilder, std::vector<std::string> options)
    : Parameter(std::string("Font - Family"), true), options(std::move(options)),
      optionBuilder(std::move(optionBuilder)), defaultIndex(defaultIndex), selectedBuilder(std::move(selectedBuilder))
{
    config = VisualConfig{0.5, std::nullopt, false};
}

std::optional<std::string> ChoiceValueListParameter::rawValue() const
{
    if (options.empty())
        return std::nullopt;
    const int index = val.value_or(defaultIndex);
    if (index < 0 || size_t(index) >= options.size())
        return options.front();
    return options[size_t(index)];
}

const std::string &ChoiceValueListParameter::selected() const
{
    static const std::string none;
    if (options.empty())
        return none;
    const int index = val.value_or(defaultIndex);
    if (index < 0 || size_t(index) >= options.size())
        return options.front();
    return options[size_t(index)];
}

Json ChoiceValueListParameter::toShrinkJson(bool) const
{
    auto value = rawValue();
    if (!value)
        return nullptr;
    if (defaultIndex >= 0 && size_t(defaultIndex) < options.size() && options[size_t(defaultIndex)] == *value)
        return nullptr;
    return *value;
}

bool ChoiceValueListParameter::equals(const Parameter &other) const
{
    const auto *list = dynamic_cast<const ChoiceValueListParameter *>(&other);
    return list && list->options == options;
}

void ChoiceValueListParameter::appendKindJson(Json &json) const
{
    json["val"] = val ? Json(*val) : Json(nullptr);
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

void ChoiceValueListParameter::cloneKindOf(const Parameter &source)
{
    val = sameKind<ChoiceValueListParameter>(source, *this).val;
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
    walkList(params, visitor, stopped);
}

void ComplexParameter::withRequired(bool value)
{
    if (value == required)
        return;
    required = value;
    enable = value;
}

bool ComplexParameter::equals(const Parameter &other) const
{
    const auto *complex = dynamic_cast<const ComplexParameter *>(&other);
    return complex && listEqualsParam(complex->params, params);
}

void ComplexParameter::cloneKindOf(const Parameter &source)
{
    const auto &complex = sameKind<ComplexParameter>(source, *this);
    required = complex.required;
    if (complex.params.size() > params.size())
        throw std::out_of_range("Cannot copy " + std::to_string(complex.params.size()) + " sub-parameters into " +
                                std::to_string(params.size()));
    for (size_t i = 0; i < complex.params.size(); ++i)
        params[i]->cloneOf(*complex.params[i]);
    enable = complex.enable;
}

Json ComplexParameter::metaJson() const
{
    Json meta; // stays null, not an empty map, when there is nothing to write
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
    list.get_ref<Json::array_t &>().reserve(params.size());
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
    if (migrate)
        migrate(params);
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
    walkList(params, visitor, stopped);
}

bool ListParameter::equals(const Parameter &other) const
{
    return typeid(other) == typeid(ListParameter) && static_cast<const ListParameter &>(other).type == type;
}

void ListParameter::cloneKindOf(const Parameter &source)
{
    const auto &list = sameKind<ListParameter>(source, *this);
    params.clear();
    if (!generator)
        return;
    for (const auto &item : list.params) {
        ParameterPtr made = generator();
        if (!made || !item)
            continue;
        made->cloneOf(*item);
        params.push_back(std::move(made));
    }
}

void ListParameter::appendKindJson(Json &json) const
{
    Json list = Json::array();
    list.get_ref<Json::array_t &>().reserve(params.size());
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

std::vector<std::shared_ptr<ComponentParameter>> ComponentParameter::cloneCounterparts() const
{
    std::vector<std::shared_ptr<ComponentParameter>> out;
    auto owner = parent.lock();
    if (!owner || owner->clones.empty())
        return out;
    // Position in the owner's parameters, else among its component parameters.
    auto findIn = [this](const auto &list) -> std::optional<size_t> {
        for (size_t i = 0; i < list.size(); ++i)
            if (list[i].get() == this)
                return i;
        return std::nullopt;
    };
    auto inParameters = findIn(owner->parameters);
    auto inComponentParameters = inParameters ? std::nullopt : findIn(owner->componentParameters);
    if (!inParameters && !inComponentParameters)
        return out;
    for (const auto &clone : owner->clones) {
        if (!clone)
            continue;
        std::shared_ptr<ComponentParameter> counterpart;
        if (inParameters && *inParameters < clone->parameters.size())
            counterpart = std::dynamic_pointer_cast<ComponentParameter>(clone->parameters[*inParameters]);
        else if (inComponentParameters && *inComponentParameters < clone->componentParameters.size())
            counterpart = clone->componentParameters[*inComponentParameters];
        if (counterpart && counterpart.get() != this)
            out.push_back(std::move(counterpart));
    }
    return out;
}

void ComponentParameter::addComponent(const ComponentPtr &component, std::optional<size_t> index, bool reflect)
{
    if (!component)
        return;
    if (index && *index > components.size())
        throw std::out_of_range("Component index " + std::to_string(*index) + " is outside 0..." +
                                std::to_string(components.size()));
    auto self = weak_from_this().lock();
    component->setParent(self);
    components.insert(index ? components.begin() + std::ptrdiff_t(*index) : components.end(), component);
    if (!reflect)
        return;
    for (const auto &counterpart : cloneCounterparts()) {
        auto copy = component->clone(counterpart, false, true);
        size_t at = index ? std::min(*index, counterpart->components.size()) : counterpart->components.size();
        counterpart->addComponent(copy, at, true);
    }
}

void ComponentParameter::replace(const ComponentPtr &old, const ComponentPtr &replacement)
{
    auto it = std::find(components.begin(), components.end(), old);
    if (it == components.end())
        throw std::out_of_range("The component to replace is not held by parameter \"" +
                                displayName.value_or(idName()) + "\"");
    if (!replacement)
        return;
    const size_t index = size_t(it - components.begin());
    *it = replacement;
    replacement->setParent(weak_from_this().lock());
    if (old && old->parentParameter().get() == this)
        old->clearParent();
    for (const auto &counterpart : cloneCounterparts()) {
        auto copy = replacement->clone(counterpart, false, true);
        if (index < counterpart->components.size())
            counterpart->replace(counterpart->components[index], copy);
        else
            counterpart->addComponent(copy, std::nullopt, false);
    }
}

size_t ComponentParameter::removeComponent(const ComponentPtr &component, bool removeAll)
{
    auto it = std::find(components.begin(), components.end(), component);
    if (it == components.end())
        throw std::out_of_range("The component to remove is not held by parameter \"" +
                                displayName.value_or(idName()) + "\"");
    const size_t index = size_t(it - components.begin());
    ComponentPtr heir;
    if (!removeAll) {
        if (auto holder = std::dynamic_pointer_cast<Holder>(component))
            heir = holder->child;
        else if (auto multi = std::dynamic_pointer_cast<MultiHolder>(component); multi && !multi->children.empty())
            heir = multi->children.front();
    }
    components.erase(it);
    if (component->parentParameter().get() == this)
        component->clearParent();
    if (heir)
        addComponent(heir, index, false);
    for (const auto &counterpart : cloneCounterparts()) {
        if (index < counterpart->components.size())
            counterpart->removeComponent(counterpart->components[index], removeAll);
    }
    return index;
}

bool ComponentParameter::equals(const Parameter &other) const
{
    return dynamic_cast<const ComponentParameter *>(&other) != nullptr;
}

void ComponentParameter::cloneKindOf(const Parameter &source)
{
    const auto &from = sameKind<ComponentParameter>(source, *this);
    auto self = weak_from_this().lock();
    components.clear();
    for (const auto &c : from.components) {
        if (!c)
            continue;
        auto copy = c->clone(self, true, false);
        copy->setParent(self);
        components.push_back(std::move(copy));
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

// ---- CodeParameter

CodeParameter::CodeParameter(ParameterInfo info) : Parameter(std::string("painter"), true, std::move(info))
{
    actionCode = "\n void paint(Canvas canvas,Size size){\n  // TODO: implement your logic here\n  \n  }\n  \n"
                 "  bool shouldRepaint(painter) => true;\n  ";
}

Json CodeParameter::metaJson() const
{
    Json meta; // stays null, not an empty map, when there is nothing to write
    if (hasBlocks(blockExpression))
        meta["blockExpression"] = *blockExpression;
    return meta;
}

void CodeParameter::readMeta(const Json &meta)
{
    blockExpression = readBlockExpression(meta);
}

bool CodeParameter::equals(const Parameter &other) const
{
    const auto *code = dynamic_cast<const CodeParameter *>(&other);
    return code && code->type == type;
}

void CodeParameter::cloneKindOf(const Parameter &source)
{
    const auto &code = sameKind<CodeParameter>(source, *this);
    actionCode = code.actionCode;
    blockExpression = code.blockExpression;
}

void CodeParameter::appendKindJson(Json &json) const
{
    json["actionCode"] = actionCode;
}

void CodeParameter::readKindJson(const Json &json, ComponentReadContext &)
{
    actionCode = jsonString(json, "actionCode");
}

// ---- ConstantValueParameter

bool ConstantValueParameter::equals(const Parameter &other) const
{
    return dynamic_cast<const ConstantValueParameter *>(&other) != nullptr;
}

void ConstantValueParameter::cloneKindOf(const Parameter &source)
{
    sameKind<ConstantValueParameter>(source, *this);
    constantValueString = "BorderSide.none";
    paramType = ParamType::none;
}

} // namespace brevane

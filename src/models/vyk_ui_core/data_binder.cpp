#include "models/vyk_ui_core/data_binder.h"

#include "common/app_exception.h"
#include "components/rendering/render_values.h"
#include "compiler/data_type.h"
#include "compiler/processor/processor.h"
#include "compiler/processor/run_mode_guard.h"
#include "compiler/processor/runtime.h"
#include "compiler/processor/vyk_process_error.h"
#include "models/data_sources/column_coercion.h"
#include "models/export/typed_export.h"
#include "models/vyk_ui_core/collection_form_state.h"
#include "models/vyk_ui_core/collection_row_scope.h"
#include "models/vyk_ui_core/component/component_callbacks.h"
#include "models/vyk_ui_core/component/component_export.h"
#include "models/vyk_ui_core/component/component_model.h"
#include "models/vyk_ui_core/record_type.h"
#include "parameter/parameter.h"
#include "parameter/user_project_collection.h"
#include "toolkit/editing/text_editing_controller.h"
#include "toolkit/scheduler/scheduler_binding.h"

#include <QString>

#include <cctype>
#include <set>

namespace brevane {

std::unique_ptr<DataBinder> DataBinder::fromJson(const Json &json)
{
    const Json &typeValue = jsonMember(json, "type");
    std::string type = typeValue.is_string() ? typeValue.get<std::string>() : dumpJson(typeValue);
    if (type == "collection" || type == "sheet") {
        for (const char *key : {"collection", "field"})
            if (!jsonMember(json, key).is_string())
                throw AppException(std::string("A collection binder needs the text \"") + key + "\"");
        return std::make_unique<CollectionFieldBinder>(json);
    }
    if (type == "component")
        return std::make_unique<ComponentValueBinder>(jsonString(json, "targetComponentId"),
                                                      jsonString(json, "targetComponentName"));
    if (type == "self")
        throw AppException("SelfValueBinder should not be serialized");
    throw AppException("Unknown DataBinder type: " + type);
}

void DataBinder::applyInit(ControlValues &, Processor *) {}

void DataBinder::applyChange(ControlValues &, Processor *) {}

std::optional<std::string> DataBinder::validate(const std::string &) const
{
    return std::nullopt;
}

std::optional<std::string> DataBinder::exportFieldDeclaration(Component &) const
{
    return std::nullopt;
}

// ---- collection field binder

CollectionFieldBinder::CollectionFieldBinder(std::string collection, std::string field)
    : dataType(ColumnType::string), m_collection(std::move(collection)), m_field(std::move(field))
{
}

CollectionFieldBinder::CollectionFieldBinder(const Json &document)
    : dataType(ColumnType::string), m_collection(jsonString(document, "collection")),
      m_field(jsonString(document, "field"))
{
    isRequired = jsonMember(document, "isRequired") == true;
    isPrimaryKey = jsonMember(document, "isPrimaryKey") == true;
    for (const Json &rule : jsonArray(document, "validations")) {
        std::string text;
        if (rule.is_string())
            text = rule.get<std::string>();
        else if (rule.is_object())
            text = jsonString(rule, "type") + (jsonHas(rule, "arg") ? ":" + jsonString(rule, "arg") : std::string());
        if (jsonHas(rule, "arg") && jsonMember(rule, "arg").is_number())
            text = jsonString(rule, "type") + ":" + jsonMember(rule, "arg").dump();
        if (auto parsed = parseValidationRule(text))
            validations.push_back(*parsed);
    }
    for (const Json &value : jsonArray(document, "enumValues"))
        enumValues.push_back(value.is_string() ? value.get<std::string>() : value.dump());
    if (const Json &type = jsonMember(document, "dataType"); type.is_string())
        dataType = columnTypeFromWire(type.get<std::string>());
    m_stored = document;
    m_storedFields = canonicalJson();
}

CollectionFieldBinder CollectionFieldBinder::forColumn(const std::string &collection, const CollectionSchema &schema,
                                                       const SchemaColumn &column)
{
    CollectionFieldBinder binder(collection, column.fieldName());
    binder.validations = column.validations;
    binder.enumValues = column.enumValues;
    if (schema.primaryKey)
        if (const SchemaColumn *key = schema.columnByName(*schema.primaryKey))
            binder.isPrimaryKey = key->fieldName() == binder.m_field;
    binder.adoptColumn(column);
    return binder;
}

void CollectionFieldBinder::adoptColumn(const SchemaColumn &column)
{
    dataType = column.dataType;
    isRequired = column.required && !column.readOnly;
}

Json CollectionFieldBinder::canonicalJson() const
{
    Json out = Json::object();
    out["type"] = "sheet";
    out["collection"] = m_collection;
    out["field"] = m_field;
    out["isRequired"] = isRequired;
    if (isPrimaryKey)
        out["isPrimaryKey"] = true;
    if (!validations.empty()) {
        Json rules = Json::array();
        for (const std::string &rule : validations)
            rules.push_back(validationRuleWire(rule));
        out["validations"] = std::move(rules);
    }
    if (!enumValues.empty())
        out["enumValues"] = enumValues;
    if (dataType != ColumnType::string)
        out["dataType"] = columnTypeWire(dataType);
    return out;
}

Json CollectionFieldBinder::toJson() const
{
    Json current = canonicalJson();
    if (m_stored && current == m_storedFields)
        return *m_stored;
    return current;
}

namespace {

// The bindable value's type; names the language does not know are classes.
DataType bindableType(const std::string &type)
{
    if (type.empty())
        return DataType::dynamicType();
    const DataType::KnownTypes known{[](const std::string &) { return true; }, {}};
    return DataType::codeToDatatype(type, known);
}

} // namespace

std::optional<std::string> CollectionFieldBinder::valueSlotTypeIssue(Component &component) const
{
    const auto bindable = component.bindableValue();
    if (!bindable || CollectionRowScope::exportScopeOf(component, m_collection) != CollectionRowExportScope::form)
        return std::nullopt;
    SchemaColumn own;
    own.name = m_field;
    own.dataType = dataType;
    own.required = isRequired;
    const DataType columnType = dataTypeForColumn(own).withNullable(false);
    const DataType valueType = bindableType(bindable->dataType);
    // The page loads the column into the value and saves the value back.
    if (TypedExportBoundary::acceptsType(columnType, valueType) &&
        TypedExportBoundary::acceptsType(valueType, columnType))
        return std::nullopt;
    const std::string columnCode = DataType::dataTypeToCode(columnType);
    const std::string valueCode = DataType::dataTypeToCode(valueType);
    const std::string &name = component.name;
    return name + " holds " + valueCode + ", but " + m_collection + "." + m_field + " is a " + columnTypeWire(dataType) +
           " column (" + columnCode + "), so the page can neither load the record's " + m_field +
           " into it nor save it back. Bind " + name + " to a " + valueCode + " column, or use an input that edits " +
           columnCode + " values.";
}

std::optional<std::string> CollectionFieldBinder::rowScopeExportError(Component &component) const
{
    const std::string &name = component.name;
    switch (CollectionRowScope::exportScopeOf(component, m_collection)) {
    case CollectionRowExportScope::form:
        return std::nullopt;
    case CollectionRowExportScope::shadowed:
        return name + " is inside a " + m_collection + " list item, but a nearer list or loader hides that row, so " +
               m_collection + "." + m_field + " cannot be bound. Move it out of the inner list/loader or remove the binding.";
    case CollectionRowExportScope::row:
        if (component.bindableValue())
            return std::nullopt;
        return name + " cannot bind " + m_collection + "." + m_field + " inside a " + m_collection +
               " list item: text inputs keep one controller per screen, not per row. Show the value with a Text bound "
               "to the item field, or edit it on the " + m_collection + " add/edit form.";
    }
    return std::nullopt;
}

SchemaColumn CollectionFieldBinder::runtimeColumn() const
{
    SchemaColumn column;
    column.name = m_field;
    column.dataType = dataType;
    column.required = isRequired;
    if (const DataCollectionRecord *record = RecordType::resolve(UserProjectCollection::openProject(), m_collection)) {
        const CollectionSchema schema = CollectionSchema::of(*record);
        if (const SchemaColumn *live = schema.columnByName(m_field)) {
            column.dataType = live->dataType;
            column.required = live->required && !live->readOnly;
        }
    }
    column.validations = validations;
    column.enumValues = enumValues;
    return column;
}

namespace {

std::optional<double> parseDouble(const std::string &text)
{
    bool ok = false;
    const double number = QString::fromStdString(text).trimmed().toDouble(&ok);
    return ok ? std::optional<double>(number) : std::nullopt;
}

} // namespace

vyk::Value bindableDefaultValue(const BindableValue &bindable, Processor *scope)
{
    if (!bindable.defaultValue)
        return {};
    const std::string text = QString::fromStdString(*bindable.defaultValue).trimmed().toStdString();
    if (text == "true" || text == "false")
        return vyk::Value::boolean(text == "true");
    bool isInt = false;
    const qlonglong whole = QString::fromStdString(text).toLongLong(&isInt);
    if (isInt)
        return vyk::Value::integer(whole);
    if (auto number = parseDouble(text))
        return vyk::Value::floating(*number);
    if (!scope)
        return {};
    RunModeGuard guard;
    Processor::operationType = OperationType::regular;
    try {
        ProcessorConfig config;
        config.onError = [](const VykProcessError &) {};
        return scope->cleanAndExecute(text, config);
    } catch (const std::exception &) {
        return {};
    }
}

namespace {

std::string textOf(const vyk::Value &value)
{
    return value.isNull() ? std::string() : vyk::toDisplayUtf8(nullptr, value);
}

} // namespace

vyk::Value CollectionFieldBinder::readValue(Component &component, Processor *scope)
{
    const auto row = CollectionRowScope::resolve(scope, m_collection);
    const vyk::Value raw = row ? row->read(m_field)
                               : CollectionFormState::getField(m_collection, m_field).value_or(vyk::Value());
    const auto bindable = component.bindableValue();
    const std::string type = bindable ? (bindable->dataType.empty() ? "dynamic" : bindable->dataType) : "";
    const SchemaColumn column = runtimeColumn();
    const auto fallback = [&](vyk::Value otherwise) {
        vyk::Value byDefault = bindable ? bindableDefaultValue(*bindable, scope) : vyk::Value();
        return byDefault.isNull() ? otherwise : byDefault;
    };
    if (type == "bool") {
        const vyk::Value coerced = coerceColumnValue(column, raw);
        return coerced.isBool() ? coerced : fallback(vyk::Value::boolean(false));
    }
    if (type == "double") {
        if (auto number = raw.isNull() ? std::nullopt : parseDouble(textOf(raw)))
            return vyk::Value::floating(*number);
        return fallback(vyk::Value::floating(0.0));
    }
    if (type == "dynamic" && column.dataType != ColumnType::string)
        return textOf(raw).empty() ? vyk::Value() : coerceColumnValue(column, raw);
    if (type == "dynamic" && row && !raw.isNull() && !raw.isString())
        return raw;
    const std::string text = textOf(raw);
    return text.empty() ? vyk::Value() : vyk::Value::utf8(text);
}

void CollectionFieldBinder::writeValue(Component &component, const vyk::Value &value, Processor *scope)
{
    vyk::Value toWrite = value;
    if (const auto bindable = component.bindableValue();
        bindable && bindable->nullToDefault && toWrite.isNull() && bindable->defaultValue)
        toWrite = bindableDefaultValue(*bindable, scope);
    const auto row = CollectionRowScope::resolve(scope, m_collection);
    if (!row) {
        CollectionFormState::setField(m_collection, m_field, vyk::Value::utf8(stringifyStoredValue(toWrite)));
        return;
    }
    if (const SchemaColumn column = runtimeColumn(); column.dataType != ColumnType::string && !toWrite.isNull())
        if (vyk::Value coerced = coerceColumnValue(column, toWrite); !coerced.isNull())
            toWrite = coerced;
    row->write(m_field, toWrite);
}

namespace {

toolkit::TextEditingControllerRef textControllerIn(DataBinder::ControlValues &controlValues)
{
    auto it = controlValues.find("controller");
    if (it == controlValues.end())
        return nullptr;
    if (const auto *controller = std::any_cast<toolkit::TextEditingControllerRef>(&it->second))
        return *controller;
    return nullptr;
}

} // namespace

void CollectionFieldBinder::applyInit(ControlValues &controlValues, Processor *scope)
{
    toolkit::TextEditingControllerRef controller = textControllerIn(controlValues);
    if (!controller || CollectionRowScope::resolve(scope, m_collection))
        return;
    const auto staged = CollectionFormState::getField(m_collection, m_field);
    const QString text = QString::fromStdString(staged ? textOf(*staged) : std::string());
    if (controller->text() == text)
        return;
    // Changing a controller notifies its fields, which must not happen while
    // the frame is being built.
    auto *binding = toolkit::SchedulerBinding::instance();
    if (binding && binding->scheduler() && binding->scheduler()->inFrame()) {
        std::weak_ptr<toolkit::TextEditingController> weak = controller;
        binding->scheduler()->addPostFrameCallback([weak, text] {
            if (auto live = weak.lock(); live && !live->isDisposed() && live->text() != text)
                live->setText(text);
        });
        return;
    }
    controller->setText(text);
}

void CollectionFieldBinder::applyChange(ControlValues &controlValues, Processor *scope)
{
    toolkit::TextEditingControllerRef controller = textControllerIn(controlValues);
    if (!controller || CollectionRowScope::resolve(scope, m_collection))
        return;
    CollectionFormState::setField(m_collection, m_field, vyk::Value::utf8(controller->text().toStdString()));
}

std::optional<std::string> CollectionFieldBinder::validate(const std::string &text) const
{
    return validateColumnValue(runtimeColumn(), text);
}

// ---- collection field binder: export

namespace {

const std::string kBlocked = "Brevane export blocked a collection binding: ";

// "bool", "int", "double", "String" (nullable without a default) or
// "dynamic".
std::string slotTypeText(const BindableValue &bindable)
{
    const std::string &type = bindable.dataType;
    if (type == "bool" || type == "int" || type == "double")
        return type;
    if (type == "String")
        return bindable.defaultValue ? "String" : "String?";
    return "dynamic";
}

std::string callbackValueOf(Component &component)
{
    const auto bindable = component.bindableValue();
    return bindable ? exportCallbackValue(*bindable) : std::string("value");
}

} // namespace

CollectionRowExportScope CollectionFieldBinder::exportScope(Component &component) const
{
    return CollectionRowScope::exportScopeOf(component, m_collection);
}

bool CollectionFieldBinder::isFormScoped(Component &component) const
{
    return exportScope(component) == CollectionRowExportScope::form;
}

bool CollectionFieldBinder::usesValueStorage(Component &component)
{
    return component.bindableValue().has_value();
}

void CollectionFieldBinder::requireCompatibleValueSlot(Component &component) const
{
    if (auto issue = valueSlotTypeIssue(component))
        throw ExportGenerationError("collection binding", m_collection + "." + m_field, *issue);
}

std::string CollectionFieldBinder::exportStorageExpression(Component &component) const
{
    if (!usesValueStorage(component))
        return exportControllerName(m_field) + ".text";
    requireCompatibleValueSlot(component);
    return exportValueName(m_field);
}

std::optional<std::string> CollectionFieldBinder::exportFieldDeclaration(Component &component) const
{
    const auto bindable = component.bindableValue();
    if (!bindable || !isFormScoped(component))
        return std::nullopt;
    return slotTypeText(*bindable) + " " + exportValueName(m_field) +
           (bindable->defaultValue ? " = " + *bindable->defaultValue : std::string()) + ";";
}

std::string CollectionFieldBinder::exportReadExpression(Component &component) const
{
    const std::string controller = exportControllerName(m_field);
    if (isFormScoped(component))
        return usesValueStorage(component) ? exportValueName(m_field)
                                           : "(" + controller + ".text.isEmpty ? null : " + controller + ".text)";
    if (auto error = rowScopeExportError(component))
        throw ExportStateError(kBlocked + *error);
    const std::string e = CollectionRowScope::exportFieldExpression(m_field);
    const auto bindable = component.bindableValue();
    const std::string type = bindable ? bindable->dataType : std::string();
    const std::string fallback = bindable && bindable->defaultValue ? *bindable->defaultValue : std::string();
    const auto orDefault = [&](const std::string &otherwise) { return fallback.empty() ? otherwise : fallback; };
    const bool optional = !isRequired;
    if (type == "bool") {
        if (dataType == ColumnType::boolean)
            return optional ? "(" + e + " ?? " + orDefault("false") + ")" : e;
        return "(" + e + " == true)";
    }
    if (type == "double") {
        if (dataType == ColumnType::integer || dataType == ColumnType::decimal)
            return optional ? "(" + e + " ?? 0).toDouble()" : e + ".toDouble()";
        return "(double.tryParse('${" + e + "}') ?? " + orDefault("0.0") + ")";
    }
    if (type == "int") {
        if (dataType == ColumnType::integer)
            return optional ? "(" + e + " ?? " + orDefault("0") + ")" : e;
        return "(int.tryParse('${" + e + "}') ?? " + orDefault("0") + ")";
    }
    if (type == "String" && dataType != ColumnType::string)
        return optional ? e + "?.toString()" : e + ".toString()";
    return e;
}

std::string CollectionFieldBinder::exportWriteStatement(Component &component) const
{
    if (isFormScoped(component)) {
        if (usesValueStorage(component))
            return "setState(() { " + exportValueName(m_field) + " = " + callbackValueOf(component) + "; });";
        return "setState(() { " + exportControllerName(m_field) + ".text = (value?.toString() ?? ''); });";
    }
    if (auto error = rowScopeExportError(component))
        throw ExportStateError(kBlocked + *error);
    return "setState(() { " +
           CollectionRowScope::exportWriteStatement(m_collection, m_field, callbackValueOf(component)) + " });";
}

std::string CollectionFieldBinder::exportRouteInitialization(Component &component,
                                                             const std::string &readExpression) const
{
    const auto bindable = component.bindableValue();
    if (!bindable)
        return exportControllerName(m_field) + ".text = " + readExpression + "?.toString() ?? '';";
    requireCompatibleValueSlot(component);
    const std::string &r = readExpression;
    const std::optional<std::string> &d = bindable->defaultValue;
    std::string x;
    if (bindable->dataType == "double")
        x = isRequired ? r + ".toDouble()" : r + "?.toDouble() ?? " + d.value_or("0.0");
    else if (bindable->dataType == "int")
        x = isRequired ? r + ".toInt()" : r + "?.toInt() ?? " + d.value_or("0");
    else
        x = !isRequired && d ? r + " ?? " + *d : r;
    return exportValueName(m_field) + " = " + x + ";";
}

// ---- component value binder

std::optional<ComponentValueBinder::ChainEnd> ComponentValueBinder::chainEnd(Component &component) const
{
    std::set<std::string> visited{component.id()};
    DataBinder *binder = const_cast<ComponentValueBinder *>(this);
    Component *current = &component;
    while (auto *link = dynamic_cast<ComponentValueBinder *>(binder)) {
        // Components outside any tree have nothing to point at.
        ComponentPtr root = current->weak_from_this().lock();
        if (!root)
            return std::nullopt;
        while (ComponentPtr parent = Component::getParent(*root))
            root = parent;
        ComponentPtr target;
        root->forEach([&](const ComponentPtr &each) {
            if (each->id() != link->targetComponentId)
                return false;
            target = each;
            return true;
        });
        if (!target || !visited.insert(target->id()).second)
            return std::nullopt;
        binder = target->effectiveValueBinder();
        if (!binder)
            return std::nullopt;
        current = target.get();
    }
    return ChainEnd{current, binder};
}

vyk::Value ComponentValueBinder::readValue(Component &component, Processor *scope)
{
    if (auto end = chainEnd(component))
        return end->binder->readValue(*end->component, scope);
    const auto bindable = component.bindableValue();
    return bindable ? bindableDefaultValue(*bindable, scope) : vyk::Value();
}

void ComponentValueBinder::writeValue(Component &component, const vyk::Value &value, Processor *scope)
{
    if (auto end = chainEnd(component))
        end->binder->writeValue(*end->component, value, scope);
}

std::string ComponentValueBinder::exportReadExpression(Component &component) const
{
    auto end = chainEnd(component);
    return end ? end->binder->exportReadExpression(*end->component) : std::string();
}

std::string ComponentValueBinder::exportWriteStatement(Component &component) const
{
    auto end = chainEnd(component);
    return end ? end->binder->exportWriteStatement(*end->component) : std::string();
}

// ---- self value binder

namespace {

Parameter *parameterAt(const Component &component, std::optional<int> index)
{
    if (!index || *index < 0 || size_t(*index) >= component.parameters.size())
        return nullptr;
    return component.parameters[size_t(*index)].get();
}

} // namespace

vyk::Value SelfValueBinder::readValue(Component &component, Processor *scope)
{
    const auto bindable = component.bindableValue();
    if (!bindable)
        return {};
    if (!bindable->ownValueParameterIndex) {
        if (storedValue && component.implicitValue && !component.implicitValue->isNull())
            return *component.implicitValue;
        return bindableDefaultValue(*bindable, scope);
    }
    if (storedValue && component.implicitValue)
        return *component.implicitValue;
    vyk::Value value;
    if (Parameter *own = parameterAt(component, bindable->ownValueParameterIndex)) {
        try {
            value = toVykValue(renderValue(own, scope));
        } catch (const std::exception &) {
            // An own value that cannot be evaluated seeds the default.
        }
    }
    if (value.isNull())
        value = bindableDefaultValue(*bindable, scope);
    component.implicitValue = std::make_shared<vyk::Value>(value);
    storedValue = true;
    return value;
}

void SelfValueBinder::writeValue(Component &component, const vyk::Value &value, Processor *scope)
{
    vyk::Value toStore = value;
    if (const auto bindable = component.bindableValue();
        bindable && bindable->nullToDefault && value.isNull() && bindable->defaultValue)
        toStore = bindableDefaultValue(*bindable, scope);
    component.implicitValue = std::make_shared<vyk::Value>(std::move(toStore));
    storedValue = true;
}

void SelfValueBinder::reset(Component &component)
{
    component.implicitValue.reset();
    storedValue = false;
}

std::string SelfValueBinder::exportFieldName(const Component &component)
{
    std::string source = component.definedName;
    if (source.empty())
        source = const_cast<Component &>(component).id();
    std::string name;
    for (char c : source + "Value")
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '_')
            name += c;
    if (name.empty())
        return "componentValue";
    if (std::isdigit(static_cast<unsigned char>(name.front())))
        name = "_" + name;
    return name;
}

std::optional<std::string> SelfValueBinder::exportFieldDeclaration(Component &component) const
{
    const auto bindable = component.bindableValue();
    if (!bindable)
        return std::nullopt;
    const std::string &valueType = bindable->dataType;
    std::string type = "dynamic";
    if (valueType == "bool" || valueType == "int" || valueType == "double" || valueType == "String")
        type = valueType + (bindable->defaultValue ? "" : "?");
    const std::string name = exportFieldName(component);
    if (Parameter *own = parameterAt(component, bindable->ownValueParameterIndex)) {
        std::string code = own->exportCode(nullptr);
        if (own->info.isNamed()) {
            if (auto at = code.find(own->info.name + ":"); at != std::string::npos)
                code.erase(at, own->info.name.size() + 1);
        } else if (!own->info.isSimple()) {
            code = own->info.fromCode(code);
        }
        const auto first = code.find_first_not_of(" \t\r\n");
        if (first != std::string::npos) {
            code = code.substr(first, code.find_last_not_of(" \t\r\n") - first + 1);
            return "late " + type + " " + name + " = " + code + ";";
        }
    }
    return type + " " + name + (bindable->defaultValue ? " = " + *bindable->defaultValue : std::string()) + ";";
}

std::string SelfValueBinder::exportReadExpression(Component &component) const
{
    return exportFieldName(component);
}

std::string SelfValueBinder::exportWriteStatement(Component &component) const
{
    return "setState(() { " + exportFieldName(component) + " = " + callbackValueOf(component) + "; });";
}

Json ComponentValueBinder::toJson() const
{
    Json out = Json::object();
    out["type"] = "component";
    out["targetComponentId"] = targetComponentId;
    if (!targetComponentName.empty())
        out["targetComponentName"] = targetComponentName;
    return out;
}

Json SelfValueBinder::toJson() const
{
    throw AppException("SelfValueBinder should not be serialized");
}

DynamicOptionsBinding DynamicOptionsBinding::fromJson(const Json &json)
{
    if (!json.is_object() || !jsonHas(json, "optionsSource") || jsonMember(json, "optionsSource").is_null())
        throw AppException("Dynamic options need \"optionsSource\"");
    DynamicOptionsBinding binding;
    binding.m_json = json;
    return binding;
}

namespace {
std::optional<ViewableBindingRole> roleOf(const std::string &name)
{
    if (name == "view")
        return ViewableBindingRole::view;
    if (name == "edit")
        return ViewableBindingRole::edit;
    if (name == "add")
        return ViewableBindingRole::add;
    return std::nullopt;
}
const char *roleName(ViewableBindingRole role)
{
    switch (role) {
    case ViewableBindingRole::view: return "view";
    case ViewableBindingRole::edit: return "edit";
    case ViewableBindingRole::add: return "add";
    }
    return "view";
}
} // namespace

ViewableDataBinding ViewableDataBinding::fromJson(const Json &json)
{
    ViewableDataBinding binding;
    binding.collection = jsonString(json, "collection");
    const Json &roles = jsonMember(json, "roles");
    if (roles.is_array()) {
        binding.rolesGiven = true;
        for (const auto &role : roles) {
            if (role.is_string()) {
                if (auto r = roleOf(role.get<std::string>()))
                    binding.roles.push_back(*r);
            }
        }
    } else if (auto role = jsonOptString(json, "role")) {
        if (auto r = roleOf(*role))
            binding.roles.push_back(*r);
        binding.rolesGiven = true;
    }
    return binding;
}

Json ViewableDataBinding::toJson() const
{
    Json out = Json::object();
    out["collection"] = collection;
    if (rolesGiven) {
        Json list = Json::array();
        for (auto role : roles)
            list.push_back(roleName(role));
        out["roles"] = list;
    }
    return out;
}

} // namespace brevane

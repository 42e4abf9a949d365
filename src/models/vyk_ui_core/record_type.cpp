#include "models/vyk_ui_core/record_type.h"
#include "common/text_utils.h"
#include "compiler/processor/runtime.h"

#include "models/model_names.h"
#include "models/project/project_model.h"

#include <algorithm>
#include <cmath>
#include <cctype>

namespace brevane {
namespace {

bool isNumber(const std::string &text)
{
    if (text.empty())
        return false;
    char *end = nullptr;
    std::strtod(text.c_str(), &end);
    return end && *end == '\0';
}

} // namespace

const char *columnTypeWire(ColumnType type)
{
    switch (type) {
    case ColumnType::string: return "string";
    case ColumnType::integer: return "int";
    case ColumnType::decimal: return "double";
    case ColumnType::boolean: return "bool";
    case ColumnType::date: return "date";
    case ColumnType::datetime: return "datetime";
    case ColumnType::enumeration: return "enum";
    }
    return "string";
}

ColumnType columnTypeFromWire(const std::optional<std::string> &text)
{
    if (!text)
        return ColumnType::string;
    const std::string t = asciiLower(trimmedText(*text));
    static const std::pair<ColumnType, const char *> names[] = {
        {ColumnType::string, "string"},   {ColumnType::integer, "integer"},     {ColumnType::decimal, "decimal"},
        {ColumnType::boolean, "boolean"}, {ColumnType::date, "date"},           {ColumnType::datetime, "datetime"},
        {ColumnType::enumeration, "enumeration"}};
    for (const auto &[type, name] : names)
        if (t == columnTypeWire(type) || t == name)
            return type;
    if (t == "number")
        return ColumnType::integer;
    if (t == "float")
        return ColumnType::decimal;
    return ColumnType::string;
}

std::optional<std::string> parseValidationRule(const std::string &text)
{
    const std::string t = trimmedText(text);
    if (t.empty())
        return std::nullopt;
    std::vector<std::string> parts;
    size_t from = 0;
    for (size_t at = t.find(':'); ; at = t.find(':', from)) {
        parts.push_back(t.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos)
            break;
        from = at + 1;
    }
    const std::string key = trimmedText(parts[0]);
    if (key == "email" || key == "phone" || key == "url")
        return key;
    if (key != "minLength" && key != "maxLength" && key != "min" && key != "max")
        return std::nullopt;
    if (parts.size() < 2 || !isNumber(trimmedText(parts[1])))
        return std::nullopt;
    // An integer stays an integer; a decimal keeps its decimals (5.0), as the
    // language prints it, so that messages show the number as given.
    const std::string number = trimmedText(parts[1]);
    const double value = std::strtod(number.c_str(), nullptr);
    const size_t sign = number[0] == '-' || number[0] == '+' ? 1 : 0;
    const bool integer = number.size() > sign &&
                         number.find_first_not_of("0123456789", sign) == std::string::npos && std::fabs(value) < 9.2e18;
    return key + ":" + (integer ? std::to_string(int64_t(value)) : vyk::formatDouble(value));
}

std::string validationRuleWire(const std::string &rule)
{
    const auto colon = rule.find(':');
    if (colon == std::string::npos)
        return rule;
    const std::string number = rule.substr(colon + 1);
    const double value = std::strtod(number.c_str(), nullptr);
    if (!number.empty() && std::isfinite(value) && value == std::trunc(value) && std::fabs(value) < 9.2e18)
        return rule.substr(0, colon + 1) + std::to_string(int64_t(value));
    return rule;
}

SchemaColumn SchemaColumn::fromJson(const Json &json)
{
    SchemaColumn column;
    const Json &name = jsonMember(json, "name");
    column.name = jsonText(name.is_null() ? jsonMember(json, "fieldName") : name);
    const Json &type = jsonMember(json, "dataType");
    column.dataType = columnTypeFromWire(type.is_null() ? std::nullopt : std::optional<std::string>(jsonText(type)));
    column.required = jsonMember(json, "required") == true;
    column.readOnly = jsonMember(json, "readOnly") == true;
    column.unique = jsonMember(json, "unique") == true;
    for (const Json &rule : jsonArray(json, "validations"))
        if (auto parsed = parseValidationRule(jsonText(rule)))
            column.validations.push_back(*parsed);
    for (const Json &value : jsonArray(json, "enumValues"))
        column.enumValues.push_back(jsonText(value));
    return column;
}

std::string SchemaColumn::fieldName() const
{
    return toCamelCaseName(name, true);
}

CollectionSchema CollectionSchema::of(const DataCollectionRecord &record)
{
    CollectionSchema schema;
    schema.collection = record.collectionName();
    if (const Json &key = jsonMember(record.json, "primaryKey"); !key.is_null())
        schema.primaryKey = jsonText(key);
    schema.autoGeneratePrimaryKey = jsonMember(record.json, "autoGeneratePrimaryKey") == true;
    for (const Json &column : jsonArray(record.json, "columns"))
        if (column.is_object())
            schema.columns.push_back(SchemaColumn::fromJson(column));
    return schema;
}

const SchemaColumn *CollectionSchema::columnByName(const std::string &name) const
{
    for (const auto &c : columns)
        if (c.name == name)
            return &c;
    const std::string wanted = asciiLower(name);
    for (const auto &c : columns)
        if (asciiLower(c.name) == wanted || asciiLower(c.fieldName()) == wanted)
            return &c;
    return nullptr;
}

DataType dataTypeForColumn(const SchemaColumn &column)
{
    DataType type;
    switch (column.dataType) {
    case ColumnType::integer: type = DataType::intType(); break;
    case ColumnType::decimal: type = DataType::doubleType(); break;
    case ColumnType::boolean: type = DataType::boolType(); break;
    case ColumnType::date:
    case ColumnType::datetime: type = DataType::vykInstance("DateTime"); break;
    case ColumnType::string:
    case ColumnType::enumeration: type = DataType::stringType(); break;
    }
    return type.withNullable(!column.required);
}

const DataCollectionRecord *RecordType::resolve(const VykProject *project, const std::string &collection)
{
    if (!project)
        return nullptr;
    for (const auto &c : project->dataCollections)
        if (c && c->collectionName() == collection)
            return c.get();
    return nullptr;
}

std::string RecordType::modelClassName(const std::string &collection)
{
    std::string name = collection;
    if (!name.empty())
        name[0] = char(std::toupper(static_cast<unsigned char>(name[0])));
    return name + "Row";
}

DataType RecordType::of(const std::string &collection)
{
    return DataType::vykInstance(modelClassName(collection));
}

DataType RecordType::listOf(const std::string &collection)
{
    return DataType::list(of(collection));
}

std::optional<DataType> RecordType::fieldType(const std::string &collection, const std::string &field,
                                              const VykProject *project)
{
    if (field == "_pkValue")
        return DataType::stringType();
    const DataCollectionRecord *found = resolve(project, collection);
    if (!found)
        return std::nullopt;
    for (const SchemaColumn &column : CollectionSchema::of(*found).columns) {
        if (column.fieldName() != field)
            continue;
        DataType type = dataTypeForColumn(column);
        return column.readOnly ? type.withNullable(true) : type;
    }
    return std::nullopt;
}

std::optional<std::string> RecordType::collectionOf(const std::optional<DataType> &type, const VykProject *project)
{
    if (!type || !type->isVykInstance() || !project || !type->vykName())
        return std::nullopt;
    std::optional<std::string> found;
    int matches = 0;
    for (const auto &c : project->dataCollections) {
        if (c && modelClassName(c->collectionName()) == *type->vykName()) {
            found = c->collectionName();
            ++matches;
        }
    }
    return matches == 1 ? found : std::nullopt;
}

std::optional<std::string> RecordType::missingCollectionReason(const VykProject *project, const std::string &collection)
{
    if (trimmedText(collection).empty())
        return std::string("A Record needs a Collection. Choose which Collection it holds.");
    if (!project)
        return std::nullopt;
    const DataCollectionRecord *found = resolve(project, collection);
    if (!found)
        return "Collection \"" + collection + "\" no longer exists in this project. Choose another Collection for this Record.";
    if (CollectionSchema::of(*found).columns.empty())
        return "Collection \"" + collection + "\" has no fields yet.";
    return std::nullopt;
}

bool RecordType::isExportClassNameOf(const VykProject *project, const std::string &className)
{
    return project && project->hasRecordClassNamed(className);
}

} // namespace brevane

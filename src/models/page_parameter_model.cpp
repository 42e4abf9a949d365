#include "models/page_parameter_model.h"
#include "common/text_utils.h"

#include "models/document_reading.h"
#include "models/variable_model.h"

namespace brevane {

namespace {
constexpr std::string_view kPageParameterDocument = "page parameter";

} // namespace

PageParameterModel PageParameterModel::fromJson(const Json &json)
{
    PageParameterModel p;
    p.name = jsonString(json, "name");
    p.dataType = VariableModel::dataTypeFromJson(json);
    p.isRequired = strictOptBool(json, "isRequired", kPageParameterDocument).value_or(true);
    p.nullable = strictOptBool(json, "nullable", kPageParameterDocument).value_or(false);
    p.defaultValue = strictOptString(json, "defaultValue", kPageParameterDocument);
    p.description = strictOptString(json, "description", kPageParameterDocument);
    if (jsonHas(json, "value"))
        p.value = jsonMember(json, "value");
    return p;
}

Json PageParameterModel::toJson() const
{
    Json json{{"name", name}, {"dataType", dataType.toJson()}, {"isRequired", isRequired}, {"nullable", nullable}};
    if (defaultValue && !defaultValue->empty())
        json["defaultValue"] = *defaultValue;
    if (description && !description->empty())
        json["description"] = *description;
    if (value)
        json["value"] = *value;
    return json;
}

bool PageParameterModel::hasDefault() const
{
    return defaultValue && !isBlank(*defaultValue);
}

DataType PageParameterModel::exportType() const
{
    if (!nullable && !hasDefault())
        return dataType.withNullable(!isRequired);
    return dataType.withNullable(true);
}

std::string PageParameterModel::exportParameterDeclaration(bool fieldPrefix) const
{
    const std::string head = fieldPrefix ? "this." + name : DataType::dataTypeToCode(exportType()) + " " + name;
    if (requiresArgument())
        return "required " + head;
    if (hasDefault()) {
        std::string d = *defaultValue;
        const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
        d.erase(d.begin(), std::find_if(d.begin(), d.end(), notSpace));
        d.erase(std::find_if(d.rbegin(), d.rend(), notSpace).base(), d.end());
        return head + " = " + d;
    }
    return head;
}

bool PageParameterModel::operator==(const PageParameterModel &other) const
{
    return name == other.name && dataType == other.dataType && isRequired == other.isRequired
           && nullable == other.nullable && defaultValue == other.defaultValue && description == other.description;
}

} // namespace brevane

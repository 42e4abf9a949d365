// Readable labels of bindings and typed views of their origins.

#include "models/vyk_ui_core/value_source.h"
#include "models/vyk_ui_core/value_transform.h"
#include "common/text_utils.h"

#include <algorithm>
#include <cctype>
#include <regex>

namespace brevane {
namespace {

constexpr const char *kDot = " \u00B7 ";

std::optional<std::string> optText(const Json &object, const char *key)
{
    const Json &value = jsonMember(object, key);
    if (value.is_null())
        return std::nullopt;
    return jsonText(value);
}

const char *englishLabel(const std::string &key)
{
    static const std::pair<const char *, const char *> table[] = {
        {"bindSrcResponsive", "Responsive"},      {"bindSrcCustom", "Custom"},
        {"bindSrcFixedValue", "Fixed value"},     {"bindSrcWidgetState", "Widget State"},
        {"bindSrcVariable", "Variable"},          {"bindSrcAppState", "App State"},
        {"bindSrcPageState", "Page State"},       {"bindSrcComponentState", "Component State"},
        {"bindSrcActionOutput", "Action Output"}, {"bindSrcPageParameter", "Page Parameter"},
        {"bindSrcRandom", "Random"},              {"bindSrcRelated", "Related"},
        {"bindAggAllRows", "all rows"},           {"bindAggFirstRow", "first row"},
        {"bindAggCount", "count"},                {"bindAggItem", "item"},
        {"bindAggForm", "page form"},             {"bindAggCurrentRecord", "list item Record"},
        {"bindAggPageRecord", "this page's Record"}};
    for (const auto &[k, text] : table)
        if (key == k)
            return text;
    return "";
}

std::string authLabel(const std::string &field)
{
    static const std::pair<const char *, const char *> table[] = {
        {"isLoggedIn", "Is Logged In"},
        {"isLoading", "Is Loading"},
        {"user.id", "Current User \u00B7 ID"},
        {"user.email", "Current User \u00B7 Email"},
        {"user.emailVerified", "Current User \u00B7 Email Verified"},
        {"user.displayName", "Current User \u00B7 Display Name"}};
    for (const auto &[k, text] : table)
        if (field == k)
            return text;
    return "Unknown Auth Field \u00B7 " + field;
}

std::string randomLabel(const std::string &kind)
{
    if (kind == "double")
        return "Double";
    if (kind == "uuid")
        return "UUID";
    if (kind == "bool")
        return "Bool";
    return "Int";
}

// "isNotEmpty" -> "Is Not Empty".
std::string humanize(const std::string &name)
{
    if (name.empty())
        return name;
    static const std::regex words("([a-z0-9])([A-Z])");
    std::string out = std::regex_replace(name, words, "$1 $2");
    out[0] = char(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

// A stored transform's label. With a declared type the catalogue's label
// (operators by table, members humanised); else the id's last part.
std::string transformLabel(const ValueTransform &transform, const std::optional<DataType> &type)
{
    const std::string &id = transform.id;
    std::string label = id.substr(id.rfind(':') == std::string::npos ? 0 : id.rfind(':') + 1);
    if (type) {
        static const std::pair<const char *, const char *> operators[] = {
            {"prefix:not", "Not"},
            {"operator:equals", "Equals"},
            {"operator:notEquals", "Does not equal"},
            {"operator:isNull", "Is null"},
            {"operator:isNotNull", "Is not null"}};
        bool found = false;
        for (const auto &[k, text] : operators)
            if (id == k) {
                label = text;
                found = true;
            }
        if (!found && (id.rfind("getter:", 0) == 0 || id.rfind("method:", 0) == 0))
            label = humanize(label);
    }
    const std::vector<std::string> &arguments = transform.arguments;
    if (!arguments.empty() && id != "operator:isNull" && id != "operator:isNotNull") {
        label += "(";
        for (size_t i = 0; i < arguments.size(); ++i)
            label += (i ? ", " : "") + arguments[i];
        label += ")";
    }
    return label;
}

std::string recordSuffix(const std::string &field, const char *id = " \u00B7 Record ID")
{
    if (field.empty())
        return {};
    return field == "_pkValue" ? std::string(id) : "." + field;
}

} // namespace

std::optional<DataType> ValueSource::declaredType() const
{
    const Json &type = jsonMember(m_json, "sourceDataType");
    if (!type.is_object())
        return std::nullopt;
    try {
        return DataType::fromJson(type).withNullable(jsonMember(type, "nullable") == true);
    } catch (...) {
        return std::nullopt;
    }
}

std::string ValueSource::buildDisplayLabel(const LabelResolver &resolver) const
{
    const auto T = [&](const std::string &key) -> std::string {
        if (resolver)
            if (auto text = resolver(key))
                return *text;
        return englishLabel(key);
    };
    const Json &origin = jsonMember(m_json, "source");
    const std::string kind = jsonString(origin, "type");
    const std::string field = optText(origin, "field").value_or("");
    std::string label;
    if (kind == "responsive") {
        label = T("bindSrcResponsive") + kDot + jsonText(jsonMember(origin, "large")) + " / " +
                jsonText(jsonMember(origin, "medium"));
        if (const std::string small = jsonText(jsonMember(origin, "small")); !trimmedText(small).empty())
            label += " / " + small;
    } else if (kind == "custom") {
        label = T("bindSrcCustom") + kDot + jsonText(jsonMember(origin, "code"));
    } else if (kind == "staticValue" || kind == "fixedValue") {
        label = T("bindSrcFixedValue") + kDot + jsonText(jsonMember(origin, "value"));
    } else if (kind == "widgetState") {
        const auto w = WidgetStateValueOrigin::of(*this);
        const std::string name = trimmedText(w->componentName).empty() ? w->componentId : w->componentName;
        label = T("bindSrcWidgetState") + kDot + name + (w->record ? kDot : std::string(".")) + w->memberLabel();
    } else if (kind == "collection") {
        const std::string c = jsonString(origin, "collection");
        const std::string aggregate = jsonString(origin, "aggregate");
        if (aggregate == "first")
            label = c + kDot + T("bindAggFirstRow");
        else if (aggregate == "count")
            label = c + kDot + T("bindAggCount");
        else if (aggregate == "fieldOfFirst")
            label = c + " \u00B7 first." + field;
        else if (aggregate == "itemField")
            label = c + kDot + field + " (" + T("bindAggItem") + ")";
        else if (aggregate == "formField")
            label = c + kDot + field + " (" + T("bindAggForm") + ")";
        else if (aggregate == "currentRecord")
            label = c + kDot + T("bindAggCurrentRecord");
        else if (aggregate == "formRecord")
            label = c + kDot + T("bindAggPageRecord");
        else
            label = c + kDot + T("bindAggAllRows");
    } else if (kind == "variable") {
        label = T("bindSrcVariable") + kDot + jsonString(origin, "name");
    } else if (kind == "state") {
        const Json &ref = jsonMember(origin, "ref");
        const std::string scope = jsonString(ref, "scope", "app");
        label = T(scope == "page" ? "bindSrcPageState" : scope == "component" ? "bindSrcComponentState" : "bindSrcAppState") +
                kDot + jsonString(ref, "name");
        const std::string recordField = optText(origin, "recordField").value_or("");
        if (!recordField.empty())
            label += "." + recordField;
        else if (!field.empty())
            label += "." + field;
    } else if (kind == "authentication") {
        label = "Authentication \u00B7 " + authLabel(field);
    } else if (kind == "actionOutput") {
        label = T("bindSrcActionOutput") + kDot + jsonText(jsonMember(origin, "outputName"));
        if (jsonHas(origin, "responseType") && !jsonMember(origin, "responseType").is_null()) {
            std::string path;
            for (const Json &p : jsonArray(origin, "responsePath"))
                path += (path.empty() ? "" : " \u203A ") + jsonText(p);
            label += " \u203A " + (path.empty() ? std::string("whole response") : path);
        } else {
            label += recordSuffix(field);
        }
    } else if (kind == "pageParameter") {
        label = T("bindSrcPageParameter") + kDot + jsonString(origin, "name");
    } else if (kind == "triggerInput") {
        label = "From " + jsonText(jsonMember(origin, "trigger")) + kDot + jsonText(jsonMember(origin, "argumentName")) +
                recordSuffix(field);
    } else if (kind == "random") {
        label = T("bindSrcRandom") + kDot + randomLabel(jsonText(jsonMember(origin, "kind")));
    } else if (kind == "listItem") {
        if (auto item = ListItemValueOrigin::of(*this))
            label = item->displayLabel();
    } else if (kind == "related") {
        const bool many = jsonMember(origin, "many") == true;
        label = T("bindSrcRelated") + (many ? " Records" : " Record") + " of ";
        if (auto nested = ValueSource::fromJson(jsonMember(origin, "record")))
            label += nested->buildDisplayLabel();
        if (field == "_pkValue")
            label += many ? " \u00B7 Record IDs" : " \u00B7 Record ID";
        else if (!field.empty())
            label += kDot + field;
    }
    if (auto operation = ValueTransform::of(*this))
        label += kDot + transformLabel(*operation, declaredType());
    if (const Json &format = jsonMember(m_json, "dateTimeFormat"); format.is_string())
        label += kDot + format.get<std::string>();
    return label;
}

bool ValueSource::isWholeRecordSource() const
{
    if (jsonMember(m_json, "operation").is_object() || jsonMember(m_json, "dateTimeFormat").is_string())
        return false;
    const Json &origin = jsonMember(m_json, "source");
    const std::string kind = jsonString(origin, "type");
    const bool noField = optText(origin, "field").value_or("").empty();
    if (kind == "collection") {
        const std::string aggregate = jsonString(origin, "aggregate");
        return aggregate == "currentRecord" || aggregate == "formRecord";
    }
    if (kind == "actionOutput")
        return noField && jsonMember(origin, "responseType").is_null();
    if (kind == "related")
        return jsonMember(origin, "many") != true && noField;
    if (kind == "widgetState") {
        auto w = WidgetStateValueOrigin::of(*this);
        return w && w->record && !w->field;
    }
    return false;
}

std::optional<WidgetStateValueOrigin> WidgetStateValueOrigin::of(const ValueSource &source)
{
    const Json &origin = jsonMember(source.toJson(), "source");
    if (jsonString(origin, "type") != "widgetState")
        return std::nullopt;
    WidgetStateValueOrigin w;
    w.componentId = jsonText(jsonMember(origin, "componentId"));
    w.componentName = jsonText(jsonMember(origin, "componentName"));
    if (auto state = optText(origin, "stateName"))
        w.stateName = *state;
    if (auto field = optText(origin, "field"); field && !field->empty())
        w.field = field;
    if (auto record = optText(origin, "record"); record && !trimmedText(*record).empty())
        w.record = trimmedText(*record);
    return w;
}

std::string WidgetStateValueOrigin::memberLabel() const
{
    if (!record)
        return field ? *field : stateName;
    if (!field)
        return "Selected Record";
    return *field == "_pkValue" ? "Selected Record \u00B7 Record ID" : "Selected Record \u00B7 " + *field;
}

std::optional<RelatedRecordValueOrigin> RelatedRecordValueOrigin::of(const ValueSource &source)
{
    const Json &origin = jsonMember(source.toJson(), "source");
    if (jsonString(origin, "type") != "related")
        return std::nullopt;
    auto nested = ValueSource::fromJson(jsonMember(origin, "record"));
    const std::string relationship = jsonText(jsonMember(origin, "relationship"));
    if (!nested || relationship.empty())
        return std::nullopt;
    RelatedRecordValueOrigin r;
    r.relationship = relationship;
    std::string direction = trimmedText(jsonText(jsonMember(origin, "direction")));
    std::transform(direction.begin(), direction.end(), direction.begin(),
                   [](unsigned char c) { return char(std::tolower(c)); });
    r.inverse = direction == "inverse";
    r.record = *nested;
    r.many = jsonMember(origin, "many") == true;
    if (auto field = optText(origin, "field"); field && !field->empty())
        r.field = field;
    return r;
}

std::optional<ListItemValueOrigin> ListItemValueOrigin::of(const ValueSource &source)
{
    const Json &origin = jsonMember(source.toJson(), "source");
    if (jsonString(origin, "type") != "listItem")
        return std::nullopt;
    ListItemValueOrigin item;
    item.builderId = jsonText(jsonMember(origin, "builderId"));
    if (item.builderId.empty())
        return std::nullopt;
    if (auto field = optText(origin, "field"); field && !field->empty())
        item.field = field;
    item.key = optText(origin, "key");
    item.index = jsonMember(origin, "index") == true;
    return item;
}

std::string ListItemValueOrigin::displayLabel() const
{
    if (index)
        return "Current Item \u00B7 position";
    if (field)
        return *field == "_pkValue" ? "Current Item \u00B7 Record ID" : "Current Item \u00B7 " + *field;
    if (key)
        return "Current Item \u00B7 ['" + *key + "']";
    return "Current Item";
}

} // namespace brevane

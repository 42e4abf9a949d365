#include "parameter/collection_query_data_loader_future_parameter.h"
#include "common/text_utils.h"

#include "models/project/project_model.h"
#include "models/vyk_ui_core/record_type.h"

#include <algorithm>
#include <cctype>

namespace brevane {
namespace {

constexpr int kMaxNodes = 256;
constexpr int kMaxDepth = 16;

// A binding stored as an object or as the text of one.
std::optional<ValueSource> persistedBinding(const Json &value)
{
    if (value.is_object())
        return ValueSource::fromJson(value);
    if (value.is_string() && !value.get<std::string>().empty()) {
        const Json decoded = Json::parse(value.get<std::string>(), nullptr, false);
        if (decoded.is_object())
            return ValueSource::fromJson(decoded);
    }
    return std::nullopt;
}

// A code text with its binding: the binding's own form of it.
void readBoundCode(const Json &stored, std::string &code, std::optional<ValueSource> &binding)
{
    if (stored.is_object()) {
        code = jsonText(jsonMember(stored, "value"));
        binding = persistedBinding(jsonMember(stored, "binding"));
        if (binding)
            code = binding->canonicalCodeFor(code).value_or(binding->codeFor(false));
    } else {
        code = jsonText(stored);
        binding.reset();
    }
}

bool isNullCheck(DataLoaderFilterOperator op)
{
    return op == DataLoaderFilterOperator::isNull || op == DataLoaderFilterOperator::isNotNull;
}

bool isMembership(DataLoaderFilterOperator op)
{
    return op == DataLoaderFilterOperator::inList || op == DataLoaderFilterOperator::notIn;
}

const char *operatorLabel(DataLoaderFilterOperator op)
{
    switch (op) {
    case DataLoaderFilterOperator::equals: return "equals";
    case DataLoaderFilterOperator::notEquals: return "does not equal";
    case DataLoaderFilterOperator::contains: return "contains";
    case DataLoaderFilterOperator::greaterThan: return "greater than";
    case DataLoaderFilterOperator::greaterThanOrEqual: return "at least";
    case DataLoaderFilterOperator::lessThan: return "less than";
    case DataLoaderFilterOperator::lessThanOrEqual: return "at most";
    case DataLoaderFilterOperator::isNull: return "is empty";
    case DataLoaderFilterOperator::isNotNull: return "is not empty";
    case DataLoaderFilterOperator::inList: return "is one of";
    case DataLoaderFilterOperator::notIn: return "is not one of";
    }
    return "equals";
}

bool readsAsNumber(const std::string &text)
{
    if (text.empty())
        return false;
    char *end = nullptr;
    std::strtod(text.c_str(), &end);
    return end && *end == '\0';
}

// Whether the right operand can be a list of values.
bool looksLikeListOperand(const DataLoaderQueryFilter &condition)
{
    std::string text = condition.value;
    if (condition.binding) {
        const Json &origin = jsonMember(condition.binding->toJson(), "source");
        const std::string kind = jsonString(origin, "type");
        if (kind != "staticValue" && kind != "fixedValue") {
            const auto type = condition.binding->declaredType();
            return !type || type->isDynamic() || type->isList();
        }
        text = jsonText(jsonMember(origin, "value"));
    }
    text = trimmedText(text);
    if (text.size() >= 2 && text.front() == '[' && text.back() == ']')
        return true;
    if (text.empty() || text.front() == '\'' || text.front() == '"' || readsAsNumber(text))
        return false;
    return text.find(',') == std::string::npos;
}

std::string sourceLabel(const DataCollectionRecord &record)
{
    const Json &source = jsonMember(record.json, "source");
    std::string type = source.is_object() ? jsonText(jsonMember(source, "type")) : std::string();
    if (!source.is_object())
        type = record.isSheets() ? "sheets" : "local";
    if (type == "sheets")
        return "Google Sheets";
    if (type == "local")
        return "Local";
    if (type == "firestore")
        return "Firestore";
    if (type == "supabase")
        return "Supabase";
    return "Unsupported";
}

struct Visit {
    const CollectionSchema *schema;
    std::string collection;
    std::vector<std::string> &issues;
    int nodes = 0;

    void group(const DataLoaderQueryGroup &g, int depth)
    {
        ++nodes;
        if (depth > kMaxDepth) {
            issues.push_back("Condition groups are nested too deeply.");
            return;
        }
        if (depth > 0 && !g.pruned())
            issues.push_back(std::string("A \"") + (g.anyOf ? "Match any" : "Match all") +
                             "\" group has no conditions. Add a condition or remove the group.");
        for (const auto &child : g.children) {
            if (child.group)
                group(*child.group, depth + 1);
            else if (child.condition)
                condition(*child.condition, depth + 1);
        }
    }

    void condition(const DataLoaderQueryFilter &c, int depth)
    {
        ++nodes;
        if (depth > kMaxDepth) {
            issues.push_back("Condition groups are nested too deeply.");
            return;
        }
        if (!c.hasLeftOperand())
            return;
        if (c.leftBinding) {
            if (auto type = c.leftDataType();
                type && (type->isList() || type->isMap() ||
                         (type->isVykInstance() && type->vykName() != std::optional<std::string>("DateTime"))))
                issues.push_back("The left side of a condition needs a single value. Choose a field or transform the binding.");
            if (!isNullCheck(c.op) && !c.isConfigured()) {
                issues.push_back("A binding condition needs a value to compare.");
                return;
            }
            if (isMembership(c.op) && !looksLikeListOperand(c))
                issues.push_back("A binding condition needs a list of values.");
            return;
        }
        const SchemaColumn *column = schema->columnByName(c.field);
        if (!column) {
            issues.push_back("Filter field \"" + c.field + "\" no longer exists in \"" + collection + "\"");
            return;
        }
        const std::string label = "\"" + column->name + " " + operatorLabel(c.op) + "\"";
        if (isMembership(c.op) && column->dataType == ColumnType::boolean)
            issues.push_back(label + " is not available for " + columnTypeWire(column->dataType) + " fields.");
        if (!isNullCheck(c.op) && !c.isConfigured()) {
            issues.push_back("Condition " + label + " needs a value.");
            return;
        }
        if (isMembership(c.op) && !looksLikeListOperand(c))
            issues.push_back("Condition " + label + " needs a list of values.");
    }
};

// Whether the tree has "Match any" or nested groups, null or membership
// checks, and the fields where "contains" meets a column that is not text.
struct Shape {
    bool anyOrNested = false;
    bool nullOrMembership = false;
    std::vector<std::string> containsOnNonText;

    void walk(const DataLoaderQueryGroup &g, int depth, const CollectionSchema *schema)
    {
        if (depth > 0 || g.anyOf)
            anyOrNested = true;
        for (const auto &child : g.children) {
            if (child.group) {
                walk(*child.group, depth + 1, schema);
                continue;
            }
            if (!child.condition)
                continue;
            const DataLoaderQueryFilter &c = *child.condition;
            if (isNullCheck(c.op) || isMembership(c.op))
                nullOrMembership = true;
            if (!c.leftBinding && c.op == DataLoaderFilterOperator::contains) {
                const SchemaColumn *column = nullptr;
                if (schema)
                    for (const auto &col : schema->columns)
                        if (col.fieldName() == c.field)
                            column = &col;
                if (column && column->dataType != ColumnType::string && column->dataType != ColumnType::enumeration)
                    containsOnNonText.push_back(c.field);
            }
        }
    }
};

} // namespace

DataLoaderQueryFilter DataLoaderQueryFilter::fromJson(const Json &json)
{
    DataLoaderQueryFilter c;
    c.value = jsonText(jsonMember(json, "value"));
    c.binding = persistedBinding(jsonMember(json, "binding"));
    if (c.binding) {
        const std::string stored = c.value;
        const bool interpolated = stored.rfind("${", 0) == 0 && !stored.empty() && stored.back() == '}';
        c.value = c.binding->canonicalCodeFor(stored).value_or(c.binding->codeFor(interpolated));
    }
    c.field = jsonText(jsonMember(json, "field"));
    c.leftBinding = persistedBinding(jsonMember(json, "leftBinding"));
    const Json &op = jsonMember(json, "operator");
    c.op = dataLoaderFilterOperatorFromWire(op.is_null() ? std::nullopt : std::optional<std::string>(jsonText(op)));
    c.skippable = jsonMember(json, "skippable") == true;
    return c;
}

bool DataLoaderQueryFilter::hasField() const
{
    return !trimmedText(field).empty();
}

bool DataLoaderQueryFilter::isConfigured() const
{
    return hasLeftOperand() && (isNullCheck(op) || !trimmedText(value).empty() || binding);
}

std::optional<DataType> DataLoaderQueryFilter::leftDataType() const
{
    if (!leftBinding)
        return std::nullopt;
    const Json &json = leftBinding->toJson();
    if (const Json &format = jsonMember(json, "dateTimeFormat"); format.is_string() && !format.get<std::string>().empty())
        return DataType::stringType();
    if (jsonMember(json, "operation").is_object())
        return DataType::dynamicType();
    if (auto type = leftBinding->declaredType())
        return type->withNullable(false);
    return std::nullopt;
}

void DataLoaderQueryFilter::visitValueSources(const std::function<void(const ValueSource &)> &visitor) const
{
    if (leftBinding)
        visitor(*leftBinding);
    if (binding)
        visitor(*binding);
}

DataLoaderQueryGroup::Node DataLoaderQueryGroup::nodeFromJson(const Json &input)
{
    const Json json = input.is_object() ? input : Json::object();
    const Json &kindValue = jsonMember(json, "kind").is_null() ? jsonMember(json, "type") : jsonMember(json, "kind");
    Node node;
    if (asciiLower(jsonText(kindValue)) == "group" || jsonMember(json, "children").is_array()) {
        auto group = std::make_shared<DataLoaderQueryGroup>();
        group->anyOf = asciiLower(jsonText(jsonMember(json, "logic"))) == "or";
        for (const Json &child : jsonArray(json, "children"))
            group->children.push_back(nodeFromJson(child));
        node.group = std::move(group);
    } else {
        node.condition = DataLoaderQueryFilter::fromJson(json);
    }
    return node;
}

std::optional<DataLoaderQueryGroup> DataLoaderQueryGroup::pruned() const
{
    DataLoaderQueryGroup out;
    out.anyOf = anyOf;
    for (const auto &child : children) {
        if (child.group) {
            if (auto kept = child.group->pruned())
                out.children.push_back({std::make_shared<DataLoaderQueryGroup>(std::move(*kept)), std::nullopt});
        } else if (child.condition && child.condition->hasLeftOperand()) {
            out.children.push_back({nullptr, child.condition});
        }
    }
    if (out.children.empty())
        return std::nullopt;
    return out;
}

void DataLoaderQueryGroup::visitConditions(const std::function<void(const DataLoaderQueryFilter &)> &visitor) const
{
    for (const auto &child : children) {
        if (child.group)
            child.group->visitConditions(visitor);
        else if (child.condition)
            visitor(*child.condition);
    }
}

void DataLoaderQueryGroup::visitValueSources(const std::function<void(const ValueSource &)> &visitor) const
{
    visitConditions([&](const DataLoaderQueryFilter &c) { c.visitValueSources(visitor); });
}

bool DataLoaderQuerySort::isConfigured() const
{
    return !trimmedText(field).empty();
}

bool CollectionQueryDataLoaderFutureParameter::hasSort() const
{
    return std::any_of(sorts.begin(), sorts.end(), [](const DataLoaderQuerySort &s) { return s.isConfigured(); });
}

bool CollectionQueryDataLoaderFutureParameter::hasLimit() const
{
    return !trimmedText(limitCode).empty();
}

bool CollectionQueryDataLoaderFutureParameter::hasOffset() const
{
    return !trimmedText(offsetCode).empty();
}

void CollectionQueryDataLoaderFutureParameter::visitValueSources(
    const std::function<void(const ValueSource &)> &visitor) const
{
    if (where)
        where->visitValueSources(visitor);
    if (limitBinding)
        visitor(*limitBinding);
    if (offsetBinding)
        visitor(*offsetBinding);
}

std::vector<std::string> CollectionQueryDataLoaderFutureParameter::queryIssues(const VykProject *project) const
{
    std::vector<std::string> issues;
    const std::string name = trimmedText(collection);
    if (mode != DataLoaderFutureMode::dataCollection || name.empty())
        return issues;
    const DataCollectionRecord *record = RecordType::resolve(project, collection);
    if (!record)
        return {"Collection \"" + name + "\" no longer exists"};
    const CollectionSchema schema = CollectionSchema::of(*record);
    if (where) {
        Visit visit{&schema, name, issues};
        visit.group(*where, 0);
        if (visit.nodes > kMaxNodes)
            issues.push_back("This query has too many conditions.");
    }
    std::vector<std::string> seen;
    for (const auto &sort : sorts) {
        if (!sort.isConfigured())
            continue;
        if (!schema.columnByName(sort.field))
            issues.push_back("Sort field \"" + sort.field + "\" no longer exists in \"" + name + "\"");
        else if (std::find(seen.begin(), seen.end(), sort.field) != seen.end())
            issues.push_back("Sort field \"" + sort.field + "\" is used more than once.");
        seen.push_back(sort.field);
    }
    if (auto support = supportIssue(project))
        issues.push_back(*support);
    return issues;
}

std::optional<std::string> CollectionQueryDataLoaderFutureParameter::supportIssue(const VykProject *project) const
{
    const DataCollectionRecord *record = RecordType::resolve(project, collection);
    if (!record)
        return std::string("This collection does not support collection queries.");
    const CollectionSchema schema = CollectionSchema::of(*record);
    const std::string label = sourceLabel(*record);
    const std::string source = label + " collection \"" + schema.collection + "\"";
    Shape shape;
    if (auto stored = where ? where->pruned() : std::nullopt)
        shape.walk(*stored, 0, &schema);
    const auto sortCount = std::count_if(sorts.begin(), sorts.end(), [](const auto &s) { return s.isConfigured(); });
    if (label == "Supabase") {
        if (shape.containsOnNonText.empty())
            return std::nullopt;
        std::string fields;
        for (const auto &f : shape.containsOnNonText)
            fields += (fields.empty() ? "" : ", ") + f;
        return "\"Contains\" is only available for text fields (" + fields + ").";
    }
    if (label == "Local" || label == "Google Sheets")
        return std::nullopt;
    if (label == "Firestore") {
        if (!shape.anyOrNested && !shape.nullOrMembership && sortCount <= 1)
            return std::nullopt;
        return source + " cannot run \"Match any\" groups, nested groups, empty/not-empty checks, \"is one of\" lists or "
                        "multiple sort fields completely. Use a Supabase, Local or Google Sheets collection, or simplify "
                        "this query to \"Match all\" conditions with at most one sort field.";
    }
    return source + " does not support collection queries.";
}

void CollectionQueryDataLoaderFutureParameter::readKindJson(const Json &json, ComponentReadContext &context)
{
    DataLoaderFutureParameter::readKindJson(json, context);
    if (const Json &name = jsonMember(json, "collection"); name.is_string())
        collection = name.get<std::string>();
    readBoundCode(jsonMember(json, "limit"), limitCode, limitBinding);
    readBoundCode(jsonMember(json, "offset"), offsetCode, offsetBinding);
    where.reset();
    if (const Json &tree = jsonMember(json, "where"); tree.is_object()) {
        auto node = DataLoaderQueryGroup::nodeFromJson(tree);
        if (node.group) {
            where = *node.group;
        } else {
            where = DataLoaderQueryGroup{};
            where->children.push_back(node);
        }
    } else if (const Json &list = jsonMember(json, "filters"); list.is_array()) {
        where = DataLoaderQueryGroup{};
        for (const Json &c : list)
            where->children.push_back({nullptr, DataLoaderQueryFilter::fromJson(c.is_object() ? c : Json::object())});
    } else if (const Json &single = jsonMember(json, "filter"); single.is_object()) {
        where = DataLoaderQueryGroup{};
        where->children.push_back({nullptr, DataLoaderQueryFilter::fromJson(single)});
    }
    sorts.clear();
    const auto readSort = [](const Json &s) {
        const Json &d = jsonMember(s, "descending");
        return DataLoaderQuerySort{jsonText(jsonMember(s, "field")), d == true || asciiLower(jsonText(d)) == "true"};
    };
    if (const Json &list = jsonMember(json, "sorts"); list.is_array()) {
        for (const Json &s : list)
            sorts.push_back(readSort(s));
    } else if (const Json &single = jsonMember(json, "sort"); single.is_object()) {
        sorts.push_back(readSort(single));
    }
}

namespace {

void remapConditions(DataLoaderQueryGroup &group, const IdMap &ids)
{
    for (auto &node : group.children) {
        if (node.group) {
            // Groups may be shared with the copy's source.
            node.group = std::make_shared<DataLoaderQueryGroup>(*node.group);
            remapConditions(*node.group, ids);
        }
        if (node.condition) {
            ValueSource::remapWidgetStateComponents(node.condition->binding, ids);
            node.condition->value = WidgetStateValueOrigin::remapCode(node.condition->value, ids);
            ValueSource::remapWidgetStateComponents(node.condition->leftBinding, ids);
        }
    }
}

} // namespace

void CollectionQueryDataLoaderFutureParameter::remapWidgetStateReferences(const IdMap &ids)
{
    if (ids.empty())
        return;
    if (where)
        remapConditions(*where, ids);
    ValueSource::remapWidgetStateComponents(limitBinding, ids);
    limitCode = WidgetStateValueOrigin::remapCode(limitCode, ids);
    ValueSource::remapWidgetStateComponents(offsetBinding, ids);
    offsetCode = WidgetStateValueOrigin::remapCode(offsetCode, ids);
    remapStoredQuery(ids);
}

std::vector<DataLoaderQueryFilter> CollectionQueryDataLoaderFutureParameter::filters() const
{
    std::vector<DataLoaderQueryFilter> out;
    if (where)
        where->visitConditions([&](const DataLoaderQueryFilter &condition) { out.push_back(condition); });
    return out;
}

void CollectionQueryDataLoaderFutureParameter::cloneKindOf(const Parameter &source)
{
    // The copy's own query goes first: a source without one leaves none.
    where.reset();
    sorts.clear();
    offsetCode.clear();
    offsetBinding.reset();
    DataLoaderFutureParameter::cloneKindOf(source);
    if (auto *other = dynamic_cast<const CollectionQueryDataLoaderFutureParameter *>(&source)) {
        where = other->where;
        sorts = other->sorts;
        offsetCode = other->offsetCode;
        offsetBinding = other->offsetBinding;
    }
}

} // namespace brevane

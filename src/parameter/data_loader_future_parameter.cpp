#include "parameter/data_loader_future_parameter.h"

#include "common/text_utils.h"
#include "parameter/collection_query_data_loader_future_parameter.h"

namespace brevane {

DataLoaderFutureParameter::DataLoaderFutureParameter(ParameterInfo info, DataLoaderFutureMode mode,
                                                     bool collectionOnly)
    : SimpleParameter("future", "Future", true, std::move(info)),
      mode(collectionOnly ? DataLoaderFutureMode::dataCollection : mode), collectionOnly(collectionOnly)
{
}

void DataLoaderFutureParameter::readCode(const std::string &text)
{
    if (collectionOnly)
        return;
    mode = DataLoaderFutureMode::code;
    compiler.code = text;
    enable = true;
}

void DataLoaderFutureParameter::appendKindJson(Json &json) const
{
    for (auto it = m_keptQuery.begin(); it != m_keptQuery.end(); ++it)
        json[it.key()] = it.value();
    // The collection chosen since the document was read.
    if (!collection.empty())
        json["collection"] = collection;
    else if (jsonMember(m_keptQuery, "collection").is_string())
        json.erase("collection");
    json["mode"] = mode == DataLoaderFutureMode::dataCollection ? "dataCollection" : "code";
}

void DataLoaderFutureParameter::readKindJson(const Json &json, ComponentReadContext &)
{
    const Json &stored = jsonMember(json, "mode");
    const bool collectionMode = stored == "dataCollection" || stored == "sheetCollection";
    mode = collectionMode || collectionOnly ? DataLoaderFutureMode::dataCollection : DataLoaderFutureMode::code;
    m_keptQuery = Json::object();
    static const char *const kParameterKeys[] = {"code", "binding", "usable", "meta", "enable", "blockExpression",
                                                 "mode"};
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (std::find(std::begin(kParameterKeys), std::end(kParameterKeys), it.key()) == std::end(kParameterKeys))
            m_keptQuery[it.key()] = it.value();
    }
    // What the preview loads and filters by; the keys stay as read.
    const Json &name = jsonMember(json, "collection");
    collection = name.is_string() ? name.get<std::string>() : std::string();
    const Json &filter = jsonMember(json, "filter");
    filterField = filter.is_object() ? jsonText(jsonMember(filter, "field")) : std::string();
    filterOperator = filter.is_object() ? dataLoaderFilterOperatorFromWire(jsonText(jsonMember(filter, "operator")))
                                        : DataLoaderFilterOperator::equals;
    filterValueCode = filter.is_object() ? jsonText(jsonMember(filter, "value")) : std::string();
    const Json &sort = jsonMember(json, "sort");
    sortField = sort.is_object() ? jsonText(jsonMember(sort, "field")) : std::string();
    const Json &descending = jsonMember(sort, "descending");
    sortDescending = descending == true || (descending.is_string() && descending.get<std::string>() == "true");
    const Json &limit = jsonMember(json, "limit");
    limitCode = limit.is_object() ? jsonText(jsonMember(limit, "value")) : jsonText(limit);
}

namespace {

// Bindings are kept as objects or as the text of one; other texts may be code.
void remapStoredJson(Json &json, const IdMap &ids)
{
    if (json.is_object()) {
        for (auto it = json.begin(); it != json.end(); ++it) {
            Json &value = it.value();
            if (it.key() != "binding" && it.key() != "leftBinding") {
                remapStoredJson(value, ids);
                continue;
            }
            const bool asText = value.is_string();
            const Json decoded = asText ? Json::parse(value.get<std::string>(), nullptr, false) : value;
            if (!decoded.is_object())
                continue;
            const auto source = ValueSource::fromJson(decoded);
            if (!source)
                continue;
            if (auto remapped = source->remapWidgetStateComponents(ids))
                value = asText ? Json(dumpJson(remapped->toJson())) : remapped->toJson();
        }
    } else if (json.is_array()) {
        for (Json &item : json)
            remapStoredJson(item, ids);
    } else if (json.is_string()) {
        json = WidgetStateValueOrigin::remapCode(json.get<std::string>(), ids);
    }
}

} // namespace

void DataLoaderFutureParameter::remapStoredQuery(const IdMap &ids)
{
    remapStoredJson(m_keptQuery, ids);
}

void DataLoaderFutureParameter::remapWidgetStateReferences(const IdMap &ids)
{
    if (ids.empty())
        return;
    ValueSource::remapWidgetStateComponents(filterValueBinding, ids);
    filterValueCode = WidgetStateValueOrigin::remapCode(filterValueCode, ids);
    ValueSource::remapWidgetStateComponents(limitBinding, ids);
    limitCode = WidgetStateValueOrigin::remapCode(limitCode, ids);
    remapStoredQuery(ids);
}

bool DataLoaderFutureParameter::equals(const Parameter &other) const
{
    return dynamic_cast<const DataLoaderFutureParameter *>(&other) != nullptr;
}

void DataLoaderFutureParameter::cloneKindOf(const Parameter &source)
{
    SimpleParameter::cloneKindOf(source);
    const auto *loader = dynamic_cast<const DataLoaderFutureParameter *>(&source);
    if (!loader)
        return;
    mode = collectionOnly ? DataLoaderFutureMode::dataCollection : loader->mode;
    collection = loader->collection;
    m_keptQuery = loader->m_keptQuery;
    limitCode = loader->limitCode;
    limitBinding = loader->limitBinding;
    if (const auto *query = dynamic_cast<const CollectionQueryDataLoaderFutureParameter *>(loader)) {
        const std::vector<DataLoaderQueryFilter> conditions = query->filters();
        const DataLoaderQueryFilter *first = conditions.empty() ? nullptr : &conditions.front();
        filterField = first ? first->field : std::string();
        filterOperator = first ? first->op : DataLoaderFilterOperator::equals;
        filterValueCode = first ? first->value : std::string();
        filterValueBinding = first ? first->binding : std::optional<ValueSource>();
        sortField = query->sorts.empty() ? std::string() : query->sorts.front().field;
        sortDescending = !query->sorts.empty() && query->sorts.front().descending;
        return;
    }
    filterField = loader->filterField;
    filterOperator = loader->filterOperator;
    filterValueCode = loader->filterValueCode;
    filterValueBinding = loader->filterValueBinding;
    sortField = loader->sortField;
    sortDescending = loader->sortDescending;
}

} // namespace brevane

#include "parameter/data_loader_future_parameter.h"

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
        std::optional<DataLoaderQueryFilter> first;
        if (query->where)
            query->where->visitConditions([&](const DataLoaderQueryFilter &condition) {
                if (!first)
                    first = condition;
            });
        filterField = first ? first->field : std::string();
        filterOperator = first ? first->op : DataLoaderFilterOperator::equals;
        filterValueCode = first ? first->value : std::string();
        filterValueBinding = first ? first->binding : std::nullopt;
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

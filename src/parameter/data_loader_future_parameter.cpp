#include "parameter/data_loader_future_parameter.h"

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

} // namespace brevane

#pragma once

#include "parameter/data_loader_filter_operator.h"
#include "parameter/parameter.h"

#include <optional>
#include <string>

namespace brevane {

// What a data loader runs: a code expression yielding a future, or a query
// of one collection.
enum class DataLoaderFutureMode { code, dataCollection };

// The data source of a data-loader component, written under its named
// argument. In code mode its code text is the future expression; a
// collection-only parameter stays in collection mode whatever it reads.
// Keys of the query it does not hold itself are kept as read and written
// back unchanged.
class DataLoaderFutureParameter : public SimpleParameter {
public:
    explicit DataLoaderFutureParameter(ParameterInfo info, DataLoaderFutureMode mode = DataLoaderFutureMode::code,
                                       bool collectionOnly = false);
    ParameterPtr cloneParameter() const override { return std::make_shared<DataLoaderFutureParameter>(*this); }

    // A code text read back from generated code: code mode with that text,
    // ignored by a collection-only parameter.
    void readCode(const std::string &text);

    DataLoaderFutureMode mode = DataLoaderFutureMode::code;
    bool collectionOnly = false;
    std::string collection;
    std::string filterField;
    DataLoaderFilterOperator filterOperator = DataLoaderFilterOperator::equals;
    std::string filterValueCode;
    std::optional<ValueSource> filterValueBinding;
    std::string sortField;
    bool sortDescending = false;
    std::string limitCode;
    std::optional<ValueSource> limitBinding;

    DataLoaderFutureParameter(const DataLoaderFutureParameter &) = default;

    // Points the query's widget-state references (bindings and code) through
    // `ids`, in the fields and in the stored query written back.
    virtual void remapWidgetStateReferences(const IdMap &ids);

    // Any data-loader parameter fits another.
    bool equals(const Parameter &other) const override;
    // Data loaders are not read back from Dart: the base's "Unimplemented"
    // error, which the component reader turns into its fallback.
    bool fromCode(const std::string &code, VykProject *project) override { return Parameter::fromCode(code, project); }

protected:
    void writeKindJson(JsonWriter &out) const override;
    void readKindJson(const Json &json, ComponentReadContext &context) override;
    // Code, enable and block graph as a simple parameter, then the query
    // settings; from a whole query its first condition and first sort.
    void cloneKindOf(const Parameter &source) override;

    // The stored query with its bindings and code texts pointed through `ids`.
    void remapStoredQuery(const IdMap &ids);

private:
    Json m_keptQuery = Json::object();
};

} // namespace brevane

#pragma once

#include "parameter/data_loader_filter_operator.h"
#include "parameter/data_loader_future_parameter.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace brevane {

class VykProject;

// One condition of a stored collection query: a field (or a bound value)
// compared with a value or a binding.
struct DataLoaderQueryFilter {
    std::string field;
    std::optional<ValueSource> leftBinding;
    DataLoaderFilterOperator op = DataLoaderFilterOperator::equals;
    std::string value;
    std::optional<ValueSource> binding;
    bool skippable = false;

    static DataLoaderQueryFilter fromJson(const Json &json);
    bool hasField() const;
    bool hasLeftOperand() const { return leftBinding || hasField(); }
    bool isConfigured() const;
    // The type of a bound left side, non-nullable; none without one.
    std::optional<DataType> leftDataType() const;
    void visitValueSources(const std::function<void(const ValueSource &)> &visitor) const;
};

// A group of conditions of which all ("and") or any ("or") must match.
struct DataLoaderQueryGroup {
    bool anyOf = false;
    // Each child is a group or a condition.
    struct Node {
        std::shared_ptr<DataLoaderQueryGroup> group;
        std::optional<DataLoaderQueryFilter> condition;
    };
    std::vector<Node> children;

    // A node read as a group when it says so or has "children".
    static Node nodeFromJson(const Json &json);
    // None when no condition with a left operand is left.
    std::optional<DataLoaderQueryGroup> pruned() const;
    void visitConditions(const std::function<void(const DataLoaderQueryFilter &)> &visitor) const;
    void visitValueSources(const std::function<void(const ValueSource &)> &visitor) const;
};

struct DataLoaderQuerySort {
    std::string field;
    bool descending = false;
    bool isConfigured() const;
};

// The data-loader parameter holding a whole query: a condition tree, sorts,
// a limit and an offset. The stored document is written back as read.
class CollectionQueryDataLoaderFutureParameter : public DataLoaderFutureParameter {
public:
    using DataLoaderFutureParameter::DataLoaderFutureParameter;
    ParameterPtr cloneParameter() const override
    {
        return std::make_shared<CollectionQueryDataLoaderFutureParameter>(*this);
    }

    std::optional<DataLoaderQueryGroup> where;
    std::vector<DataLoaderQuerySort> sorts;
    std::string offsetCode;
    std::optional<ValueSource> offsetBinding;

    bool hasFilter() const { return where && where->pruned().has_value(); }
    // The conditions of the tree in order, as the older flat list of filters.
    std::vector<DataLoaderQueryFilter> filters() const;
    bool hasSort() const;
    bool hasLimit() const;
    bool hasOffset() const;
    bool hasCollectionOptions() const { return hasFilter() || hasSort() || hasLimit() || hasOffset(); }

    // What is wrong with the query, in words, in the order the query editor
    // lists them; empty when it can run.
    std::vector<std::string> queryIssues(const VykProject *project) const;
    // Every binding of the query: conditions, limit and offset.
    void visitValueSources(const std::function<void(const ValueSource &)> &visitor) const;
    // The conditions at any depth, the limit and the offset.
    void remapWidgetStateReferences(const IdMap &ids) override;

    CollectionQueryDataLoaderFutureParameter(const CollectionQueryDataLoaderFutureParameter &) = default;

protected:
    void readKindJson(const Json &json, ComponentReadContext &context) override;
    void cloneKindOf(const Parameter &source) override;

private:
    std::optional<std::string> supportIssue(const VykProject *project) const;
};

} // namespace brevane

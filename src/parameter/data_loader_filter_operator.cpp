#include "parameter/data_loader_filter_operator.h"
#include "common/text_utils.h"

#include <array>
#include <utility>

namespace brevane {
namespace {

// In declaration order, which is also the order names are matched in.
constexpr std::array<std::pair<DataLoaderFilterOperator, std::string_view>, 11> kOperators{{
    {DataLoaderFilterOperator::equals, "equals"},
    {DataLoaderFilterOperator::notEquals, "notEquals"},
    {DataLoaderFilterOperator::contains, "contains"},
    {DataLoaderFilterOperator::greaterThan, "greaterThan"},
    {DataLoaderFilterOperator::greaterThanOrEqual, "greaterThanOrEqual"},
    {DataLoaderFilterOperator::lessThan, "lessThan"},
    {DataLoaderFilterOperator::lessThanOrEqual, "lessThanOrEqual"},
    {DataLoaderFilterOperator::isNull, "isNull"},
    {DataLoaderFilterOperator::isNotNull, "isNotNull"},
    {DataLoaderFilterOperator::inList, "inList"},
    {DataLoaderFilterOperator::notIn, "notIn"},
}};

} // namespace

std::string_view dataLoaderFilterOperatorName(DataLoaderFilterOperator op)
{
    for (const auto &[value, name] : kOperators)
        if (value == op)
            return name;
    return "equals";
}

std::string_view DataLoaderFilterOperatorSemantics::wireName(DataLoaderFilterOperator op)
{
    return op == DataLoaderFilterOperator::inList ? std::string_view("in") : dataLoaderFilterOperatorName(op);
}

DataLoaderFilterOperator dataLoaderFilterOperatorFromWire(const std::optional<std::string> &text)
{
    std::string_view t = text ? std::string_view(*text) : std::string_view();
    while (!t.empty() && isAsciiSpace(t.front()))
        t.remove_prefix(1);
    while (!t.empty() && isAsciiSpace(t.back()))
        t.remove_suffix(1);
    if (t == "in")
        return DataLoaderFilterOperator::inList;
    for (const auto &[value, name] : kOperators)
        if (name == t)
            return value;
    return DataLoaderFilterOperator::equals;
}

} // namespace brevane

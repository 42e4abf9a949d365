#include "parameter/binding_export.h"

#include "models/vyk_ui_core/value_source.h"

#include <cctype>

namespace brevane {
namespace {

// "order-items_v2" -> "OrderItemsV2": runs of other characters split parts.
std::string upperCamelParts(const std::string &id)
{
    std::string out;
    bool start = true;
    for (char c : id) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            start = true;
            continue;
        }
        out += start ? char(std::toupper(static_cast<unsigned char>(c))) : c;
        start = false;
    }
    return out;
}

} // namespace

std::string relatedRecordDartExpression(const Json &origin)
{
    std::string record;
    if (auto nested = ValueSource::fromJson(jsonMember(origin, "record")))
        record = nested->rewriteForDartExport(nested->generateVykCode());
    const std::string reader = "related" + upperCamelParts(jsonString(origin, "relationship")) +
                               (jsonString(origin, "direction") == "inverse" ? "Inverse" : "Forward") + "(" +
                               record + ")";
    const std::string field = jsonString(origin, "field");
    if (field.empty())
        return reader;
    const std::string member = field == "_pkValue" ? "pkValue" : field == "_rowNumber" ? "rowNumber" : field;
    if (!jsonBool(origin, "many", false))
        return reader + "?." + member;
    return reader + ".map((record) => " + (field == "_pkValue" ? std::string("record.pkValue!") : "record." + member) +
           ").toList()";
}

} // namespace brevane

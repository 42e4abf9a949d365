#include "parameter/binding_export.h"

#include "common/text_utils.h"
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
        record = exportDartCode(*nested);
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

std::string exportDartCode(const ValueSource &binding, bool requireNonNullFormReceiver)
{
    return binding.rewriteForDartExport(binding.generateVykCode(), requireNonNullFormReceiver);
}

std::string RecordOptionsSource::rewriteForDartExport(const std::string &code, bool requireNonNullFormReceiver) const
{
    const std::string rewritten = source.rewriteForDartExport(code, requireNonNullFormReceiver);
    const std::string reference = trimmedText(valueExpression);
    return reference.empty() ? rewritten : recordOptionsDartExpression(rewritten, reference);
}

std::string RecordOptionsSource::exportDartCode(bool requireNonNullFormReceiver) const
{
    return rewriteForDartExport(source.generateVykCode(), requireNonNullFormReceiver);
}

std::string RecordOptionsSource::exportBoundCode(const std::string &code) const
{
    return source.matchesCode(code) ? rewriteForDartExport(code) : code;
}

std::string recordOptionsDartExpression(const std::string &source, const std::string &valueExpression)
{
    return "((){final _recordOptionsSource=" + source +
           ";if(_recordOptionsSource is! List)return <dynamic>[];final _recordOptionsSeen=<dynamic>{};"
           "final _recordOptions=<dynamic>[];dynamic _recordReferenceKey(dynamic value){if(value is String){"
           "final asInt=int.tryParse(value);if(asInt!=null&&asInt.toString()==value)return asInt;"
           "final asDouble=double.tryParse(value);if(asDouble!=null&&asDouble.toString()==value)return asDouble;}"
           "return value;}for(final _dynamicItem in _recordOptionsSource){final _recordReferenceValue=" +
           valueExpression +
           ";if(_recordReferenceValue==null||!_recordOptionsSeen.add(_recordReferenceKey(_recordReferenceValue)))"
           "continue;_recordOptions.add(_dynamicItem);}return _recordOptions;})()";
}

} // namespace brevane

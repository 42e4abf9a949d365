#include "parameter/binding_export.h"

#include "compiler/dart_syntax/dart_syntax.h"
#include "models/vyk_ui_core/value_source.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {

Json related(const std::string &relationship, const std::string &direction, bool many, const std::string &field)
{
    Json origin{{"type", "related"},
                {"relationship", relationship},
                {"direction", direction},
                {"many", many},
                {"record", Json{{"source", Json{{"type", "pageParameter"}, {"name", "order"}}}}}};
    if (!field.empty())
        origin["field"] = field;
    return origin;
}

TEST(BindingExport, RelatedRecordsReadThroughTheExportedReaders)
{
    const struct {
        const char *name;
        Json origin;
        const char *dart;
    } rows[] = {
        {"one record, no field", related("order-items", "forward", false, ""),
         "relatedOrderItemsForward(widget.order)"},
        {"one record, a field", related("order_items__v2", "inverse", false, "title"),
         "relatedOrderItemsV2Inverse(widget.order)?.title"},
        {"one record, its id", related("customer", "forward", false, "_pkValue"),
         "relatedCustomerForward(widget.order)?.pkValue"},
        {"many records, a field", related("lines", "forward", true, "title"),
         "relatedLinesForward(widget.order).map((record) => record.title).toList()"},
        {"many records, their ids", related("lines", "forward", true, "_pkValue"),
         "relatedLinesForward(widget.order).map((record) => record.pkValue!).toList()"},
        {"many records, row numbers", related("lines", "inverse", true, "_rowNumber"),
         "relatedLinesInverse(widget.order).map((record) => record.rowNumber).toList()"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(relatedRecordDartExpression(row.origin), row.dart);
        // The binding's own code, bare or inside a larger expression, exports
        // as the reader.
        const ValueSource binding(Json{{"source", row.origin}});
        const std::string code = binding.codeFor(false);
        EXPECT_EQ(BoundCode::exportCode(binding, code), row.dart);
        EXPECT_EQ(binding.rewriteForDartExport("[" + code + "]"), "[" + std::string(row.dart) + "]");
        EXPECT_EQ(dart_syntax::describeErrors(dart_syntax::checkDartExpression(row.dart)), "");
    }
}

} // namespace
} // namespace brevane

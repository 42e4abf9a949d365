#include "models/vyk_ui_core/value_transform.h"

#include "models/vyk_ui_core/value_source.h"

#include "compiler/dart_syntax/dart_syntax.h"
#include "parameter/binding_export.h"
#include "parameter/parameter.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {

const Json kStringType{{"name", "String"}, {"nullable", false}};

ValueSource bound(Json origin, Json operation, Json type = nullptr, std::string format = {})
{
    Json json{{"source", std::move(origin)}};
    if (!type.is_null())
        json["sourceDataType"] = std::move(type);
    if (!operation.is_null())
        json["operation"] = std::move(operation);
    if (!format.empty())
        json["dateTimeFormat"] = format;
    return ValueSource(json);
}

Json variable(const std::string &name)
{
    return Json{{"type", "variable"}, {"name", name}};
}

void expectDart(const std::string &expression)
{
    EXPECT_EQ(dart_syntax::describeErrors(dart_syntax::checkDartExpression(expression)), "") << expression;
}

TEST(ValueTransform, ReadsCurrentAndLegacyMaps)
{
    const struct {
        const char *name;
        Json json;
        std::optional<ValueTransform> read;
        Json written;
    } rows[] = {
        {"id and arguments", {{"id", "method:contains"}, {"arguments", {"'a'", 3}}},
         ValueTransform{"method:contains", {"'a'", "3"}}, {{"id", "method:contains"}, {"arguments", {"'a'", "3"}}}},
        {"legacy kind", {{"kind", "length"}}, ValueTransform{"getter:length", {}}, {{"id", "getter:length"}}},
        {"legacy argument code", {{"kind", "contains"}, {"argumentCode", "'x'"}},
         ValueTransform{"method:contains", {"'x'"}}, {{"id", "method:contains"}, {"arguments", {"'x'"}}}},
        {"non-text argument code gives no arguments", {{"id", "getter:isEmpty"}, {"argumentCode", 4}},
         ValueTransform{"getter:isEmpty", {}}, {{"id", "getter:isEmpty"}}},
        {"empty id", {{"id", ""}}, std::nullopt, nullptr},
        {"unknown legacy kind", {{"kind", "reverse"}}, std::nullopt, nullptr},
        {"not a map", Json::array(), std::nullopt, nullptr},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const auto read = ValueTransform::fromJson(row.json);
        EXPECT_EQ(read, row.read);
        if (read)
            EXPECT_EQ(read->toJson(), row.written);
    }
}

TEST(ValueTransform, AppliesToTheReceiverCode)
{
    const std::optional<DataType> none;
    const std::optional<DataType> text = DataType::fromJson(kStringType);
    const struct {
        const char *name;
        ValueTransform transform;
        std::optional<DataType> type;
        const char *code;
        const char *legacy;
    } rows[] = {
        {"getter by id", {"getter:length", {}}, none, "name.length", "(name).length"},
        {"getter through a type", {"getter:length", {}}, text, "name.length", "(name).length"},
        {"method", {"method:startsWith", {"'a'", "1"}}, text, "name.startsWith('a', 1)",
         "(name).startsWith('a', 1)"},
        {"equals", {"operator:equals", {"'x'"}}, none, "((name) == ('x'))", "((name) == ('x'))"},
        {"equals without argument", {"operator:equals", {}}, none, "((name) == (null))", "((name) == (null))"},
        {"not equals through a type", {"operator:notEquals", {"2"}}, text, "((name) != (2))", "((name) != (2))"},
        {"null test by id", {"operator:isNull", {"null"}}, none, "((name) == null)", "((name) == null)"},
        {"null test through a type keeps its argument", {"operator:isNull", {"null"}}, text,
         "((name) == (null))", "((name) == (null))"},
        {"not-null test", {"operator:isNotNull", {}}, none, "((name) != null)", "((name) != null)"},
        {"not", {"prefix:not", {}}, none, "!(name)", "!(name)"},
        {"unknown id leaves the code", {"filter:odd", {}}, text, "name", "name"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.transform.applyTo("name", row.type), row.code);
        EXPECT_EQ(row.transform.applyLegacyTo("name", row.type), row.legacy);
        expectDart(row.code);
    }
}

TEST(ValueTransform, BindingCodeCarriesTheTransform)
{
    // Transform first, date format around it; a transformed text needs no
    // null fallback inside the interpolation.
    const ValueSource length =
        bound({{"type", "listItem"}, {"key", "tags"}}, {{"id", "getter:length"}}, kStringType);
    EXPECT_EQ(length.codeFor(false), "(item.containsKey('tags') ? item['tags'] : null).length");
    EXPECT_EQ(length.codeFor(true), "${(item.containsKey('tags') ? item['tags'] : null).length}");

    const ValueSource formatted =
        bound(variable("when"), {{"id", "method:toLocal"}}, nullptr, "d MMM");
    EXPECT_EQ(formatted.codeFor(false), "DateFormat('d MMM').format(when.toLocal())");

    // An unknown sign-in field reads nothing, transform or not.
    EXPECT_EQ(bound({{"type", "authentication"}, {"field", "token"}}, {{"id", "getter:length"}}).codeFor(false),
              "");
    EXPECT_EQ(bound({{"type", "authentication"}, {"field", "user.email"}}, {{"id", "getter:length"}})
                  .codeFor(false),
              "Auth.user.email.length");

    // The older receiver form and the older quoted date format still belong
    // to the binding and are read back in today's form.
    const ValueSource name = bound(variable("name"), {{"id", "method:contains"}, {"arguments", {"'a'"}}});
    EXPECT_EQ(name.canonicalCodeFor("(name).contains('a')"), "name.contains('a')");
    EXPECT_EQ(name.canonicalCodeFor("${(name).contains('a')}"), "${name.contains('a')}");
    EXPECT_FALSE(name.matchesCode("(name).contains('b')"));
    EXPECT_TRUE(formatted.matchesCode("DateFormat(\"d MMM\").format((when).toLocal())"));

    // Labels read the same transform, old keys included.
    EXPECT_EQ(bound(variable("name"), {{"kind", "contains"}, {"argumentCode", "'a'"}}, kStringType).displayLabel(),
              bound(variable("name"), {{"id", "method:contains"}, {"arguments", {"'a'"}}}, kStringType)
                  .displayLabel());
}

TEST(ValueTransform, BoundParametersExportTheTransformedRead)
{
    const ValueSource shown = bound({{"type", "pageParameter"}, {"name", "items"}}, {{"id", "getter:isNotEmpty"}});
    BooleanParameter visible("visible", ParameterInfo::named("visible"), true, true);
    visible.binding = shown;
    visible.compiler.code = "(params.items).isNotEmpty"; // as an older version stored it
    EXPECT_EQ(visible.exportCode(nullptr), "visible:(widget.items).isNotEmpty");

    SimpleParameter count("count", "int", true, ParameterInfo::named("count"));
    count.binding = bound({{"type", "pageParameter"}, {"name", "items"}}, {{"id", "getter:length"}});
    count.compiler.code = count.binding->codeFor(false);
    EXPECT_EQ(count.exportCode(nullptr), "count:widget.items.length");

    // Code typed over the binding stays the user's.
    count.compiler.code = "params.items.length + 1";
    EXPECT_EQ(count.exportCode(nullptr), "count:params.items.length + 1");

    for (const std::string &argument : {visible.exportCode(nullptr), count.exportCode(nullptr)})
        expectDart("f(" + argument + ")");
}

TEST(ValueTransform, RecordSelectorOptionsKeepOneOptionPerReference)
{
    const ValueSource rows = bound({{"type", "collection"}, {"collection", "Orders"}, {"aggregate", "items"}},
                                   nullptr);
    const std::string read = "collections('Orders')";
    const std::string wrapped =
        "((){final _recordOptionsSource=collections('Orders');if(_recordOptionsSource is! List)return "
        "<dynamic>[];final _recordOptionsSeen=<dynamic>{};final _recordOptions=<dynamic>[];dynamic "
        "_recordReferenceKey(dynamic value){if(value is String){final asInt=int.tryParse(value);if(asInt!=null&&"
        "asInt.toString()==value)return asInt;final asDouble=double.tryParse(value);if(asDouble!=null&&"
        "asDouble.toString()==value)return asDouble;}return value;}for(final _dynamicItem in "
        "_recordOptionsSource){final _recordReferenceValue=_dynamicItem.pkValue;if(_recordReferenceValue==null||"
        "!_recordOptionsSeen.add(_recordReferenceKey(_recordReferenceValue)))continue;_recordOptions.add("
        "_dynamicItem);}return _recordOptions;})()";

    const RecordOptionsSource options{rows, " _dynamicItem.pkValue "};
    // The wrapper is applied once, whichever export path asks.
    EXPECT_EQ(recordOptionsDartExpression(read, "_dynamicItem.pkValue"), wrapped);
    EXPECT_EQ(options.exportDartCode(), wrapped);
    EXPECT_EQ(options.exportBoundCode(read), wrapped);
    EXPECT_EQ(options.exportBoundCode(read + ".reversed"), read + ".reversed"); // the user's own code
    expectDart(wrapped);

    // Without a reference expression the options are the plain read.
    EXPECT_EQ((RecordOptionsSource{rows, "  "}.exportDartCode()), read);
}

} // namespace
} // namespace brevane

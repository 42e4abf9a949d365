#include "models/vyk_ui_core/value_source.h"

#include "compiler/dart_syntax/dart_syntax.h"
#include "parameter/parameter.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {

ValueSource binding(Json origin, Json extra = Json::object())
{
    Json json = extra;
    json["source"] = std::move(origin);
    return ValueSource(json);
}

TEST(ValueSourceCode, CodeOfEachOrigin)
{
    const struct {
        const char *name;
        Json origin;
        const char *plain;
        const char *interpolated;
    } rows[] = {
        {"app state", {{"type", "state"}, {"ref", {{"scope", "app"}, {"name", "count"}}}}, "appState.count",
         "${appState.count}"},
        {"page state record field",
         {{"type", "state"}, {"ref", {{"scope", "page"}, {"name", "user"}}}, {"recordField", "name"}},
         "(pageState.user == null ? null : pageState.user.name)",
         "${(pageState.user == null ? null : pageState.user.name)}"},
        {"first row of a list state", {{"type", "state"}, {"ref", {{"scope", "component"}, {"name", "rows"}}},
                                       {"field", "title"}},
         "(state.rows == null || state.rows.length == 0 ? null : state.rows[0]['title'])", nullptr},
        {"collection count", {{"type", "collection"}, {"collection", "orders"}, {"aggregate", "count"}},
         "collections('orders').length", nullptr},
        {"form field", {{"type", "collection"}, {"collection", "order"}, {"aggregate", "formField"},
                        {"field", "total"}},
         "orderForm.total", nullptr},
        {"widget state record field",
         {{"type", "widgetState"}, {"componentId", "Dropdown-ab"}, {"record", "Product"}, {"field", "name"}},
         "widgetStateRecordField('Dropdown-ab', 'Product', 'name')",
         "${widgetStateRecordField('Dropdown-ab', 'Product', 'name') ?? ''}"},
        {"list item by key", {{"type", "listItem"}, {"key", "label"}},
         "(item.containsKey('label') ? item['label'] : null)",
         "${(item.containsKey('label') ? item['label'] : null) ?? ''}"},
        {"trigger input field", {{"type", "triggerInput"}, {"trigger", "onTap"}, {"argumentName", "row"},
                                 {"field", "id"}},
         "(triggerInputs.onTap.row == null ? null : triggerInputs.onTap.row.id)", nullptr},
        {"page parameter", {{"type", "pageParameter"}, {"name", "productId"}}, "params.productId", nullptr},
        {"random", {{"type", "random"}, {"kind", "uuid"}}, "randUuid()", nullptr},
        {"unknown sign-in field reads nothing", {{"type", "authentication"}, {"field", "token"}}, "", nullptr},
        {"custom code as stored", {{"type", "custom"}, {"code", "a + b"}}, "a + b", "${a + b}"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const ValueSource b = binding(row.origin);
        EXPECT_EQ(b.codeFor(false), row.plain);
        if (row.interpolated)
            EXPECT_EQ(b.codeFor(true), row.interpolated);
    }
    const ValueSource formatted =
        binding({{"type", "variable"}, {"name", "when"}}, {{"dateTimeFormat", "yyyy-MM-dd"}});
    EXPECT_EQ(formatted.codeFor(false), "DateFormat('yyyy-MM-dd').format(when)");
}

TEST(ValueSourceCode, WhichCodesAreTheBindingsOwn)
{
    const ValueSource state = binding({{"type", "state"}, {"ref", {{"scope", "app"}, {"name", "count"}}}});
    EXPECT_EQ(state.canonicalCodeFor("  appState.count "), "appState.count");
    EXPECT_EQ(state.canonicalCodeFor("${appState.count}"), "${appState.count}");
    EXPECT_FALSE(state.matchesCode("appState.count + 1"));

    const ValueSource custom = binding({{"type", "custom"}, {"code", "${price * 2}"}});
    EXPECT_EQ(custom.canonicalCodeFor("price * 2"), "${price * 2}");
    EXPECT_TRUE(custom.matchesCode("${ price * 2 }"));
    EXPECT_FALSE(binding({{"type", "custom"}, {"code", " "}}).matchesCode(""));

    // Older versions wrote the date format in double quotes.
    const ValueSource formatted =
        binding({{"type", "variable"}, {"name", "when"}}, {{"dateTimeFormat", "d \"of\" MMM"}});
    EXPECT_TRUE(formatted.matchesCode("${DateFormat(\"d \\\"of\\\" MMM\").format(when)}"));

    // Editing the code keeps the binding only while the code is its own.
    SimpleParameter text("title", "String");
    text.binding = state;
    text.setCode(std::string("${appState.count}"));
    EXPECT_TRUE(text.binding);
    text.setCode(std::string("Count: ${appState.count}"));
    EXPECT_FALSE(text.binding);
}

TEST(ValueSourceCode, RewriteForTheExportedApp)
{
    const struct {
        const char *name;
        Json origin;
        const char *code;
        bool nonNullForm;
        const char *dart;
    } rows[] = {
        {"page parameters come from the page's configuration", {{"type", "pageParameter"}, {"name", "id"}},
         "params.id", false, "widget.id"},
        {"reserved record members", {{"type", "variable"}, {"name", "r"}}, "r._pkValue + r._rowNumber", false,
         "r.pkValue + r.rowNumber"},
        {"list item id when the receiver is not null", {{"type", "listItem"}, {"field", "_pkValue"}},
         "item._pkValue", true, "item.pkValue!"},
        {"action output id", {{"type", "actionOutput"}, {"outputName", "created"}, {"field", "_pkValue"}},
         "actionOutputs.created._pkValue", false, "actionOutputs.created.pkValue!"},
        {"trigger input field is null-safe",
         {{"type", "triggerInput"}, {"trigger", "onTap"}, {"argumentName", "row"}, {"field", "_rowNumber"}},
         "(triggerInputs.onTap.row == null ? null : triggerInputs.onTap.row._rowNumber)", false,
         "triggerInputs.onTap.row?.rowNumber"},
        {"form field receiver", {{"type", "collection"}, {"collection", "order"}, {"aggregate", "formField"},
                                 {"field", "total"}},
         "orderForm.total", false, "orderForm?.total"},
        {"dates format null-tolerantly", {{"type", "variable"}, {"name", "when"}},
         "DateFormat('d MMM').format(when)", false, "DateFormat('d MMM').formatOrEmpty(when)"},
        {"typed sums", {{"type", "custom"}, {"code", "x"}}, "xs.fold(0, (_total_, e) => _total_ + e)", false,
         "xs.fold<num>(0, (num _total_, e) => _total_ + e)"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(binding(row.origin).rewriteForDartExport(row.code, row.nonNullForm), row.dart);
    }

    // Code the user wrote stays the user's.
    const ValueSource page = binding({{"type", "pageParameter"}, {"name", "id"}});
    EXPECT_EQ(BoundCode::exportCode(page, "params.id"), "widget.id");
    EXPECT_EQ(BoundCode::exportCode(page, "params.id + 1"), "params.id + 1");
    EXPECT_EQ(BoundCode::exportCode(std::nullopt, "params.id"), "params.id");
}

TEST(ValueSourceCode, BoundParametersExportTheRewrite)
{
    const ValueSource page = binding({{"type", "pageParameter"}, {"name", "count"}});
    SimpleParameter size("size", "double", true, ParameterInfo::named("size"));
    size.binding = page;
    size.compiler.code = "params.count";
    EXPECT_EQ(size.exportCode(nullptr), "size:widget.count");

    // A text bound to custom code writes the plain expression.
    SimpleParameter label("label", "String");
    label.binding = binding({{"type", "custom"}, {"code", "name.toUpperCase()"}});
    label.compiler.code = "${name.toUpperCase()}";
    EXPECT_EQ(label.exportCode(nullptr), "(name.toUpperCase()).toString()");

    BooleanParameter visible("visible", ParameterInfo::named("visible"), true, true);
    visible.binding = binding({{"type", "pageParameter"}, {"name", "shown"}});
    visible.compiler.code = "params.shown";
    EXPECT_EQ(visible.exportCode(nullptr), "visible:widget.shown");
    for (const std::string &argument : {size.exportCode(nullptr), visible.exportCode(nullptr)})
        EXPECT_TRUE(dart_syntax::checkDartExpression("f(" + argument + ")").empty()) << argument;
}

} // namespace
} // namespace brevane

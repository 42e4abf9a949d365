#include "compiler/dart_syntax/dart_syntax.h"
#include "models/vyk_ui_core/component/component_export.h"
#include "models/vyk_ui_core/test_kinds.h"
#include "parameter/parameter_test_fixture.h"
#include "toolkit/painting/decoration.h"

#include <gtest/gtest.h>

namespace brevane::testing {
namespace {

using ParameterExportTest = ParameterFixture;

// The argument inside a call, so that named arguments parse too.
void expectDart(const std::string &argument)
{
    const std::string call = "f(" + argument + ")";
    EXPECT_TRUE(dart_syntax::checkDartExpression(call).empty()) << call;
}

TEST_F(ParameterExportTest, ArgumentWrapping)
{
    const struct {
        ParameterInfo info;
        const char *value;
        bool allowEmpty;
        const char *expected;
    } rows[] = {
        {ParameterInfo::simple(), "12", false, "12"},
        {ParameterInfo::named("width"), "12", false, "width:12"},
        {ParameterInfo::named("width", true, "0.0"), "0.0", false, ""},
        {ParameterInfo::named("width", true), "", false, ""},
        {ParameterInfo::named("width"), "null", false, ""},
        {ParameterInfo::named("width"), "", true, "width:null"},
        {ParameterInfo::inner("EdgeInsets.all"), "", false, "EdgeInsets.all(null)"},
        {ParameterInfo::inner("EdgeInsets.all", "padding"), "", false, ""},
        {ParameterInfo::inner("EdgeInsets.all", "padding"), "4", false, "padding:EdgeInsets.all(4)"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(row.info.code(row.value, row.allowEmpty), row.expected) << row.value;
}

TEST_F(ParameterExportTest, SimpleParameterTexts)
{
    auto empty = simple("String", "");
    EXPECT_EQ(empty->exportCode(&project()), "\"\"");
    auto text = simple("String", "Hello \"you\" $name", true, ParameterInfo::named("label"));
    EXPECT_EQ(text->exportCode(&project()), "label:\"Hello \\\"you\\\" $name\"");
    expectDart(text->exportCode(&project()));
    auto quoted = simple("String", "'It''s'");
    expectDart(quoted->exportCode(&project()));

    auto color = simple("Color", "Color(0xff112233", true, ParameterInfo::named("color"));
    EXPECT_EQ(color->exportCode(&project()), "color:Color(0xff112233)");
    auto hex = simple("Color", "#ff0000", true, ParameterInfo::named("color"));
    EXPECT_EQ(hex->exportCode(&project()), "color:hexToColor('#ff0000')");
    expectDart(hex->exportCode(&project()));

    auto image = simple("VykImage", "logo.png");
    EXPECT_EQ(image->exportCode(&project()), "'assets/images/logo.png'");
    auto noImage = simple("VykImage", "");
    noImage->withDisplayName("hero");
    try {
        noImage->exportCode(&project());
        FAIL() << "expected an export error";
    } catch (const ExportGenerationError &error) {
        EXPECT_EQ(error.phase(), "parameter");
        EXPECT_EQ(error.place(), "parameter \"Hero\"");
        EXPECT_EQ(error.reason(), "No image is selected. Choose an image before exporting.");
    }

    auto computed = simple("double", "");
    EXPECT_EQ(computed->exportCode(&project()), "0.0");
    computed->generateCode = false;
    EXPECT_EQ(computed->exportCode(&project()), "");
}

TEST_F(ParameterExportTest, OptionalDoubleWithDefault)
{
    auto p = std::make_shared<SimpleParameter>("elevation", "double", false, ParameterInfo::named("elevation", true),
                                               "2.0");
    p->compiler.code.clear();
    EXPECT_TRUE(p->enable);
    EXPECT_EQ(p->exportCode(&project()), "");
    p->enable = false;
    EXPECT_EQ(p->exportCode(&project()), "elevation:2.0");
    expectDart(p->exportCode(&project()));
    p->info = ParameterInfo::named("elevation", true, "2.0");
    EXPECT_EQ(p->exportCode(&project()), "");
}

TEST_F(ParameterExportTest, BooleanAndChoiceKinds)
{
    BooleanParameter visible("visible", ParameterInfo::named("visible"), true, true);
    EXPECT_EQ(visible.exportCode(&project()), "visible:true");
    visible.compiler.code = "count > 2";
    visible.codeEvaluate = [](bool v) { return v ? std::string("1.0") : std::string("0.0"); };
    EXPECT_EQ(visible.exportCode(&project()), "visible:count > 2?1.0:0.0");
    expectDart(visible.exportCode(&project()));
    BooleanParameter optional("wrap", ParameterInfo::named("wrap"), false, std::nullopt);
    optional.compiler.code.clear();
    EXPECT_EQ(optional.exportCode(&project()), "");

    ChoiceValueParameter align(std::string("center"), "alignment",
                               {{"center", "Alignment.center"}, {"topLeft", "Alignment.topLeft"}}, true,
                               ParameterInfo::named("alignment"));
    EXPECT_EQ(align.exportCode(&project()), "alignment:Alignment.center");
    align.getCode = [](const std::string &key) { return "Alignment." + key; };
    align.selectedKey = "topLeft";
    EXPECT_EQ(align.exportCode(&project()), "alignment:Alignment.topLeft");

    auto all = simple("double", "8", true);
    auto allCall = std::make_shared<ComplexParameter>(std::vector<ParameterPtr>{all}, std::string("all"), true,
                                                      ParameterInfo::inner("EdgeInsets.all"));
    auto horizontal = simple("double", "4", true, ParameterInfo::named("horizontal"));
    auto symmetric = std::make_shared<ComplexParameter>(std::vector<ParameterPtr>{horizontal},
                                                        std::string("symmetric"), true,
                                                        ParameterInfo::inner("EdgeInsets.symmetric"));
    ChoiceParameter padding({allCall, symmetric}, std::string("padding"), false, 0, ParameterInfo::named("padding"));
    // Not required: "None" is chosen and nothing is written.
    EXPECT_EQ(padding.exportCode(&project()), "");
    padding.val = symmetric;
    EXPECT_EQ(padding.exportCode(&project()), "padding:EdgeInsets.symmetric(horizontal:4,)");
    expectDart(padding.exportCode(&project()));
}

TEST_F(ParameterExportTest, ComplexListAndOtherKinds)
{
    auto x = simple("double", "", false, ParameterInfo::named("x", true));
    ComplexParameter positional({x}, std::string("offset"), true, ParameterInfo::inner("Offset"));
    EXPECT_EQ(positional.exportCode(&project()), "Offset(null)");
    ComplexParameter named({x}, std::string("offset"), true, ParameterInfo::inner("Offset", "offset"));
    EXPECT_EQ(named.exportCode(&project()), "");

    ListParameter shadows([] { return std::make_shared<SimpleParameter>("c", "Color", false); },
                          std::string("colors"), true, ParameterInfo::named("colors"));
    shadows.params = {simple("Color", "Colors.red"), std::make_shared<SimpleParameter>("c", "Color", false),
                      simple("Color", "Colors.blue")};
    EXPECT_EQ(shadows.exportCode(&project()), "colors:[Colors.red,Colors.blue,]");
    expectDart(shadows.exportCode(&project()));
    ListParameter none([] { return std::make_shared<SimpleParameter>("c", "Color", false); }, std::string("colors"),
                       false, ParameterInfo::named("colors"));
    EXPECT_EQ(none.exportCode(&project()), "");

    CodeParameter painter(ParameterInfo::named("painter"));
    const std::string code = painter.exportCode(&project());
    EXPECT_EQ(code.rfind("painter:Painter", 0), 0u);
    EXPECT_EQ(code.substr(code.size() - 2), "()");
    expectDart(code);

    NullParameter nothing;
    EXPECT_EQ(nothing.exportCode(&project()), "");
    nothing.info = ParameterInfo::inner("BoxShadow");
    EXPECT_EQ(nothing.exportCode(&project()), "null");
}

} // namespace
} // namespace brevane::testing

namespace brevane::testing {
namespace {

TEST_F(ParameterExportTest, FontFamilyAndConstantKinds)
{
    ChoiceValueListParameter family(1, {}, {}, {"Lato", "Roboto", "Inter"});
    family.info = ParameterInfo::named("fontFamily");
    EXPECT_EQ(*paramAs<std::string>(family.value()), "Roboto");
    EXPECT_EQ(family.exportCode(&project()), "fontFamily:'Roboto'");
    expectDart(family.exportCode(&project()));
    EXPECT_TRUE(family.fromCode("fontFamily:'Inter'", &project()));
    EXPECT_EQ(family.val, 2);
    // A family the list lacks selects nothing: the default shows.
    EXPECT_TRUE(family.fromCode("fontFamily:'Comic'", &project()));
    EXPECT_FALSE(family.val);
    EXPECT_EQ(*paramAs<std::string>(family.value()), "Roboto");
    family.val = 7;
    EXPECT_EQ(*paramAs<std::string>(family.value()), "Lato");  // outside the list: the first

    ConstantValueParameter none;
    EXPECT_EQ(none.exportCode(&project()), "BorderSide.none");
    EXPECT_TRUE(none.fromCode("BorderSide.none", &project()));
    EXPECT_FALSE(none.fromCode("BorderSide()", &project()));
    EXPECT_TRUE(paramAs<toolkit::BorderSide>(none.value()));
}

} // namespace
} // namespace brevane::testing

namespace brevane::testing {
namespace {

TEST_F(ParameterExportTest, DisabledSimpleParametersWriteTheirFallback)
{
    const struct {
        const char *name;
        const char *type;
        std::optional<std::string> defaultValue;
        ParameterInfo info;
        const char *expected;
    } rows[] = {
        {"text without default", "String", std::nullopt, ParameterInfo::simple(), "\"\""},
        {"whole number", "int", std::nullopt, ParameterInfo::named("count"), "count:0"},
        {"decimal", "double", std::nullopt, ParameterInfo::simple(), "0.0"},
        {"flag", "bool", std::nullopt, ParameterInfo::named("wrap"), "wrap:false"},
        {"other type", "Duration", std::nullopt, ParameterInfo::simple(), "null"},
        {"optional named argument", "String", std::nullopt, ParameterInfo::named("label", true), ""},
        {"numeric default even when optional", "double", "2.5", ParameterInfo::named("width", true),
         "width:2.5"},
        {"flag default", "bool", "true", ParameterInfo::named("wrap", true), "wrap:true"},
        {"text default", "String", "'Hi'", ParameterInfo::named("label"), "label:'Hi'"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        SimpleParameter p("value", row.type, false, row.info, row.defaultValue);
        p.enable = false;
        EXPECT_EQ(p.exportCode(&project()), row.expected);
        if (*row.expected)
            expectDart(row.expected);
    }
}

TEST_F(ParameterExportTest, FailuresNameTheParameter)
{
    // A shared value the project does not hold: a simple parameter wraps the
    // failure, other kinds let it through unchanged.
    auto width = simple("double", "4", true, ParameterInfo::named("width"));
    width->usableName = "missingWidth";
    try {
        width->exportCode(&project());
        FAIL() << "expected an export error";
    } catch (const ExportGenerationError &error) {
        EXPECT_EQ(error.phase(), "parameter");
        EXPECT_EQ(error.place(), "parameter \"Value\"");
        EXPECT_EQ(error.reason().rfind("Could not generate its value: Common parameter missingWidth not found", 0),
                  0u)
            << error.reason();
    }
    BooleanParameter visible("visible", ParameterInfo::named("visible"), true, true);
    visible.usableName = "missingFlag";
    try {
        visible.exportCode(&project());
        FAIL() << "expected an error";
    } catch (const ExportGenerationError &) {
        FAIL() << "only simple parameters wrap the failure";
    } catch (const AppException &) {
    }
}

TEST_F(ParameterExportTest, TextBlocksAndEmptyChoiceValues)
{
    // A text made by blocks writes the expression inside its ${}.
    auto title = simple("String", "${ 'Total: ' + total }", true, ParameterInfo::named("title"));
    title->binding = ValueSource(Json{{"source", {{"type", "custom"}, {"code", "other"}}}});
    title->blockExpression = Json{{"blocks", Json::array({Json{{"id", "b1"}}})}};
    EXPECT_EQ(title->exportCode(&project()), "title:('Total: ' + total).toString()");
    expectDart(title->exportCode(&project()));
    // Without blocks the same text is a Dart string with an interpolation.
    title->blockExpression.reset();
    EXPECT_EQ(title->exportCode(&project()), "title:\"${ 'Total: ' + total }\"");
    expectDart(title->exportCode(&project()));

    ChoiceValueParameter align(std::optional<std::string>(), "alignment", {{"center", "Alignment.center"}}, true,
                               ParameterInfo::named("alignment"));
    EXPECT_EQ(align.exportCode(&project()), ""); // "null" is never written as a named argument
    align.info = ParameterInfo::simple();
    EXPECT_EQ(align.exportCode(&project()), "null");
    align.info = ParameterInfo::named("alignment", true);
    EXPECT_EQ(align.exportCode(&project()), "");
}

TEST_F(ParameterExportTest, ListItemsAndComponentSlots)
{
    // Inner-object items are written as bare calls, and stay so.
    ListParameter shadows([] { return std::make_shared<SimpleParameter>("c", "Color", false); },
                          std::string("shadows"), true, ParameterInfo::named("boxShadow"));
    auto blur = simple("double", "4", true, ParameterInfo::named("blurRadius"));
    auto shadow = std::make_shared<ComplexParameter>(std::vector<ParameterPtr>{blur}, std::string("shadow"), true,
                                                     ParameterInfo::inner("BoxShadow", "shadow", true));
    shadows.params = {shadow};
    EXPECT_EQ(shadows.exportCode(&project()), "boxShadow:[BoxShadow(blurRadius:4,),]");
    EXPECT_EQ(shadow->info, ParameterInfo::inner("BoxShadow", {}, false));
    expectDart(shadows.exportCode(&project()));

    // Only the first component is written; an empty slot writes its default.
    ComponentParameter icon(ParameterInfo::named("icon"), [] { return make("Icon"); });
    const std::string fresh = icon.exportCode(&project());
    EXPECT_EQ(fresh.rfind("icon:Icon(", 0), 0u) << fresh;
    expectDart(fresh);
    auto first = make("Icon");
    auto second = make("Text");
    icon.addComponent(first);
    icon.addComponent(second);
    EXPECT_EQ(icon.exportCode(&project()), "icon:" + first->exportCode(&project()));
    ComponentParameter empty(ParameterInfo::named("suffixIcon"));
    EXPECT_EQ(empty.exportCode(&project()), "");
}

} // namespace
} // namespace brevane::testing

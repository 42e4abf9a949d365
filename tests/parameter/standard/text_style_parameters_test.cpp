#include "../parameter_test_fixture.h"
#include "models/vyk_ui_core/component/component_read_context.h"
#include "parameter/parameters.h"
#include "parameter/standard/web_font_catalogue.h"
#include "standard_test_support.h"
#include "toolkit/text/text.h"
#include "toolkit/text/text_span.h"

#include <gtest/gtest.h>

namespace brevane {
namespace {

using namespace standard_testing;
using toolkit::TextStyle;

class TextStyleParameters : public testing::ParameterFixture {};

TEST_F(TextStyleParameters, FreshStyleWritesTheDecorationDefaultOnly)
{
    auto style = Parameters::textStyleParameter();
    EXPECT_EQ(style->displayName, "Style");
    EXPECT_EQ(style->info, ParameterInfo::inner("TextStyle", "textStyle"));
    EXPECT_TRUE(style->enable);
    EXPECT_EQ(argumentNames(style->params),
              (std::vector<std::string>{"fontSize", "color", "fontWeight", "fontStyle", "decoration",
                                        "decorationColor", "decorationStyle", "height", "wordSpacing"}));
    EXPECT_EQ(displayNames(style->params),
              (std::vector<std::string>{"Font-size", "Color", "Font Weight", "Italic", "Text-decoration",
                                        "Decoration Color", "Text-decoration-style", "Line-height",
                                        "Word Spacing"}));
    EXPECT_EQ(as<SimpleParameter>(style->params[0])->initialValue, "14");
    EXPECT_EQ(style->exportCode(nullptr), "textStyle:TextStyle(decoration:TextDecoration.none,)");

    // A freshly added component starts its font size from the initial value.
    style->params[0]->setCode("14");
    const std::string code = style->exportCode(nullptr);
    EXPECT_EQ(code, "textStyle:TextStyle(fontSize:14,decoration:TextDecoration.none,)");
    expectDart(code);

    auto optional = Parameters::textStyleParameter("selectedLabelTextStyle", false);
    EXPECT_FALSE(optional->enable);
    EXPECT_EQ(optional->exportCode(nullptr), "");
    EXPECT_FALSE(optional->value().has_value());
}

TEST_F(TextStyleParameters, WeightCodeFollowsTheKeyNotTheWeight)
{
    auto style = Parameters::textStyleParameter();
    auto weight = as<ChoiceValueParameter>(style->params[2]);
    EXPECT_EQ(keys(*weight),
              (std::vector<std::string>{"w300", "w400", "w500", "normal", "w600", "w700", "w800", "w900", "bold"}));
    struct Case {
        const char *key;
        const char *code;
        toolkit::FontWeight weight;
    };
    const Case cases[] = {
        {"normal", "textStyle:TextStyle(decoration:TextDecoration.none,)", toolkit::FontWeight::w400},
        {"w400", "textStyle:TextStyle(fontWeight:FontWeight.w400,decoration:TextDecoration.none,)",
         toolkit::FontWeight::w400},
        {"bold", "textStyle:TextStyle(fontWeight:FontWeight.bold,decoration:TextDecoration.none,)",
         toolkit::FontWeight::w700},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        weight->selectedKey = c.key;
        EXPECT_EQ(style->exportCode(nullptr), c.code);
        auto value = style->value();
        ASSERT_TRUE(valueAs<TextStyle>(value));
        EXPECT_EQ(valueAs<TextStyle>(value)->fontWeight, c.weight);
    }
}

TEST_F(TextStyleParameters, PreviewValueCarriesEveryField)
{
    auto style = Parameters::textStyleParameter();
    const char *codes[] = {"20", "Color(0xFF112233)", nullptr, "true", nullptr, "Color(0xFF445566)", nullptr,
                           "9", "3"};
    for (size_t i = 0; i < 9; ++i)
        if (codes[i])
            style->params[i]->setCode(codes[i]);
    as<ChoiceValueParameter>(style->params[4])->selectedKey = "underline";
    as<ChoiceValueParameter>(style->params[6])->selectedKey = "double";
    auto value = style->value();
    const auto *s = valueAs<TextStyle>(value);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->fontSize, 20.0);
    EXPECT_EQ(s->color, toolkit::Color(0xFF112233));
    EXPECT_EQ(s->fontStyle, toolkit::FontStyle::italic);
    EXPECT_EQ(s->decoration, toolkit::TextDecoration::underline());
    EXPECT_EQ(s->decorationColor, toolkit::Color(0xFF445566));
    EXPECT_EQ(s->decorationStyle, toolkit::TextDecorationStyle::double_);
    EXPECT_EQ(s->height, 3.0); // line height is clamped into 0.5 ... 3
    EXPECT_EQ(s->wordSpacing, 3.0);
    const std::string code = style->exportCode(nullptr);
    EXPECT_EQ(code, "textStyle:TextStyle(fontSize:20,color:Color(0xFF112233),"
                    "fontStyle:true?FontStyle.italic:FontStyle.normal,decoration:TextDecoration.underline,"
                    "decorationColor:Color(0xFF445566),decorationStyle:TextDecorationStyle.double,height:9,"
                    "wordSpacing:3,)");
    expectDart(code);

    // Read back into a fresh tree (code values between backticks).
    auto read = Parameters::textStyleParameter();
    read->fromCode("textStyle:TextStyle(fontSize:`20`,fontWeight:FontWeight.bold,fontStyle:`true`,"
                   "decoration:TextDecoration.underline,decorationStyle:TextDecorationStyle.wavy,)",
                   nullptr);
    EXPECT_EQ(read->exportCode(nullptr),
              "textStyle:TextStyle(fontSize:20,fontWeight:FontWeight.bold,"
              "fontStyle:true?FontStyle.italic:FontStyle.normal,decoration:TextDecoration.underline,"
              "decorationStyle:TextDecorationStyle.wavy,)");
}

TEST_F(TextStyleParameters, OnlyExactlyTrueIsItalic)
{
    const char *upright[] = {"", "false", "1", "'yes'", "nonsense(("};
    for (const char *code : upright) {
        SCOPED_TRACE(code);
        auto style = Parameters::textStyleParameter();
        style->params[3]->setCode(code);
        auto value = style->value();
        ASSERT_TRUE(valueAs<TextStyle>(value));
        EXPECT_EQ(valueAs<TextStyle>(value)->fontStyle, toolkit::FontStyle::normal);
    }
    // A value of the wrong type elsewhere is left out, not fatal.
    auto style = Parameters::textStyleParameter();
    style->params[0]->setCode("'big'");
    style->params[1]->setCode("12");
    auto value = style->value();
    ASSERT_TRUE(valueAs<TextStyle>(value));
    EXPECT_FALSE(valueAs<TextStyle>(value)->fontSize);
    EXPECT_FALSE(valueAs<TextStyle>(value)->color);
}

TEST_F(TextStyleParameters, SimpleChoices)
{
    struct Case {
        std::shared_ptr<ChoiceValueParameter> choice;
        const char *displayName;
        const char *argument;
        bool required;
        std::optional<std::string> defaultKey;
        std::vector<std::string> keys;
        const char *freshCode;
    };
    const Case cases[] = {
        {Parameters::textAlignParameter(), "Text-align", "textAlign", true, "left",
         {"center", "left", "right", "start", "end", "justify"}, "textAlign:TextAlign.left"},
        {Parameters::overflowParameter(), "Overflow", "overflow", false, std::nullopt,
         {"ellipsis", "fade", "clip", "visible"}, ""},
        {Parameters::textBaselineParameter(), "Text Baseline", "textBaseline", false, std::nullopt,
         {"alphabetic", "ideographic"}, ""},
        {Parameters::textDecorationParameter(), "Text-decoration", "decoration", false, "none",
         {"lineThrough", "underline", "overline", "none"}, "decoration:TextDecoration.none"},
        {Parameters::textDecorationStyleParameter(), "Text-decoration-style", "decorationStyle", false, std::nullopt,
         {"solid", "dashed", "dotted", "wavy", "double"}, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.argument);
        EXPECT_EQ(c.choice->displayName, c.displayName);
        EXPECT_EQ(c.choice->info, ParameterInfo::named(c.argument, true));
        EXPECT_EQ(c.choice->required, c.required);
        EXPECT_EQ(c.choice->defaultValue, c.defaultKey);
        EXPECT_EQ(keys(*c.choice), c.keys);
        EXPECT_EQ(c.choice->exportCode(nullptr), c.freshCode);
        // The last key written and read back.
        c.choice->selectedKey = c.keys.back();
        const std::string code = c.choice->exportCode(nullptr);
        expectDart(code);
        c.choice->selectedKey = nullptr;
        c.choice->fromCode(code, nullptr);
        EXPECT_EQ(c.choice->selectedKey, c.keys.back());
    }
}

TEST_F(TextStyleParameters, WebFontStyles)
{
    EXPECT_EQ(Parameters::fontList()[size_t(Parameters::robotoIndex())], "Roboto");

    auto fresh = Parameters::googleFontTextStyleParameter();
    EXPECT_EQ(fresh->displayName, "Text Style");
    EXPECT_EQ(fresh->info, ParameterInfo::inner("GoogleFonts.getFont", "style"));
    EXPECT_EQ(fresh->exportCode(nullptr), "style:GoogleFonts.getFont('Roboto',)");
    auto family = as<ChoiceValueListParameter>(fresh->params[0]);
    EXPECT_EQ(family->displayName, "Font - Family");
    EXPECT_EQ(family->info, ParameterInfo::simple());
    // The panel and the selection list show families in their own face.
    for (const auto &builder : {family->selectedBuilder, family->optionBuilder}) {
        auto view = std::dynamic_pointer_cast<const toolkit::Text>(builder("Lato"));
        ASSERT_TRUE(view);
        EXPECT_EQ(view->args.style->fontFamily, QString("Lato"));
        EXPECT_EQ(view->args.maxLines, 1);
    }
    EXPECT_EQ(std::dynamic_pointer_cast<const toolkit::Text>(family->optionBuilder("Lato"))->args.data,
              QString("Aa Bb Cc"));
    auto value = fresh->value();
    ASSERT_TRUE(valueAs<TextStyle>(value));
    EXPECT_EQ(valueAs<TextStyle>(value)->fontFamily, QString("Roboto"));

    // Enabling the inner style writes it and builds the font on it.
    auto inner = as<ComplexParameter>(fresh->params[1]);
    EXPECT_FALSE(inner->enable);
    inner->enable = true;
    inner->params[0]->setCode("18");
    family->val = int(*WebFontCatalogue::indexOf("Lato"));
    const std::string code = fresh->exportCode(nullptr);
    EXPECT_EQ(code, "style:GoogleFonts.getFont('Lato',textStyle:TextStyle(fontSize:18,"
                    "decoration:TextDecoration.none,),)");
    expectDart(code);
    value = fresh->value();
    ASSERT_TRUE(valueAs<TextStyle>(value));
    EXPECT_EQ(valueAs<TextStyle>(value)->fontFamily, QString("Lato"));
    EXPECT_EQ(valueAs<TextStyle>(value)->fontSize, 18.0);

    auto read = Parameters::googleFontTextStyleParameter();
    read->fromCode("style:GoogleFonts.getFont('Lato',textStyle:TextStyle(fontSize:`18`,),)", nullptr);
    EXPECT_EQ(read->exportCode(nullptr), code);

    auto optional = Parameters::getGoogleFontTextStyleParameter();
    EXPECT_EQ(optional->exportCode(nullptr), "");
    optional->enable = true;
    EXPECT_EQ(optional->exportCode(nullptr), "style:GoogleFonts.getFont('Roboto',)");

    auto config = Parameters::configGoogleFontTextStyleParameter();
    EXPECT_EQ(config->exportCode(nullptr), "");
    config->enable = true;
    EXPECT_EQ(config->exportCode(nullptr),
              "titleTextStyle:GoogleFonts.getFont('Roboto',textStyle:TextStyle(decoration:TextDecoration.none,),)");
}

TEST_F(TextStyleParameters, FamilyTablePositions)
{
    // Stored projects keep positions: these families must sit exactly here.
    const auto &fonts = Parameters::fontList();
    ASSERT_EQ(fonts.size(), 1875u);
    const std::pair<const char *, size_t> anchors[] = {
        {"ABeeZee", 0},     {"ADLaM Display", 1}, {"Abel", 3},           {"Inter", 665},
        {"Lato", 783},      {"Montserrat", 944},  {"Noto Sans", 1009},   {"Open Sans", 1238},
        {"Poppins", 1426},  {"Roboto", 1504},     {"Zilla Slab Highlight", 1874}};
    for (const auto &[name, at] : anchors)
        EXPECT_EQ(fonts[at], name) << at;
    EXPECT_EQ(Parameters::robotoIndex(), 1504);
    for (size_t i = 1; i < fonts.size(); ++i)
        EXPECT_LT(QString::fromStdString(fonts[i - 1]).compare(QString::fromStdString(fonts[i])), 0) << fonts[i];
}

TEST_F(TextStyleParameters, FamilyIsStoredByPosition)
{
    ComponentReadContext context;
    auto chosen = Parameters::googleFontTextStyleParameter();
    const int last = int(Parameters::fontList().size()) - 1;
    as<ChoiceValueListParameter>(chosen->params[0])->val = last;
    const Json stored = chosen->toJson();
    auto reopened = Parameters::googleFontTextStyleParameter();
    reopened->fromJson(stored, context);
    EXPECT_EQ(as<ChoiceValueListParameter>(reopened->params[0])->selected(), "Zilla Slab Highlight");

    // A position outside the list shows and writes the first family.
    as<ChoiceValueListParameter>(reopened->params[0])->val = last + 1;
    EXPECT_EQ(reopened->exportCode(nullptr), "style:GoogleFonts.getFont('ABeeZee',)");

    // An unknown family in code selects nothing: the default family stays,
    // also over an earlier choice.
    auto unknown = Parameters::googleFontTextStyleParameter();
    as<ChoiceValueListParameter>(unknown->params[0])->val = last;
    unknown->fromCode("style:GoogleFonts.getFont('Comic Imaginary',)", nullptr);
    EXPECT_FALSE(as<ChoiceValueListParameter>(unknown->params[0])->val);
    EXPECT_EQ(unknown->exportCode(nullptr), "style:GoogleFonts.getFont('Roboto',)");
    expectDart(unknown->exportCode(nullptr));
    auto value = unknown->value();
    ASSERT_TRUE(valueAs<TextStyle>(value));
    EXPECT_EQ(valueAs<TextStyle>(value)->fontFamily, QString("Roboto"));
}

TEST_F(TextStyleParameters, SpansNestToAnyDepth)
{
    auto span = Parameters::textSpanParameter();
    EXPECT_EQ(displayNames(span->options), (std::vector<std::string>{"Text", "Add Multiple Text"}));
    EXPECT_EQ(span->selectedIndex(), 0);
    auto single = as<ComplexParameter>(span->options[0]);
    single->params[0]->setCode("Hello there");
    auto value = span->value();
    const auto *text = valueAs<toolkit::TextSpan>(value);
    ASSERT_TRUE(text);
    // Code that does not evaluate is taken as the literal text.
    EXPECT_EQ(text->text, QString("Hello there"));
    EXPECT_TRUE(text->recognizer);
    EXPECT_EQ(text->style->fontFamily, QString("Roboto"));
    EXPECT_EQ(span->exportCode(nullptr),
              "children:TextSpan(text:\"Hello there\",style:GoogleFonts.getFont('Roboto',),)");

    span->update(1);
    auto items = as<ListParameter>(as<ComplexParameter>(span->options[1])->params[0]);
    EXPECT_EQ(items->displayName, "Text List");
    for (int i = 0; i < 3; ++i)
        items->params.push_back(items->generator());
    as<ChoiceParameter>(items->params[1])->update(1);
    auto inner = as<ListParameter>(as<ComplexParameter>(as<ChoiceParameter>(items->params[1])->options[1])->params[0]);
    inner->params.push_back(inner->generator());
    const std::string code = span->exportCode(nullptr);
    const std::string leaf = "TextSpan(style:GoogleFonts.getFont('Roboto',),)";
    EXPECT_EQ(code, "children:TextSpan(children:[" + leaf + ",TextSpan(children:[" + leaf + ",],)," + leaf + ",],)");
    expectDart(code);

    value = span->value();
    const auto *root = valueAs<toolkit::TextSpan>(value);
    ASSERT_TRUE(root);
    EXPECT_FALSE(root->text);
    EXPECT_FALSE(root->recognizer);
    ASSERT_EQ(root->children.size(), 3u);
    ASSERT_EQ(root->children[1].children.size(), 1u);
}

} // namespace
} // namespace brevane

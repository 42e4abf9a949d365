#include "parameter/parameters.h"
#include "parameter/standard/toolkit_values.h"
#include "parameter/standard/value_reading.h"
#include "parameter/standard/web_font_catalogue.h"
#include "toolkit/gestures/tap.h"
#include "toolkit/text/text.h"

#include <algorithm>

namespace brevane {

using namespace standard;
namespace sv = standard_values;

namespace {

// The key of a choice-value sub-parameter, read through its value so that a
// shared value counts too.
std::optional<std::string> keyOf(const ParameterPtr &p)
{
    return sv::choiceKey(valueOf(p));
}

std::optional<toolkit::FontWeight> fontWeightOf(const std::optional<std::string> &key)
{
    using toolkit::FontWeight;
    static const std::pair<std::string_view, FontWeight> table[] = {
        {"w300", FontWeight::w300}, {"w400", FontWeight::w400}, {"w500", FontWeight::w500},
        {"normal", FontWeight::w400}, {"w600", FontWeight::w600}, {"w700", FontWeight::w700},
        {"w800", FontWeight::w800}, {"w900", FontWeight::w900}, {"bold", FontWeight::w700},
    };
    for (const auto &[k, v] : table)
        if (key == k)
            return v;
    return std::nullopt;
}

std::optional<toolkit::TextDecoration> decorationOf(const std::optional<std::string> &key)
{
    using toolkit::TextDecoration;
    if (key == "lineThrough")
        return TextDecoration::lineThrough();
    if (key == "underline")
        return TextDecoration::underline();
    if (key == "overline")
        return TextDecoration::overline();
    if (key == "none")
        return TextDecoration::none();
    return std::nullopt;
}

std::optional<toolkit::TextDecorationStyle> decorationStyleOf(const std::optional<std::string> &key)
{
    using toolkit::TextDecorationStyle;
    static const std::pair<std::string_view, TextDecorationStyle> table[] = {
        {"solid", TextDecorationStyle::solid}, {"dashed", TextDecorationStyle::dashed},
        {"dotted", TextDecorationStyle::dotted}, {"wavy", TextDecorationStyle::wavy},
        {"double", TextDecorationStyle::double_},
    };
    for (const auto &[k, v] : table)
        if (key == k)
            return v;
    return std::nullopt;
}

std::optional<toolkit::TextStyle> textStyleOf(const ParameterPtr &p)
{
    return castValue<toolkit::TextStyle>(p);
}

std::optional<QString> textOf(const ParameterPtr &p)
{
    if (auto s = castValue<std::string>(p))
        return QString::fromStdString(*s);
    return std::nullopt;
}

// A family name shown in the family's own face.
ChoiceValueListParameter::ViewBuilder familyView(double fontSize, std::optional<toolkit::FontWeight> weight,
                                                 std::optional<QString> sample)
{
    return [fontSize, weight, sample](const std::string &family) -> std::shared_ptr<const toolkit::Widget> {
        toolkit::TextStyle base;
        base.fontSize = fontSize;
        base.fontWeight = weight;
        toolkit::TextStyle style = WebFontCatalogue::contains(family) ? WebFontCatalogue::getFont(family, base) : base;
        return toolkit::Text::make({.data = sample.value_or(QString::fromStdString(family)),
                                    .style = style,
                                    .overflow = toolkit::TextOverflow::ellipsis,
                                    .maxLines = 1});
    };
}

std::shared_ptr<ComplexParameter> webFontTextStyle(const std::string &argument, bool required, bool enabled,
                                                   bool innerRequired)
{
    return complex({.name = "TextStyle",
                    .params = {Parameters::googleFontTypeParameter(),
                               Parameters::textStyleParameter("textStyle", innerRequired)},
                    .info = inner("GoogleFonts.getFont", argument),
                    .required = required,
                    .enable = enabled,
                    .valueBuilder = [](const std::vector<ParameterPtr> &p) -> Value {
                        Value family = valueOf(p[0]);
                        const auto *name = std::any_cast<std::string>(&family);
                        std::optional<toolkit::TextStyle> base = textStyleOf(p[1]);
                        // A family outside the catalogue keeps the base style.
                        if (!name || !WebFontCatalogue::contains(*name))
                            return base.value_or(toolkit::TextStyle{});
                        return WebFontCatalogue::getFont(*name, base);
                    }});
}

} // namespace

const std::vector<std::string> &Parameters::fontList()
{
    return WebFontCatalogue::families();
}

int Parameters::robotoIndex()
{
    static const int index = int(WebFontCatalogue::indexOf("Roboto").value_or(0));
    return index;
}

std::shared_ptr<ChoiceValueParameter> Parameters::textAlignParameter()
{
    return keyChoice("text-align", "textAlign", "left", "TextAlign.",
                     {"center", "left", "right", "start", "end", "justify"});
}

std::shared_ptr<ChoiceValueParameter> Parameters::overflowParameter()
{
    return keyChoice("overflow", "overflow", std::nullopt, "TextOverflow.",
                     {"ellipsis", "fade", "clip", "visible"}, false);
}

std::shared_ptr<ChoiceValueParameter> Parameters::textBaselineParameter()
{
    return keyChoice("textBaseline", "textBaseline", std::nullopt, "TextBaseline.",
                     {"alphabetic", "ideographic"}, false);
}

std::shared_ptr<ChoiceValueParameter> Parameters::textDecorationParameter()
{
    return keyChoice("text-decoration", "decoration", "none", "TextDecoration.",
                     {"lineThrough", "underline", "overline", "none"}, false);
}

std::shared_ptr<ChoiceValueParameter> Parameters::textDecorationStyleParameter()
{
    return keyChoice("text-decoration-style", "decorationStyle", std::nullopt, "TextDecorationStyle.",
                     {"solid", "dashed", "dotted", "wavy", "double"}, false);
}

std::shared_ptr<SimpleParameter> Parameters::textHeightParameter()
{
    return simple({.name = "line-height",
                   .info = named("height"),
                   .required = false,
                   .config = halfWidth("format_line_spacing", false),
                   .option = range(0.5, 3)});
}

std::shared_ptr<BooleanParameter> Parameters::italicParameter()
{
    return boolean({.name = "italic",
                    .info = named("fontStyle", true, "FontStyle.normal"),
                    .required = false,
                    .value = false,
                    .config = halfWidth("format_italic_rounded", false),
                    .codeEvaluate = [](bool italic) {
                        return std::string(italic ? "FontStyle.italic" : "FontStyle.normal");
                    }});
}

std::shared_ptr<ComplexParameter> Parameters::textStyleParameter(const std::string &name, bool required)
{
    auto fontSize = simple({.name = "font-size",
                            .info = named("fontSize"),
                            .required = false,
                            .initialValue = "14",
                            .option = range(1, 100)});
    auto fontWeight = choiceValue({.name = "fontWeight",
                                   .info = named("fontWeight", true, "FontWeight.normal"),
                                   .required = true,
                                   .defaultKey = "normal",
                                   .keys = {"w300", "w400", "w500", "normal", "w600", "w700", "w800", "w900", "bold"},
                                   .prefix = "FontWeight.",
                                   .config = halfWidth(std::nullopt, false)});
    auto decorationColor = getColorParameter();
    decorationColor->withNamedParamInfoAndSameDisplayName("decorationColor");
    auto wordSpacing = heightParameter(halfWidth("code_working", false));
    wordSpacing->withNamedParamInfoAndSameDisplayName("wordSpacing");
    wordSpacing->withRequired(false);
    return complex({.name = "Style",
                    .params = {fontSize, getColorParameter(), fontWeight, italicParameter(), textDecorationParameter(),
                               decorationColor, textDecorationStyleParameter(), textHeightParameter(), wordSpacing},
                    .info = inner("TextStyle", name),
                    .required = required,
                    .valueBuilder = [](const std::vector<ParameterPtr> &p) -> Value {
                        toolkit::TextStyle style;
                        style.fontSize = castValue<double>(p[0]);
                        style.color = castValue<toolkit::Color>(p[1]);
                        style.fontWeight = fontWeightOf(keyOf(p[2]));
                        // Only a value that is exactly true slants the text.
                        style.fontStyle = sv::boolean(valueOf(p[3])) == true ? toolkit::FontStyle::italic
                                                                              : toolkit::FontStyle::normal;
                        style.decoration = decorationOf(keyOf(p[4]));
                        style.decorationColor = castValue<toolkit::Color>(p[5]);
                        style.decorationStyle = decorationStyleOf(keyOf(p[6]));
                        style.height = castValue<double>(p[7]);
                        style.wordSpacing = castValue<double>(p[8]);
                        return style;
                    }});
}

std::shared_ptr<ChoiceValueListParameter> Parameters::googleFontTypeParameter()
{
    auto p = std::make_shared<ChoiceValueListParameter>(robotoIndex(), familyView(12.5, std::nullopt, std::nullopt),
                                                        familyView(14, toolkit::FontWeight::w500, "Aa Bb Cc"),
                                                        fontList());
    p->config = halfWidth(std::nullopt, false);
    return p;
}

std::shared_ptr<ComplexParameter> Parameters::getGoogleFontTextStyleParameter()
{
    return webFontTextStyle("style", false, false, false);
}

std::shared_ptr<ComplexParameter> Parameters::googleFontTextStyleParameter()
{
    return webFontTextStyle("style", true, true, false);
}

std::shared_ptr<ComplexParameter> Parameters::configGoogleFontTextStyleParameter()
{
    return webFontTextStyle("titleTextStyle", false, false, true);
}

std::shared_ptr<ChoiceParameter> Parameters::textSpanParameter()
{
    auto text = textParameter();
    text->withInfo(named("text"));
    text->textFallback = true;
    auto single = complex({.name = "Text",
                           .params = {text, googleFontTextStyleParameter()},
                           .required = true,
                           .valueBuilder = [](const std::vector<ParameterPtr> &p) -> Value {
                               toolkit::TextSpan span;
                               span.text = textOf(p[0]);
                               span.style = textStyleOf(p[1]);
                               // A tap that does nothing gives the span the click cursor.
                               auto tap = std::make_shared<toolkit::TapGestureRecognizer>();
                               tap->onTap = [] {};
                               span.recognizer = tap;
                               return span;
                           }});
    auto spans = list({.name = "text list",
                       .generator = [] { return ParameterPtr(Parameters::textSpanParameter()); },
                       .required = true,
                       .elementType = "TextSpan"});
    auto multiple = complex({.name = "Add Multiple Text",
                             .params = {spans},
                             .info = named("children"),
                             .required = true,
                             .valueBuilder = [](const std::vector<ParameterPtr> &p) -> Value {
                                 toolkit::TextSpan span;
                                 Value items = valueOf(p[0]);
                                 if (const auto *list = std::any_cast<ParamValueList>(&items))
                                     for (const Value &item : *list)
                                         if (const auto *child = std::any_cast<toolkit::TextSpan>(&item))
                                             span.children.push_back(*child);
                                 return span;
                             }});
    return choice({.options = {single, multiple}, .info = inner("TextSpan", "children"), .required = true});
}

} // namespace brevane

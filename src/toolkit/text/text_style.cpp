#include "toolkit/text/text_style.h"

#include "toolkit/text/font_loader.h"

#include <QtGui/QFont>

#include <algorithm>

Q_GUI_EXPORT int qt_defaultDpiY();

namespace brevane::toolkit {

TextStyle TextStyle::merge(const std::optional<TextStyle> &other) const
{
    if (!other)
        return *this;
    if (!other->inherit)
        return *other;
    TextStyle r = *this;
    auto take = [](auto &field, const auto &value) {
        if (value)
            field = value;
    };
    take(r.color, other->color);
    take(r.backgroundColor, other->backgroundColor);
    take(r.fontFamily, other->fontFamily);
    take(r.fontFamilyFallback, other->fontFamilyFallback);
    take(r.fontSize, other->fontSize);
    take(r.fontWeight, other->fontWeight);
    take(r.fontStyle, other->fontStyle);
    take(r.letterSpacing, other->letterSpacing);
    take(r.wordSpacing, other->wordSpacing);
    take(r.height, other->height);
    take(r.decoration, other->decoration);
    take(r.decorationColor, other->decorationColor);
    take(r.decorationStyle, other->decorationStyle);
    take(r.decorationThickness, other->decorationThickness);
    take(r.overflow, other->overflow);
    return r;
}

TextStyle TextStyle::applyFontSizeFactor(double factor) const
{
    TextStyle r = *this;
    if (r.fontSize)
        r.fontSize = *r.fontSize * factor;
    return r;
}

const QString &TextStyle::defaultFontFamily()
{
    static const QString family = FontLoader::defaultFamily();
    return family;
}

QFont TextStyle::toFont(double textScale) const
{
    QFont font;
    QStringList families{fontFamily.value_or(defaultFontFamily())};
    if (fontFamilyFallback)
        families += *fontFamilyFallback;
    font.setFamilies(families);
    // Sizes are logical pixels and may be fractional; Qt keeps fractions
    // only in point sizes, which it turns into pixels at the default dpi.
    const double size = std::max(0.01, effectiveFontSize() * textScale);
    font.setPointSizeF(size * 72.0 / qt_defaultDpiY());
    font.setStyleStrategy(QFont::PreferAntialias);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    font.setWeight(QFont::Weight(int(fontWeight.value_or(kFontWeightNormal))));
    font.setItalic(fontStyle.value_or(FontStyle::normal) == FontStyle::italic);
    if (letterSpacing)
        font.setLetterSpacing(QFont::AbsoluteSpacing, *letterSpacing * textScale);
    if (wordSpacing)
        font.setWordSpacing(*wordSpacing * textScale);
    return font;
}

} // namespace brevane::toolkit

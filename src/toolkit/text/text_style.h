#pragma once

#include "toolkit/painting/color.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

class QFont;

namespace brevane::toolkit {

// Weights as the toolkit names them (w100 thin ... w900 black); the value is
// the OpenType weight, which is also Qt's scale.
enum class FontWeight { w100 = 100, w200 = 200, w300 = 300, w400 = 400, w500 = 500, w600 = 600, w700 = 700,
                        w800 = 800, w900 = 900 };
inline constexpr FontWeight kFontWeightNormal = FontWeight::w400;
inline constexpr FontWeight kFontWeightBold = FontWeight::w700;

enum class FontStyle { normal, italic };
enum class TextAlign { left, right, center, justify, start, end };
enum class TextOverflow { clip, fade, ellipsis, visible };
enum class TextWidthBasis { parent, longestLine };
enum class TextDecorationStyle { solid, double_, dotted, dashed, wavy };

// A set of lines drawn with text: under, over and through it.
class TextDecoration {
public:
    constexpr TextDecoration() = default;
    static constexpr TextDecoration none() { return TextDecoration(0); }
    static constexpr TextDecoration underline() { return TextDecoration(1); }
    static constexpr TextDecoration overline() { return TextDecoration(2); }
    static constexpr TextDecoration lineThrough() { return TextDecoration(4); }
    static constexpr TextDecoration combine(TextDecoration a, TextDecoration b) { return TextDecoration(a.m_mask | b.m_mask); }

    constexpr bool contains(TextDecoration other) const { return (m_mask & other.m_mask) == other.m_mask; }
    constexpr bool isNone() const { return m_mask == 0; }
    constexpr bool operator==(const TextDecoration &) const = default;

private:
    constexpr explicit TextDecoration(int mask) : m_mask(mask) {}
    int m_mask = 0;
};

// How text looks. Every field is optional: an unset field is inherited from
// the style this one is merged onto (see merge), unless `inherit` is false.
struct TextStyle {
    bool inherit = true;
    std::optional<Color> color;
    std::optional<Color> backgroundColor;
    std::optional<QString> fontFamily;
    std::optional<QStringList> fontFamilyFallback;
    std::optional<double> fontSize;
    std::optional<FontWeight> fontWeight;
    std::optional<FontStyle> fontStyle;
    std::optional<double> letterSpacing;
    std::optional<double> wordSpacing;
    // Line height as a multiple of the font size; unset uses the font's own.
    std::optional<double> height;
    std::optional<TextDecoration> decoration;
    std::optional<Color> decorationColor;
    std::optional<TextDecorationStyle> decorationStyle;
    std::optional<double> decorationThickness;
    std::optional<TextOverflow> overflow;

    // `other`'s set fields win; when `other` does not inherit it replaces
    // this style entirely.
    TextStyle merge(const std::optional<TextStyle> &other) const;
    // Shorthand for the toolkit's TextStyle.apply with a colour or size factor.
    TextStyle applyFontSizeFactor(double factor) const;

    // What the engine uses for fields nobody set.
    static constexpr double kDefaultFontSize = 14.0;
    static const QString &defaultFontFamily();
    double effectiveFontSize() const { return fontSize.value_or(kDefaultFontSize); }
    Color effectiveColor() const { return color.value_or(Color(0xFFFFFFFF)); }

    // The Qt font for this style at `textScale` times its size.
    QFont toFont(double textScale = 1.0) const;

    bool operator==(const TextStyle &) const = default;
};

} // namespace brevane::toolkit

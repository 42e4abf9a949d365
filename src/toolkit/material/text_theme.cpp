#include "toolkit/material/text_theme.h"

namespace brevane::toolkit {

namespace {
TextStyle scale(double size, double lineHeight, FontWeight weight, double tracking)
{
    TextStyle s;
    s.fontFamily = QStringLiteral("Roboto");
    s.fontSize = size;
    s.height = lineHeight / size;
    s.fontWeight = weight;
    s.letterSpacing = tracking;
    return s;
}

template<typename Fn>
TextTheme each(const TextTheme &t, Fn fn)
{
    return TextTheme{fn(t.displayLarge, true),    fn(t.displayMedium, true),  fn(t.displaySmall, true),
                     fn(t.headlineLarge, true),   fn(t.headlineMedium, true), fn(t.headlineSmall, true),
                     fn(t.titleLarge, false),     fn(t.titleMedium, false),   fn(t.titleSmall, false),
                     fn(t.bodyLarge, false),      fn(t.bodyMedium, false),    fn(t.bodySmall, false),
                     fn(t.labelLarge, false),     fn(t.labelMedium, false),   fn(t.labelSmall, false)};
}
} // namespace

TextTheme TextTheme::material2021()
{
    using W = FontWeight;
    return TextTheme{scale(57, 64, W::w400, -0.25), scale(45, 52, W::w400, 0),   scale(36, 44, W::w400, 0),
                     scale(32, 40, W::w400, 0),     scale(28, 36, W::w400, 0),   scale(24, 32, W::w400, 0),
                     scale(22, 28, W::w400, 0),     scale(16, 24, W::w500, 0.15), scale(14, 20, W::w500, 0.1),
                     scale(16, 24, W::w400, 0.5),   scale(14, 20, W::w400, 0.25), scale(12, 16, W::w400, 0.4),
                     scale(14, 20, W::w500, 0.1),   scale(12, 16, W::w500, 0.5), scale(11, 16, W::w500, 0.5)};
}

TextTheme TextTheme::apply(Color bodyColor, Color displayColor) const
{
    return each(*this, [&](TextStyle s, bool display) {
        s.color = display ? displayColor : bodyColor;
        s.decorationColor = display ? displayColor : bodyColor;
        return s;
    });
}

TextTheme TextTheme::merge(const TextTheme &o) const
{
    return TextTheme{displayLarge.merge(o.displayLarge),   displayMedium.merge(o.displayMedium),
                     displaySmall.merge(o.displaySmall),   headlineLarge.merge(o.headlineLarge),
                     headlineMedium.merge(o.headlineMedium), headlineSmall.merge(o.headlineSmall),
                     titleLarge.merge(o.titleLarge),       titleMedium.merge(o.titleMedium),
                     titleSmall.merge(o.titleSmall),       bodyLarge.merge(o.bodyLarge),
                     bodyMedium.merge(o.bodyMedium),       bodySmall.merge(o.bodySmall),
                     labelLarge.merge(o.labelLarge),       labelMedium.merge(o.labelMedium),
                     labelSmall.merge(o.labelSmall)};
}

} // namespace brevane::toolkit

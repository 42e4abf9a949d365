#include "toolkit/images/icon.h"

#include "toolkit/text/font_loader.h"
#include "toolkit/text/text.h"
#include "toolkit/widgets/basic.h"

namespace brevane::toolkit {

IconThemeData IconThemeData::merge(const IconThemeData &other) const
{
    return IconThemeData{other.color ? other.color : color, other.opacity ? other.opacity : opacity,
                         other.size ? other.size : size};
}

IconThemeData IconThemeData::fallback()
{
    return IconThemeData{Color(0xFF000000), 1.0, 24.0};
}

IconThemeData IconTheme::of(BuildContext &context)
{
    const auto *theme = context.dependOnInheritedWidgetOfExactType<IconTheme>();
    return theme ? IconThemeData::fallback().merge(theme->data) : IconThemeData::fallback();
}

WidgetRef IconTheme::merge(IconThemeData data, WidgetRef child)
{
    return Builder::make({.builder = [data, child](BuildContext &context) {
        return IconTheme::make({.data = IconTheme::of(context).merge(data), .child = child});
    }});
}

WidgetRef Icon::build(BuildContext &context) const
{
    const IconThemeData theme = IconTheme::of(context);
    const double size = std::max(0.0, args.size.value_or(theme.size.value_or(24.0)));
    if (!args.icon)
        return SizedBox::make({.width = size, .height = size});
    Color color = args.color.value_or(theme.color.value_or(Color::black));
    const double opacity = theme.opacity.value_or(1.0);
    if (opacity < 1.0)
        color = color.withAlpha(int(color.alpha() * std::clamp(opacity, 0.0, 1.0) + 0.5));
    FontLoader::ensureLoaded();
    TextStyle style;
    style.inherit = false;
    style.color = color;
    style.fontSize = size;
    style.fontFamily = args.icon->fontFamily;
    style.height = 1.0;
    const TextDirection direction = args.textDirection.value_or(Directionality::of(context));
    WidgetRef glyph = RichText::make({.text = TextSpan{.text = QString::fromUcs4(&args.icon->codePoint, 1),
                                                       .style = style},
                                      .textDirection = direction,
                                      .overflow = TextOverflow::visible});
    return SizedBox::make({.width = size, .height = size, .child = Center::make({.child = glyph})});
}

} // namespace brevane::toolkit

#include "toolkit/material/card.h"

#include "toolkit/images/icon.h"
#include "toolkit/material/material.h"
#include "toolkit/material/media_query.h"
#include "toolkit/material/theme.h"
#include "toolkit/text/default_text_style.h"
#include "toolkit/widgets/basic.h"

namespace brevane::toolkit {

WidgetRef Card::build(BuildContext &context) const
{
    const ThemeData &theme = Theme::of(context);
    const ColorScheme &scheme = theme.colorScheme;
    return Padding::make(
        {.padding = args.margin.value_or(EdgeInsets::all(4)),
         .child = Material::make({.type = MaterialType::card,
                                  .elevation = args.elevation.value_or(1.0),
                                  .color = args.color.value_or(scheme.surfaceContainerLow),
                                  .shadowColor = args.shadowColor.value_or(scheme.shadow),
                                  .surfaceTintColor = args.surfaceTintColor,
                                  .shape = args.shape.value_or(ShapeBorder::rounded(BorderRadius::circular(12))),
                                  .clipBehavior = args.clipBehavior,
                                  .child = args.child})});
}

WidgetRef Drawer::build(BuildContext &context) const
{
    const ThemeData &theme = Theme::of(context);
    const bool ltr = Directionality::of(context) == TextDirection::ltr;
    // The corners away from the screen edge are rounded.
    const Radius r = Radius::circular(16);
    const BorderRadius corners = ltr ? BorderRadius::only({}, r, {}, r) : BorderRadius::only(r, {}, r, {});
    return ConstrainedBox::make(
        {.constraints = BoxConstraints::expand(args.width.value_or(360.0), std::nullopt),
         .child = Material::make({.elevation = args.elevation.value_or(1.0),
                                  .color = args.backgroundColor.value_or(theme.colorScheme.surfaceContainerLow),
                                  .shadowColor = args.shadowColor.value_or(Color::transparent),
                                  .surfaceTintColor = args.surfaceTintColor,
                                  .shape = args.shape.value_or(ShapeBorder::rounded(corners)),
                                  .child = args.child})});
}

WidgetRef CircleAvatar::build(BuildContext &context) const
{
    const ThemeData &theme = Theme::of(context);
    const Color background = args.backgroundColor.value_or(theme.colorScheme.primaryContainer);
    const Color foreground = args.foregroundColor.value_or(theme.colorScheme.onPrimaryContainer);
    // A radius wins; else the min/max radii bound the size; else 20.
    const double minDiameter = args.radius ? *args.radius * 2
        : args.minRadius                   ? *args.minRadius * 2
        : args.maxRadius                   ? 0.0
                                           : kDefaultRadius * 2;
    const double maxDiameter = args.radius ? *args.radius * 2
        : args.maxRadius                   ? *args.maxRadius * 2
        : args.minRadius                   ? kInfinity
                                           : kDefaultRadius * 2;
    WidgetRef content;
    if (args.child) {
        TextStyle style = theme.textTheme.titleMedium;
        style.color = foreground;
        MediaQueryData unscaled = MediaQuery::of(context);
        unscaled.textScaleFactor = 1.0;
        content = Center::make(
            {.child = MediaQuery::make(
                 {.data = unscaled,
                  .child = IconTheme::merge(IconThemeData{foreground, {}, {}},
                                            DefaultTextStyle::make({.style = style, .child = args.child}))})});
    }
    return ConstrainedBox::make(
        {.constraints = BoxConstraints(std::max(0.0, minDiameter), std::max(minDiameter, maxDiameter),
                                       std::max(0.0, minDiameter), std::max(minDiameter, maxDiameter)),
         .child = std::make_shared<MaterialSurface>(MaterialSurface::Args{
             .shape = ShapeBorder::circle(), .color = background, .child = content})});
}

} // namespace brevane::toolkit

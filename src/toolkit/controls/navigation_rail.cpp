#include "toolkit/controls/navigation_rail.h"

#include "toolkit/controls/navigation_bar.h"
#include "toolkit/gestures/gesture_detector.h"
#include "toolkit/images/icon.h"
#include "toolkit/material/material.h"
#include "toolkit/material/theme.h"
#include "toolkit/text/default_text_style.h"
#include "toolkit/widgets/basic.h"
#include "toolkit/widgets/flex.h"
#include "toolkit/widgets/stack.h"

namespace brevane::toolkit {

WidgetRef NavigationRail::build(BuildContext &context) const
{
    const ThemeData &theme = Theme::of(context);
    const ColorScheme &scheme = theme.colorScheme;
    const bool noLabels = args.labelType == NavigationRailLabelType::none;
    WidgetList destinations;
    for (int i = 0; i < int(args.destinations.size()); ++i) {
        const NavigationRailDestination &d = args.destinations[i];
        const bool selected = args.selectedIndex && *args.selectedIndex == i;
        const Color iconColor = d.disabled ? scheme.onSurfaceVariant.withOpacity(0.38)
            : selected                     ? scheme.onSecondaryContainer
                                           : scheme.onSurfaceVariant;
        TextStyle labelStyle = theme.textTheme.labelMedium;
        labelStyle.color = d.disabled ? scheme.onSurfaceVariant.withOpacity(0.38)
            : selected                ? scheme.onSurface
                                      : scheme.onSurfaceVariant;
        WidgetRef icon = selected && d.selectedIcon ? d.selectedIcon : d.icon;
        // Without labels the indicator is a 56 circle, else a 56 x 32 pill.
        const double indicatorHeight = noLabels ? 56 : 32;
        const std::optional<ShapeBorder> shape = args.indicatorShape
            ? args.indicatorShape
            : std::optional<ShapeBorder>(noLabels ? ShapeBorder::circle() : ShapeBorder::stadium());
        const bool useIndicator = args.useIndicator;
        auto indicatorColor = args.indicatorColor;
        WidgetRef iconPart = AnimatedSelection::make({
            .selected = selected,
            .duration = args.animationDuration,
            .builder = [=](BuildContext &, const AnimationRef &animation) -> WidgetRef {
                WidgetList layers;
                if (useIndicator)
                    layers.push_back(NavigationIndicator::make({.animation = animation, .color = indicatorColor,
                                                                .width = 56, .height = indicatorHeight, .shape = shape}));
                layers.push_back(IconTheme::merge(IconThemeData{iconColor, {}, 24.0}, icon ? icon : SizedBox::shrink()));
                return SizedBox::make({.width = 56, .height = indicatorHeight,
                                       .child = Stack::make({.alignment = Alignment::center, .children = layers})});
            },
        });
        WidgetList column{iconPart};
        const bool showLabel = args.labelType == NavigationRailLabelType::all
            || (args.labelType == NavigationRailLabelType::selected && selected);
        if (showLabel && d.label) {
            column.push_back(SizedBox::make({.height = 4}));
            column.push_back(DefaultTextStyle::make({.style = labelStyle, .child = d.label}));
        }
        auto onSelected = args.onDestinationSelected;
        destinations.push_back(GestureDetector::make({
            .onTap = !d.disabled && onSelected ? std::function<void()>([onSelected, i] { onSelected(i); })
                                               : std::function<void()>(),
            .behavior = HitTestBehavior::opaque,
            .child = Padding::make({
                .padding = d.padding.value_or(noLabels ? EdgeInsets::zero() : EdgeInsets::symmetric(0, 4)),
                .child = SizedBox::make({.width = args.minWidth, .child = ConstrainedBox::make({
                    .constraints = BoxConstraints(0, kInfinity, noLabels ? 56 : 64, kInfinity),
                    .child = Center::make({.child = Column::make({.mainAxisSize = MainAxisSize::min,
                                                                  .children = column})}),
                })}),
            }),
        }));
    }
    WidgetList column;
    column.push_back(SizedBox::make({.height = 8}));
    if (args.leading) {
        column.push_back(args.leading);
        column.push_back(SizedBox::make({.height = 8}));
    }
    column.push_back(Expanded::make({.child = Align::make({
        .alignment = Alignment(0, std::clamp(args.groupAlignment, -1.0, 1.0)),
        .child = Column::make({.mainAxisSize = MainAxisSize::min, .children = destinations}),
    })}));
    if (args.trailing)
        column.push_back(args.trailing);
    return Material::make({
        .elevation = args.elevation.value_or(0),
        .color = args.backgroundColor.value_or(scheme.surface),
        .child = SizedBox::make({.width = args.minWidth, .child = Column::make({.children = column})}),
    });
}

} // namespace brevane::toolkit

#include "toolkit/controls/bottom_navigation_bar.h"

#include "toolkit/foundation/diagnostics.h"
#include "toolkit/gestures/gesture_detector.h"
#include "toolkit/images/icon.h"
#include "toolkit/material/material.h"
#include "toolkit/material/media_query.h"
#include "toolkit/material/theme.h"
#include "toolkit/text/default_text_style.h"
#include "toolkit/text/text.h"
#include "toolkit/widgets/basic.h"
#include "toolkit/widgets/flex.h"

namespace brevane::toolkit {

BottomNavigationBarType BottomNavigationBar::effectiveType() const
{
    return args.type.value_or(args.items.size() <= 3 ? BottomNavigationBarType::fixed : BottomNavigationBarType::shifting);
}

WidgetRef BottomNavigationBar::build(BuildContext &context) const
{
    const ThemeData &theme = Theme::of(context);
    const ColorScheme &scheme = theme.colorScheme;
    const int n = int(args.items.size());
    if (n < 2)
        throw std::runtime_error("Every BottomNavigationBar must have at least two items.");
    if (args.currentIndex < 0 || args.currentIndex >= n)
        throw std::runtime_error(QStringLiteral("The currentIndex %1 is outside the %2 items of the BottomNavigationBar.")
                                     .arg(args.currentIndex)
                                     .arg(n)
                                     .toStdString());
    const bool shifting = effectiveType() == BottomNavigationBarType::shifting;
    // Shifting bars sit on the selected item's colour with light items.
    const Color selectedColor = args.selectedItemColor.value_or(shifting ? Color(0xFFFFFFFF)
                                                                : scheme.brightness == Brightness::light ? scheme.primary
                                                                                                         : scheme.secondary);
    const Color unselectedColor = args.unselectedItemColor.value_or(
        shifting ? Color(0xB3FFFFFF) : scheme.onSurface.withOpacity(0.6));
    const bool showSelected = args.showSelectedLabels.value_or(true);
    const bool showUnselected = args.showUnselectedLabels.value_or(!shifting);

    WidgetList tiles;
    for (int i = 0; i < n; ++i) {
        const BottomNavigationBarItem &item = args.items[i];
        const bool selected = i == args.currentIndex;
        const Color color = selected ? selectedColor : unselectedColor;
        TextStyle style = theme.textTheme.bodySmall;
        style.fontSize = selected ? args.selectedFontSize : args.unselectedFontSize;
        style.color = color;
        WidgetRef icon = selected && item.activeIcon ? item.activeIcon : item.icon;
        WidgetList column{IconTheme::merge(IconThemeData{color, {}, args.iconSize}, icon ? icon : SizedBox::shrink())};
        if (selected ? showSelected : showUnselected)
            column.push_back(DefaultTextStyle::make({.style = style,
                                                     .child = Text::make({.data = item.label, .softWrap = false,
                                                                          .overflow = TextOverflow::ellipsis})}));
        auto onTap = args.onTap;
        tiles.push_back(Expanded::make({
            // The selected item of a shifting bar takes one and a half shares.
            .flex = shifting && selected ? 3 : 2,
            .child = GestureDetector::make({
                .onTap = onTap ? std::function<void()>([onTap, i] { onTap(i); }) : std::function<void()>(),
                .behavior = HitTestBehavior::opaque,
                .child = Center::make({.child = Column::make({.mainAxisSize = MainAxisSize::min, .children = column})}),
            }),
        }));
    }
    std::optional<Color> background = args.backgroundColor;
    if (shifting && args.items[args.currentIndex].backgroundColor)
        background = args.items[args.currentIndex].backgroundColor;
    if (!background)
        background = shifting ? scheme.primary : theme.canvasColor;
    const double bottomPadding = MediaQuery::of(context).padding.bottom();
    return Material::make({
        .elevation = args.elevation.value_or(8.0),
        .color = background,
        .child = Padding::make({.padding = EdgeInsets::only(0, 0, 0, bottomPadding), .child = SizedBox::make({
            .height = kHeight, .child = Row::make({.children = tiles})})}),
    });
}

} // namespace brevane::toolkit

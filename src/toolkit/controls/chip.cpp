#include "toolkit/controls/chip.h"

#include "toolkit/controls/tooltip.h"
#include "toolkit/gestures/gesture_detector.h"
#include "toolkit/images/icon.h"
#include "toolkit/material/ink_well.h"
#include "toolkit/material/material.h"
#include "toolkit/material/theme.h"
#include "toolkit/text/default_text_style.h"
#include "toolkit/widgets/basic.h"
#include "toolkit/widgets/flex.h"

namespace brevane::toolkit {

namespace {
const IconData kCancelIcon{0xe5c9};
const IconData kCheckIcon{0xe5ca};
constexpr double kChipIconSize = 18.0;
} // namespace

bool RawChip::enabled() const
{
    if (!args.isEnabled)
        return false;
    switch (kind) {
    case ChipKind::plain:
        return true;
    case ChipKind::action:
        return bool(args.onPressed);
    case ChipKind::choice:
    case ChipKind::filter:
        return bool(args.onSelected);
    case ChipKind::input:
        return bool(args.onSelected) || bool(args.onPressed) || bool(args.onDeleted);
    }
    return true;
}

WidgetRef RawChip::build(BuildContext &context) const
{
    const ChipArgs &a = args;
    const ThemeData &theme = Theme::of(context);
    const ColorScheme &c = theme.colorScheme;
    const bool isEnabled = enabled();
    const bool selectable = kind == ChipKind::choice || kind == ChipKind::filter || kind == ChipKind::input;
    const bool selected = selectable && a.selected;

    Color labelColor = selected ? c.onSecondaryContainer : c.onSurfaceVariant;
    if (kind == ChipKind::action)
        labelColor = c.onSurface;
    if (!isEnabled)
        labelColor = c.onSurface.withOpacity(0.38);
    TextStyle labelStyle = theme.textTheme.labelLarge.merge(a.labelStyle);
    if (!a.labelStyle || !a.labelStyle->color || !isEnabled)
        labelStyle.color = labelColor;

    Color background = a.backgroundColor.value_or(Color::transparent);
    if (selected)
        background = isEnabled ? a.selectedColor.value_or(c.secondaryContainer)
                               : a.disabledColor.value_or(c.onSurface.withOpacity(0.12));
    else if (!isEnabled && a.disabledColor)
        background = *a.disabledColor;
    BorderSide side = a.side.value_or(BorderSide{isEnabled ? c.outlineVariant : c.onSurface.withOpacity(0.12), 1});
    if (selected && !a.side)
        side = BorderSide{Color::transparent, 0};
    ShapeBorder shape = a.shape.value_or(ShapeBorder::rounded(BorderRadius::circular(8)));
    shape.side = side;

    const Color iconColor = !isEnabled ? c.onSurface.withOpacity(0.38) : (selected ? c.onSecondaryContainer : c.primary);
    WidgetList row;
    // Filter and input chips show a check when selected (in place of the
    // avatar for input chips).
    const bool showCheck = selected && (kind == ChipKind::filter || kind == ChipKind::input)
        && a.showCheckmark.value_or(true);
    if (showCheck)
        row.push_back(Icon::make(kCheckIcon, kChipIconSize,
                                 a.checkmarkColor.value_or(isEnabled ? c.onSecondaryContainer
                                                                     : c.onSurface.withOpacity(0.38))));
    else if (a.avatar)
        row.push_back(ConstrainedBox::make({.constraints = BoxConstraints(0, kChipIconSize, 0, kChipIconSize),
                                            .child = IconTheme::merge(
                                                IconThemeData{iconColor, std::nullopt, kChipIconSize}, a.avatar)}));
    row.push_back(Flexible::make({.child = Padding::make({
                                      .padding = a.labelPadding.value_or(EdgeInsets::symmetric(8)),
                                      .child = DefaultTextStyle::make({.style = labelStyle,
                                                                       .overflow = TextOverflow::fade,
                                                                       .maxLines = 1,
                                                                       .child = a.label}),
                                  })}));
    if (a.onDeleted) {
        const Color deleteColor =
            a.deleteIconColor.value_or(isEnabled ? c.onSurfaceVariant : c.onSurface.withOpacity(0.38));
        WidgetRef icon = a.deleteIcon ? a.deleteIcon : Icon::make(kCancelIcon);
        WidgetRef button = IconTheme::merge(IconThemeData{deleteColor, std::nullopt, kChipIconSize}, icon);
        // The delete button is the deeper tap target, so it wins over the chip.
        auto onDeleted = a.onDeleted;
        button = GestureDetector::make({.onTap = isEnabled ? [onDeleted] { onDeleted(); } : std::function<void()>(),
                                        .behavior = HitTestBehavior::opaque,
                                        .child = button});
        if (!a.deleteButtonTooltipMessage.isEmpty())
            button = Tooltip::make({.message = a.deleteButtonTooltipMessage, .child = button});
        row.push_back(button);
    }
    const EdgeInsets padding = a.padding.value_or(EdgeInsets::symmetric(8, 6));
    WidgetRef content = Padding::make({
        .padding = padding,
        .child = Row::make({.mainAxisSize = MainAxisSize::min, .children = row}),
    });

    std::function<void()> onTap;
    if (isEnabled) {
        if (selectable && a.onSelected) {
            auto onSelected = a.onSelected;
            const bool now = a.selected;
            onTap = [onSelected, now] { onSelected(!now); };
        } else if (a.onPressed) {
            onTap = a.onPressed;
        }
    }
    const Offset density = densityAdjustment(a.visualDensity.value_or(theme.visualDensity));
    WidgetRef chip = ConstrainedBox::make({
        .constraints = BoxConstraints(0, kInfinity, 32.0 + density.y(), kInfinity),
        .child = Material::make({
            .type = MaterialType::button,
            .elevation = a.elevation.value_or(0.0),
            .color = background,
            .shadowColor = a.shadowColor,
            .surfaceTintColor = a.surfaceTintColor,
            .shape = shape,
            .clipBehavior = a.clipBehavior,
            .child = InkWell::make({
                .child = Align::make({.alignment = Alignment::center, .widthFactor = 1.0, .heightFactor = 1.0,
                                      .child = content}),
                .onTap = onTap,
                .customBorder = shape,
                .focusNode = a.focusNode,
                .canRequestFocus = isEnabled,
                .autofocus = a.autofocus,
            }),
        }),
    });
    if (a.materialTapTargetSize.value_or(kDefaultTapTargetSize) == MaterialTapTargetSize::padded)
        chip = InputPadding::make(Size(kMinInteractiveDimension, kMinInteractiveDimension + density.y()), chip);
    if (!a.tooltip.isEmpty())
        chip = Tooltip::make({.message = a.tooltip, .child = chip});
    return chip;
}

} // namespace brevane::toolkit

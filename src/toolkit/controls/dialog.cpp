#include "toolkit/controls/dialog.h"

#include "toolkit/gestures/gesture_detector.h"
#include "toolkit/images/icon.h"
#include "toolkit/material/ink_well.h"
#include "toolkit/material/material.h"
#include "toolkit/material/media_query.h"
#include "toolkit/material/theme.h"
#include "toolkit/scrolling/single_child_scroll_view.h"
#include "toolkit/text/default_text_style.h"
#include "toolkit/widgets/basic.h"
#include "toolkit/widgets/flex.h"

#include <algorithm>

namespace brevane::toolkit {

// ------------------------------------------------------------ overflow bar

void RenderOverflowBar::configure(double spacing, MainAxisAlignment alignment, double overflowSpacing,
                                  MainAxisAlignment overflowAlignment, VerticalDirection overflowDirection,
                                  TextDirection direction)
{
    if (spacing == m_spacing && alignment == m_alignment && overflowSpacing == m_overflowSpacing
        && overflowAlignment == m_overflowAlignment && overflowDirection == m_overflowDirection
        && direction == m_direction)
        return;
    m_spacing = spacing;
    m_alignment = alignment;
    m_overflowSpacing = overflowSpacing;
    m_overflowAlignment = overflowAlignment;
    m_overflowDirection = overflowDirection;
    m_direction = direction;
    markNeedsLayout();
}

void RenderOverflowBar::setupParentData(RenderObject *child)
{
    if (!dynamic_cast<BoxParentData *>(child->parentData()))
        setParentDataOf(child, std::make_unique<BoxParentData>());
}

double RenderOverflowBar::computeMinIntrinsicWidth(double height)
{
    double width = 0;
    for (RenderBox *c : children())
        width = std::max(width, c->getMinIntrinsicWidth(kInfinity));
    return width;
}

double RenderOverflowBar::computeMaxIntrinsicWidth(double height)
{
    double width = 0;
    for (RenderBox *c : children())
        width += c->getMaxIntrinsicWidth(kInfinity);
    return children().empty() ? 0 : width + m_spacing * (childCount() - 1);
}

double RenderOverflowBar::computeMinIntrinsicHeight(double width)
{
    return computeMaxIntrinsicHeight(width);
}

double RenderOverflowBar::computeMaxIntrinsicHeight(double width)
{
    if (children().empty())
        return 0;
    double rowHeight = 0, columnHeight = m_overflowSpacing * (childCount() - 1);
    for (RenderBox *c : children()) {
        const double h = c->getMaxIntrinsicHeight(width);
        rowHeight = std::max(rowHeight, h);
        columnHeight += h;
    }
    return computeMaxIntrinsicWidth(kInfinity) <= width ? rowHeight : columnHeight;
}

Size RenderOverflowBar::computeDryLayout(const BoxConstraints &constraints)
{
    return computeSize(constraints, true);
}

void RenderOverflowBar::performLayout()
{
    setSize(computeSize(constraints(), false));
}

Size RenderOverflowBar::computeSize(const BoxConstraints &constraints, bool dry)
{
    if (children().empty())
        return constraints.smallest();
    // 1. Every child loosely within the full width.
    const BoxConstraints childConstraints(0, constraints.maxWidth(), 0, kInfinity);
    std::vector<Size> sizes;
    double rowWidth = m_spacing * (childCount() - 1), tallest = 0;
    for (RenderBox *c : children()) {
        Size s = dry ? c->getDryLayout(childConstraints) : (c->layout(childConstraints, true), c->size());
        sizes.push_back(s);
        rowWidth += s.width();
        tallest = std::max(tallest, s.height());
    }
    const bool ltr = m_direction == TextDirection::ltr;
    if (rowWidth <= constraints.maxWidth()) {
        // 2. One row.
        const Size size = constraints.constrain(Size(rowWidth, tallest));
        if (dry)
            return size;
        const double free = std::max(0.0, size.width() - rowWidth);
        const int n = childCount();
        double lead = 0, between = m_spacing;
        switch (m_alignment) {
        case MainAxisAlignment::start: break;
        case MainAxisAlignment::end: lead = free; break;
        case MainAxisAlignment::center: lead = free / 2; break;
        case MainAxisAlignment::spaceBetween: between += n > 1 ? free / (n - 1) : 0; break;
        case MainAxisAlignment::spaceAround: lead = free / n / 2; between += free / n; break;
        case MainAxisAlignment::spaceEvenly: lead = free / (n + 1); between += free / (n + 1); break;
        }
        double x = lead;
        for (int i = 0; i < n; ++i) {
            RenderBox *c = children()[i];
            const double left = ltr ? x : size.width() - x - sizes[i].width();
            setChildOffset(c, Offset(left, (size.height() - sizes[i].height()) / 2));
            x += sizes[i].width() + between;
        }
        return size;
    }
    // 3. A column, in the overflow direction's order.
    double height = m_overflowSpacing * (childCount() - 1);
    for (const Size &s : sizes)
        height += s.height();
    const Size size = constraints.constrain(Size(constraints.maxWidth(), height));
    if (dry)
        return size;
    double y = 0;
    const int n = childCount();
    for (int k = 0; k < n; ++k) {
        const int i = m_overflowDirection == VerticalDirection::down ? k : n - 1 - k;
        const double free = size.width() - sizes[i].width();
        double x = 0;
        switch (m_overflowAlignment) {
        case MainAxisAlignment::end: x = ltr ? free : 0; break;
        case MainAxisAlignment::center:
        case MainAxisAlignment::spaceAround:
        case MainAxisAlignment::spaceEvenly: x = free / 2; break;
        default: x = ltr ? 0 : free; break;
        }
        setChildOffset(children()[i], Offset(x, y));
        y += sizes[i].height() + m_overflowSpacing;
    }
    return size;
}

std::unique_ptr<RenderObject> OverflowBar::createRenderObject(BuildContext &context) const
{
    auto bar = std::make_unique<RenderOverflowBar>();
    updateRenderObject(context, *bar);
    return bar;
}

void OverflowBar::updateRenderObject(BuildContext &context, RenderObject &renderObject) const
{
    static_cast<RenderOverflowBar &>(renderObject)
        .configure(args.spacing, args.alignment, args.overflowSpacing, args.overflowAlignment, args.overflowDirection,
                   args.textDirection.value_or(Directionality::of(context)));
}

// ------------------------------------------------------------------ dialog

WidgetRef Dialog::build(BuildContext &context) const
{
    const ColorScheme &scheme = Theme::of(context).colorScheme;
    const MediaQueryData &media = MediaQuery::of(context);
    const EdgeInsets inset = args.insetPadding.value_or(EdgeInsets::symmetric(40, 24)) + media.viewInsets;
    return Padding::make({
        .padding = inset,
        .child = Align::make({
            .alignment = args.alignment.value_or(Alignment::center),
            .child = ConstrainedBox::make({
                .constraints = BoxConstraints(kMinWidth, kInfinity, 0, kInfinity),
                .child = Material::make({
                    .type = MaterialType::card,
                    .elevation = args.elevation.value_or(6.0),
                    .color = args.backgroundColor.value_or(scheme.surfaceContainerHigh),
                    .shadowColor = args.shadowColor.value_or(Color::transparent),
                    .surfaceTintColor = args.surfaceTintColor,
                    .shape = args.shape.value_or(ShapeBorder::rounded(BorderRadius::circular(28))),
                    .clipBehavior = args.clipBehavior,
                    .child = args.child,
                }),
            }),
        }),
    });
}

WidgetRef Dialog::fullscreen(WidgetRef child, std::optional<Color> backgroundColor, Key key)
{
    return make({.key = std::move(key),
                 .backgroundColor = backgroundColor,
                 .elevation = 0,
                 .insetPadding = EdgeInsets::zero(),
                 .shape = ShapeBorder::rectangle(),
                 .child = ConstrainedBox::make({.constraints = BoxConstraints::expand(), .child = std::move(child)})});
}

WidgetRef AlertDialog::build(BuildContext &context) const
{
    const ThemeData &theme = Theme::of(context);
    const ColorScheme &scheme = theme.colorScheme;
    WidgetRef iconWidget, titleWidget, contentWidget, actionsWidget;

    if (args.icon) {
        iconWidget = Padding::make({
            .padding = args.iconPadding.value_or(EdgeInsets::only(24, 24, 24, 16)),
            .child = IconTheme::merge(IconThemeData{args.iconColor.value_or(scheme.secondary), {}, 24.0},
                                      Center::make({.child = args.icon})),
        });
    }
    if (args.title) {
        TextStyle style = theme.textTheme.headlineSmall;
        style.color = scheme.onSurface;
        titleWidget = Padding::make({
            .padding = args.titlePadding.value_or(
                EdgeInsets::only(24, args.icon ? 0 : 24, 24, args.content ? 0 : 20)),
            .child = DefaultTextStyle::make({
                .style = style.merge(args.titleTextStyle),
                .textAlign = args.icon ? std::optional(TextAlign::center) : std::optional(TextAlign::start),
                .child = args.title,
            }),
        });
    }
    if (args.content) {
        TextStyle style = theme.textTheme.bodyMedium;
        style.color = scheme.onSurfaceVariant;
        contentWidget = Padding::make({
            .padding = args.contentPadding.value_or(EdgeInsets::only(24, 16, 24, 24)),
            .child = DefaultTextStyle::make({.style = style.merge(args.contentTextStyle), .child = args.content}),
        });
    }
    if (!args.actions.empty()) {
        actionsWidget = Padding::make({
            .padding = args.actionsPadding.value_or(EdgeInsets::only(24, 0, 24, 24)),
            .child = OverflowBar::make({
                .spacing = 8,
                .alignment = args.actionsAlignment.value_or(MainAxisAlignment::end),
                .overflowSpacing = args.actionsOverflowButtonSpacing.value_or(0),
                .overflowAlignment = MainAxisAlignment::end,
                .overflowDirection = args.actionsOverflowDirection,
                .children = args.actions,
            }),
        });
    }

    WidgetList column;
    if (args.scrollable) {
        WidgetList scrolled;
        for (const WidgetRef &part : {iconWidget, titleWidget, contentWidget})
            if (part)
                scrolled.push_back(part);
        if (!scrolled.empty())
            column.push_back(Flexible::make({.child = SingleChildScrollView::make({.child = Column::make({
                .mainAxisSize = MainAxisSize::min,
                .crossAxisAlignment = CrossAxisAlignment::stretch,
                .children = scrolled,
            })})}));
    } else {
        if (iconWidget)
            column.push_back(iconWidget);
        if (titleWidget)
            column.push_back(titleWidget);
        if (contentWidget)
            column.push_back(Flexible::make({.child = contentWidget}));
    }
    if (actionsWidget)
        column.push_back(actionsWidget);

    return Dialog::make({
        .backgroundColor = args.backgroundColor,
        .elevation = args.elevation,
        .shadowColor = args.shadowColor,
        .surfaceTintColor = args.surfaceTintColor,
        .insetPadding = args.insetPadding,
        .clipBehavior = args.clipBehavior,
        .shape = args.shape,
        .alignment = args.alignment,
        .child = IntrinsicWidth::make({.child = Column::make({
            .mainAxisSize = MainAxisSize::min,
            .crossAxisAlignment = CrossAxisAlignment::stretch,
            .children = column,
        })}),
    });
}

WidgetRef SimpleDialog::build(BuildContext &context) const
{
    const ThemeData &theme = Theme::of(context);
    WidgetList column;
    if (args.title) {
        TextStyle style = theme.textTheme.headlineSmall;
        style.color = theme.colorScheme.onSurface;
        column.push_back(Padding::make({
            .padding = args.titlePadding.value_or(EdgeInsets::only(24, 24, 24, args.children.empty() ? 20 : 0)),
            .child = DefaultTextStyle::make({.style = style.merge(args.titleTextStyle), .child = args.title}),
        }));
    }
    if (!args.children.empty()) {
        column.push_back(Flexible::make({.child = SingleChildScrollView::make({.child = Padding::make({
            .padding = args.contentPadding.value_or(EdgeInsets::only(0, 12, 0, 16)),
            .child = Column::make({.mainAxisSize = MainAxisSize::min,
                                   .crossAxisAlignment = CrossAxisAlignment::stretch,
                                   .children = args.children}),
        })})}));
    }
    return Dialog::make({
        .backgroundColor = args.backgroundColor,
        .elevation = args.elevation,
        .insetPadding = args.insetPadding,
        .shape = args.shape,
        .alignment = args.alignment,
        .child = IntrinsicWidth::make({.stepWidth = 56.0, .child = ConstrainedBox::make({
            .constraints = BoxConstraints(Dialog::kMinWidth, kInfinity, 0, kInfinity),
            .child = Column::make({.mainAxisSize = MainAxisSize::min,
                                   .crossAxisAlignment = CrossAxisAlignment::stretch,
                                   .children = column}),
        })}),
    });
}

WidgetRef SimpleDialogOption::build(BuildContext &) const
{
    return InkWell::make({
        .child = Padding::make({.padding = args.padding.value_or(EdgeInsets::symmetric(24, 8)), .child = args.child}),
        .onTap = args.onPressed,
    });
}

} // namespace brevane::toolkit

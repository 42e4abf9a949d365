#include "toolkit/controls/buttons.h"

#include "toolkit/controls/tooltip.h"
#include "toolkit/gestures/pointer_listener.h"
#include "toolkit/images/icon.h"
#include "toolkit/material/ink_well.h"
#include "toolkit/material/material.h"
#include "toolkit/material/media_query.h"
#include "toolkit/material/theme.h"
#include "toolkit/widgets/basic.h"
#include "toolkit/widgets/flex.h"

#include <algorithm>

namespace brevane::toolkit {

namespace {

template<typename T>
WidgetStateProperty<T> orElse(const WidgetStateProperty<T> &mine, const WidgetStateProperty<T> &other)
{
    return mine ? mine : other;
}

// One colour for every state but disabled (when a disabled colour is given).
WidgetStateProperty<Color> enabledDisabled(std::optional<Color> enabled, std::optional<Color> disabled)
{
    if (!enabled && !disabled)
        return {};
    return WidgetStateProperty<Color>::resolveWith([enabled, disabled](const WidgetStates &s) {
        return s.contains(WidgetState::disabled) ? disabled : enabled;
    });
}

// The standard Material 3 overlay: `base` at 0.1 pressed, 0.08 hovered,
// 0.1 focused.
WidgetStateProperty<Color> overlayOf(Color base)
{
    return WidgetStateProperty<Color>::resolveWith([base](const WidgetStates &s) -> std::optional<Color> {
        if (s.contains(WidgetState::pressed))
            return base.withOpacity(0.1);
        if (s.contains(WidgetState::hovered))
            return base.withOpacity(0.08);
        if (s.contains(WidgetState::focused))
            return base.withOpacity(0.1);
        return std::nullopt;
    });
}

WidgetStateProperty<Color> disabledOr(Color enabled, Color disabled)
{
    return WidgetStateProperty<Color>::resolveWith([enabled, disabled](const WidgetStates &s) {
        return std::optional<Color>(s.contains(WidgetState::disabled) ? disabled : enabled);
    });
}

template<typename T>
WidgetStateProperty<T> all(T value)
{
    return WidgetStateProperty<T>::all(std::move(value));
}

int clickCursor()
{
    return int(Qt::PointingHandCursor);
}

WidgetStateProperty<int> defaultCursor()
{
    return WidgetStateProperty<int>::resolveWith([](const WidgetStates &s) {
        return std::optional<int>(s.contains(WidgetState::disabled) ? int(Qt::ArrowCursor) : clickCursor());
    });
}

// What all four text-label buttons share.
ButtonStyle commonDefaults(BuildContext &context, EdgeInsets padding)
{
    const ThemeData &theme = Theme::of(context);
    ButtonStyle s;
    s.textStyle = all(theme.textTheme.labelLarge);
    s.padding = all(padding);
    s.minimumSize = all(Size(64, 40));
    s.maximumSize = all(Size(kInfinity, kInfinity));
    s.iconSize = all(18.0);
    s.shape = all(ShapeBorder::stadium());
    s.mouseCursor = defaultCursor();
    s.visualDensity = theme.visualDensity;
    s.tapTargetSize = kDefaultTapTargetSize;
    s.animationDuration = Duration(std::chrono::milliseconds(200));
    s.enableFeedback = true;
    s.alignment = Alignment::center;
    s.shadowColor = all(theme.colorScheme.shadow);
    s.surfaceTintColor = all(Color::transparent);
    return s;
}

double textScaleOf(BuildContext &context)
{
    return MediaQuery::textScaleFactorOf(context);
}

EdgeInsets horizontalPadding24(BuildContext &context)
{
    return scaledButtonPadding(EdgeInsets::symmetric(24), EdgeInsets::symmetric(12), EdgeInsets::symmetric(6),
                               textScaleOf(context));
}

// ------------------------------------------------------- the button's state

class ButtonStyleButtonState : public StateOf<ButtonStyleButton> {
public:
    void initState() override { syncDisabled(); }
    void didUpdateWidget(const ButtonStyleButton &) override { syncDisabled(); }

    WidgetRef build(BuildContext &context) override
    {
        const ButtonArgs &a = widget().args;
        const ButtonStyle defaults = widget().defaultStyleOf(context);
        const ButtonStyle &style = a.style;
        const WidgetStates states = m_states;
        auto resolve = [&](auto getter) {
            auto value = (style.*getter).resolve(states);
            return value ? value : (defaults.*getter).resolve(states);
        };
        const double elevation = resolve(&ButtonStyle::elevation).value_or(0.0);
        const TextStyle textStyle = resolve(&ButtonStyle::textStyle).value_or(TextStyle{});
        const std::optional<Color> background = resolve(&ButtonStyle::backgroundColor);
        const Color foreground = resolve(&ButtonStyle::foregroundColor).value_or(Color::black);
        const Color shadow = resolve(&ButtonStyle::shadowColor).value_or(Color::black);
        const std::optional<Color> tint = resolve(&ButtonStyle::surfaceTintColor);
        const Color iconColor = resolve(&ButtonStyle::iconColor).value_or(foreground);
        const double iconSize = resolve(&ButtonStyle::iconSize).value_or(24.0);
        EdgeInsets padding = resolve(&ButtonStyle::padding).value_or(EdgeInsets());
        const Size minimumSize = resolve(&ButtonStyle::minimumSize).value_or(Size(0, 0));
        const std::optional<Size> fixedSize = resolve(&ButtonStyle::fixedSize);
        const Size maximumSize = resolve(&ButtonStyle::maximumSize).value_or(Size(kInfinity, kInfinity));
        const std::optional<BorderSide> side = resolve(&ButtonStyle::side);
        ShapeBorder shape = resolve(&ButtonStyle::shape).value_or(ShapeBorder::rounded(BorderRadius::circular(4)));
        const int cursor = resolve(&ButtonStyle::mouseCursor).value_or(kDeferCursor);
        const VisualDensity density = style.visualDensity.value_or(defaults.visualDensity.value_or(VisualDensity{}));
        const MaterialTapTargetSize tapTarget =
            style.tapTargetSize.value_or(defaults.tapTargetSize.value_or(kDefaultTapTargetSize));
        const Alignment alignment = style.alignment.value_or(defaults.alignment.value_or(Alignment::center));
        const bool enableFeedback = style.enableFeedback.value_or(defaults.enableFeedback.value_or(true));
        if (side)
            shape.side = *side;

        // The overlay of each state, from the widget's style first.
        const WidgetStateProperty<Color> overlay = WidgetStateProperty<Color>::resolveWith(
            [styleOverlay = style.overlayColor, defaultOverlay = defaults.overlayColor](const WidgetStates &s) {
                auto v = styleOverlay.resolve(s);
                return v ? v : defaultOverlay.resolve(s);
            });

        // Density moves the padding and the minimum size by 4 per step.
        const Offset adjust = densityAdjustment(density);
        const double dx = std::max(0.0, adjust.x()), dy = adjust.y();
        padding = EdgeInsets::fromLTRB(std::max(0.0, padding.left() + dx), std::max(0.0, padding.top() + dy),
                                       std::max(0.0, padding.right() + dx), std::max(0.0, padding.bottom() + dy));
        BoxConstraints constraints = densityConstraints(
            density, BoxConstraints(minimumSize.width(), maximumSize.width(), minimumSize.height(),
                                    maximumSize.height()));
        if (fixedSize) {
            const Size size = constraints.constrain(*fixedSize);
            if (std::isfinite(size.width()))
                constraints = BoxConstraints(size.width(), size.width(), constraints.minHeight(),
                                             constraints.maxHeight());
            if (std::isfinite(size.height()))
                constraints = BoxConstraints(constraints.minWidth(), constraints.maxWidth(), size.height(),
                                             size.height());
        }

        WidgetRef content = a.child;
        if (a.icon) {
            // The icon forms: start padding narrowed to 16 (scaled like the rest).
            padding = EdgeInsets::fromLTRB(std::max(0.0, padding.left() * 2.0 / 3.0), padding.top(), padding.right(),
                                           padding.bottom());
            content = Row::make({.mainAxisSize = MainAxisSize::min,
                                 .children = {a.icon, SizedBox::make({.width = 8}),
                                              Flexible::make({.child = a.child})}});
        }
        TextStyle effectiveText = textStyle;
        effectiveText.color = foreground;
        WidgetRef result = ConstrainedBox::make({
            .constraints = constraints,
            .child = Material::make({
                .type = background ? MaterialType::button : MaterialType::transparency,
                .elevation = elevation,
                .color = background,
                .shadowColor = shadow,
                .surfaceTintColor = tint,
                .textStyle = effectiveText,
                .shape = shape,
                .clipBehavior = a.clipBehavior,
                .child = InkWell::make({
                    .child = IconTheme::merge(
                        IconThemeData{iconColor, std::nullopt, iconSize},
                        Padding::make({.padding = padding,
                                       .child = Align::make({.alignment = alignment,
                                                             .widthFactor = 1.0,
                                                             .heightFactor = 1.0,
                                                             .child = content})})),
                    .onTap = a.onPressed,
                    .onLongPress = a.onLongPress,
                    .onHighlightChanged = [this](bool v) { update(WidgetState::pressed, v); },
                    .onHover =
                        [this](bool v) {
                            update(WidgetState::hovered, v);
                            if (widget().args.onHover)
                                widget().args.onHover(v);
                        },
                    .onFocusChange =
                        [this](bool v) {
                            update(WidgetState::focused, v);
                            if (widget().args.onFocusChange)
                                widget().args.onFocusChange(v);
                        },
                    .mouseCursor = cursor,
                    .customBorder = shape,
                    .highlightColor = Color::transparent,
                    .overlayColor = overlay,
                    .enableFeedback = enableFeedback,
                    .focusNode = a.focusNode,
                    .canRequestFocus = widget().enabled(),
                    .autofocus = a.autofocus,
                }),
            }),
        });
        if (tapTarget == MaterialTapTargetSize::padded)
            result = InputPadding::make(
                Size(kMinInteractiveDimension + adjust.x(), kMinInteractiveDimension + adjust.y()), result);
        return result;
    }

private:
    void syncDisabled()
    {
        const bool disabled = !widget().enabled();
        m_states = m_states.with(WidgetState::disabled, disabled);
        if (disabled)
            m_states = m_states.with(WidgetState::pressed, false).with(WidgetState::hovered, false);
    }
    void update(WidgetState state, bool value)
    {
        if (m_states.contains(state) == value)
            return;
        setState([&] { m_states = m_states.with(state, value); });
    }

    WidgetStates m_states;
};

} // namespace

ButtonStyle ButtonStyle::merge(const ButtonStyle &o) const
{
    ButtonStyle r;
    r.textStyle = orElse(textStyle, o.textStyle);
    r.backgroundColor = orElse(backgroundColor, o.backgroundColor);
    r.foregroundColor = orElse(foregroundColor, o.foregroundColor);
    r.overlayColor = orElse(overlayColor, o.overlayColor);
    r.shadowColor = orElse(shadowColor, o.shadowColor);
    r.surfaceTintColor = orElse(surfaceTintColor, o.surfaceTintColor);
    r.iconColor = orElse(iconColor, o.iconColor);
    r.elevation = orElse(elevation, o.elevation);
    r.iconSize = orElse(iconSize, o.iconSize);
    r.padding = orElse(padding, o.padding);
    r.minimumSize = orElse(minimumSize, o.minimumSize);
    r.fixedSize = orElse(fixedSize, o.fixedSize);
    r.maximumSize = orElse(maximumSize, o.maximumSize);
    r.side = orElse(side, o.side);
    r.shape = orElse(shape, o.shape);
    r.mouseCursor = orElse(mouseCursor, o.mouseCursor);
    r.visualDensity = visualDensity ? visualDensity : o.visualDensity;
    r.tapTargetSize = tapTargetSize ? tapTargetSize : o.tapTargetSize;
    r.animationDuration = animationDuration ? animationDuration : o.animationDuration;
    r.enableFeedback = enableFeedback ? enableFeedback : o.enableFeedback;
    r.alignment = alignment ? alignment : o.alignment;
    return r;
}

ButtonStyle buttonStyleFrom(const ButtonStyleFromArgs &a)
{
    ButtonStyle s;
    s.foregroundColor = enabledDisabled(a.foregroundColor, a.disabledForegroundColor);
    s.backgroundColor = enabledDisabled(a.backgroundColor, a.disabledBackgroundColor);
    s.iconColor = enabledDisabled(a.iconColor, a.disabledIconColor);
    if (a.overlayColor || a.highlightColor || a.hoverColor || a.focusColor || a.foregroundColor) {
        const std::optional<Color> base = a.overlayColor ? a.overlayColor : a.foregroundColor;
        const auto pressed = a.highlightColor, hovered = a.hoverColor, focused = a.focusColor;
        s.overlayColor = WidgetStateProperty<Color>::resolveWith([=](const WidgetStates &st) -> std::optional<Color> {
            if (st.contains(WidgetState::pressed))
                return pressed ? pressed : (base ? std::optional<Color>(base->withOpacity(0.1)) : std::nullopt);
            if (st.contains(WidgetState::hovered))
                return hovered ? hovered : (base ? std::optional<Color>(base->withOpacity(0.08)) : std::nullopt);
            if (st.contains(WidgetState::focused))
                return focused ? focused : (base ? std::optional<Color>(base->withOpacity(0.1)) : std::nullopt);
            return std::nullopt;
        });
    }
    if (a.shadowColor)
        s.shadowColor = all(*a.shadowColor);
    if (a.surfaceTintColor)
        s.surfaceTintColor = all(*a.surfaceTintColor);
    if (a.elevation)
        s.elevation = all(*a.elevation);
    if (a.iconSize)
        s.iconSize = all(*a.iconSize);
    if (a.textStyle)
        s.textStyle = all(*a.textStyle);
    if (a.padding)
        s.padding = all(*a.padding);
    if (a.minimumSize)
        s.minimumSize = all(*a.minimumSize);
    if (a.fixedSize)
        s.fixedSize = all(*a.fixedSize);
    if (a.maximumSize)
        s.maximumSize = all(*a.maximumSize);
    if (a.side)
        s.side = all(*a.side);
    if (a.shape)
        s.shape = all(*a.shape);
    if (a.mouseCursor)
        s.mouseCursor = all(*a.mouseCursor);
    s.visualDensity = a.visualDensity;
    s.tapTargetSize = a.tapTargetSize;
    s.animationDuration = a.animationDuration;
    s.enableFeedback = a.enableFeedback;
    s.alignment = a.alignment;
    return s;
}

EdgeInsets scaledButtonPadding(EdgeInsets p1, EdgeInsets p2, EdgeInsets p3, double textScale)
{
    auto lerp = [](const EdgeInsets &a, const EdgeInsets &b, double t) {
        auto l = [t](double x, double y) { return x + (y - x) * t; };
        return EdgeInsets::fromLTRB(l(a.left(), b.left()), l(a.top(), b.top()), l(a.right(), b.right()),
                                    l(a.bottom(), b.bottom()));
    };
    if (textScale <= 1)
        return p1;
    if (textScale < 2)
        return lerp(p1, p2, textScale - 1);
    if (textScale < 3)
        return lerp(p2, p3, textScale - 2);
    return p3;
}

std::unique_ptr<State> ButtonStyleButton::createState() const
{
    return std::make_unique<ButtonStyleButtonState>();
}

ButtonStyle ElevatedButton::defaultStyleOf(BuildContext &context) const
{
    const ColorScheme &c = Theme::of(context).colorScheme;
    ButtonStyle s = commonDefaults(context, horizontalPadding24(context));
    s.backgroundColor = disabledOr(c.surfaceContainerLow, c.onSurface.withOpacity(0.12));
    s.foregroundColor = disabledOr(c.primary, c.onSurface.withOpacity(0.38));
    s.iconColor = s.foregroundColor;
    s.overlayColor = overlayOf(c.primary);
    s.elevation = WidgetStateProperty<double>::resolveWith([](const WidgetStates &st) {
        if (st.contains(WidgetState::disabled))
            return std::optional<double>(0.0);
        if (st.contains(WidgetState::pressed))
            return std::optional<double>(1.0);
        if (st.contains(WidgetState::hovered))
            return std::optional<double>(3.0);
        return std::optional<double>(1.0);
    });
    return s;
}

ButtonStyle FilledButton::defaultStyleOf(BuildContext &context) const
{
    const ColorScheme &c = Theme::of(context).colorScheme;
    ButtonStyle s = commonDefaults(context, horizontalPadding24(context));
    const Color bg = tonal ? c.secondaryContainer : c.primary;
    const Color fg = tonal ? c.onSecondaryContainer : c.onPrimary;
    s.backgroundColor = disabledOr(bg, c.onSurface.withOpacity(0.12));
    s.foregroundColor = disabledOr(fg, c.onSurface.withOpacity(0.38));
    s.iconColor = s.foregroundColor;
    s.overlayColor = overlayOf(fg);
    s.elevation = WidgetStateProperty<double>::resolveWith([](const WidgetStates &st) {
        const bool hovered = st.contains(WidgetState::hovered) && !st.contains(WidgetState::disabled)
            && !st.contains(WidgetState::pressed);
        return std::optional<double>(hovered ? 1.0 : 0.0);
    });
    return s;
}

ButtonStyle OutlinedButton::defaultStyleOf(BuildContext &context) const
{
    const ColorScheme &c = Theme::of(context).colorScheme;
    ButtonStyle s = commonDefaults(context, horizontalPadding24(context));
    s.backgroundColor = all(Color::transparent);
    s.foregroundColor = disabledOr(c.primary, c.onSurface.withOpacity(0.38));
    s.iconColor = s.foregroundColor;
    s.overlayColor = overlayOf(c.primary);
    s.elevation = all(0.0);
    s.side = WidgetStateProperty<BorderSide>::resolveWith([c](const WidgetStates &st) {
        if (st.contains(WidgetState::disabled))
            return std::optional<BorderSide>(BorderSide{c.onSurface.withOpacity(0.12), 1});
        if (st.contains(WidgetState::focused))
            return std::optional<BorderSide>(BorderSide{c.primary, 1});
        return std::optional<BorderSide>(BorderSide{c.outline, 1});
    });
    return s;
}

ButtonStyle TextButton::defaultStyleOf(BuildContext &context) const
{
    const ColorScheme &c = Theme::of(context).colorScheme;
    ButtonStyle s = commonDefaults(context, scaledButtonPadding(EdgeInsets::symmetric(12), EdgeInsets::symmetric(8),
                                                                EdgeInsets::symmetric(4), textScaleOf(context)));
    s.backgroundColor = all(Color::transparent);
    s.foregroundColor = disabledOr(c.primary, c.onSurface.withOpacity(0.38));
    s.iconColor = s.foregroundColor;
    s.overlayColor = overlayOf(c.primary);
    s.elevation = all(0.0);
    return s;
}

// ---------------------------------------------------------------- IconButton

namespace {

// The ButtonStyleButton an IconButton builds, with the icon defaults of
// its variant.
class IconButtonCore : public ButtonStyleButton {
public:
    IconButtonCore(ButtonArgs a, IconButtonVariant variant, bool toggleable, bool selected)
        : ButtonStyleButton(std::move(a)), variant(variant), toggleable(toggleable), selected(selected) {}
    ButtonStyle defaultStyleOf(BuildContext &context) const override
    {
        const ThemeData &theme = Theme::of(context);
        const ColorScheme &c = theme.colorScheme;
        ButtonStyle s;
        const bool sel = toggleable && selected;
        Color bg = Color::transparent, fg = c.onSurfaceVariant;
        Color disabledBg = Color::transparent;
        switch (variant) {
        case IconButtonVariant::standard:
            fg = sel ? c.primary : c.onSurfaceVariant;
            break;
        case IconButtonVariant::filled:
            bg = !toggleable || sel ? c.primary : c.surfaceContainerHighest;
            fg = !toggleable || sel ? c.onPrimary : c.primary;
            disabledBg = c.onSurface.withOpacity(0.12);
            break;
        case IconButtonVariant::filledTonal:
            bg = !toggleable || sel ? c.secondaryContainer : c.surfaceContainerHighest;
            fg = !toggleable || sel ? c.onSecondaryContainer : c.onSurfaceVariant;
            disabledBg = c.onSurface.withOpacity(0.12);
            break;
        case IconButtonVariant::outlined:
            bg = sel ? c.inverseSurface : Color::transparent;
            fg = sel ? c.onInverseSurface : c.onSurfaceVariant;
            disabledBg = sel ? c.onSurface.withOpacity(0.12) : Color::transparent;
            s.side = WidgetStateProperty<BorderSide>::resolveWith([c, sel](const WidgetStates &st) {
                if (sel)
                    return std::optional<BorderSide>();
                return std::optional<BorderSide>(BorderSide{
                    st.contains(WidgetState::disabled) ? c.onSurface.withOpacity(0.12) : c.outline, 1});
            });
            break;
        }
        s.backgroundColor = disabledOr(bg, disabledBg);
        s.foregroundColor = disabledOr(fg, c.onSurface.withOpacity(0.38));
        s.iconColor = s.foregroundColor;
        s.overlayColor = overlayOf(fg);
        s.elevation = all(0.0);
        s.shadowColor = all(Color::transparent);
        s.surfaceTintColor = all(Color::transparent);
        s.padding = all(EdgeInsets::all(8));
        s.minimumSize = all(Size(40, 40));
        s.maximumSize = all(Size(kInfinity, kInfinity));
        s.iconSize = all(24.0);
        s.shape = all(ShapeBorder::stadium());
        s.mouseCursor = defaultCursor();
        s.visualDensity = theme.visualDensity;
        s.tapTargetSize = kDefaultTapTargetSize;
        s.animationDuration = Duration(std::chrono::milliseconds(200));
        s.enableFeedback = true;
        s.alignment = Alignment::center;
        return s;
    }
    const IconButtonVariant variant;
    const bool toggleable, selected;
};

} // namespace

WidgetRef IconButton::build(BuildContext &context) const
{
    const Args &a = args;
    ButtonStyleFromArgs from{
        .foregroundColor = a.color,
        .disabledForegroundColor = a.disabledColor,
        .focusColor = a.focusColor,
        .hoverColor = a.hoverColor,
        .highlightColor = a.highlightColor ? a.highlightColor : a.splashColor,
        .iconSize = a.iconSize,
        .padding = a.padding,
        .visualDensity = a.visualDensity,
        .enableFeedback = a.enableFeedback,
        .alignment = a.alignment,
    };
    if (a.constraints) {
        from.minimumSize = Size(a.constraints->minWidth(), a.constraints->minHeight());
        from.maximumSize = Size(a.constraints->maxWidth(), a.constraints->maxHeight());
    }
    if (a.mouseCursor)
        from.mouseCursor = a.mouseCursor;
    ButtonStyle adjusted = buttonStyleFrom(from);
    if (a.color && !a.disabledColor)
        adjusted.foregroundColor = WidgetStateProperty<Color>::resolveWith([c = *a.color](const WidgetStates &s) {
            return s.contains(WidgetState::disabled) ? std::nullopt : std::optional<Color>(c);
        });
    // Icon colours follow the foreground unless the style sets them.
    adjusted.iconColor = adjusted.foregroundColor;
    const ButtonStyle style = a.style.merge(adjusted);
    const bool selected = a.isSelected.value_or(false);
    WidgetRef icon = selected && a.selectedIcon ? a.selectedIcon : a.icon;
    WidgetRef button = std::make_shared<IconButtonCore>(
        ButtonArgs{.onPressed = a.onPressed, .style = style, .focusNode = a.focusNode, .autofocus = a.autofocus,
                   .child = icon},
        a.variant, a.isSelected.has_value(), selected);
    if (!a.tooltip.isEmpty())
        button = Tooltip::make({.message = a.tooltip, .child = button});
    return button;
}

// ------------------------------------------------------ FloatingActionButton

namespace {

class FloatingActionButtonState : public StateOf<FloatingActionButton> {
public:
    WidgetRef build(BuildContext &context) override
    {
        const auto &a = widget().args;
        const ThemeData &theme = Theme::of(context);
        const ColorScheme &c = theme.colorScheme;
        const bool enabled = bool(a.onPressed);
        const Color fg = a.foregroundColor.value_or(c.onPrimaryContainer);
        const Color bg = a.backgroundColor.value_or(c.primaryContainer);
        double elevation = a.elevation.value_or(6.0);
        if (!enabled)
            elevation = a.disabledElevation.value_or(elevation);
        else if (m_pressed)
            elevation = a.highlightElevation.value_or(6.0);
        else if (m_hovered)
            elevation = a.hoverElevation.value_or(8.0);
        else if (m_focused)
            elevation = a.focusElevation.value_or(6.0);

        double side = 56, radius = 16, iconSize = 24;
        switch (a.size) {
        case FloatingActionButtonSize::small:
            side = 40, radius = 12;
            break;
        case FloatingActionButtonSize::large:
            side = 96, radius = 28, iconSize = 36;
            break;
        default:
            break;
        }
        const ShapeBorder shape = a.shape.value_or(ShapeBorder::rounded(BorderRadius::circular(radius)));
        TextStyle label = theme.textTheme.labelLarge;
        label.color = fg;

        WidgetRef content;
        BoxConstraints constraints = BoxConstraints::tightFor(side, side);
        if (a.size == FloatingActionButtonSize::extended) {
            constraints = BoxConstraints(80, kInfinity, 56, 56);
            const EdgeInsets padding = a.extendedPadding.value_or(
                a.child ? EdgeInsets::directional(16, 0, 20, 0) : EdgeInsets::symmetric(20));
            WidgetList row;
            if (a.child) {
                row.push_back(a.child);
                row.push_back(SizedBox::make({.width = a.extendedIconLabelSpacing.value_or(8.0)}));
            }
            if (a.label)
                row.push_back(a.label);
            content = Padding::make({.padding = padding,
                                     .child = Row::make({.mainAxisSize = MainAxisSize::min, .children = row})});
        } else {
            content = Center::make({.child = a.child});
        }
        auto overlay = WidgetStateProperty<Color>::resolveWith(
            [fg, focus = a.focusColor, hover = a.hoverColor, splash = a.splashColor](const WidgetStates &s)
                -> std::optional<Color> {
                if (s.contains(WidgetState::pressed))
                    return splash.value_or(fg.withOpacity(0.1));
                if (s.contains(WidgetState::hovered))
                    return hover.value_or(fg.withOpacity(0.08));
                if (s.contains(WidgetState::focused))
                    return focus.value_or(fg.withOpacity(0.1));
                return std::nullopt;
            });
        WidgetRef result = ConstrainedBox::make({
            .constraints = constraints,
            .child = Material::make({
                .type = MaterialType::button,
                .elevation = elevation,
                .color = bg,
                .shadowColor = c.shadow,
                .textStyle = label,
                .shape = shape,
                .clipBehavior = a.clipBehavior,
                .child = InkWell::make({
                    .child = IconTheme::merge(IconThemeData{fg, std::nullopt, iconSize}, content),
                    .onTap = a.onPressed,
                    .onHighlightChanged = [this](bool v) { set(m_pressed, v); },
                    .onHover = [this](bool v) { set(m_hovered, v); },
                    .onFocusChange = [this](bool v) { set(m_focused, v); },
                    .mouseCursor = a.mouseCursor,
                    .customBorder = shape,
                    .highlightColor = Color::transparent,
                    .overlayColor = overlay,
                    .focusNode = a.focusNode,
                    .canRequestFocus = enabled,
                    .autofocus = a.autofocus,
                }),
            }),
        });
        if (a.materialTapTargetSize.value_or(kDefaultTapTargetSize) == MaterialTapTargetSize::padded)
            result = InputPadding::make(Size(kMinInteractiveDimension, kMinInteractiveDimension), result);
        if (!a.tooltip.isEmpty())
            result = Tooltip::make({.message = a.tooltip, .child = result});
        return result;
    }

private:
    void set(bool &flag, bool value)
    {
        if (flag != value)
            setState([&] { flag = value; });
    }
    bool m_pressed = false, m_hovered = false, m_focused = false;
};

} // namespace

std::unique_ptr<State> FloatingActionButton::createState() const
{
    return std::make_unique<FloatingActionButtonState>();
}

} // namespace brevane::toolkit

#pragma once

#include "toolkit/controls/tap_target.h"
#include "toolkit/images/icon_data.h"
#include "toolkit/material/shape_border.h"
#include "toolkit/material/widget_state.h"
#include "toolkit/painting/alignment.h"
#include "toolkit/painting/edge_insets.h"
#include "toolkit/scheduler/scheduler_binding.h"
#include "toolkit/text/text_style.h"
#include "toolkit/widgets/framework.h"

#include <optional>

namespace brevane::toolkit {

class FocusNode;
struct ThemeData;

// The look of a button in each interaction state. Unset properties (or
// properties that resolve to nothing) take the button's Material 3 default.
struct ButtonStyle {
    WidgetStateProperty<TextStyle> textStyle{};
    WidgetStateProperty<Color> backgroundColor{}, foregroundColor{}, overlayColor{}, shadowColor{},
        surfaceTintColor{}, iconColor{};
    WidgetStateProperty<double> elevation{}, iconSize{};
    WidgetStateProperty<EdgeInsets> padding{};
    WidgetStateProperty<Size> minimumSize{}, fixedSize{}, maximumSize{};
    WidgetStateProperty<BorderSide> side{};
    WidgetStateProperty<ShapeBorder> shape{};
    WidgetStateProperty<int> mouseCursor{};
    std::optional<VisualDensity> visualDensity{};
    std::optional<MaterialTapTargetSize> tapTargetSize{};
    std::optional<Duration> animationDuration{};
    std::optional<bool> enableFeedback{};
    std::optional<Alignment> alignment{};

    // This style's set properties win; the others come from `other`.
    ButtonStyle merge(const ButtonStyle &other) const;
};

// Plain values turned into a ButtonStyle: the disabled colours apply in the
// disabled state, and the overlay follows the foreground (0.1 pressed,
// 0.08 hovered, 0.1 focused) unless overlay colours are given.
struct ButtonStyleFromArgs {
    std::optional<Color> foregroundColor{}, backgroundColor{}, disabledForegroundColor{}, disabledBackgroundColor{};
    std::optional<Color> focusColor{}, hoverColor{}, highlightColor{}, overlayColor{};
    std::optional<Color> shadowColor{}, surfaceTintColor{}, iconColor{}, disabledIconColor{};
    std::optional<double> elevation{}, iconSize{};
    std::optional<TextStyle> textStyle{};
    std::optional<EdgeInsets> padding{};
    std::optional<Size> minimumSize{}, fixedSize{}, maximumSize{};
    std::optional<BorderSide> side{};
    std::optional<ShapeBorder> shape{};
    std::optional<int> mouseCursor{};
    std::optional<VisualDensity> visualDensity{};
    std::optional<MaterialTapTargetSize> tapTargetSize{};
    std::optional<Duration> animationDuration{};
    std::optional<bool> enableFeedback{};
    std::optional<Alignment> alignment{};
};
ButtonStyle buttonStyleFrom(const ButtonStyleFromArgs &a);

// Horizontal padding that shrinks as text grows: `p1` at scale 1, `p2` at
// 2 and `p3` from 3 on, linear in between.
EdgeInsets scaledButtonPadding(EdgeInsets p1, EdgeInsets p2, EdgeInsets p3, double textScale);

// What every Material button takes. A button is disabled when neither
// onPressed nor onLongPress is set.
struct ButtonArgs {
    Key key{};
    std::function<void()> onPressed{};
    std::function<void()> onLongPress{};
    std::function<void(bool)> onHover{};
    std::function<void(bool)> onFocusChange{};
    ButtonStyle style{};
    FocusNode *focusNode = nullptr;
    bool autofocus = false;
    Clip clipBehavior = Clip::none;
    // With an icon the button shows the icon, a gap of 8 and the child as
    // its label, with its start padding narrowed (the `.icon` forms).
    WidgetRef icon{};
    WidgetRef child{};
};

// A button drawn from a ButtonStyle: a Material (colour, elevation, shape)
// holding an InkWell around the padded, aligned child. Each property is the
// widget's style's value for the current states, else the default style's.
//
// Layout: the minimum and maximum sizes (moved by the visual density) bound
// the box; a fixed size pins it; with a padded tap target the box is centred
// in at least 48 x 48 (plus density) that takes touches for it.
class ButtonStyleButton : public StatefulWidget {
public:
    explicit ButtonStyleButton(ButtonArgs a) : StatefulWidget(a.key), args(std::move(a)) {}
    std::unique_ptr<State> createState() const override;
    bool enabled() const { return bool(args.onPressed) || bool(args.onLongPress); }
    // The Material 3 defaults of this kind of button.
    virtual ButtonStyle defaultStyleOf(BuildContext &context) const = 0;

    const ButtonArgs args;
};

// On a tinted surface with a shadow: for emphasis on patterned backgrounds.
class ElevatedButton : public ButtonStyleButton {
public:
    using ButtonStyleButton::ButtonStyleButton;
    static WidgetRef make(ButtonArgs a) { return std::make_shared<ElevatedButton>(std::move(a)); }
    static ButtonStyle styleFrom(const ButtonStyleFromArgs &a) { return buttonStyleFrom(a); }
    ButtonStyle defaultStyleOf(BuildContext &context) const override;
};

// Filled with the primary colour (or, in its tonal form, the secondary
// container): the most emphasised button after the floating action button.
class FilledButton : public ButtonStyleButton {
public:
    FilledButton(ButtonArgs a, bool tonal = false) : ButtonStyleButton(std::move(a)), tonal(tonal) {}
    static WidgetRef make(ButtonArgs a) { return std::make_shared<FilledButton>(std::move(a)); }
    static WidgetRef makeTonal(ButtonArgs a) { return std::make_shared<FilledButton>(std::move(a), true); }
    static ButtonStyle styleFrom(const ButtonStyleFromArgs &a) { return buttonStyleFrom(a); }
    ButtonStyle defaultStyleOf(BuildContext &context) const override;
    const bool tonal;
};

// A transparent button with an outline.
class OutlinedButton : public ButtonStyleButton {
public:
    using ButtonStyleButton::ButtonStyleButton;
    static WidgetRef make(ButtonArgs a) { return std::make_shared<OutlinedButton>(std::move(a)); }
    static ButtonStyle styleFrom(const ButtonStyleFromArgs &a) { return buttonStyleFrom(a); }
    ButtonStyle defaultStyleOf(BuildContext &context) const override;
};

// Text on no surface: for the least emphasised actions (dialogs, cards).
class TextButton : public ButtonStyleButton {
public:
    using ButtonStyleButton::ButtonStyleButton;
    static WidgetRef make(ButtonArgs a) { return std::make_shared<TextButton>(std::move(a)); }
    static ButtonStyle styleFrom(const ButtonStyleFromArgs &a) { return buttonStyleFrom(a); }
    ButtonStyle defaultStyleOf(BuildContext &context) const override;
};

enum class IconButtonVariant { standard, filled, filledTonal, outlined };

// A 40 x 40 circular button around an icon (24 by default). Selected
// (isSelected true) it shows selectedIcon in the primary colour; with a
// tooltip it shows that on hover and long press.
class IconButton : public StatelessWidget {
public:
    struct Args {
        Key key{};
        std::optional<double> iconSize{};
        std::optional<VisualDensity> visualDensity{};
        std::optional<EdgeInsets> padding{};
        std::optional<Alignment> alignment{};
        std::optional<Color> color{}, focusColor{}, hoverColor{}, highlightColor{}, splashColor{}, disabledColor{};
        std::function<void()> onPressed{};
        std::optional<int> mouseCursor{};
        FocusNode *focusNode = nullptr;
        bool autofocus = false;
        QString tooltip{};
        std::optional<bool> enableFeedback{};
        std::optional<BoxConstraints> constraints{};
        ButtonStyle style{};
        std::optional<bool> isSelected{};
        WidgetRef selectedIcon{};
        IconButtonVariant variant = IconButtonVariant::standard;
        WidgetRef icon{};
    };
    explicit IconButton(Args a) : StatelessWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<IconButton>(std::move(a)); }
    static ButtonStyle styleFrom(const ButtonStyleFromArgs &a) { return buttonStyleFrom(a); }
    WidgetRef build(BuildContext &context) const override;

    const Args args;
};

enum class FloatingActionButtonSize { regular, small, large, extended };

// The screen's main action: a raised rounded square on the primary
// container colour (56 regular, 40 small, 96 large; extended 56 high with
// an optional icon and a label).
class FloatingActionButton : public StatefulWidget {
public:
    struct Args {
        Key key{};
        WidgetRef child{};
        QString tooltip{};
        std::optional<Color> foregroundColor{}, backgroundColor{}, focusColor{}, hoverColor{}, splashColor{};
        std::optional<double> elevation{}, focusElevation{}, hoverElevation{}, highlightElevation{},
            disabledElevation{};
        std::function<void()> onPressed{};
        std::optional<int> mouseCursor{};
        std::optional<ShapeBorder> shape{};
        Clip clipBehavior = Clip::none;
        FocusNode *focusNode = nullptr;
        bool autofocus = false;
        std::optional<MaterialTapTargetSize> materialTapTargetSize{};
        FloatingActionButtonSize size = FloatingActionButtonSize::regular;
        // Extended only: the label (shown after the icon in `child`).
        WidgetRef label{};
        std::optional<double> extendedIconLabelSpacing{};
        std::optional<EdgeInsets> extendedPadding{};
    };
    explicit FloatingActionButton(Args a) : StatefulWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<FloatingActionButton>(std::move(a)); }
    static WidgetRef small(Args a)
    {
        a.size = FloatingActionButtonSize::small;
        return make(std::move(a));
    }
    static WidgetRef large(Args a)
    {
        a.size = FloatingActionButtonSize::large;
        return make(std::move(a));
    }
    // `child` is the icon (optional), `label` the text.
    static WidgetRef extended(Args a)
    {
        a.size = FloatingActionButtonSize::extended;
        return make(std::move(a));
    }
    std::unique_ptr<State> createState() const override;

    const Args args;
};

} // namespace brevane::toolkit

#pragma once

#include "toolkit/controls/menu_value.h"
#include "toolkit/controls/tap_target.h"
#include "toolkit/images/icon_data.h"
#include "toolkit/material/shape_border.h"
#include "toolkit/navigation/navigator.h"
#include "toolkit/overlay/popup_layout.h"
#include "toolkit/text/text_style.h"

#include <functional>
#include <optional>

namespace brevane::toolkit {

// One entry of a popup menu: an item, a divider ... The menu asks entries
// for their height (to place the selected one over the button) and whether
// they stand for a value.
class PopupMenuEntry : public StatelessWidget {
public:
    using StatelessWidget::StatelessWidget;
    virtual double height() const = 0;
    // True when this entry stands for `value` (the menu's initial value).
    virtual bool represents(const MenuValue &value) const { return false; }
    // Items the keyboard can move to and choose.
    virtual bool isSelectable() const { return false; }
    virtual MenuValue entryValue() const { return {}; }
    // Run after the menu closed with this entry chosen.
    virtual void chosen() const {}
};
using PopupMenuEntryRef = std::shared_ptr<const PopupMenuEntry>;
using PopupMenuEntryList = std::vector<PopupMenuEntryRef>;

// An item of a popup menu: chosen by a tap, or by Enter or Space once
// the arrow keys have moved to it; the menu then closes with its value.
class PopupMenuItem : public PopupMenuEntry {
public:
    struct Args {
        Key key{};
        MenuValue value{};
        std::function<void()> onTap{};
        bool enabled = true;
        double height = kMinInteractiveDimension;
        std::optional<EdgeInsets> padding{};
        std::optional<TextStyle> textStyle{};
        WidgetRef child{};
    };
    explicit PopupMenuItem(Args a) : PopupMenuEntry(a.key), args(std::move(a)) {}
    static std::shared_ptr<PopupMenuItem> make(Args a) { return std::make_shared<PopupMenuItem>(std::move(a)); }
    double height() const override { return args.height; }
    bool represents(const MenuValue &value) const override { return value.hasValue() && value == args.value; }
    bool isSelectable() const override { return args.enabled; }
    MenuValue entryValue() const override { return args.value; }
    void chosen() const override
    {
        if (args.onTap)
            args.onTap();
    }
    WidgetRef build(BuildContext &context) const override;

    const Args args;

protected:
    // What the item shows inside its padding (CheckedPopupMenuItem adds a mark).
    virtual WidgetRef buildChild(BuildContext &context) const { return args.child; }
};

// An item with a check mark that shows when `checked`.
class CheckedPopupMenuItem : public PopupMenuItem {
public:
    struct Args {
        Key key{};
        MenuValue value{};
        bool checked = false;
        std::function<void()> onTap{};
        bool enabled = true;
        double height = kMinInteractiveDimension;
        std::optional<EdgeInsets> padding{};
        WidgetRef child{};
    };
    explicit CheckedPopupMenuItem(Args a)
        : PopupMenuItem(PopupMenuItem::Args{a.key, a.value, a.onTap, a.enabled, a.height, a.padding, {}, a.child}),
          checked(a.checked) {}
    static std::shared_ptr<CheckedPopupMenuItem> make(Args a) { return std::make_shared<CheckedPopupMenuItem>(std::move(a)); }

    const bool checked;

protected:
    WidgetRef buildChild(BuildContext &context) const override;
};

// A horizontal line between groups of items.
class PopupMenuDivider : public PopupMenuEntry {
public:
    struct Args {
        Key key{};
        double height = 16;
    };
    explicit PopupMenuDivider(Args a) : PopupMenuEntry(a.key), args(a) {}
    static std::shared_ptr<PopupMenuDivider> make(Args a) { return std::make_shared<PopupMenuDivider>(a); }
    static std::shared_ptr<PopupMenuDivider> make() { return make(Args{}); }
    double height() const override { return args.height; }
    WidgetRef build(BuildContext &context) const override;

    const Args args;
};

// The look of a popup menu; unset fields take the Material 3 defaults.
struct PopupMenuStyle {
    std::optional<double> elevation{};
    std::optional<Color> color{};
    std::optional<Color> shadowColor{};
    std::optional<Color> surfaceTintColor{};
    std::optional<ShapeBorder> shape{};
    std::optional<BoxConstraints> constraints{};
    Clip clipBehavior = Clip::none;
};

// The route of an open popup menu. It places the menu at `position` (the
// button's rectangle relative to the overlay) with the initial value's item
// centred on the button, inside the overlay less an 8 pixel margin; a tap
// outside or Escape closes it without a value.
class PopupMenuRoute : public ModalRoute {
public:
    struct Args {
        RelativeRect position{};
        PopupMenuEntryList items{};
        MenuValue initialValue{};
        PopupMenuStyle style{};
        bool requestFocus = true;
    };
    explicit PopupMenuRoute(Args a);
    WidgetRef buildPage(BuildContext &context, const AnimationRef &animation) override;

    const Args args;
    // The value of the item chosen (empty while open or when dismissed).
    MenuValue chosenValue;
    // Index of the item standing for the initial value, if any.
    std::optional<int> selectedIndex() const;

private:
    std::shared_ptr<std::vector<Size>> m_itemSizes;
};

// Opens a popup menu with `items` at `position` on the nearest navigator;
// the future completes with the chosen item's value (empty when dismissed).
RouteFuture showMenu(BuildContext &context, RelativeRect position, PopupMenuEntryList items,
                     MenuValue initialValue = {}, PopupMenuStyle style = {}, bool useRootNavigator = false);

// Whether a PopupMenuButton's menu opens over the button or under it.
enum class PopupMenuPosition { over, under };

// A button (the overflow icon, or `child`) that opens a menu of the
// entries `itemBuilder` makes, and reports the choice or the cancel.
class PopupMenuButton : public StatefulWidget {
public:
    struct Args {
        Key key{};
        std::function<PopupMenuEntryList(BuildContext &)> itemBuilder{};
        MenuValue initialValue{};
        std::function<void()> onOpened{};
        std::function<void(const MenuValue &)> onSelected{};
        std::function<void()> onCanceled{};
        QString tooltip{};
        bool enabled = true;
        WidgetRef child{};
        std::optional<IconData> icon{};
        std::optional<double> iconSize{};
        Offset offset{};
        EdgeInsets padding = EdgeInsets::all(8);
        PopupMenuPosition position = PopupMenuPosition::over;
        PopupMenuStyle style{};
    };
    explicit PopupMenuButton(Args a) : StatefulWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<PopupMenuButton>(std::move(a)); }
    std::unique_ptr<State> createState() const override;

    const Args args;
};

class PopupMenuButtonState : public StateOf<PopupMenuButton> {
public:
    // Opens the menu as a tap would (nothing when disabled or without items).
    void showButtonMenu();
    WidgetRef build(BuildContext &context) override;
    void dispose() override { m_alive.reset(); }

private:
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace brevane::toolkit

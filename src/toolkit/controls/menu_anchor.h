#pragma once

#include "toolkit/controls/popup_menu.h"
#include "toolkit/images/icon_data.h"

#include <functional>
#include <optional>

namespace brevane::toolkit {

class FocusNode;
class MenuAnchorState;
class SubmenuButtonState;

// Opens and closes the menu of the MenuAnchor it is given to.
class MenuController {
public:
    MenuController() = default;
    MenuController(const MenuController &) = delete;
    MenuController &operator=(const MenuController &) = delete;
    bool isOpen() const;
    // Opens the menu (at `position` in the anchor's coordinates when given,
    // else below the anchor). Without an anchor it does nothing.
    void open(std::optional<Offset> position = {});
    // Closes the menu and every submenu open under it.
    void close();

private:
    friend class MenuAnchorState;
    friend class SubmenuButtonState;
    MenuAnchorState *m_anchor = nullptr;
};

// A widget that owns a menu: its child (or what `builder` makes) is the
// anchor, and the menu of `menuChildren` opens in the overlay beside it
// (below; beside for a submenu), flipping to stay on screen. A pointer
// down outside every open menu of the tree closes them all; Escape closes
// the innermost, the arrow keys move between items, Right opens a submenu
// and Left closes it.
class MenuAnchor : public StatefulWidget {
public:
    using Builder = std::function<WidgetRef(BuildContext &, MenuController &, const WidgetRef &child)>;
    struct Args {
        Key key{};
        // Unset: the anchor makes its own.
        MenuController *controller = nullptr;
        // The anchor's own focus, which Escape gives focus back to.
        FocusNode *childFocusNode = nullptr;
        WidgetList menuChildren{};
        Builder builder{};
        WidgetRef child{};
        Offset alignmentOffset{};
        PopupMenuStyle style{};
        std::function<void()> onOpen{};
        std::function<void()> onClose{};
    };
    explicit MenuAnchor(Args a) : StatefulWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<MenuAnchor>(std::move(a)); }
    std::unique_ptr<State> createState() const override;

    const Args args;
};

// An item of a menu: runs onPressed and closes the whole menu tree.
class MenuItemButton : public StatefulWidget {
public:
    struct Args {
        Key key{};
        std::function<void()> onPressed{};
        WidgetRef leadingIcon{};
        WidgetRef trailingIcon{};
        bool closeOnActivate = true;
        WidgetRef child{};
    };
    explicit MenuItemButton(Args a) : StatefulWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<MenuItemButton>(std::move(a)); }
    std::unique_ptr<State> createState() const override;

    const Args args;
};

// An item that opens a menu of its own beside the menu it is in.
class SubmenuButton : public StatefulWidget {
public:
    struct Args {
        Key key{};
        WidgetList menuChildren{};
        WidgetRef leadingIcon{};
        Offset alignmentOffset{};
        PopupMenuStyle style{};
        WidgetRef child{};
    };
    explicit SubmenuButton(Args a) : StatefulWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<SubmenuButton>(std::move(a)); }
    std::unique_ptr<State> createState() const override;

    const Args args;
};

} // namespace brevane::toolkit

#pragma once

#include "toolkit/controls/menu_value.h"
#include "toolkit/painting/alignment.h"
#include "toolkit/text/text_style.h"
#include "toolkit/widgets/framework.h"

#include <functional>
#include <optional>

namespace brevane::toolkit {

class FocusNode;

// One choice of a DropdownButton.
class DropdownMenuItem : public StatelessWidget {
public:
    struct Args {
        Key key{};
        MenuValue value{};
        std::function<void()> onTap{};
        bool enabled = true;
        Alignment alignment = Alignment::centerStart;
        WidgetRef child{};
    };
    explicit DropdownMenuItem(Args a) : StatelessWidget(a.key), args(std::move(a)) {}
    static std::shared_ptr<DropdownMenuItem> make(Args a) { return std::make_shared<DropdownMenuItem>(std::move(a)); }
    WidgetRef build(BuildContext &context) const override;

    const Args args;
};
using DropdownItemList = std::vector<std::shared_ptr<const DropdownMenuItem>>;

// A button showing the selected item (or the hint) with a drop arrow. A
// tap, Enter or Space opens a menu over it with the selected item on top of
// the button; the pick is reported through onChanged. Without onChanged
// or items it is disabled and shows `disabledHint` (else the hint).
class DropdownButton : public StatefulWidget {
public:
    struct Args {
        Key key{};
        DropdownItemList items{};
        std::function<WidgetList(BuildContext &)> selectedItemBuilder{};
        MenuValue value{};
        WidgetRef hint{};
        WidgetRef disabledHint{};
        std::function<void(const MenuValue &)> onChanged{};
        std::function<void()> onTap{};
        double elevation = 8;
        std::optional<TextStyle> style{};
        // Unset: a one pixel grey line; SizedBox::shrink() for none.
        WidgetRef underline{};
        WidgetRef icon{};
        std::optional<Color> iconDisabledColor{};
        std::optional<Color> iconEnabledColor{};
        double iconSize = 24;
        bool isExpanded = false;
        double itemHeight = 48;
        // The open menu's greatest height; a longer menu scrolls.
        std::optional<double> menuMaxHeight{};
        std::optional<Color> dropdownColor{};
        FocusNode *focusNode = nullptr;
        bool autofocus = false;
        Alignment alignment = Alignment::centerStart;
    };
    explicit DropdownButton(Args a) : StatefulWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<DropdownButton>(std::move(a)); }
    std::unique_ptr<State> createState() const override;
    bool enabled() const { return args.onChanged && !args.items.empty(); }

    const Args args;
};

} // namespace brevane::toolkit

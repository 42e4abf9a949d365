#include "toolkit/controls/dropdown.h"

#include "toolkit/controls/popup_menu.h"
#include "toolkit/gestures/gesture_detector.h"
#include "toolkit/images/icon.h"
#include "toolkit/material/theme.h"
#include "toolkit/services/focus_widgets.h"
#include "toolkit/text/default_text_style.h"
#include "toolkit/widgets/basic.h"
#include "toolkit/widgets/flex.h"
#include "toolkit/widgets/stack.h"

#include <stdexcept>

#include <algorithm>

namespace brevane::toolkit {

namespace {

const IconData kArrowDropDown{0xe5c5};
// Items in the menu are padded so their text lines up with the button's.
constexpr double kMenuItemPadding = 16;

} // namespace

WidgetRef DropdownMenuItem::build(BuildContext &) const
{
    return ConstrainedBox::make({.constraints = BoxConstraints(0, kInfinity, 48, kInfinity),
                                 .child = Align::make({.alignment = args.alignment, .widthFactor = 1.0,
                                                       .heightFactor = 1.0, .child = args.child})});
}

namespace {

class DropdownButtonState : public StateOf<DropdownButton> {
public:
    void dispose() override { m_alive.reset(); }

    std::optional<int> selectedIndex() const
    {
        const auto &a = widget().args;
        if (!a.value.hasValue())
            return std::nullopt;
        std::optional<int> found;
        int matches = 0;
        for (int i = 0; i < int(a.items.size()); ++i)
            if (a.items[i] && a.items[i]->args.value == a.value) {
                found = i;
                ++matches;
            }
        if (matches != 1)
            throw std::runtime_error("There should be exactly one item with [DropdownButton]'s value. Either zero or 2 "
                                     "or more [DropdownMenuItem]s were detected with the same value");
        return found;
    }

    void open()
    {
        const auto &a = widget().args;
        if (!widget().enabled() || !mounted())
            return;
        BuildContext &ctx = context();
        NavigatorState *navigator = Navigator::maybeOf(ctx);
        OverlayState *overlay = navigator ? navigator->overlay() : nullptr;
        auto *button = dynamic_cast<RenderBox *>(ctx.findRenderObject());
        auto *overlayBox = overlay ? dynamic_cast<RenderBox *>(overlay->context().findRenderObject()) : nullptr;
        if (!button || !overlayBox || !button->hasSize())
            return;
        if (a.onTap)
            a.onTap();
        // The menu covers the button widened by the items' padding.
        const Offset topLeft = button->localToGlobal(Offset(-kMenuItemPadding, 0), overlayBox);
        const Offset bottomRight = button->localToGlobal(
            Offset(button->size().width() + kMenuItemPadding, button->size().height()), overlayBox);
        const Rect rect(topLeft, bottomRight);
        PopupMenuEntryList entries;
        for (const auto &item : a.items) {
            if (!item)
                continue;
            entries.push_back(PopupMenuItem::make({.value = item->args.value,
                                                   .onTap = item->args.onTap,
                                                   .enabled = item->args.enabled,
                                                   .height = a.itemHeight,
                                                   .padding = EdgeInsets::symmetric(kMenuItemPadding, 0),
                                                   .textStyle = textStyle(ctx),
                                                   .child = item}));
        }
        const ThemeData &theme = Theme::of(ctx);
        auto route = std::make_shared<PopupMenuRoute>(PopupMenuRoute::Args{
            .position = RelativeRect::fromRect(rect, Rect(Offset(), overlayBox->size())),
            .items = std::move(entries),
            .initialValue = a.value,
            .style = PopupMenuStyle{.elevation = a.elevation,
                                    .color = a.dropdownColor.value_or(theme.canvasColor),
                                    .constraints = BoxConstraints(rect.width(), rect.width(), 0,
                                                                  std::max(0.0, a.menuMaxHeight.value_or(kInfinity)))},
        });
        std::weak_ptr<bool> alive = m_alive;
        navigator->push(route).then([this, alive, route](const std::any &) {
            if (alive.expired() || !mounted() || !route->chosenValue.hasValue())
                return;
            if (widget().args.onChanged)
                widget().args.onChanged(route->chosenValue);
        });
    }

    TextStyle textStyle(BuildContext &context) const
    {
        const ThemeData &theme = Theme::of(context);
        TextStyle style = theme.textTheme.titleMedium;
        style.color = theme.colorScheme.onSurface;
        style = style.merge(widget().args.style);
        if (!widget().enabled())
            style.color = theme.disabledColor;
        return style;
    }

    WidgetRef build(BuildContext &context) override
    {
        const auto &a = widget().args;
        const ThemeData &theme = Theme::of(context);
        const bool enabled = widget().enabled();
        const std::optional<int> selected = selectedIndex();

        WidgetList shown;
        if (a.selectedItemBuilder)
            shown = a.selectedItemBuilder(context);
        else
            for (const auto &item : a.items)
                shown.push_back(item ? WidgetRef(item) : SizedBox::shrink());
        std::optional<int> index = selected;
        WidgetRef hint = enabled ? a.hint : (a.disabledHint ? a.disabledHint : a.hint);
        // The hint always takes part in the size, so a choice does not resize the button.
        if (hint) {
            if (!index)
                index = int(shown.size());
            TextStyle hintStyle;
            hintStyle.color = theme.hintColor;
            shown.push_back(DefaultTextStyle::merge({.style = hintStyle, .child = hint}));
        }
        WidgetList boxed;
        for (const auto &w : shown)
            boxed.push_back(ConstrainedBox::make({.constraints = BoxConstraints(0, kInfinity, a.itemHeight, kInfinity),
                                                  .child = Align::make({.alignment = a.alignment, .widthFactor = 1.0,
                                                                        .heightFactor = 1.0, .child = w})}));
        // Every item takes part in the size, so the button does not jump.
        WidgetRef inner = IndexedStack::make({.alignment = a.alignment, .index = index, .children = boxed});
        const bool dark = theme.brightness == Brightness::dark;
        const Color iconColor = enabled ? a.iconEnabledColor.value_or(dark ? Color(0xB3FFFFFF) : Color(0xFF616161))
                                        : a.iconDisabledColor.value_or(dark ? Color(0x1AFFFFFF) : Color(0xFFBDBDBD));
        WidgetRef icon = IconTheme::merge(IconThemeData{iconColor, {}, a.iconSize},
                                          a.icon ? a.icon : Icon::make(kArrowDropDown));
        WidgetRef row = Row::make({.mainAxisSize = MainAxisSize::min,
                                   .children = {a.isExpanded ? Expanded::make({.child = inner}) : inner, icon}});
        WidgetRef underline = a.underline ? a.underline
                                          : SizedBox::make({.height = 1, .child = ColoredBox::make({.color = Color(0xFFBDBDBD)})});
        WidgetRef result = DefaultTextStyle::make({.style = textStyle(context), .child = Stack::make({.children = {
            row, Positioned::make({.left = 0, .right = 0, .bottom = 0, .child = underline})}})});
        std::weak_ptr<bool> alive = m_alive;
        auto openIfAlive = [this, alive] {
            if (!alive.expired())
                open();
        };
        return Focus::make({
            .focusNode = a.focusNode,
            .autofocus = a.autofocus,
            .onKeyEvent = [openIfAlive, enabled](FocusNode &, const KeyEvent &event) {
                if (!enabled || !event.isDownOrRepeat())
                    return KeyEventResult::ignored;
                if (event.logicalKey == Qt::Key_Return || event.logicalKey == Qt::Key_Enter
                    || event.logicalKey == Qt::Key_Space) {
                    openIfAlive();
                    return KeyEventResult::handled;
                }
                return KeyEventResult::ignored;
            },
            .canRequestFocus = enabled,
            .child = GestureDetector::make({
                .onTap = enabled ? std::function<void()>(openIfAlive) : std::function<void()>(),
                .behavior = HitTestBehavior::opaque,
                .child = result,
            }),
        });
    }

private:
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace

std::unique_ptr<State> DropdownButton::createState() const
{
    return std::make_unique<DropdownButtonState>();
}

} // namespace brevane::toolkit

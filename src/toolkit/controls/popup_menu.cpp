#include "toolkit/controls/popup_menu.h"

#include "toolkit/animation/transitions.h"
#include "toolkit/foundation/diagnostics.h"
#include "toolkit/gestures/gesture_detector.h"
#include "toolkit/images/icon.h"
#include "toolkit/material/ink_well.h"
#include "toolkit/material/material.h"
#include "toolkit/material/media_query.h"
#include "toolkit/material/theme.h"
#include "toolkit/rendering/frame_scheduler.h"
#include "toolkit/scheduler/scheduler_binding.h"
#include "toolkit/scrolling/single_child_scroll_view.h"
#include "toolkit/services/focus_widgets.h"
#include "toolkit/text/default_text_style.h"
#include "toolkit/widgets/basic.h"
#include "toolkit/widgets/divider.h"
#include "toolkit/widgets/flex.h"

#include <algorithm>

namespace brevane::toolkit {

using namespace std::chrono_literals;

namespace {

constexpr double kMenuVerticalPadding = 8;
constexpr double kMenuScreenPadding = 8;
constexpr double kMenuWidthStep = 56;
const IconData kDoneIcon{0xe876};

// What an item needs from the menu around it.
class MenuItemScope : public InheritedWidget {
public:
    MenuItemScope(bool highlighted, std::function<void()> activate, WidgetRef child)
        : InheritedWidget(Key(), std::move(child)), highlighted(highlighted), activate(std::move(activate)) {}
    bool updateShouldNotify(const InheritedWidget &old) const override
    {
        return static_cast<const MenuItemScope &>(old).highlighted != highlighted;
    }
    const bool highlighted;
    const std::function<void()> activate;
};

// Tells the menu layout how tall each entry came out.
class RenderSizeReporter : public RenderProxyBox {
public:
    QString typeName() const override { return QStringLiteral("RenderSizeReporter"); }
    std::function<void(const Size &)> onLayout;
    void performLayout() override
    {
        RenderProxyBox::performLayout();
        if (onLayout)
            onLayout(size());
    }
};

class SizeReporter : public SingleChildRenderObjectWidget {
public:
    SizeReporter(std::function<void(const Size &)> onLayout, WidgetRef child)
        : SingleChildRenderObjectWidget(Key(), std::move(child)), onLayout(std::move(onLayout)) {}
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override
    {
        auto r = std::make_unique<RenderSizeReporter>();
        updateRenderObject(context, *r);
        return r;
    }
    void updateRenderObject(BuildContext &, RenderObject &renderObject) const override
    {
        static_cast<RenderSizeReporter &>(renderObject).onLayout = onLayout;
    }
    const std::function<void(const Size &)> onLayout;
};

// Places the menu: over the button with the selected item centred on it,
// or starting at the button's top; then inside the overlay.
class PopupMenuRouteLayout : public SingleChildLayoutDelegate {
public:
    PopupMenuRouteLayout(RelativeRect position, std::shared_ptr<std::vector<Size>> itemSizes,
                         std::optional<int> selectedIndex, TextDirection direction, EdgeInsets padding)
        : position(position), itemSizes(std::move(itemSizes)), selectedIndex(selectedIndex), direction(direction),
          padding(padding) {}

    BoxConstraints getConstraintsForChild(const BoxConstraints &constraints) const override
    {
        return BoxConstraints::loose(constraints.biggest()).deflate(padding).normalize();
    }

    Offset getPositionForChild(const Size &size, const Size &childSize) const override
    {
        double y = position.top;
        if (selectedIndex && *selectedIndex < int(itemSizes->size())) {
            double selectedOffset = kMenuVerticalPadding;
            for (int i = 0; i < *selectedIndex; ++i)
                selectedOffset += (*itemSizes)[i].height();
            selectedOffset += (*itemSizes)[*selectedIndex].height() / 2;
            const double buttonHeight = size.height() - position.top - position.bottom;
            y += buttonHeight / 2 - selectedOffset;
        }
        double x;
        if (position.left > position.right)
            x = size.width() - position.right - childSize.width(); // the button is nearer the right edge
        else if (position.left < position.right)
            x = position.left;
        else
            x = direction == TextDirection::rtl ? size.width() - position.right - childSize.width() : position.left;
        // Inside the overlay, less the padding.
        const double minX = padding.left(), maxX = size.width() - padding.right() - childSize.width();
        const double minY = padding.top(), maxY = size.height() - padding.bottom() - childSize.height();
        x = std::max(minX, std::min(x, maxX));
        y = std::max(minY, std::min(y, maxY));
        return Offset(x, y);
    }

    RelativeRect position;
    std::shared_ptr<std::vector<Size>> itemSizes;
    std::optional<int> selectedIndex;
    TextDirection direction;
    EdgeInsets padding;
};

// The open menu: the entries on a Material card, with keyboard traversal.
class PopupMenuPanel : public StatefulWidget {
public:
    PopupMenuPanel(PopupMenuRoute *route, std::shared_ptr<std::vector<Size>> itemSizes, AnimationRef animation)
        : route(route), itemSizes(std::move(itemSizes)), animation(std::move(animation)) {}
    std::unique_ptr<State> createState() const override;
    PopupMenuRoute *const route;
    const std::shared_ptr<std::vector<Size>> itemSizes;
    const AnimationRef animation;
};

class PopupMenuPanelState : public StateOf<PopupMenuPanel> {
public:
    void initState() override
    {
        m_highlighted = widget().route->selectedIndex().value_or(-1);
        if (!widget().route->args.requestFocus)
            return;
        // Keys go to the menu once it is on screen.
        std::weak_ptr<bool> alive = m_alive;
        if (auto *binding = SchedulerBinding::instance(); binding && binding->scheduler())
            binding->scheduler()->addPostFrameCallback([this, alive] {
                if (!alive.expired())
                    m_focus.requestFocus();
            });
    }

    void dispose() override
    {
        m_alive.reset();
        m_focus.detach();
        m_focus.dispose();
    }

    // Moves the highlight to the next selectable entry in `step` direction,
    // wrapping around.
    void move(int step)
    {
        const auto &items = widget().route->args.items;
        const int n = int(items.size());
        if (n == 0)
            return;
        int index = m_highlighted;
        for (int tries = 0; tries < n; ++tries) {
            index = index < 0 ? (step > 0 ? 0 : n - 1) : (index + step + n) % n;
            if (items[index]->isSelectable()) {
                setState([&] { m_highlighted = index; });
                return;
            }
        }
    }

    KeyEventResult onKey(const KeyEvent &event)
    {
        if (!event.isDownOrRepeat())
            return KeyEventResult::ignored;
        switch (event.logicalKey) {
        case Qt::Key_Down: move(1); return KeyEventResult::handled;
        case Qt::Key_Up: move(-1); return KeyEventResult::handled;
        case Qt::Key_Home: m_highlighted = -1; move(1); return KeyEventResult::handled;
        case Qt::Key_End: m_highlighted = -1; move(-1); return KeyEventResult::handled;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space: choose(m_highlighted); return KeyEventResult::handled;
        case Qt::Key_Escape: close({}); return KeyEventResult::handled;
        default: return KeyEventResult::ignored;
        }
    }

    void choose(int index)
    {
        const auto &items = widget().route->args.items;
        if (index < 0 || index >= int(items.size()) || !items[index]->isSelectable())
            return;
        PopupMenuEntryRef item = items[index];
        PopupMenuRoute *route = widget().route;
        if (!route->isCurrent())
            return; // closing already: a second choice is ignored
        route->chosenValue = item->entryValue();
        if (close(item->entryValue().any()))
            item->chosen();
    }

    bool close(std::any result)
    {
        PopupMenuRoute *route = widget().route;
        if (!route->isCurrent() || !route->navigator())
            return false; // closing already: a second choice is ignored
        return route->navigator()->pop(std::move(result));
    }

    WidgetRef build(BuildContext &context) override
    {
        const ThemeData &theme = Theme::of(context);
        const ColorScheme &scheme = theme.colorScheme;
        const PopupMenuStyle &style = widget().route->args.style;
        const auto &items = widget().route->args.items;
        auto sizes = widget().itemSizes;
        sizes->assign(items.size(), Size(0, 0));
        WidgetList children;
        for (int i = 0; i < int(items.size()); ++i) {
            std::weak_ptr<bool> alive = m_alive;
            auto activate = [this, alive, i] {
                if (!alive.expired())
                    choose(i);
            };
            children.push_back(std::make_shared<SizeReporter>(
                [sizes, i](const Size &s) {
                    if (i < int(sizes->size()))
                        (*sizes)[i] = s;
                },
                std::make_shared<MenuItemScope>(i == m_highlighted, activate, items[i])));
        }
        WidgetRef menu = Material::make({
            .type = MaterialType::card,
            .elevation = style.elevation.value_or(3.0),
            .color = style.color.value_or(scheme.surfaceContainer),
            .shadowColor = style.shadowColor.value_or(scheme.shadow),
            .surfaceTintColor = style.surfaceTintColor,
            .shape = style.shape.value_or(ShapeBorder::rounded(BorderRadius::circular(4))),
            .clipBehavior = style.clipBehavior,
            .child = ConstrainedBox::make({
                .constraints = style.constraints.value_or(
                    BoxConstraints(2 * kMenuWidthStep, 5 * kMenuWidthStep, 0, kInfinity)),
                .child = IntrinsicWidth::make({
                    .stepWidth = kMenuWidthStep,
                    // A menu taller than the screen scrolls.
                    .child = SingleChildScrollView::make({.child = Padding::make({
                        .padding = EdgeInsets::symmetric(0, kMenuVerticalPadding),
                        .child = Column::make({.mainAxisSize = MainAxisSize::min,
                                               .crossAxisAlignment = CrossAxisAlignment::stretch,
                                               .children = children}),
                    })}),
                }),
            }),
        });
        std::weak_ptr<bool> alive = m_alive;
        return Focus::make({
            .focusNode = &m_focus,
            .onKeyEvent = [this, alive](FocusNode &, const KeyEvent &event) {
                return alive.expired() ? KeyEventResult::ignored : onKey(event);
            },
            .child = FadeTransition::make({
                .opacity = std::make_shared<CurvedAnimation>(widget().animation,
                                                             std::make_shared<Interval>(0.0, 1.0 / 3.0)),
                .child = menu,
            }),
        });
    }

private:
    FocusNode m_focus{FocusNode::Args{.debugLabel = QStringLiteral("PopupMenu")}};
    int m_highlighted = -1;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

std::unique_ptr<State> PopupMenuPanel::createState() const
{
    return std::make_unique<PopupMenuPanelState>();
}

} // namespace

// ------------------------------------------------------------------ entries

WidgetRef PopupMenuItem::build(BuildContext &context) const
{
    const ThemeData &theme = Theme::of(context);
    const ColorScheme &scheme = theme.colorScheme;
    const auto *scope = context.dependOnInheritedWidgetOfExactType<MenuItemScope>();
    TextStyle style = theme.textTheme.labelLarge;
    style.color = args.enabled ? scheme.onSurface : scheme.onSurface.withOpacity(0.38);
    style = style.merge(args.textStyle);
    WidgetRef content = ConstrainedBox::make({
        .constraints = BoxConstraints(0, kInfinity, args.height, kInfinity),
        .child = Padding::make({
            .padding = args.padding.value_or(EdgeInsets::symmetric(12, 0)),
            .child = Align::make({
                .alignment = Alignment::centerStart,
                .child = DefaultTextStyle::make({
                    .style = style,
                    .child = IconTheme::merge(IconThemeData{style.color, {}, 24.0}, buildChild(context)),
                }),
            }),
        }),
    });
    // The keyboard's place in the menu shows as the focus state layer.
    if (scope && scope->highlighted)
        content = ColoredBox::make({.color = scheme.onSurface.withOpacity(0.1), .child = content});
    if (!args.enabled)
        return content;
    std::function<void()> activate = scope ? scope->activate : std::function<void()>();
    const MenuValue value = args.value;
    auto onTap = args.onTap;
    BuildContext *ctx = &context;
    // The panel moves the keyboard highlight itself, so the ink takes no focus.
    return InkWell::make({
        .child = content,
        .onTap = [activate, value, onTap, ctx] {
            if (activate) {
                activate();
                return;
            }
            // Outside a menu route: close whatever route holds the item.
            Navigator::pop(*ctx, value.any());
            if (onTap)
                onTap();
        },
        .focusable = false,
    });
}

WidgetRef CheckedPopupMenuItem::buildChild(BuildContext &) const
{
    return Row::make({.children = {
        Opacity::make({.opacity = checked ? 1.0 : 0.0, .child = Icon::make(kDoneIcon)}),
        SizedBox::make({.width = 12}),
        Flexible::make({.child = args.child ? args.child : SizedBox::shrink()}),
    }});
}

WidgetRef PopupMenuDivider::build(BuildContext &) const
{
    return Divider::make({.height = args.height});
}

// -------------------------------------------------------------------- route

PopupMenuRoute::PopupMenuRoute(Args a) : args(std::move(a)), m_itemSizes(std::make_shared<std::vector<Size>>())
{
    opaque = false;
    barrierDismissible = true;
    transitionDuration = 300ms;
}

std::optional<int> PopupMenuRoute::selectedIndex() const
{
    if (!args.initialValue.hasValue())
        return std::nullopt;
    for (int i = 0; i < int(args.items.size()); ++i)
        if (args.items[i] && args.items[i]->represents(args.initialValue))
            return i;
    return std::nullopt;
}

WidgetRef PopupMenuRoute::buildPage(BuildContext &context, const AnimationRef &animation)
{
    const MediaQueryData &media = MediaQuery::of(context);
    const EdgeInsets padding = EdgeInsets::all(kMenuScreenPadding) + media.padding;
    return CustomSingleChildLayout::make({
        .delegate = std::make_shared<PopupMenuRouteLayout>(args.position, m_itemSizes, selectedIndex(),
                                                           Directionality::of(context), padding),
        .child = std::make_shared<PopupMenuPanel>(this, m_itemSizes, animation),
    });
}

RouteFuture showMenu(BuildContext &context, RelativeRect position, PopupMenuEntryList items, MenuValue initialValue,
                     PopupMenuStyle style, bool useRootNavigator)
{
    std::erase(items, nullptr);
    NavigatorState *navigator = Navigator::maybeOf(context, useRootNavigator);
    if (!navigator || items.empty()) {
        FrameworkError::report(FrameworkErrorDetails{
            navigator ? QStringLiteral("showMenu was called without any items.")
                      : QStringLiteral("No Navigator found to show the menu."),
            QStringLiteral("material library"), QStringLiteral("while showing a popup menu")});
        RouteFuture done;
        done.complete({});
        return done;
    }
    return navigator->push(std::make_shared<PopupMenuRoute>(PopupMenuRoute::Args{
        .position = position, .items = std::move(items), .initialValue = std::move(initialValue), .style = style}));
}

// ------------------------------------------------------------------- button

std::unique_ptr<State> PopupMenuButton::createState() const
{
    return std::make_unique<PopupMenuButtonState>();
}

void PopupMenuButtonState::showButtonMenu()
{
    const auto &a = widget().args;
    if (!a.enabled || !a.itemBuilder || !mounted())
        return;
    BuildContext &ctx = context();
    NavigatorState *navigator = Navigator::maybeOf(ctx);
    OverlayState *overlay = navigator ? navigator->overlay() : nullptr;
    auto *button = dynamic_cast<RenderBox *>(ctx.findRenderObject());
    auto *overlayBox = overlay ? dynamic_cast<RenderBox *>(overlay->context().findRenderObject()) : nullptr;
    PopupMenuEntryList items = a.itemBuilder(ctx);
    std::erase(items, nullptr);
    if (!button || !overlayBox || !button->hasSize() || items.empty())
        return;
    Offset offset = a.offset;
    if (a.position == PopupMenuPosition::under)
        offset += Offset(0, button->size().height());
    const Offset topLeft = button->localToGlobal(offset, overlayBox);
    const Offset bottomRight = button->localToGlobal(Offset(button->size().width(), button->size().height()) + offset,
                                                     overlayBox);
    const RelativeRect position = RelativeRect::fromRect(Rect(topLeft, bottomRight),
                                                         Rect(Offset(), overlayBox->size()));
    if (a.onOpened)
        a.onOpened();
    auto route = std::make_shared<PopupMenuRoute>(PopupMenuRoute::Args{
        .position = position, .items = std::move(items), .initialValue = a.initialValue, .style = a.style});
    std::weak_ptr<bool> alive = m_alive;
    navigator->push(route).then([this, alive, route](const std::any &) {
        if (alive.expired() || !mounted())
            return;
        const auto &args = widget().args;
        if (!route->chosenValue.hasValue()) {
            if (args.onCanceled)
                args.onCanceled();
        } else if (args.onSelected) {
            args.onSelected(route->chosenValue);
        }
    });
}

WidgetRef PopupMenuButtonState::build(BuildContext &context)
{
    const auto &a = widget().args;
    std::weak_ptr<bool> alive = m_alive;
    auto open = [this, alive] {
        if (!alive.expired())
            showButtonMenu();
    };
    WidgetRef face = a.child;
    if (!face) {
        const double iconSize = a.iconSize.value_or(24.0);
        const Color color = Theme::of(context).colorScheme.onSurfaceVariant;
        face = Padding::make({.padding = a.padding, .child = Icon::make({
            .icon = a.icon.value_or(Icons::moreVert),
            .size = iconSize,
            .color = a.enabled ? color : color.withOpacity(0.38),
            .semanticLabel = a.tooltip.isEmpty() ? QStringLiteral("Show menu") : a.tooltip,
        })});
        face = ConstrainedBox::make({.constraints = BoxConstraints(kMinInteractiveDimension, kInfinity,
                                                                   kMinInteractiveDimension, kInfinity),
                                     .child = Center::make({.widthFactor = 1.0, .heightFactor = 1.0, .child = face})});
    }
    // A child gets a rectangular ink; the icon a round one, as an icon button.
    InkResponse::Args ink{.child = face, .onTap = a.enabled ? std::function<void()>(open) : std::function<void()>()};
    if (a.child)
        return InkWell::make(std::move(ink));
    ink.radius = kMinInteractiveDimension / 2;
    return InkResponse::make(std::move(ink));
}

} // namespace brevane::toolkit

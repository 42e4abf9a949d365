#include "toolkit/controls/menu_anchor.h"

#include "toolkit/gestures/gesture_detector.h"
#include "toolkit/images/icon.h"
#include "toolkit/material/ink_well.h"
#include "toolkit/material/material.h"
#include "toolkit/material/theme.h"
#include "toolkit/overlay/overlay.h"
#include "toolkit/overlay/popup_layout.h"
#include "toolkit/rendering/frame_scheduler.h"
#include "toolkit/scheduler/scheduler_binding.h"
#include "toolkit/scrolling/single_child_scroll_view.h"
#include "toolkit/services/focus_widgets.h"
#include "toolkit/text/default_text_style.h"
#include "toolkit/widgets/basic.h"
#include "toolkit/widgets/flex.h"
#include "toolkit/widgets/stack.h"

namespace brevane::toolkit {

namespace {

constexpr double kMenuPadding = 8;
const IconData kArrowRight{0xe5df};

// Marks the subtree of an anchor (its contents and its open menu) so that
// anchors and items inside find the anchor they belong to.
class MenuAnchorScope : public InheritedWidget {
public:
    MenuAnchorScope(MenuAnchorState *anchor, WidgetRef child) : InheritedWidget(Key(), std::move(child)), anchor(anchor) {}
    bool updateShouldNotify(const InheritedWidget &old) const override
    {
        return static_cast<const MenuAnchorScope &>(old).anchor != anchor;
    }
    MenuAnchorState *const anchor;
};

void afterFrame(const std::weak_ptr<bool> &alive, std::function<void()> fn)
{
    if (auto *binding = SchedulerBinding::instance(); binding && binding->scheduler())
        binding->scheduler()->addPostFrameCallback([alive, fn] {
            if (!alive.expired())
                fn();
        });
}

// Places a menu beside its anchor, within the overlay less a margin.
class MenuLayout : public SingleChildLayoutDelegate {
public:
    std::function<std::optional<Rect>()> anchorRect;
    PopupSide side = PopupSide::below;
    Offset alignmentOffset;
    TextDirection direction = TextDirection::ltr;

    BoxConstraints getConstraintsForChild(const BoxConstraints &constraints) const override
    {
        return BoxConstraints::loose(constraints.biggest()).deflate(EdgeInsets::all(kMenuPadding)).normalize();
    }
    Offset getPositionForChild(const Size &size, const Size &childSize) const override
    {
        const Rect anchor = anchorRect ? anchorRect().value_or(Rect()) : Rect();
        return PopupPlacement{.anchor = anchor,
                              .childSize = childSize,
                              .bounds = Rect(Offset(), size),
                              .padding = EdgeInsets::all(kMenuPadding),
                              .side = side,
                              .alignmentOffset = alignmentOffset,
                              .textDirection = direction}
            .position();
    }
};

} // namespace

class MenuAnchorState : public StateOf<MenuAnchor> {
public:
    MenuController &controller() { return widget().args.controller ? *widget().args.controller : m_own; }
    bool isOpen() const { return m_entry != nullptr; }

    void initState() override { controller().m_anchor = this; }
    void didUpdateWidget(const MenuAnchor &old) override
    {
        MenuController *before = old.args.controller ? old.args.controller : &m_own;
        if (before != &controller()) {
            if (before->m_anchor == this)
                before->m_anchor = nullptr;
            controller().m_anchor = this;
        }
        if (m_entry)
            m_entry->markNeedsBuild();
    }
    void dispose() override
    {
        closeMenu(false);
        if (controller().m_anchor == this)
            controller().m_anchor = nullptr;
        setParent(nullptr);
        for (MenuAnchorState *child : m_children)
            child->m_parent = nullptr;
        m_children.clear();
        m_alive.reset();
        m_menuScope.dispose();
    }

    WidgetRef build(BuildContext &context) override
    {
        const auto *scope = context.dependOnInheritedWidgetOfExactType<MenuAnchorScope>();
        setParent(scope ? scope->anchor : nullptr);
        WidgetRef child = widget().args.child ? widget().args.child : SizedBox::shrink();
        if (widget().args.builder)
            child = widget().args.builder(context, controller(), child);
        return std::make_shared<MenuAnchorScope>(this, child);
    }

    void openMenu(std::optional<Offset> position, bool focusFirst)
    {
        if (!mounted())
            return;
        OverlayState *overlay = Overlay::maybeOf(context(), true);
        if (!overlay)
            return;
        // One open menu per level: siblings close.
        if (m_parent)
            for (MenuAnchorState *sibling : m_parent->m_children)
                if (sibling != this)
                    sibling->closeMenu(true);
        m_position = position;
        for (MenuAnchorState *child : m_children)
            child->closeMenu(true);
        if (!m_entry) {
            std::weak_ptr<bool> alive = m_alive;
            m_entry = OverlayEntry::make({.builder = [this, alive](BuildContext &c) -> WidgetRef {
                return alive.expired() ? SizedBox::shrink() : buildMenu(c);
            }});
            overlay->insert(m_entry);
            if (widget().args.onOpen)
                widget().args.onOpen();
            setState();
        } else {
            m_entry->markNeedsBuild();
        }
        std::weak_ptr<bool> alive = m_alive;
        afterFrame(alive, [this, focusFirst] {
            auto nodes = m_menuScope.traversalDescendants();
            if (focusFirst && !nodes.empty())
                nodes.front()->requestFocus();
            else
                m_menuScope.requestFocus();
        });
    }

    void closeMenu(bool notify)
    {
        for (MenuAnchorState *child : m_children)
            child->closeMenu(notify);
        if (!m_entry)
            return;
        OverlayEntryRef entry = std::move(m_entry);
        m_entry = nullptr;
        entry->remove();
        if (notify && widget().args.onClose)
            widget().args.onClose();
        if (notify && mounted())
            setState();
    }

    MenuAnchorState *root()
    {
        MenuAnchorState *node = this;
        while (node->m_parent)
            node = node->m_parent;
        return node;
    }

    // The anchor's box in the overlay's coordinates.
    std::optional<Rect> anchorRect()
    {
        if (!mounted())
            return std::nullopt;
        OverlayState *overlay = Overlay::maybeOf(context(), true);
        auto *box = dynamic_cast<RenderBox *>(context().findRenderObject());
        auto *overlayBox = overlay ? dynamic_cast<RenderBox *>(overlay->context().findRenderObject()) : nullptr;
        if (!box || !overlayBox || !box->hasSize())
            return std::nullopt;
        if (m_position)
            return Rect(box->localToGlobal(*m_position, overlayBox), Size(0, 0));
        return Rect(box->localToGlobal(Offset(), overlayBox),
                    box->localToGlobal(Offset(box->size().width(), box->size().height()), overlayBox));
    }

    KeyEventResult onMenuKey(const KeyEvent &event)
    {
        if (!event.isDownOrRepeat())
            return KeyEventResult::ignored;
        const bool ltr = Directionality::of(context()) == TextDirection::ltr;
        FocusNode *focused = nullptr;
        for (FocusNode *node : m_menuScope.traversalDescendants())
            if (node->hasPrimaryFocus())
                focused = node;
        auto nodes = m_menuScope.traversalDescendants();
        switch (event.logicalKey) {
        case Qt::Key_Down:
        case Qt::Key_Up: {
            if (nodes.empty())
                return KeyEventResult::handled;
            const int n = int(nodes.size());
            int index = -1;
            for (int i = 0; i < n; ++i)
                if (nodes[i] == focused)
                    index = i;
            const int step = event.logicalKey == Qt::Key_Down ? 1 : -1;
            index = index < 0 ? (step > 0 ? 0 : n - 1) : (index + step + n) % n;
            nodes[index]->requestFocus();
            return KeyEventResult::handled;
        }
        case Qt::Key_Escape:
            closeAndFocusAnchor();
            return KeyEventResult::handled;
        case Qt::Key_Left:
        case Qt::Key_Right:
            // Back out of a submenu towards the start side.
            if (m_parent && (event.logicalKey == Qt::Key_Left) == ltr) {
                closeAndFocusAnchor();
                return KeyEventResult::handled;
            }
            return KeyEventResult::ignored;
        default:
            return KeyEventResult::ignored;
        }
    }

    void closeAndFocusAnchor()
    {
        FocusNode *anchorFocus = widget().args.childFocusNode;
        closeMenu(true);
        if (anchorFocus)
            anchorFocus->requestFocus();
    }

    WidgetRef buildMenu(BuildContext &context)
    {
        const ThemeData &theme = Theme::of(context);
        const ColorScheme &scheme = theme.colorScheme;
        const PopupMenuStyle &style = widget().args.style;
        auto layout = std::make_shared<MenuLayout>();
        std::weak_ptr<bool> alive = m_alive;
        layout->anchorRect = [this, alive]() -> std::optional<Rect> {
            return alive.expired() ? std::nullopt : anchorRect();
        };
        layout->side = m_parent ? PopupSide::end : PopupSide::below;
        layout->alignmentOffset = widget().args.alignmentOffset;
        layout->direction = Directionality::of(context);
        WidgetRef panel = Material::make({
            .type = MaterialType::card,
            .elevation = style.elevation.value_or(3.0),
            .color = style.color.value_or(scheme.surfaceContainer),
            .shadowColor = style.shadowColor.value_or(scheme.shadow),
            .surfaceTintColor = style.surfaceTintColor,
            .shape = style.shape.value_or(ShapeBorder::rounded(BorderRadius::circular(4))),
            .clipBehavior = style.clipBehavior,
            .child = ConstrainedBox::make({
                .constraints = style.constraints.value_or(BoxConstraints(112, kInfinity, 48, kInfinity)),
                .child = IntrinsicWidth::make({.child = SingleChildScrollView::make({.child = Padding::make({
                    .padding = EdgeInsets::symmetric(0, kMenuPadding),
                    .child = Column::make({.mainAxisSize = MainAxisSize::min,
                                           .crossAxisAlignment = CrossAxisAlignment::stretch,
                                           .children = widget().args.menuChildren}),
                })})}),
            }),
        });
        panel = FocusScope::make({
            .focusNode = &m_menuScope,
            .onKeyEvent = [this, alive](FocusNode &, const KeyEvent &event) {
                return alive.expired() ? KeyEventResult::ignored : onMenuKey(event);
            },
            .child = panel,
        });
        WidgetList layers;
        if (!m_parent) {
            // A pointer down outside every menu of the tree (and off the
            // anchor, which toggles by itself) closes them all; it still
            // reaches what is below.
            layers.push_back(Listener::make({
                .onPointerDown = [this, alive](const PointerEvent &event) {
                    if (alive.expired())
                        return;
                    if (auto rect = anchorRect(); rect && rect->contains(event.position))
                        return;
                    closeMenu(true);
                },
                .behavior = HitTestBehavior::translucent,
                .child = SizedBox::expand(),
            }));
        }
        layers.push_back(CustomSingleChildLayout::make({.delegate = layout, .child = panel}));
        return std::make_shared<MenuAnchorScope>(this, Stack::make({.fit = StackFit::expand, .children = layers}));
    }

private:
    void setParent(MenuAnchorState *parent)
    {
        if (parent == m_parent)
            return;
        if (m_parent)
            std::erase(m_parent->m_children, this);
        m_parent = parent;
        if (m_parent)
            m_parent->m_children.push_back(this);
    }

    MenuController m_own;
    OverlayEntryRef m_entry;
    MenuAnchorState *m_parent = nullptr;
    std::vector<MenuAnchorState *> m_children;
    std::optional<Offset> m_position;
    FocusScopeNode m_menuScope{FocusNode::Args{.debugLabel = QStringLiteral("Menu")}};
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// ------------------------------------------------------------- controller

bool MenuController::isOpen() const
{
    return m_anchor && m_anchor->isOpen();
}

void MenuController::open(std::optional<Offset> position)
{
    if (m_anchor)
        m_anchor->openMenu(position, false);
}

void MenuController::close()
{
    if (m_anchor)
        m_anchor->closeMenu(true);
}

std::unique_ptr<State> MenuAnchor::createState() const
{
    return std::make_unique<MenuAnchorState>();
}

// ------------------------------------------------------------------ items

namespace {

// The face of a menu entry: 48 high, 12 in from the sides, highlighted
// while focused or while its submenu is open.
WidgetRef menuEntryFace(BuildContext &context, bool enabled, bool highlighted, WidgetRef leading, WidgetRef child,
                        WidgetRef trailing)
{
    const ThemeData &theme = Theme::of(context);
    const ColorScheme &scheme = theme.colorScheme;
    TextStyle style = theme.textTheme.labelLarge;
    style.color = enabled ? scheme.onSurface : scheme.onSurface.withOpacity(0.38);
    const Color iconColor = enabled ? scheme.onSurfaceVariant : scheme.onSurface.withOpacity(0.38);
    WidgetList row;
    if (leading) {
        row.push_back(IconTheme::merge(IconThemeData{iconColor, {}, 24.0}, leading));
        row.push_back(SizedBox::make({.width = 12}));
    }
    row.push_back(Flexible::make({.child = child ? child : SizedBox::shrink()}));
    if (trailing) {
        row.push_back(SizedBox::make({.width = 12}));
        row.push_back(IconTheme::merge(IconThemeData{iconColor, {}, 24.0}, trailing));
    }
    WidgetRef face = ConstrainedBox::make({
        .constraints = BoxConstraints(0, kInfinity, 48, kInfinity),
        .child = Padding::make({.padding = EdgeInsets::symmetric(12, 0),
                                .child = DefaultTextStyle::make({.style = style, .child = Row::make({
                                    .mainAxisSize = MainAxisSize::min, .children = row})})}),
    });
    if (highlighted)
        face = ColoredBox::make({.color = scheme.onSurface.withOpacity(0.1), .child = face});
    return face;
}

class MenuItemButtonState : public StateOf<MenuItemButton> {
public:
    void dispose() override
    {
        m_alive.reset();
        m_focus.dispose();
    }

    void activate()
    {
        const auto &a = widget().args;
        if (!a.onPressed || !mounted())
            return;
        auto onPressed = a.onPressed;
        if (a.closeOnActivate)
            if (const auto *scope = context().getInheritedWidgetOfExactType<MenuAnchorScope>())
                scope->anchor->root()->closeMenu(true);
        onPressed();
    }

    WidgetRef build(BuildContext &context) override
    {
        const auto &a = widget().args;
        const bool enabled = bool(a.onPressed);
        std::weak_ptr<bool> alive = m_alive;
        auto activateIfAlive = [this, alive] {
            if (!alive.expired())
                activate();
        };
        return Focus::make({
            .focusNode = &m_focus,
            .onFocusChange = [this, alive](bool) {
                if (!alive.expired() && mounted())
                    setState();
            },
            .onKeyEvent = [activateIfAlive](FocusNode &, const KeyEvent &event) {
                if (event.isDownOrRepeat()
                    && (event.logicalKey == Qt::Key_Return || event.logicalKey == Qt::Key_Enter
                        || event.logicalKey == Qt::Key_Space)) {
                    activateIfAlive();
                    return KeyEventResult::handled;
                }
                return KeyEventResult::ignored;
            },
            .canRequestFocus = enabled,
            // The item's own focus node above takes the keyboard.
            .child = InkWell::make({
                .child = menuEntryFace(context, enabled, m_focus.hasPrimaryFocus(), a.leadingIcon, a.child,
                                       a.trailingIcon),
                .onTap = enabled ? std::function<void()>(activateIfAlive) : std::function<void()>(),
                .focusable = false,
            }),
        });
    }

private:
    FocusNode m_focus{FocusNode::Args{.debugLabel = QStringLiteral("MenuItemButton")}};
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace

class SubmenuButtonState : public StateOf<SubmenuButton> {
public:
    void dispose() override
    {
        m_alive.reset();
        m_focus.dispose();
    }

    WidgetRef build(BuildContext &) override
    {
        const auto &a = widget().args;
        const bool enabled = !a.menuChildren.empty();
        std::weak_ptr<bool> alive = m_alive;
        auto open = [this, alive](bool focusFirst) {
            if (alive.expired())
                return;
            if (MenuAnchorState *anchor = m_controller.m_anchor)
                anchor->openMenu(std::nullopt, focusFirst);
        };
        return MenuAnchor::make({
            .controller = &m_controller,
            .childFocusNode = &m_focus,
            .menuChildren = a.menuChildren,
            .builder = [this, alive, open, enabled](BuildContext &c, MenuController &controller, const WidgetRef &) {
                const auto &args = widget().args;
                return Focus::make({
                    .focusNode = &m_focus,
                    .onFocusChange = [this, alive](bool) {
                        if (!alive.expired() && mounted())
                            setState();
                    },
                    .onKeyEvent = [open, &controller](FocusNode &, const KeyEvent &event) {
                        if (!event.isDownOrRepeat())
                            return KeyEventResult::ignored;
                        switch (event.logicalKey) {
                        case Qt::Key_Right:
                        case Qt::Key_Return:
                        case Qt::Key_Enter:
                        case Qt::Key_Space: open(true); return KeyEventResult::handled;
                        default: return KeyEventResult::ignored;
                        }
                    },
                    .canRequestFocus = enabled,
                    .child = InkWell::make({
                        .child = menuEntryFace(c, enabled, m_focus.hasPrimaryFocus() || controller.isOpen(),
                                               args.leadingIcon, args.child, Icon::make(kArrowRight)),
                        .onTap = enabled ? std::function<void()>([open, &controller] {
                            if (controller.isOpen())
                                controller.close();
                            else
                                open(false);
                        })
                                         : std::function<void()>(),
                        .focusable = false,
                    }),
                });
            },
            .alignmentOffset = a.alignmentOffset + Offset(0, -kMenuPadding),
            .style = a.style,
        });
    }

private:
    MenuController m_controller;
    FocusNode m_focus{FocusNode::Args{.debugLabel = QStringLiteral("SubmenuButton")}};
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

std::unique_ptr<State> MenuItemButton::createState() const
{
    return std::make_unique<MenuItemButtonState>();
}

std::unique_ptr<State> SubmenuButton::createState() const
{
    return std::make_unique<SubmenuButtonState>();
}

} // namespace brevane::toolkit

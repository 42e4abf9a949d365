#include "toolkit/material/app_bar.h"

#include "toolkit/images/icon.h"
#include "toolkit/material/material.h"
#include "toolkit/material/media_query.h"
#include "toolkit/material/scaffold.h"
#include "toolkit/material/theme.h"
#include "toolkit/scrolling/scroll_notification.h"
#include "toolkit/text/default_text_style.h"
#include "toolkit/widgets/basic.h"
#include "toolkit/widgets/flex.h"

namespace brevane::toolkit {

namespace {
constexpr double kMaterial3ToolbarHeight = 64.0;

WidgetList presentChildren(const WidgetRef &a, const WidgetRef &b, const WidgetRef &c)
{
    WidgetList list;
    for (const WidgetRef &w : {a, b, c})
        if (w)
            list.push_back(w);
    return list;
}
} // namespace

// --------------------------------------------------------- NavigationToolbar

void RenderNavigationToolbar::configure(bool hasLeading, bool hasMiddle, bool hasTrailing, bool centerMiddle,
                                        double middleSpacing, TextDirection direction)
{
    if (hasLeading == m_leading && hasMiddle == m_middle && hasTrailing == m_trailing && centerMiddle == m_center
        && middleSpacing == m_spacing && direction == m_direction)
        return;
    m_leading = hasLeading;
    m_middle = hasMiddle;
    m_trailing = hasTrailing;
    m_center = centerMiddle;
    m_spacing = middleSpacing;
    m_direction = direction;
    markNeedsLayout();
}

void RenderNavigationToolbar::performLayout()
{
    const Size size = constraints().biggest();
    setSize(constraints().constrain(size));
    const double width = this->size().width(), height = this->size().height();
    const bool ltr = m_direction == TextDirection::ltr;
    int index = 0;
    auto next = [this, &index]() -> RenderBox * {
        return index < childCount() ? children()[index++] : nullptr;
    };
    RenderBox *leading = m_leading ? next() : nullptr;
    RenderBox *middle = m_middle ? next() : nullptr;
    RenderBox *trailing = m_trailing ? next() : nullptr;
    double leadingWidth = 0, trailingWidth = 0;
    // Step 1.
    if (leading) {
        leading->layout(BoxConstraints(0, width, height, height), true);
        leadingWidth = leading->size().width();
        setChildOffset(leading, Offset(ltr ? 0 : width - leadingWidth, 0));
    }
    // Step 2.
    if (trailing) {
        trailing->layout(BoxConstraints::loose(Size(width, height)), true);
        const Size s = trailing->size();
        trailingWidth = s.width();
        setChildOffset(trailing, Offset(ltr ? width - s.width() : 0, (height - s.height()) / 2));
    }
    // Step 3.
    if (middle) {
        const double maxWidth = std::max(width - leadingWidth - trailingWidth - m_spacing * 2, 0.0);
        middle->layout(BoxConstraints(0, maxWidth, 0, height), true);
        const Size s = middle->size();
        const double startMargin = leadingWidth + m_spacing;
        double start = startMargin;
        if (m_center) {
            start = (width - s.width()) / 2;
            if (start + s.width() > width - trailingWidth)
                start = width - trailingWidth - s.width();
            else if (start < startMargin)
                start = startMargin;
        }
        setChildOffset(middle, Offset(ltr ? start : width - s.width() - start, (height - s.height()) / 2));
    }
}

NavigationToolbar::NavigationToolbar(Args a)
    : MultiChildRenderObjectWidget(std::move(a.key), presentChildren(a.leading, a.middle, a.trailing)),
      hasLeading(bool(a.leading)), hasMiddle(bool(a.middle)), hasTrailing(bool(a.trailing)),
      centerMiddle(a.centerMiddle), middleSpacing(a.middleSpacing)
{
}

std::unique_ptr<RenderObject> NavigationToolbar::createRenderObject(BuildContext &context) const
{
    auto r = std::make_unique<RenderNavigationToolbar>();
    updateRenderObject(context, *r);
    return r;
}

void NavigationToolbar::updateRenderObject(BuildContext &context, RenderObject &renderObject) const
{
    static_cast<RenderNavigationToolbar &>(renderObject)
        .configure(hasLeading, hasMiddle, hasTrailing, centerMiddle, middleSpacing, Directionality::of(context));
}

// -------------------------------------------------------------------- AppBar

Size AppBar::preferredSize() const
{
    return Size(kInfinity, args.toolbarHeight.value_or(kMaterial3ToolbarHeight));
}

namespace {

class AppBarState : public StateOf<AppBar> {
public:
    void didChangeDependencies() override
    {
        stopObserving();
        // An open drawer covers the content; the bar keeps its state meanwhile.
        if (const ScaffoldState *scaffold = Scaffold::maybeOf(context());
            scaffold && (scaffold->isDrawerOpen() || scaffold->isEndDrawerOpen()))
            return;
        m_observer = ScrollNotificationObserver::maybeOf(context());
        if (m_observer)
            m_listener = m_observer->addListener([this](const ScrollNotification &n) { handleScrollNotification(n); });
    }
    void dispose() override { stopObserving(); }
    WidgetRef build(BuildContext &context) override;

private:
    void stopObserving()
    {
        if (m_observer)
            m_observer->removeListener(m_listener);
        m_observer = nullptr;
    }
    void handleScrollNotification(const ScrollNotification &n)
    {
        const auto *update = dynamic_cast<const ScrollUpdateNotification *>(&n);
        if (!update)
            return;
        const auto &predicate = widget().args.notificationPredicate;
        if (predicate ? !predicate(n) : !defaultScrollNotificationPredicate(n))
            return;
        const bool old = m_scrolledUnder;
        switch (n.metrics.axisDirection) {
        case AxisDirection::up: // a reversed view
            m_scrolledUnder = n.metrics.extentAfter() > 0;
            break;
        case AxisDirection::down:
            m_scrolledUnder = n.metrics.extentBefore() > 0;
            break;
        case AxisDirection::left:
        case AxisDirection::right:
            // Only vertical scrolling counts; a horizontal one may be the
            // other axis of a two-way scroller.
            break;
        }
        if (m_scrolledUnder != old)
            setState();
    }

    ScrollNotificationObserverState *m_observer = nullptr;
    int m_listener = 0;
    bool m_scrolledUnder = false;
};

} // namespace

std::unique_ptr<State> AppBar::createState() const
{
    return std::make_unique<AppBarState>();
}

WidgetRef AppBarState::build(BuildContext &context)
{
    const AppBar::Args &args = widget().args;
    const ThemeData &theme = Theme::of(context);
    const ColorScheme &scheme = theme.colorScheme;
    const AppBarTheme &barTheme = theme.appBarTheme;
    const double toolbarHeight = args.toolbarHeight.value_or(barTheme.toolbarHeight.value_or(kMaterial3ToolbarHeight));
    const Color background = args.forceMaterialTransparency
        ? Color::transparent
        : args.backgroundColor.value_or(
              barTheme.backgroundColor.value_or(m_scrolledUnder ? scheme.surfaceContainer : scheme.surface));
    const Color foreground = args.foregroundColor.value_or(barTheme.foregroundColor.value_or(scheme.onSurface));
    const double restingElevation = args.elevation.value_or(barTheme.elevation.value_or(0.0));
    const double elevation = m_scrolledUnder
        ? args.scrolledUnderElevation.value_or(barTheme.scrolledUnderElevation.value_or(3.0))
        : restingElevation;
    TextStyle titleStyle = args.titleTextStyle.value_or(barTheme.titleTextStyle.value_or(theme.textTheme.titleLarge));
    if (!args.titleTextStyle && !barTheme.titleTextStyle)
        titleStyle.color = foreground;
    TextStyle toolbarStyle =
        args.toolbarTextStyle.value_or(barTheme.toolbarTextStyle.value_or(theme.textTheme.bodyMedium));
    if (!args.toolbarTextStyle && !barTheme.toolbarTextStyle)
        toolbarStyle.color = foreground;
    const IconThemeData overallIcons{args.foregroundColor ? args.foregroundColor : std::optional(scheme.onSurface), {},
                                     24.0};
    const IconThemeData actionIcons{args.foregroundColor ? args.foregroundColor
                                                         : std::optional(scheme.onSurfaceVariant),
                                    {}, 24.0};

    // The leading widget: given, or the drawer's menu glyph when the
    // scaffold has a drawer (the gesture layer makes it open the drawer).
    WidgetRef leading = args.leading;
    if (!leading && args.automaticallyImplyLeading) {
        if (const ScaffoldState *scaffold = Scaffold::maybeOf(context); scaffold && scaffold->hasDrawer())
            leading = Center::make({.child = SizedBox::make({.width = 48, .height = 48,
                                                             .child = Center::make({.child = Icon::make(Icons::menu)})})});
    }
    if (leading)
        leading = ConstrainedBox::make(
            {.constraints = BoxConstraints::tightFor(args.leadingWidth.value_or(AppBar::kToolbarHeight), std::nullopt),
             .child = leading});
    WidgetRef title;
    if (args.title)
        title = DefaultTextStyle::make(
            {.style = titleStyle, .softWrap = false, .overflow = TextOverflow::ellipsis, .child = args.title});
    WidgetRef actions;
    if (!args.actions.empty())
        actions = IconTheme::merge(actionIcons,
                                   Row::make({.mainAxisSize = MainAxisSize::min,
                                              .crossAxisAlignment = CrossAxisAlignment::stretch,
                                              .children = args.actions}));
    // Linux follows Android: titles start at the leading edge.
    const bool centerTitle = args.centerTitle.value_or(barTheme.centerTitle.value_or(false));
    WidgetRef toolbar = NavigationToolbar::make({.leading = leading,
                                                 .middle = title,
                                                 .trailing = actions,
                                                 .centerMiddle = centerTitle,
                                                 .middleSpacing = args.titleSpacing.value_or(
                                                     barTheme.titleSpacing.value_or(NavigationToolbar::kMiddleSpacing))});
    WidgetRef bar = SizedBox::make(
        {.height = toolbarHeight,
         .child = IconTheme::merge(overallIcons, DefaultTextStyle::make({.style = toolbarStyle, .child = toolbar}))});
    if (args.primary)
        bar = Padding::make({.padding = EdgeInsets::only(0, MediaQuery::of(context).padding.top()), .child = bar});
    return Material::make({.type = MaterialType::canvas,
                           .elevation = elevation,
                           .color = background,
                           .shadowColor = args.shadowColor.value_or(barTheme.shadowColor.value_or(scheme.shadow)),
                           .surfaceTintColor = args.surfaceTintColor ? args.surfaceTintColor : barTheme.surfaceTintColor,
                           .shape = args.shape,
                           .clipBehavior = args.clipBehavior,
                           .child = bar});
}

} // namespace brevane::toolkit

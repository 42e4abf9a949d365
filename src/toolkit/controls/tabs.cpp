#include "toolkit/controls/tabs.h"

#include "toolkit/foundation/diagnostics.h"
#include "toolkit/gestures/gesture_detector.h"
#include "toolkit/images/icon.h"
#include "toolkit/material/ink_well.h"
#include "toolkit/material/theme.h"
#include "toolkit/scrolling/single_child_scroll_view.h"
#include "toolkit/text/default_text_style.h"
#include "toolkit/text/text.h"
#include "toolkit/widgets/basic.h"
#include "toolkit/widgets/flex.h"
#include "toolkit/widgets/layout_builder.h"
#include "toolkit/widgets/stack.h"

#include <cmath>
#include <stdexcept>

namespace brevane::toolkit {

namespace {

void reportTabMisuse(const QString &message)
{
    FrameworkError::report(FrameworkErrorDetails{message, QStringLiteral("material library"),
                                                 QStringLiteral("while using a TabController")});
}

} // namespace

// ------------------------------------------------------------ controller

TabController::TabController(Args a)
    : m_length(std::max(0, a.length)), m_index(0), m_previousIndex(0), m_duration(a.animationDuration)
{
    if (m_length > 0 && (a.initialIndex < 0 || a.initialIndex >= m_length))
        reportTabMisuse(QStringLiteral("The initial index %1 is outside the %2 tabs; the first tab is shown.")
                            .arg(a.initialIndex)
                            .arg(m_length));
    else
        m_index = m_previousIndex = m_length > 0 ? a.initialIndex : 0;
    m_animation = AnimationController::make({.value = double(m_index),
                                             .lowerBound = 0,
                                             .upperBound = double(std::max(0, m_length - 1)),
                                             .vsync = a.vsync});
    m_animation->addStatusListener([this](AnimationStatus) {
        if (m_indexIsChanging && !m_animation->isAnimating()) {
            m_indexIsChanging = false;
            notifyListeners();
        }
    });
}

TabController::~TabController()
{
    if (!m_disposed)
        m_animation->dispose();
}

bool TabController::checkIndex(int value, const char *method) const
{
    if (m_disposed) {
        reportTabMisuse(QStringLiteral("A TabController was used after being disposed (%1).").arg(QLatin1String(method)));
        return false;
    }
    if (value < 0 || value >= m_length) {
        reportTabMisuse(QStringLiteral("The tab index %1 is outside the %2 tabs.").arg(value).arg(m_length));
        return false;
    }
    return true;
}

void TabController::setIndex(int value)
{
    if (checkIndex(value, "index"))
        changeIndex(value, std::nullopt, nullptr);
}

void TabController::animateTo(int value, std::optional<Duration> duration, CurveRef curve)
{
    if (checkIndex(value, "animateTo"))
        changeIndex(value, duration.value_or(m_duration), curve ? curve : Curves::ease);
}

void TabController::changeIndex(int value, std::optional<Duration> duration, CurveRef curve)
{
    const bool animate = duration && duration->count() > 0;
    if (value == m_index) {
        // Back to the index after a drag that did not go far enough.
        if (m_animation->value() != value) {
            if (animate)
                m_animation->animateTo(value, duration, curve);
            else
                m_animation->setValue(value);
        }
        return;
    }
    m_previousIndex = m_index;
    m_index = value;
    if (animate) {
        m_indexIsChanging = true;
        notifyListeners();
        m_animation->animateTo(value, duration, curve);
        if (!m_animation->isAnimating() && m_indexIsChanging) {
            m_indexIsChanging = false;
            notifyListeners();
        }
    } else {
        m_animation->setValue(value);
        notifyListeners();
    }
}

double TabController::offset() const
{
    return m_animation->value() - m_index;
}

void TabController::setOffset(double value)
{
    if (m_disposed || m_indexIsChanging || !std::isfinite(value))
        return;
    m_animation->setValue(m_index + std::clamp(value, -1.0, 1.0));
}

void TabController::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    m_animation->dispose();
}

// ---------------------------------------------------- default controller

namespace {

class TabControllerScope : public InheritedWidget {
public:
    TabControllerScope(TabControllerRef controller, WidgetRef child)
        : InheritedWidget(Key(), std::move(child)), controller(std::move(controller)) {}
    bool updateShouldNotify(const InheritedWidget &old) const override
    {
        return static_cast<const TabControllerScope &>(old).controller != controller;
    }
    const TabControllerRef controller;
};

class DefaultTabControllerState : public StateOf<DefaultTabController>, public TickerProviderMixin {
public:
    void initState() override { create(widget().args.initialIndex); }
    void didUpdateWidget(const DefaultTabController &old) override
    {
        if (old.args.length == widget().args.length)
            return;
        // A new length needs a new controller; keep the index when it fits.
        const int index = std::min(m_controller->index(), std::max(0, widget().args.length - 1));
        m_controller->dispose();
        create(index);
    }
    void dispose() override { m_controller->dispose(); }
    WidgetRef build(BuildContext &) override
    {
        return std::make_shared<TabControllerScope>(m_controller, widget().args.child);
    }

private:
    void create(int index)
    {
        m_controller = TabController::make({.length = widget().args.length,
                                            .initialIndex = index,
                                            .animationDuration = widget().args.animationDuration,
                                            .vsync = this});
    }
    TabControllerRef m_controller;
};

} // namespace

std::unique_ptr<State> DefaultTabController::createState() const
{
    return std::make_unique<DefaultTabControllerState>();
}

TabControllerRef DefaultTabController::maybeOf(BuildContext &context)
{
    const auto *scope = context.dependOnInheritedWidgetOfExactType<TabControllerScope>();
    return scope ? scope->controller : nullptr;
}

// ------------------------------------------------------------------- tab

double Tab::preferredHeight() const
{
    if (args.height)
        return *args.height;
    const bool hasLabel = !args.text.isEmpty() || args.child;
    return args.icon && hasLabel ? 72 : 46;
}

WidgetRef Tab::build(BuildContext &) const
{
    WidgetRef label = args.child;
    if (!label && !args.text.isEmpty())
        label = Text::make({.data = args.text, .softWrap = false, .overflow = TextOverflow::fade});
    WidgetRef content;
    if (args.icon && label)
        content = Column::make({.mainAxisAlignment = MainAxisAlignment::center,
                                .mainAxisSize = MainAxisSize::min,
                                .children = {Padding::make({.padding = EdgeInsets::only(0, 0, 0, args.iconMargin),
                                                            .child = Icon::make(*args.icon)}),
                                             label}});
    else if (args.icon)
        content = Icon::make(*args.icon);
    else
        content = label ? label : SizedBox::shrink();
    return SizedBox::make({.height = preferredHeight(), .child = Center::make({.widthFactor = 1.0, .child = content})});
}

// ---------------------------------------------------------------- tab bar

namespace {

// The boxes of the tabs and their labels, registered by index while
// attached, so the indicator can be measured where it is painted.
struct TabGeometry {
    std::vector<RenderBox *> tabs, labels;
    static void put(std::vector<RenderBox *> &list, int index, RenderBox *box)
    {
        if (index < 0)
            return;
        if (int(list.size()) <= index)
            list.resize(index + 1, nullptr);
        list[index] = box;
    }
    static void drop(std::vector<RenderBox *> &list, RenderBox *box)
    {
        for (auto &entry : list)
            if (entry == box)
                entry = nullptr;
    }
};

class RenderTabMarker : public RenderProxyBox {
public:
    RenderTabMarker(std::shared_ptr<TabGeometry> geometry, int index, bool label)
        : m_geometry(std::move(geometry)), m_index(index), m_label(label) {}
    ~RenderTabMarker() override { unregister(); }
    QString typeName() const override { return QStringLiteral("RenderTabMarker"); }
    void configure(std::shared_ptr<TabGeometry> geometry, int index)
    {
        if (geometry == m_geometry && index == m_index)
            return;
        unregister();
        m_geometry = std::move(geometry);
        m_index = index;
        if (attached())
            TabGeometry::put(list(), m_index, this);
    }
    void attach(PipelineOwner *owner) override
    {
        RenderProxyBox::attach(owner);
        TabGeometry::put(list(), m_index, this);
    }
    void detach() override
    {
        unregister();
        RenderProxyBox::detach();
    }

private:
    std::vector<RenderBox *> &list() { return m_label ? m_geometry->labels : m_geometry->tabs; }
    void unregister()
    {
        if (m_geometry)
            TabGeometry::drop(list(), this);
    }
    std::shared_ptr<TabGeometry> m_geometry;
    int m_index;
    bool m_label;
};

class TabMarker : public SingleChildRenderObjectWidget {
public:
    TabMarker(std::shared_ptr<TabGeometry> geometry, int index, bool label, WidgetRef child)
        : SingleChildRenderObjectWidget(Key(), std::move(child)), geometry(std::move(geometry)), index(index),
          label(label) {}
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &) const override
    {
        return std::make_unique<RenderTabMarker>(geometry, index, label);
    }
    void updateRenderObject(BuildContext &, RenderObject &r) const override
    {
        static_cast<RenderTabMarker &>(r).configure(geometry, index);
    }
    const std::shared_ptr<TabGeometry> geometry;
    const int index;
    const bool label;
};

// Paints the divider along the bottom and the indicator over it, between
// the tabs the animation value lies between.
class RenderTabIndicator : public RenderProxyBox {
public:
    explicit RenderTabIndicator(std::shared_ptr<TabGeometry> geometry) : m_geometry(std::move(geometry)) {}
    QString typeName() const override { return QStringLiteral("RenderTabIndicator"); }
    struct Look {
        double value = 0;
        Color color;
        double weight = 3;
        bool labelSized = true;
        Color dividerColor;
        double dividerHeight = 1;
        bool operator==(const Look &) const = default;
    };
    void configure(std::shared_ptr<TabGeometry> geometry, const Look &look)
    {
        if (geometry == m_geometry && look == m_look)
            return;
        m_geometry = std::move(geometry);
        m_look = look;
        markNeedsPaint();
    }
    // The indicator's rectangle in this box (empty before layout).
    std::optional<Rect> indicatorRect() const
    {
        const auto &boxes = m_look.labelSized ? m_geometry->labels : m_geometry->tabs;
        const int n = int(boxes.size());
        if (n == 0)
            return std::nullopt;
        const double v = std::clamp(m_look.value, 0.0, double(n - 1));
        const int from = int(std::floor(v));
        const int to = std::min(from + 1, n - 1);
        auto span = [&](int i) -> std::optional<std::pair<double, double>> {
            RenderBox *box = boxes[i];
            if (!box || !box->hasSize() || box->owner() != owner())
                return std::nullopt;
            const double left = box->localToGlobal(Offset(), this).x();
            return std::make_pair(left, left + box->size().width());
        };
        auto a = span(from), b = span(to);
        if (!a || !b)
            return std::nullopt;
        const double t = v - from;
        const double left = a->first + (b->first - a->first) * t;
        const double right = a->second + (b->second - a->second) * t;
        return Rect(left, size().height() - m_look.weight, right - left, m_look.weight);
    }
    void paint(PaintingContext &context, const Offset &offset) override
    {
        RenderProxyBox::paint(context, offset);
        if (m_look.dividerHeight > 0) {
            Paint divider;
            divider.color = m_look.dividerColor;
            context.canvas().drawRect(Rect(offset.x(), offset.y() + size().height() - m_look.dividerHeight,
                                           size().width(), m_look.dividerHeight),
                                      divider);
        }
        if (auto rect = indicatorRect()) {
            Paint paint;
            paint.color = m_look.color;
            const Radius r = Radius::circular(m_look.labelSized ? m_look.weight : 0);
            context.canvas().drawRRect(RRect(rect->translated(offset), r, r, {}, {}), paint);
        }
    }

private:
    std::shared_ptr<TabGeometry> m_geometry;
    Look m_look;
};

class TabIndicator : public SingleChildRenderObjectWidget {
public:
    TabIndicator(std::shared_ptr<TabGeometry> geometry, RenderTabIndicator::Look look, WidgetRef child)
        : SingleChildRenderObjectWidget(Key(), std::move(child)), geometry(std::move(geometry)), look(look) {}
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override
    {
        auto r = std::make_unique<RenderTabIndicator>(geometry);
        updateRenderObject(context, *r);
        return r;
    }
    void updateRenderObject(BuildContext &, RenderObject &r) const override
    {
        static_cast<RenderTabIndicator &>(r).configure(geometry, look);
    }
    const std::shared_ptr<TabGeometry> geometry;
    const RenderTabIndicator::Look look;
};

// Follows a controller (and its animation) for a state, rebuilding on change.
class ControllerFollower {
public:
    ~ControllerFollower() { unfollow(); }
    void follow(const TabControllerRef &controller, std::function<void()> onChange)
    {
        if (controller == m_controller)
            return;
        unfollow();
        m_controller = controller;
        if (!m_controller)
            return;
        m_listener = m_controller->addListener(onChange);
        m_animationListener = m_controller->animation()->addListener(onChange);
    }
    void unfollow()
    {
        if (!m_controller)
            return;
        m_controller->removeListener(m_listener);
        m_controller->animation()->removeListener(m_animationListener);
        m_controller.reset();
    }
    const TabControllerRef &controller() const { return m_controller; }

private:
    TabControllerRef m_controller;
    int m_listener = 0, m_animationListener = 0;
};

TabControllerRef resolveController(const TabControllerRef &given, BuildContext &context, const char *widgetName)
{
    if (given)
        return given;
    if (TabControllerRef found = DefaultTabController::maybeOf(context))
        return found;
    throw std::runtime_error(QStringLiteral("No TabController for %1.\nWhen creating a %1, you must either provide an "
                                            "explicit TabController using the \"controller\" property, or you must "
                                            "ensure that there is a DefaultTabController above the %1.")
                                 .arg(QLatin1String(widgetName))
                                 .toStdString());
}

class TabBarState : public StateOf<TabBar> {
public:
    void dispose() override { m_follower.unfollow(); }

    WidgetRef build(BuildContext &context) override
    {
        const auto &a = widget().args;
        TabControllerRef controller = resolveController(a.controller, context, "TabBar");
        if (controller->length() != int(a.tabs.size()))
            throw std::runtime_error(QStringLiteral("Controller's length property (%1) does not match the number of "
                                                    "tabs (%2) present in TabBar's tabs property.")
                                         .arg(controller->length())
                                         .arg(a.tabs.size())
                                         .toStdString());
        m_follower.follow(controller, [this] {
            if (mounted())
                setState();
        });
        const ThemeData &theme = Theme::of(context);
        const ColorScheme &scheme = theme.colorScheme;
        const Color selectedColor = a.labelColor.value_or(scheme.primary);
        const Color unselectedColor = a.unselectedLabelColor.value_or(scheme.onSurfaceVariant);
        const TextStyle selectedStyle = theme.textTheme.titleSmall.merge(a.labelStyle);
        const TextStyle unselectedStyle = theme.textTheme.titleSmall.merge(a.unselectedLabelStyle ? a.unselectedLabelStyle : a.labelStyle);
        const double value = controller->animation()->value();

        WidgetList tabs;
        for (int i = 0; i < int(a.tabs.size()); ++i) {
            const double t = std::max(0.0, 1.0 - std::abs(value - i));
            TextStyle style = t >= 0.5 ? selectedStyle : unselectedStyle;
            const Color color = Color::lerp(unselectedColor, selectedColor, t);
            style.color = color;
            WidgetRef label = std::make_shared<TabMarker>(m_geometry, i, true, a.tabs[i]);
            WidgetRef tab = Padding::make({.padding = a.labelPadding.value_or(EdgeInsets::symmetric(16, 0)),
                                           .child = label});
            tab = DefaultTextStyle::make({.style = style,
                                          .child = IconTheme::merge(IconThemeData{color, {}, 24.0}, tab)});
            std::weak_ptr<TabController> weak = controller;
            auto onTap = a.onTap;
            const bool selected = i == controller->index();
            const Color primary = scheme.primary, onSurface = scheme.onSurface;
            tab = InkWell::make({
                .child = Center::make({.heightFactor = 1.0, .child = tab}),
                .onTap = [weak, i, onTap] {
                    if (auto c = weak.lock(); c && !c->isDisposed())
                        c->animateTo(i);
                    if (onTap)
                        onTap(i);
                },
                .overlayColor = WidgetStateProperty<Color>::resolveWith(
                    [selected, primary, onSurface](const WidgetStates &states) -> std::optional<Color> {
                        if (states.contains(WidgetState::pressed))
                            return primary.withOpacity(0.1);
                        if (states.contains(WidgetState::hovered))
                            return (selected ? primary : onSurface).withOpacity(0.08);
                        if (states.contains(WidgetState::focused))
                            return (selected ? primary : onSurface).withOpacity(0.1);
                        return std::nullopt;
                    }),
            });
            tab = std::make_shared<TabMarker>(m_geometry, i, false, tab);
            tabs.push_back(a.isScrollable ? tab : Expanded::make({.child = tab}));
        }
        m_geometry->tabs.resize(a.tabs.size(), nullptr);
        m_geometry->labels.resize(a.tabs.size(), nullptr);

        WidgetRef row = Row::make({.mainAxisSize = a.isScrollable ? MainAxisSize::min : MainAxisSize::max,
                                   .crossAxisAlignment = CrossAxisAlignment::stretch,
                                   .children = tabs});
        row = Padding::make({.padding = a.padding,
                             .child = Padding::make({.padding = EdgeInsets::only(0, 0, 0, a.indicatorWeight),
                                                     .child = row})});
        const RenderTabIndicator::Look look{
            .value = value,
            .color = a.indicatorColor.value_or(scheme.primary),
            .weight = a.indicatorWeight,
            .labelSized = a.indicatorSize.value_or(TabBarIndicatorSize::label) == TabBarIndicatorSize::label,
            .dividerColor = a.dividerColor.value_or(scheme.outlineVariant),
            .dividerHeight = a.dividerHeight.value_or(1.0),
        };
        WidgetRef bar = std::make_shared<TabIndicator>(m_geometry, look, row);
        if (a.isScrollable)
            bar = SingleChildScrollView::make({.scrollDirection = Axis::horizontal, .child = bar});
        return SizedBox::make({.height = widget().preferredHeight(), .child = bar});
    }

private:
    std::shared_ptr<TabGeometry> m_geometry = std::make_shared<TabGeometry>();
    ControllerFollower m_follower;
};

class TabBarViewState : public StateOf<TabBarView> {
public:
    void dispose() override { m_follower.unfollow(); }

    WidgetRef build(BuildContext &context) override
    {
        const auto &children = widget().args.children;
        TabControllerRef controller = resolveController(widget().args.controller, context, "TabBarView");
        if (controller->length() != int(children.size()))
            throw std::runtime_error(QStringLiteral("Controller's length property (%1) does not match the number of "
                                                    "children (%2) present in TabBarView's children property.")
                                         .arg(controller->length())
                                         .arg(children.size())
                                         .toStdString());
        m_follower.follow(controller, [this] {
            if (mounted())
                setState();
        });
        if (children.empty())
            return SizedBox::expand();
        const double value = controller->animation()->value();
        std::weak_ptr<TabController> weak = controller;
        return LayoutBuilder::make({.builder = [this, children, value, weak](BuildContext &, const BoxConstraints &c) {
            const double width = c.maxWidth();
            // Only the pages the animation lies between are built; each
            // keeps its element while it stays in view.
            const int n = int(children.size());
            const int from = std::clamp(int(std::floor(value)), 0, n - 1);
            const int to = std::min(from + 1, n - 1);
            WidgetList pages;
            for (int i = from; i <= to; ++i) {
                if (i != from && std::abs(value - i) >= 1.0)
                    continue;
                const double dx = std::isfinite(width) ? (i - value) * width : 0.0;
                pages.push_back(Positioned::fill(Transform::translate(Offset(dx, 0), children[i]), 0, 0, 0, 0,
                                                 Key::value(i)));
            }
            auto drag = [this, weak, width](double delta) {
                auto c = weak.lock();
                if (!c || c->isDisposed() || !std::isfinite(width) || width <= 0)
                    return;
                c->setOffset(c->offset() - delta / width);
            };
            auto settle = [weak](double velocity) {
                auto c = weak.lock();
                if (!c || c->isDisposed() || c->indexIsChanging())
                    return;
                const double offset = c->offset();
                int target = c->index();
                // A fling or more than half a page moves on; else back.
                if (offset > 0.5 || velocity < -kFlingVelocity)
                    target = std::min(c->index() + 1, c->length() - 1);
                else if (offset < -0.5 || velocity > kFlingVelocity)
                    target = std::max(c->index() - 1, 0);
                c->animateTo(target);
            };
            return GestureDetector::make({
                .onHorizontalDragUpdate = [drag](const DragUpdateDetails &d) { drag(d.primaryDelta.value_or(d.delta.x())); },
                .onHorizontalDragEnd = [settle](const DragEndDetails &d) { settle(d.primaryVelocity.value_or(0)); },
                .onHorizontalDragCancel = [settle] { settle(0); },
                .behavior = HitTestBehavior::opaque,
                .child = ClipRect::make({.child = Stack::make({.fit = StackFit::expand, .children = pages})}),
            });
        }});
    }

private:
    static constexpr double kFlingVelocity = 365.0;
    ControllerFollower m_follower;
};

} // namespace

double TabBar::preferredHeight() const
{
    double tallest = 46;
    for (const auto &tab : args.tabs)
        if (const auto *t = dynamic_cast<const Tab *>(tab.get()))
            tallest = std::max(tallest, t->preferredHeight());
    return tallest + args.indicatorWeight;
}

std::unique_ptr<State> TabBar::createState() const
{
    return std::make_unique<TabBarState>();
}

std::unique_ptr<State> TabBarView::createState() const
{
    return std::make_unique<TabBarViewState>();
}

} // namespace brevane::toolkit

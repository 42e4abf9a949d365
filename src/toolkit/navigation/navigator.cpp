#include "toolkit/navigation/navigator.h"

#include "toolkit/animation/transitions.h"
#include "toolkit/foundation/diagnostics.h"
#include "toolkit/gestures/gesture_detector.h"
#include "toolkit/widgets/basic.h"

#include <algorithm>

namespace brevane::toolkit {

using namespace std::chrono_literals;

namespace {

void reportNavigation(const QString &message)
{
    FrameworkError::report(FrameworkErrorDetails{message, QStringLiteral("widgets library"),
                                                 QStringLiteral("while navigating")});
}

// Tells the page which route it belongs to.
class ModalScope : public InheritedWidget {
public:
    ModalScope(ModalRoute *route, WidgetRef child) : InheritedWidget(Key(), std::move(child)), route(route) {}
    bool updateShouldNotify(const InheritedWidget &old) const override
    {
        return static_cast<const ModalScope &>(old).route != route;
    }
    ModalRoute *const route;
};

} // namespace

// -------------------------------------------------------------------- Route

bool Route::isCurrent() const
{
    return m_navigator && !m_navigator->history().empty() && m_navigator->history().back().get() == this;
}

bool Route::isFirst() const
{
    return m_navigator && !m_navigator->history().empty() && m_navigator->history().front().get() == this;
}

void Route::finish()
{
    if (m_navigator)
        m_navigator->finalizeRoute(this);
}

// --------------------------------------------------------------- ModalRoute

ModalRoute::~ModalRoute()
{
    if (m_controller)
        m_controller->dispose();
}

ModalRoute *ModalRoute::of(BuildContext &context)
{
    const auto *scope = context.dependOnInheritedWidgetOfExactType<ModalScope>();
    return scope ? scope->route : nullptr;
}

std::vector<OverlayEntryRef> ModalRoute::createOverlayEntries()
{
    m_controller = AnimationController::make({.duration = transitionDuration,
                                              .reverseDuration = reverseTransitionDuration.value_or(transitionDuration),
                                              .vsync = this});
    std::vector<OverlayEntryRef> entries;
    std::weak_ptr<Route> weak = weak_from_this();
    if (barrierColor || barrierDismissible) {
        entries.push_back(OverlayEntry::make({.builder = [this, weak](BuildContext &) -> WidgetRef {
            auto self = weak.lock();
            if (!self)
                return SizedBox::shrink();
            auto barrier = ModalBarrier::make({
                .color = barrierColor,
                .dismissible = barrierDismissible,
                .onDismiss = [weak] {
                    auto route = weak.lock();
                    if (route && route->isCurrent() && route->navigator())
                        route->navigator()->pop();
                },
            });
            return FadeTransition::make({.opacity = m_controller, .child = barrier});
        }}));
    }
    entries.push_back(OverlayEntry::make({
        .builder = [this, weak](BuildContext &context) -> WidgetRef {
            auto self = weak.lock();
            if (!self)
                return SizedBox::shrink();
            // Pointers go nowhere while the route leaves.
            WidgetRef page = buildTransitions(context, m_controller, buildPage(context, m_controller));
            return std::make_shared<ModalScope>(this, IgnorePointer::make({.ignoring = !isActive(), .child = page}));
        },
        .opaque = false,
        .maintainState = maintainState,
    }));
    return entries;
}

void ModalRoute::didPush()
{
    std::weak_ptr<Route> weak = weak_from_this();
    m_controller->addStatusListener([this, weak](AnimationStatus status) {
        auto self = weak.lock();
        if (!self)
            return;
        // Opaque once it covers what is below; those routes then stop building.
        if (status == AnimationStatus::completed && opaque && !overlayEntries().empty())
            overlayEntries().back()->setOpaque(true);
        if (status == AnimationStatus::dismissed && !isActive())
            finish();
    });
    m_controller->forward();
}

void ModalRoute::didAdd()
{
    didPush();
    m_controller->setValue(1.0);
    if (opaque && !overlayEntries().empty())
        overlayEntries().back()->setOpaque(true);
}

bool ModalRoute::didPop()
{
    if (!overlayEntries().empty())
        overlayEntries().back()->setOpaque(false);
    for (const auto &entry : overlayEntries())
        entry->markNeedsBuild();
    if (m_controller->isDismissed())
        return true;
    m_controller->reverse();
    return m_controller->isDismissed(); // a zero duration finishes at once
}

void ModalRoute::dispose()
{
    if (m_controller)
        m_controller->dispose();
}

PageRouteBuilder::PageRouteBuilder(Args a)
    : ModalRoute(std::move(a.settings)), m_pageBuilder(std::move(a.pageBuilder)),
      m_transitionsBuilder(std::move(a.transitionsBuilder))
{
    transitionDuration = a.transitionDuration;
    opaque = a.opaque;
    barrierDismissible = a.barrierDismissible;
    barrierColor = a.barrierColor;
}

WidgetRef PageRouteBuilder::buildPage(BuildContext &context, const AnimationRef &animation)
{
    return m_pageBuilder ? m_pageBuilder(context, animation) : SizedBox::shrink();
}

WidgetRef PageRouteBuilder::buildTransitions(BuildContext &context, const AnimationRef &animation, WidgetRef child)
{
    return m_transitionsBuilder ? m_transitionsBuilder(context, animation, std::move(child)) : child;
}

MaterialPageRoute::MaterialPageRoute(Args a) : ModalRoute(std::move(a.settings)), m_builder(std::move(a.builder))
{
    maintainState = a.maintainState;
}

WidgetRef MaterialPageRoute::buildPage(BuildContext &context, const AnimationRef &)
{
    return m_builder ? m_builder(context) : SizedBox::shrink();
}

WidgetRef MaterialPageRoute::buildTransitions(BuildContext &, const AnimationRef &animation, WidgetRef child)
{
    auto slide = std::make_shared<CurvedAnimation>(animation, Curves::fastOutSlowIn);
    auto fade = std::make_shared<CurvedAnimation>(animation, Curves::easeIn);
    return SlideTransition::make({
        .position = Tween<Offset>(Offset(0.0, 0.25), Offset(0.0, 0.0)).animate(slide),
        .child = FadeTransition::make({.opacity = fade, .child = std::move(child)}),
    });
}

DialogRoute::DialogRoute(Args a) : ModalRoute(std::move(a.settings)), m_builder(std::move(a.builder))
{
    opaque = false;
    maintainState = true;
    barrierDismissible = a.barrierDismissible;
    barrierColor = a.barrierColor;
    transitionDuration = 150ms;
}

WidgetRef DialogRoute::buildPage(BuildContext &context, const AnimationRef &)
{
    return m_builder ? m_builder(context) : SizedBox::shrink();
}

WidgetRef DialogRoute::buildTransitions(BuildContext &, const AnimationRef &animation, WidgetRef child)
{
    return FadeTransition::make({.opacity = std::make_shared<CurvedAnimation>(animation, Curves::easeOut),
                                 .child = std::move(child)});
}

ModalBottomSheetRoute::ModalBottomSheetRoute(Args a) : ModalRoute(std::move(a.settings)), m_builder(std::move(a.builder))
{
    opaque = false;
    barrierDismissible = a.isDismissible;
    barrierColor = a.barrierColor;
    transitionDuration = 250ms;
    reverseTransitionDuration = 200ms;
}

WidgetRef ModalBottomSheetRoute::buildPage(BuildContext &context, const AnimationRef &)
{
    return Align::make({.alignment = Alignment::bottomCenter,
                        .child = m_builder ? m_builder(context) : SizedBox::shrink()});
}

WidgetRef ModalBottomSheetRoute::buildTransitions(BuildContext &, const AnimationRef &animation, WidgetRef child)
{
    // The sheet rises by its own height from below the bottom edge.
    return Align::make({.alignment = Alignment::bottomCenter,
                        .child = SizeTransition::make({.sizeFactor = std::make_shared<CurvedAnimation>(
                                                           animation, Curves::easeOutCubic),
                                                       .axisAlignment = -1.0,
                                                       .child = std::move(child)})});
}

WidgetRef ModalBarrier::build(BuildContext &) const
{
    auto onDismiss = args.onDismiss;
    const bool dismissible = args.dismissible;
    return GestureDetector::make({
        .onTapDown = [](const TapDownDetails &) {},
        .onTap = [onDismiss, dismissible] {
            if (dismissible && onDismiss)
                onDismiss();
        },
        .behavior = HitTestBehavior::opaque,
        .child = args.color ? ColoredBox::make({.color = *args.color}) : SizedBox::expand(),
    });
}

// ----------------------------------------------------------------- Navigator

std::unique_ptr<State> Navigator::createState() const
{
    return std::make_unique<NavigatorState>();
}

NavigatorState *Navigator::maybeOf(BuildContext &context, bool rootNavigator)
{
    NavigatorState *found = nullptr;
    auto check = [&](Element *e) {
        if (auto *s = dynamic_cast<NavigatorState *>(e->stateOrNull())) {
            found = s;
            return rootNavigator;
        }
        return true;
    };
    if (check(&context))
        context.visitAncestorElements(check);
    return found;
}

namespace {
RouteFuture completedFuture()
{
    RouteFuture f;
    f.complete({});
    return f;
}
} // namespace

RouteFuture Navigator::push(BuildContext &context, RouteRef route)
{
    NavigatorState *navigator = maybeOf(context);
    if (!navigator) {
        reportNavigation(QStringLiteral("Navigator operation requested with a context that does not include a Navigator."));
        return completedFuture();
    }
    return navigator->push(std::move(route));
}

RouteFuture Navigator::pushNamed(BuildContext &context, const QString &name, std::any arguments)
{
    NavigatorState *navigator = maybeOf(context);
    if (!navigator) {
        reportNavigation(QStringLiteral("Navigator operation requested with a context that does not include a Navigator."));
        return completedFuture();
    }
    return navigator->pushNamed(name, std::move(arguments));
}

bool Navigator::pop(BuildContext &context, std::any result)
{
    NavigatorState *navigator = maybeOf(context);
    if (!navigator)
        return false;
    // Only the route holding `context` may be popped, and only while it is
    // current: a second tap on a closing dialog must not pop the page below.
    const auto *scope = context.getInheritedWidgetOfExactType<ModalScope>();
    if (scope && scope->route->navigator() == navigator && !scope->route->isCurrent())
        return false;
    return navigator->pop(std::move(result));
}

bool Navigator::canPop(BuildContext &context)
{
    NavigatorState *navigator = maybeOf(context);
    return navigator && navigator->canPop();
}

void NavigatorState::initState()
{
    const QString initial = widget().args.initialRoute.isEmpty() ? QStringLiteral("/") : widget().args.initialRoute;
    std::vector<QString> names{QStringLiteral("/")};
    if (initial != QStringLiteral("/")) {
        QString path;
        for (const QString &part : initial.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            path += QLatin1Char('/') + part;
            names.push_back(path);
        }
    }
    for (const QString &name : names) {
        RouteRef route = generate(RouteSettings{name, {}});
        if (!route && name == initial) {
            if (widget().args.onUnknownRoute)
                route = widget().args.onUnknownRoute(RouteSettings{name, {}});
        }
        if (route) {
            install(route);
            route->didAdd();
        }
    }
    if (m_history.empty())
        reportNavigation(QStringLiteral("Could not navigate to initial route \"%1\".").arg(initial));
}

RouteRef NavigatorState::generate(const RouteSettings &settings)
{
    return widget().args.onGenerateRoute ? widget().args.onGenerateRoute(settings) : nullptr;
}

void NavigatorState::install(const RouteRef &route)
{
    route->m_navigator = this;
    route->m_entries = route->createOverlayEntries();
    m_history.push_back(route);
}

WidgetRef NavigatorState::build(BuildContext &)
{
    std::vector<OverlayEntryRef> entries;
    for (const auto &route : m_history)
        for (const auto &entry : route->overlayEntries())
            entries.push_back(entry);
    // Initial routes appear without animation.
    return Overlay::make({.key = m_overlayKey, .initialEntries = entries});
}

OverlayState *NavigatorState::overlay() const
{
    Element *element = m_overlayKey.currentElement();
    return element ? dynamic_cast<OverlayState *>(element->stateOrNull()) : nullptr;
}

RouteFuture NavigatorState::push(RouteRef route)
{
    if (!route)
        return completedFuture();
    if (route->m_navigator) {
        reportNavigation(QStringLiteral("The route is already on a navigator."));
        return route->popped();
    }
    Route *previous = m_history.empty() ? nullptr : m_history.back().get();
    install(route);
    if (OverlayState *o = overlay()) {
        o->insertAll(route->overlayEntries(), previous && !previous->overlayEntries().empty()
                                                  ? previous->overlayEntries().back()
                                                  : nullptr);
    }
    route->didPush();
    if (previous)
        previous->didChangeNext(route.get());
    return route->popped();
}

RouteFuture NavigatorState::pushNamed(const QString &name, std::any arguments)
{
    RouteSettings settings{name, std::move(arguments)};
    RouteRef route = generate(settings);
    if (!route && widget().args.onUnknownRoute)
        route = widget().args.onUnknownRoute(settings);
    if (!route) {
        reportNavigation(QStringLiteral("Could not find a generator for route RouteSettings(\"%1\", null).").arg(name));
        return completedFuture();
    }
    return push(route);
}

RouteFuture NavigatorState::pushReplacement(RouteRef route, std::any result)
{
    RouteRef old = m_history.empty() ? nullptr : m_history.back();
    RouteFuture future = push(std::move(route));
    if (old) {
        old->m_popped.complete(std::move(result));
        removeRoute(old);
    }
    return future;
}

bool NavigatorState::pop(std::any result)
{
    if (m_history.size() <= 1) {
        reportNavigation(QStringLiteral("Navigator.pop() called with only the first route left; it is kept."));
        return false;
    }
    RouteRef route = m_history.back();
    m_history.pop_back();
    route->m_popping = true;
    m_leaving.push_back(route);
    route->m_popped.complete(std::move(result));
    if (route->didPop())
        finalizeRoute(route.get());
    if (!m_history.empty())
        m_history.back()->didChangeNext(nullptr);
    return true;
}

void NavigatorState::popUntil(const std::function<bool(const Route &)> &predicate)
{
    while (m_history.size() > 1 && !predicate(*m_history.back()))
        pop();
}

void NavigatorState::removeRoute(const RouteRef &route)
{
    if (!route)
        return;
    auto it = std::find(m_history.begin(), m_history.end(), route);
    if (it == m_history.end())
        return;
    m_history.erase(it);
    route->m_popping = true;
    route->m_popped.complete({});
    m_leaving.push_back(route);
    finalizeRoute(route.get());
}

void NavigatorState::finalizeRoute(Route *route)
{
    auto it = std::find_if(m_leaving.begin(), m_leaving.end(), [route](const auto &r) { return r.get() == route; });
    if (it == m_leaving.end())
        return; // finalized already
    RouteRef keep = *it;
    m_leaving.erase(it);
    for (const auto &entry : keep->overlayEntries())
        entry->remove();
    keep->dispose();
    keep->m_navigator = nullptr;
}

void NavigatorState::dispose()
{
    auto all = m_history;
    all.insert(all.end(), m_leaving.begin(), m_leaving.end());
    for (const auto &route : all) {
        route->m_popped.complete({});
        route->dispose();
        route->m_navigator = nullptr;
    }
    m_history.clear();
    m_leaving.clear();
}

RouteFuture showDialog(BuildContext &context, std::function<WidgetRef(BuildContext &)> builder,
                       bool barrierDismissible, Color barrierColor)
{
    NavigatorState *navigator = Navigator::maybeOf(context, true);
    if (!navigator) {
        reportNavigation(QStringLiteral("No Navigator found to show the dialog."));
        return completedFuture();
    }
    return navigator->push(std::make_shared<DialogRoute>(DialogRoute::Args{
        .builder = std::move(builder), .barrierDismissible = barrierDismissible, .barrierColor = barrierColor}));
}

RouteFuture showModalBottomSheet(BuildContext &context, std::function<WidgetRef(BuildContext &)> builder,
                                 bool isDismissible)
{
    NavigatorState *navigator = Navigator::maybeOf(context, true);
    if (!navigator) {
        reportNavigation(QStringLiteral("No Navigator found to show the bottom sheet."));
        return completedFuture();
    }
    return navigator->push(std::make_shared<ModalBottomSheetRoute>(
        ModalBottomSheetRoute::Args{.builder = std::move(builder), .isDismissible = isDismissible}));
}

} // namespace brevane::toolkit

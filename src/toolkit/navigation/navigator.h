#pragma once

#include "toolkit/animation/animation_controller.h"
#include "toolkit/navigation/route_future.h"
#include "toolkit/overlay/overlay.h"
#include "toolkit/painting/color.h"

#include <QtCore/QString>

#include <any>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace brevane::toolkit {

class NavigatorState;

struct RouteSettings {
    QString name;
    std::any arguments;
};

// A screen or layer managed by a Navigator. Pushing installs its overlay
// entries; popping completes popped() with the result and, once any exit
// animation ends, removes the entries.
class Route : public std::enable_shared_from_this<Route> {
public:
    explicit Route(RouteSettings settings = {}) : settings(std::move(settings)) {}
    virtual ~Route() = default;

    RouteSettings settings;
    NavigatorState *navigator() const { return m_navigator; }
    const RouteFuture &popped() const { return m_popped; }
    bool isActive() const { return m_navigator && !m_popping; }
    bool isCurrent() const;
    bool isFirst() const;
    const std::vector<OverlayEntryRef> &overlayEntries() const { return m_entries; }

protected:
    friend class NavigatorState;
    virtual std::vector<OverlayEntryRef> createOverlayEntries() = 0;
    virtual void didPush() {}
    // Added without animation (the initial routes).
    virtual void didAdd() {}
    // Starts leaving; returns true when the route can be removed at once,
    // false when it calls finish() itself later.
    virtual bool didPop() { return true; }
    // The route above this one changed (its entrance may animate this one).
    virtual void didChangeNext(Route *next) {}
    virtual void dispose() {}
    void finish();

private:
    NavigatorState *m_navigator = nullptr;
    std::vector<OverlayEntryRef> m_entries;
    RouteFuture m_popped;
    bool m_popping = false;
};
using RouteRef = std::shared_ptr<Route>;

// A route that blocks what is below it: an optional barrier, then the page,
// animated in and out by a controller.
class ModalRoute : public Route, public TickerProviderMixin {
public:
    explicit ModalRoute(RouteSettings settings = {}) : Route(std::move(settings)) {}
    ~ModalRoute() override;

    Duration transitionDuration = std::chrono::milliseconds(300);
    std::optional<Duration> reverseTransitionDuration;
    bool opaque = true;
    bool maintainState = true;
    bool barrierDismissible = false;
    std::optional<Color> barrierColor;

    virtual WidgetRef buildPage(BuildContext &context, const AnimationRef &animation) = 0;
    virtual WidgetRef buildTransitions(BuildContext &context, const AnimationRef &animation, WidgetRef child)
    {
        return child;
    }
    // 0 to 1 as the route comes in, back to 0 as it leaves.
    AnimationRef animation() const { return m_controller; }

    // The route whose page holds `context`.
    static ModalRoute *of(BuildContext &context);

protected:
    std::vector<OverlayEntryRef> createOverlayEntries() override;
    void didPush() override;
    void didAdd() override;
    bool didPop() override;
    void dispose() override;

private:
    AnimationControllerRef m_controller;
};

// A page built by a function, with a transition built by another (or none).
class PageRouteBuilder : public ModalRoute {
public:
    using PageBuilder = std::function<WidgetRef(BuildContext &, const AnimationRef &)>;
    using TransitionsBuilder = std::function<WidgetRef(BuildContext &, const AnimationRef &, WidgetRef)>;
    struct Args {
        RouteSettings settings{};
        PageBuilder pageBuilder{};
        TransitionsBuilder transitionsBuilder{};
        Duration transitionDuration = std::chrono::milliseconds(300);
        bool opaque = true;
        bool barrierDismissible = false;
        std::optional<Color> barrierColor{};
    };
    explicit PageRouteBuilder(Args a);
    static std::shared_ptr<PageRouteBuilder> make(Args a) { return std::make_shared<PageRouteBuilder>(std::move(a)); }
    WidgetRef buildPage(BuildContext &context, const AnimationRef &animation) override;
    WidgetRef buildTransitions(BuildContext &context, const AnimationRef &animation, WidgetRef child) override;

private:
    PageBuilder m_pageBuilder;
    TransitionsBuilder m_transitionsBuilder;
};

// The Material page: fades in while sliding up a quarter of its height.
class MaterialPageRoute : public ModalRoute {
public:
    struct Args {
        RouteSettings settings{};
        std::function<WidgetRef(BuildContext &)> builder{};
        bool maintainState = true;
    };
    explicit MaterialPageRoute(Args a);
    static std::shared_ptr<MaterialPageRoute> make(Args a) { return std::make_shared<MaterialPageRoute>(std::move(a)); }
    WidgetRef buildPage(BuildContext &context, const AnimationRef &animation) override;
    WidgetRef buildTransitions(BuildContext &context, const AnimationRef &animation, WidgetRef child) override;

private:
    std::function<WidgetRef(BuildContext &)> m_builder;
};

// A dialog over a dimming barrier that a tap dismisses (when allowed).
class DialogRoute : public ModalRoute {
public:
    struct Args {
        RouteSettings settings{};
        std::function<WidgetRef(BuildContext &)> builder{};
        bool barrierDismissible = true;
        Color barrierColor = Color(0x8A000000);
    };
    explicit DialogRoute(Args a);
    WidgetRef buildPage(BuildContext &context, const AnimationRef &animation) override;
    WidgetRef buildTransitions(BuildContext &context, const AnimationRef &animation, WidgetRef child) override;

private:
    std::function<WidgetRef(BuildContext &)> m_builder;
};

// A sheet sliding up from the bottom over a dimming barrier.
class ModalBottomSheetRoute : public ModalRoute {
public:
    struct Args {
        RouteSettings settings{};
        std::function<WidgetRef(BuildContext &)> builder{};
        bool isDismissible = true;
        Color barrierColor = Color(0x8A000000);
    };
    explicit ModalBottomSheetRoute(Args a);
    WidgetRef buildPage(BuildContext &context, const AnimationRef &animation) override;
    WidgetRef buildTransitions(BuildContext &context, const AnimationRef &animation, WidgetRef child) override;

private:
    std::function<WidgetRef(BuildContext &)> m_builder;
};

// A stack of routes shown in an Overlay. Named routes come from
// onGenerateRoute; an initial route "/a/b" pushes "/", "/a" and "/a/b".
class Navigator : public StatefulWidget {
public:
    using RouteFactory = std::function<RouteRef(const RouteSettings &)>;
    struct Args {
        Key key{};
        QString initialRoute = QStringLiteral("/");
        RouteFactory onGenerateRoute{};
        RouteFactory onUnknownRoute{};
    };
    explicit Navigator(Args a) : StatefulWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<Navigator>(std::move(a)); }
    std::unique_ptr<State> createState() const override;

    static NavigatorState *maybeOf(BuildContext &context, bool rootNavigator = false);

    // These report and return an already completed future (or false) when
    // `context` has no navigator.
    static RouteFuture push(BuildContext &context, RouteRef route);
    static RouteFuture pushNamed(BuildContext &context, const QString &name, std::any arguments = {});
    // Pops the route that holds `context`, if it is the current one; a
    // route already on its way out is not popped again.
    static bool pop(BuildContext &context, std::any result = {});
    static bool canPop(BuildContext &context);

    const Args args;
};

class NavigatorState : public StateOf<Navigator> {
public:
    RouteFuture push(RouteRef route);
    RouteFuture pushNamed(const QString &name, std::any arguments = {});
    // Replaces the current route; the old one completes with `result`.
    RouteFuture pushReplacement(RouteRef route, std::any result = {});
    // Pops the current route with `result`. The first route is never popped.
    bool pop(std::any result = {});
    bool canPop() const { return m_history.size() > 1; }
    bool maybePop(std::any result = {}) { return canPop() && pop(std::move(result)); }
    void popUntil(const std::function<bool(const Route &)> &predicate);
    // Removes `route` at once, wherever it is, without animation.
    void removeRoute(const RouteRef &route);

    const std::vector<RouteRef> &history() const { return m_history; }
    OverlayState *overlay() const;

    void initState() override;
    void dispose() override;
    WidgetRef build(BuildContext &context) override;

private:
    friend class Route;
    RouteRef generate(const RouteSettings &settings);
    void install(const RouteRef &route);
    void finalizeRoute(Route *route);

    std::vector<RouteRef> m_history;
    std::vector<RouteRef> m_leaving;
    Key m_overlayKey = Key::global();
};

// Shows a dialog route built by `builder` on the root navigator; the future
// completes with what the dialog pops (empty when dismissed by the barrier).
RouteFuture showDialog(BuildContext &context, std::function<WidgetRef(BuildContext &)> builder,
                       bool barrierDismissible = true, Color barrierColor = Color(0x8A000000));
RouteFuture showModalBottomSheet(BuildContext &context, std::function<WidgetRef(BuildContext &)> builder,
                                 bool isDismissible = true);

// A barrier that blocks pointers to what is below; a tap on it dismisses the
// route when dismissible.
class ModalBarrier : public StatelessWidget {
public:
    struct Args {
        Key key{};
        std::optional<Color> color{};
        bool dismissible = true;
        std::function<void()> onDismiss{};
    };
    explicit ModalBarrier(Args a) : StatelessWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<ModalBarrier>(std::move(a)); }
    WidgetRef build(BuildContext &context) const override;
    const Args args;
};

} // namespace brevane::toolkit

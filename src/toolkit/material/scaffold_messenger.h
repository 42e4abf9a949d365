#pragma once

#include "toolkit/animation/animation_controller.h"
#include "toolkit/material/shape_border.h"
#include "toolkit/navigation/route_future.h"
#include "toolkit/painting/edge_insets.h"
#include "toolkit/widgets/framework.h"

#include <chrono>
#include <deque>
#include <optional>

namespace brevane::toolkit {

enum class SnackBarBehavior { fixed, floating };
// Why a snack bar closed, as its controller's `closed` reports it.
enum class SnackBarClosedReason { action, dismiss, swipe, hide, remove, timeout };

// The one action of a snack bar: a text button (inversePrimary) that can be
// pressed once; pressing it closes the snack bar with reason action.
class SnackBarAction : public StatefulWidget {
public:
    struct Args {
        Key key{};
        std::optional<Color> textColor{}, disabledTextColor{};
        QString label{};
        std::function<void()> onPressed{};
    };
    explicit SnackBarAction(Args a) : StatefulWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<SnackBarAction>(std::move(a)); }
    std::unique_ptr<State> createState() const override;
    const Args args;
};

// A brief message at the bottom of the screen, shown through
// ScaffoldMessenger::showSnackBar. Material 3: bodyMedium text in
// onInverseSurface on inverseSurface, elevation 6, padding 16 x 14. Fixed it
// spans the width above the bottom bar and slides up; floating it hovers
// above the floating action button with a margin (15, 5, 15, 10), rounded
// corners (4), and fades in.
class SnackBar : public StatelessWidget {
public:
    struct Args {
        Key key{};
        WidgetRef content{};
        std::optional<Color> backgroundColor{};
        std::optional<double> elevation{};
        std::optional<EdgeInsets> margin{};
        std::optional<EdgeInsets> padding{};
        std::optional<double> width{};
        std::optional<ShapeBorder> shape{};
        std::optional<SnackBarBehavior> behavior{};
        WidgetRef action{};
        bool showCloseIcon = false;
        std::optional<Color> closeIconColor{};
        Duration duration{std::chrono::milliseconds(4000)};
        std::function<void()> onVisible{};
        Clip clipBehavior = Clip::hardEdge;
    };
    explicit SnackBar(Args a) : StatelessWidget(a.key), args(std::move(a)) {}
    static std::shared_ptr<const SnackBar> make(Args a) { return std::make_shared<SnackBar>(std::move(a)); }
    WidgetRef build(BuildContext &context) const override;
    SnackBarBehavior effectiveBehavior() const
    {
        return args.behavior.value_or(args.width || args.margin ? SnackBarBehavior::floating : SnackBarBehavior::fixed);
    }

    static constexpr std::chrono::milliseconds kTransitionDuration{250};
    const Args args;
};

// What showSnackBar returns: `closed` completes with the SnackBarClosedReason
// once the snack bar has gone; close() hides it (reason hide).
struct SnackBarController {
    RouteFuture closed;
    std::function<void()> close;
};

class ScaffoldMessengerState;

// Shows snack bars on the Scaffolds below it, one at a time: each waits its
// turn in a queue, animates in (250 ms), stays for its duration and animates
// out before the next. MaterialApp-like roots put one above the pages.
class ScaffoldMessenger : public StatefulWidget {
public:
    struct Args {
        Key key{};
        WidgetRef child{};
    };
    explicit ScaffoldMessenger(Args a) : StatefulWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<ScaffoldMessenger>(std::move(a)); }
    std::unique_ptr<State> createState() const override;

    // The nearest messenger (a dependency: the caller rebuilds when its
    // snack bar changes); null when there is none.
    static ScaffoldMessengerState *maybeOf(BuildContext &context);
    // Same, reporting a missing messenger.
    static ScaffoldMessengerState *of(BuildContext &context);

    const Args args;
};

class ScaffoldMessengerState : public StateOf<ScaffoldMessenger>, public TickerProviderMixin {
public:
    SnackBarController showSnackBar(std::shared_ptr<const SnackBar> snackBar);
    // Animates the current snack bar out (the next follows).
    void hideCurrentSnackBar(SnackBarClosedReason reason = SnackBarClosedReason::hide);
    // Takes the current snack bar away at once.
    void removeCurrentSnackBar(SnackBarClosedReason reason = SnackBarClosedReason::remove);
    // Empties the queue (those snack bars close with reason remove) and
    // animates the current one out.
    void clearSnackBars();

    // What a Scaffold shows: the current snack bar, if any.
    std::shared_ptr<const SnackBar> currentSnackBar() const;
    int queuedCount() const { return int(m_queue.size()); }
    // The current snack bar's entrance (1 shown).
    const AnimationControllerRef &snackBarAnimation() const { return m_animation; }
    // True when `scaffoldContext` has no Scaffold between it and this
    // messenger (only those show snack bars).
    bool isRootScaffold(BuildContext &scaffoldContext) const;

    void initState() override;
    void dispose() override;
    WidgetRef build(BuildContext &context) override;

private:
    struct Entry {
        std::shared_ptr<const SnackBar> snackBar;
        RouteFuture closed;
        std::optional<SnackBarClosedReason> reason;
        int id = 0;
    };
    void onStatus(AnimationStatus status);
    void finishCurrent(SnackBarClosedReason reason);
    void startTimer();
    void cancelTimer();
    void changed();

    std::deque<Entry> m_queue;
    AnimationControllerRef m_animation;
    int m_timer = 0;
    int m_generation = 0;
    int m_nextId = 0;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace brevane::toolkit

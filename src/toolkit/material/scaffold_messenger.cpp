#include "toolkit/material/scaffold_messenger.h"

#include "toolkit/animation/transitions.h"
#include "toolkit/controls/buttons.h"
#include "toolkit/foundation/diagnostics.h"
#include "toolkit/images/icon.h"
#include "toolkit/material/material.h"
#include "toolkit/material/scaffold.h"
#include "toolkit/material/theme.h"
#include "toolkit/text/default_text_style.h"
#include "toolkit/text/text.h"
#include "toolkit/widgets/basic.h"
#include "toolkit/widgets/flex.h"

namespace brevane::toolkit {

namespace {

// Lets the Scaffolds below depend on the messenger: a new generation means
// the snack bar changed.
class ScaffoldMessengerScope : public InheritedWidget {
public:
    ScaffoldMessengerScope(ScaffoldMessengerState *state, int generation, WidgetRef child)
        : InheritedWidget(Key(), std::move(child)), state(state), generation(generation) {}
    bool updateShouldNotify(const InheritedWidget &old) const override
    {
        return static_cast<const ScaffoldMessengerScope &>(old).generation != generation;
    }
    ScaffoldMessengerState *const state;
    const int generation;
};

} // namespace

// ------------------------------------------------------------ SnackBarAction

namespace {

class SnackBarActionState : public StateOf<SnackBarAction> {
public:
    WidgetRef build(BuildContext &context) override
    {
        const auto &a = widget().args;
        const ColorScheme &c = Theme::of(context).colorScheme;
        ButtonStyle style;
        const Color enabled = a.textColor.value_or(c.inversePrimary);
        const Color disabled = a.disabledTextColor.value_or(c.onInverseSurface.withOpacity(0.38));
        style.foregroundColor = WidgetStateProperty<Color>::resolveWith([enabled, disabled](const WidgetStates &s) {
            return std::optional<Color>(s.contains(WidgetState::disabled) ? disabled : enabled);
        });
        std::function<void()> onPressed;
        if (!m_pressed)
            onPressed = [this] {
                if (m_pressed)
                    return;
                setState([this] { m_pressed = true; });
                if (widget().args.onPressed)
                    widget().args.onPressed();
                if (auto *messenger = ScaffoldMessenger::maybeOf(this->context()))
                    messenger->hideCurrentSnackBar(SnackBarClosedReason::action);
            };
        return TextButton::make({.onPressed = onPressed, .style = style, .child = Text::make(a.label)});
    }

private:
    bool m_pressed = false;
};

} // namespace

std::unique_ptr<State> SnackBarAction::createState() const
{
    return std::make_unique<SnackBarActionState>();
}

// ------------------------------------------------------------------ SnackBar

WidgetRef SnackBar::build(BuildContext &context) const
{
    const ThemeData &theme = Theme::of(context);
    const ColorScheme &c = theme.colorScheme;
    ScaffoldMessengerState *messenger = ScaffoldMessenger::maybeOf(context);
    const bool floating = effectiveBehavior() == SnackBarBehavior::floating;
    if (args.width && args.margin)
        FrameworkError::report(FrameworkErrorDetails{
            QStringLiteral("A SnackBar cannot have both width and margin; the width is used."),
            QStringLiteral("material library"), QStringLiteral("while building a SnackBar")});
    TextStyle contentStyle = theme.textTheme.bodyMedium;
    contentStyle.color = c.onInverseSurface;

    WidgetList row{Expanded::make({.child = Padding::make({
                                       .padding = EdgeInsets::symmetric(0, 14),
                                       .child = DefaultTextStyle::make({.style = contentStyle, .child = args.content}),
                                   })})};
    if (args.action)
        row.push_back(Padding::make({.padding = EdgeInsets::directional(8, 0, 0, 0), .child = args.action}));
    if (args.showCloseIcon) {
        row.push_back(IconButton::make({
            .color = args.closeIconColor.value_or(c.onInverseSurface),
            .onPressed = [messenger] {
                if (messenger)
                    messenger->hideCurrentSnackBar(SnackBarClosedReason::dismiss);
            },
            .icon = Icon::make(Icons::close),
        }));
    }
    const double endPadding = args.action || args.showCloseIcon ? 8.0 : 16.0;
    const EdgeInsets padding = args.padding.value_or(EdgeInsets::directional(16, 0, endPadding, 0));
    WidgetRef body = Padding::make({.padding = padding, .child = Row::make({.children = row})});
    const ShapeBorder shape =
        args.shape.value_or(floating ? ShapeBorder::rounded(BorderRadius::circular(4)) : ShapeBorder::rectangle());
    body = Material::make({
        .elevation = args.elevation.value_or(6.0),
        .color = args.backgroundColor.value_or(c.inverseSurface),
        .shadowColor = c.shadow,
        .shape = shape,
        .clipBehavior = args.clipBehavior,
        .child = body,
    });
    if (floating) {
        if (args.width)
            body = Center::make({.heightFactor = 1.0,
                                 .child = SizedBox::make({.width = args.width, .child = body})});
        else
            body = Padding::make({.padding = args.margin.value_or(EdgeInsets::fromLTRB(15, 5, 15, 10)), .child = body});
    }
    AnimationControllerRef animation = messenger ? messenger->snackBarAnimation() : nullptr;
    if (!animation)
        return body;
    if (floating)
        return FadeTransition::make({.opacity = animation, .child = body});
    // Fixed: grows up from the bottom edge.
    auto height = std::make_shared<DerivedAnimation<double>>(
        animation, [](const double &t) { return Curves::fastOutSlowIn->transform(t); });
    return SizeTransition::make({.sizeFactor = height, .axisAlignment = -1.0, .child = body});
}

// --------------------------------------------------------- ScaffoldMessenger

std::unique_ptr<State> ScaffoldMessenger::createState() const
{
    return std::make_unique<ScaffoldMessengerState>();
}

ScaffoldMessengerState *ScaffoldMessenger::maybeOf(BuildContext &context)
{
    const auto *scope = context.dependOnInheritedWidgetOfExactType<ScaffoldMessengerScope>();
    return scope ? scope->state : nullptr;
}

ScaffoldMessengerState *ScaffoldMessenger::of(BuildContext &context)
{
    ScaffoldMessengerState *state = maybeOf(context);
    if (!state)
        FrameworkError::report(FrameworkErrorDetails{
            QStringLiteral("No ScaffoldMessenger widget found: showing a snack bar needs a ScaffoldMessenger "
                           "above the context."),
            QStringLiteral("material library"), QStringLiteral("while looking up the ScaffoldMessenger")});
    return state;
}

void ScaffoldMessengerState::initState()
{
    m_animation = AnimationController::make({.duration = Duration(SnackBar::kTransitionDuration), .vsync = this});
    m_animation->addStatusListener([this](AnimationStatus s) { onStatus(s); });
}

void ScaffoldMessengerState::dispose()
{
    *m_alive = false;
    cancelTimer();
    m_animation->dispose();
    // Nothing will show them now.
    auto queue = std::move(m_queue);
    for (Entry &e : queue)
        e.closed.complete(SnackBarClosedReason::remove);
}

WidgetRef ScaffoldMessengerState::build(BuildContext &)
{
    return std::make_shared<ScaffoldMessengerScope>(this, m_generation, widget().args.child);
}

void ScaffoldMessengerState::changed()
{
    if (mounted())
        setState([this] { ++m_generation; });
}

SnackBarController ScaffoldMessengerState::showSnackBar(std::shared_ptr<const SnackBar> snackBar)
{
    Entry entry{std::move(snackBar), RouteFuture(), std::nullopt, ++m_nextId};
    RouteFuture closed = entry.closed;
    if (!entry.snackBar || m_animation->isDisposed()) {
        closed.complete(SnackBarClosedReason::remove);
        return {closed, [] {}};
    }
    m_queue.push_back(std::move(entry));
    if (m_queue.size() == 1) {
        m_animation->forward(0.0);
        changed();
    }
    // close() hides this snack bar when it is the current one, or takes it
    // out of the queue.
    const int id = m_queue.back().id;
    auto close = [this, alive = std::weak_ptr<bool>(m_alive), id] {
        auto living = alive.lock();
        if (!living || !*living)
            return;
        for (std::size_t i = 0; i < m_queue.size(); ++i) {
            if (m_queue[i].id != id)
                continue;
            if (i == 0) {
                hideCurrentSnackBar(SnackBarClosedReason::hide);
            } else {
                RouteFuture f = m_queue[i].closed;
                m_queue.erase(m_queue.begin() + std::ptrdiff_t(i));
                f.complete(SnackBarClosedReason::hide);
            }
            return;
        }
    };
    return {closed, close};
}

std::shared_ptr<const SnackBar> ScaffoldMessengerState::currentSnackBar() const
{
    return m_queue.empty() ? nullptr : m_queue.front().snackBar;
}

bool ScaffoldMessengerState::isRootScaffold(BuildContext &scaffoldContext) const
{
    const int messengerDepth = mounted() ? context().depth() : 0;
    bool nested = false;
    scaffoldContext.visitAncestorElements([&](Element *e) {
        if (e->depth() <= messengerDepth)
            return false;
        if (dynamic_cast<ScaffoldState *>(e->stateOrNull())) {
            nested = true;
            return false;
        }
        return true;
    });
    return !nested;
}

void ScaffoldMessengerState::hideCurrentSnackBar(SnackBarClosedReason reason)
{
    if (m_queue.empty() || m_animation->isDisposed())
        return;
    Entry &current = m_queue.front();
    if (current.reason)
        return; // already leaving
    current.reason = reason;
    cancelTimer();
    if (m_animation->isDismissed())
        finishCurrent(reason);
    else
        m_animation->reverse();
}

void ScaffoldMessengerState::removeCurrentSnackBar(SnackBarClosedReason reason)
{
    if (m_queue.empty() || m_animation->isDisposed())
        return;
    cancelTimer();
    finishCurrent(reason);
}

void ScaffoldMessengerState::clearSnackBars()
{
    if (m_queue.empty())
        return;
    while (m_queue.size() > 1) {
        Entry e = std::move(m_queue.back());
        m_queue.pop_back();
        e.closed.complete(SnackBarClosedReason::remove);
    }
    hideCurrentSnackBar(SnackBarClosedReason::hide);
}

void ScaffoldMessengerState::finishCurrent(SnackBarClosedReason reason)
{
    if (m_queue.empty())
        return;
    Entry done = std::move(m_queue.front());
    m_queue.pop_front();
    done.closed.complete(done.reason.value_or(reason));
    if (!m_queue.empty())
        m_animation->forward(0.0);
    else
        m_animation->setValue(0.0);
    changed();
}

void ScaffoldMessengerState::onStatus(AnimationStatus status)
{
    if (m_queue.empty())
        return;
    if (status == AnimationStatus::completed) {
        const auto &snackBar = m_queue.front().snackBar;
        if (snackBar->args.onVisible)
            snackBar->args.onVisible();
        startTimer();
    } else if (status == AnimationStatus::dismissed && m_queue.front().reason) {
        // The exit finished: the next snack bar may come.
        finishCurrent(*m_queue.front().reason);
    }
}

void ScaffoldMessengerState::startTimer()
{
    cancelTimer();
    if (m_queue.empty())
        return;
    auto *binding = SchedulerBinding::instance();
    if (!binding)
        return;
    m_timer = binding->startTimer(m_queue.front().snackBar->args.duration, [this, alive = m_alive] {
        if (!*alive)
            return;
        m_timer = 0;
        hideCurrentSnackBar(SnackBarClosedReason::timeout);
    });
}

void ScaffoldMessengerState::cancelTimer()
{
    if (m_timer)
        if (auto *binding = SchedulerBinding::instance())
            binding->cancelTimer(m_timer);
    m_timer = 0;
}

} // namespace brevane::toolkit

#include "toolkit/controls/toggleable.h"

#include "toolkit/gestures/gesture_detector.h"
#include "toolkit/painting/canvas.h"
#include "toolkit/rendering/proxy_box.h"
#include "toolkit/services/focus_widgets.h"
#include "toolkit/services/shortcuts.h"
#include "toolkit/widgets/basic.h"

namespace brevane::toolkit {

ToggleableController::ToggleableController(State &owner) : m_owner(owner)
{
    auto repaint = [this] {
        if (m_owner.mounted())
            m_owner.setState();
    };
    m_position = AnimationController::make({.duration = Duration(kToggleDuration), .vsync = this});
    m_reaction = AnimationController::make({.duration = Duration(kRadialReactionDuration), .vsync = this});
    m_hoverFade = AnimationController::make({.duration = Duration(kRadialReactionDuration), .vsync = this});
    m_focusFade = AnimationController::make({.duration = Duration(kRadialReactionDuration), .vsync = this});
    for (auto *c : {m_position.get(), m_reaction.get(), m_hoverFade.get(), m_focusFade.get()})
        c->addListener(repaint);
    m_ownFocus = std::make_unique<FocusNode>();
}

ToggleableController::~ToggleableController()
{
    dispose();
}

void ToggleableController::dispose()
{
    for (auto *c : {m_position.get(), m_reaction.get(), m_hoverFade.get(), m_focusFade.get()})
        if (!c->isDisposed())
            c->dispose();
    if (m_ownFocus) {
        m_ownFocus->dispose();
        m_ownFocus.reset();
    }
}

void ToggleableController::setInitial(bool on)
{
    m_position->setValue(on ? 1.0 : 0.0);
}

void ToggleableController::animateTo(bool on)
{
    if (m_position->isDisposed())
        return;
    const bool running = m_position->isAnimating();
    if (on && m_position->value() < 1.0 && !(running && m_position->status() == AnimationStatus::forward))
        m_position->forward();
    else if (!on && m_position->value() > 0.0 && !(running && m_position->status() == AnimationStatus::reverse))
        m_position->reverse();
}

WidgetStates ToggleableController::states(bool enabled, bool selected) const
{
    WidgetStates s;
    s = s.with(WidgetState::disabled, !enabled);
    s = s.with(WidgetState::selected, selected);
    s = s.with(WidgetState::pressed, enabled && m_pressed);
    s = s.with(WidgetState::hovered, enabled && m_hovering);
    s = s.with(WidgetState::focused, enabled && m_focused);
    return s;
}

void ToggleableController::setPressed(bool value)
{
    if (m_pressed == value)
        return;
    m_pressed = value;
    if (value)
        m_reaction->forward();
    else
        m_reaction->reverse();
    m_owner.setState();
}

void ToggleableController::setHovering(bool value)
{
    if (m_hovering == value)
        return;
    m_hovering = value;
    if (value)
        m_hoverFade->forward();
    else
        m_hoverFade->reverse();
    m_owner.setState();
}

void ToggleableController::setFocused(bool value)
{
    if (m_focused == value)
        return;
    m_focused = value;
    if (value)
        m_focusFade->forward();
    else
        m_focusFade->reverse();
    m_owner.setState();
}

WidgetRef ToggleableController::build(BuildArgs a)
{
    m_enabled = a.enabled;
    if (!a.enabled) {
        // A control disabled mid-press or under the mouse drops those states.
        if (m_pressed) {
            m_pressed = false;
            m_reaction->reverse();
        }
        if (m_hovering) {
            m_hovering = false;
            m_hoverFade->reverse();
        }
    }
    GestureDetector::Args g{.behavior = HitTestBehavior::opaque,
                            .child = CustomPaint::make({.painter = a.painter, .size = a.size})};
    if (a.enabled) {
        g.onTapDown = [this](const TapDownDetails &d) {
            m_downPosition = d.localPosition;
            setPressed(true);
        };
        g.onTap = [this, activate = a.onActivate] {
            setPressed(false);
            if (m_enabled && activate)
                activate();
        };
        g.onTapCancel = [this] { setPressed(false); };
        if (a.onDragStart || a.onDragUpdate || a.onDragEnd) {
            g.onHorizontalDragStart = [this, f = a.onDragStart](const DragStartDetails &d) {
                setPressed(true);
                if (f)
                    f(d);
            };
            g.onHorizontalDragUpdate = a.onDragUpdate;
            g.onHorizontalDragEnd = [this, f = a.onDragEnd](const DragEndDetails &d) {
                setPressed(false);
                if (f)
                    f(d);
            };
            g.onHorizontalDragCancel = [this] { setPressed(false); };
        }
    }
    WidgetRef content = GestureDetector::make(std::move(g));
    content = MouseRegion::make({
        .onEnter = [this](const PointerEnterEvent &) { setHovering(m_enabled); },
        .onExit = [this](const PointerEnterEvent &) { setHovering(false); },
        .cursor = a.enabled ? a.mouseCursor.value_or(int(Qt::PointingHandCursor)) : kDeferCursor,
        .opaque = false,
        .hitTestBehavior = HitTestBehavior::deferToChild,
        .child = content,
    });
    content = Focus::make({
        .focusNode = a.focusNode ? a.focusNode : m_ownFocus.get(),
        .autofocus = a.autofocus,
        .onFocusChange = [this](bool f) { setFocused(f); },
        .canRequestFocus = a.enabled,
        .child = content,
    });
    auto activate = [this, fn = a.onActivate](const auto &) -> std::any {
        if (m_enabled && fn)
            fn();
        return {};
    };
    return Actions::make(
        {.actions = {Actions::bind<ActivateIntent>(activate), Actions::bind<ButtonActivateIntent>(activate)},
         .child = content});
}

void ToggleableController::paintRadialReaction(Canvas &canvas, const Offset &center, double radius,
                                               Color hoverColor, Color focusColor, Color reactionColor) const
{
    const double reaction = m_reaction->value();
    const double hover = m_hoverFade->value();
    const double focus = m_focusFade->value();
    if (reaction <= 0 && hover <= 0 && focus <= 0)
        return;
    Color color = Color::lerp(Color::lerp(hoverColor.withAlpha(0), hoverColor, hover), focusColor, focus);
    color = Color::lerp(color, reactionColor, reaction);
    // Hovered or focused the circle is full; a press grows it.
    const double r = (m_hovering || m_focused) ? radius : radius * reaction;
    if (r <= 0 || color.alpha() == 0)
        return;
    Paint paint;
    paint.color = color;
    canvas.drawCircle(center, r, paint);
}

} // namespace brevane::toolkit

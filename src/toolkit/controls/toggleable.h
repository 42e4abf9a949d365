#pragma once

#include "toolkit/animation/animation_controller.h"
#include "toolkit/controls/tap_target.h"
#include "toolkit/gestures/monodrag.h"
#include "toolkit/material/widget_state.h"
#include "toolkit/rendering/proxy_box.h"
#include "toolkit/widgets/framework.h"

#include <chrono>
#include <memory>
#include <optional>

namespace brevane::toolkit {

class Canvas;
class FocusNode;

// Paints by calling a function (the controls paint a snapshot of their state
// each build, so it always repaints).
class CallbackPainter : public CustomPainter {
public:
    using PaintFn = std::function<void(Canvas &, const Size &)>;
    explicit CallbackPainter(PaintFn fn) : m_fn(std::move(fn)) {}
    static std::shared_ptr<const CustomPainter> make(PaintFn fn) { return std::make_shared<CallbackPainter>(std::move(fn)); }
    void paint(Canvas &canvas, const Size &size) const override { m_fn(canvas, size); }
    bool shouldRepaint(const CustomPainter &) const override { return true; }

private:
    PaintFn m_fn;
};

// The shared behaviour of checkboxes, radios and switches: a position
// animation (0 off, 1 on) run over kToggleDuration when the value changes,
// the radial reaction (a circle of splashRadius growing under a press over
// kRadialReactionDuration), hover and focus overlays, taps, Enter/Space
// activation and the pointing-hand cursor. Each control's state owns one and
// paints from its values.
class ToggleableController : public TickerProviderMixin {
public:
    static constexpr std::chrono::milliseconds kToggleDuration{200};
    static constexpr std::chrono::milliseconds kRadialReactionDuration{100};
    static constexpr double kRadialReactionRadius = 20.0;

    explicit ToggleableController(State &owner);
    ~ToggleableController() override;
    ToggleableController(const ToggleableController &) = delete;
    ToggleableController &operator=(const ToggleableController &) = delete;

    // Jumps to `on` (first build).
    void setInitial(bool on);
    // Animates to `on` (forward or reverse) unless already there.
    void animateTo(bool on);
    void dispose();

    // The raw position, 0..1 (the switch's drag moves it directly).
    AnimationController &position() { return *m_position; }
    double positionValue() const { return m_position->value(); }
    double reactionValue() const { return m_reaction->value(); }
    double hoverValue() const { return m_hoverFade->value(); }
    double focusValue() const { return m_focusFade->value(); }
    bool pressed() const { return m_pressed; }
    bool hovering() const { return m_hovering; }
    bool focused() const { return m_focused; }
    // Where the press went down, in the control's box.
    std::optional<Offset> downPosition() const { return m_downPosition; }

    // The states of the control: pressed, hovered, focused, disabled and,
    // when `selected`, selected.
    WidgetStates states(bool enabled, bool selected) const;

    struct BuildArgs {
        Size size{};
        bool enabled = false;
        std::function<void()> onActivate{};
        std::shared_ptr<const CustomPainter> painter{};
        FocusNode *focusNode = nullptr;
        bool autofocus = false;
        std::optional<int> mouseCursor{};
        // Horizontal drags (the switch's thumb).
        std::function<void(const DragStartDetails &)> onDragStart{};
        std::function<void(const DragUpdateDetails &)> onDragUpdate{};
        std::function<void(const DragEndDetails &)> onDragEnd{};
    };
    // The control: a box of `size` painted by the painter, reacting to touch,
    // mouse and keyboard while enabled.
    WidgetRef build(BuildArgs a);

    // The radial reaction at `center`: hover and focus colours fade in, the
    // pressed colour grows as a circle from nothing to `radius`.
    void paintRadialReaction(Canvas &canvas, const Offset &center, double radius, Color hoverColor, Color focusColor,
                             Color reactionColor) const;

private:
    void setPressed(bool value);
    void setHovering(bool value);
    void setFocused(bool value);

    State &m_owner;
    AnimationControllerRef m_position, m_reaction, m_hoverFade, m_focusFade;
    std::unique_ptr<FocusNode> m_ownFocus;
    std::optional<Offset> m_downPosition;
    bool m_pressed = false, m_hovering = false, m_focused = false;
    bool m_enabled = false;
};

// A state colour: `disabled` when disabled, `selected` when selected, else
// `normal`.
inline Color byState(const WidgetStates &s, Color selected, Color normal, Color disabledSelected,
                     Color disabledNormal)
{
    const bool sel = s.contains(WidgetState::selected);
    if (s.contains(WidgetState::disabled))
        return sel ? disabledSelected : disabledNormal;
    return sel ? selected : normal;
}

} // namespace brevane::toolkit

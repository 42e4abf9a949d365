#include "toolkit/controls/switch.h"

#include "toolkit/controls/toggleable.h"
#include "toolkit/material/theme.h"
#include "toolkit/painting/canvas.h"
#include "toolkit/widgets/basic.h"

#include <algorithm>

namespace brevane::toolkit {

namespace {

class SwitchState : public StateOf<Switch> {
public:
    void initState() override { m_toggle.setInitial(widget().args.value); }
    void didUpdateWidget(const Switch &old) override
    {
        if (old.args.value != widget().args.value && !m_dragging)
            m_toggle.animateTo(widget().args.value);
    }
    void dispose() override { m_toggle.dispose(); }

    WidgetRef build(BuildContext &context) override
    {
        const auto &a = widget().args;
        const ColorScheme &c = Theme::of(context).colorScheme;
        if (m_needsPositionAnimation) {
            m_needsPositionAnimation = false;
            m_toggle.animateTo(a.value);
        }
        const bool rtl = Directionality::of(context) == TextDirection::rtl;
        const bool enabled = bool(a.onChanged);
        const WidgetStates states = m_toggle.states(enabled, a.value);
        const WidgetStates on = states.with(WidgetState::selected, true);
        const WidgetStates off = states.with(WidgetState::selected, false);
        const bool pressed = m_toggle.pressed() && enabled;

        const Color trackOn = a.trackColor.resolve(on).value_or(
            enabled ? a.activeTrackColor.value_or(a.activeColor.value_or(c.primary)) : c.onSurface.withOpacity(0.12));
        const Color trackOff = a.trackColor.resolve(off).value_or(
            enabled ? a.inactiveTrackColor.value_or(c.surfaceContainerHighest)
                    : c.surfaceContainerHighest.withOpacity(0.12));
        const Color outlineOff = a.trackOutlineColor.resolve(off).value_or(
            enabled ? c.outline : c.onSurface.withOpacity(0.12));
        const Color outlineOn = a.trackOutlineColor.resolve(on).value_or(Color::transparent);
        const Color thumbOn = a.thumbColor.resolve(on).value_or(
            !enabled ? c.surface : (pressed ? c.primaryContainer : c.onPrimary));
        const Color thumbOff = a.thumbColor.resolve(off).value_or(
            !enabled ? c.onSurface.withOpacity(0.38)
                     : (pressed ? c.onSurfaceVariant : a.inactiveThumbColor.value_or(c.outline)));
        auto overlay = [&](WidgetState s, Color fallback) {
            return a.overlayColor.resolve(states.with(s)).value_or(fallback);
        };
        const Color base = a.value ? c.primary : c.onSurface;
        const Color pressedColor = overlay(WidgetState::pressed, base.withOpacity(0.1));
        const Color hoverColor = a.hoverColor.value_or(overlay(WidgetState::hovered, base.withOpacity(0.08)));
        const Color focusColor = a.focusColor.value_or(overlay(WidgetState::focused, base.withOpacity(0.1)));
        const double splashRadius = a.splashRadius.value_or(ToggleableController::kRadialReactionRadius);
        const double height =
            a.materialTapTargetSize.value_or(kDefaultTapTargetSize) == MaterialTapTargetSize::padded ? 48.0 : 40.0;
        // The thumb follows the curved position, except under a drag.
        const double raw = m_toggle.positionValue();
        const double t = m_dragging ? raw : Curves::easeInOut->transform(raw);

        auto painter = CallbackPainter::make([=, this](Canvas &canvas, const Size &box) {
            const Rect track((box.width() - Switch::kTrackWidth) / 2, (box.height() - Switch::kTrackHeight) / 2,
                             Switch::kTrackWidth, Switch::kTrackHeight);
            const double radius = Switch::kTrackHeight / 2;
            const RRect rrect = RRect::fromRectXY(track, radius, radius);
            Paint fill;
            fill.color = Color::lerp(trackOff, trackOn, t);
            canvas.drawRRect(rrect, fill);
            const Color outline = Color::lerp(outlineOff, outlineOn, t);
            if (outline.alpha() > 0) {
                Paint stroke;
                stroke.style = PaintingStyle::stroke;
                stroke.strokeWidth = 2.0;
                stroke.color = outline;
                canvas.drawRRect(RRect::fromRectXY(track.adjusted(1, 1, -1, -1), radius - 1, radius - 1), stroke);
            }
            const double travel = Switch::kThumbTravel * t;
            const Offset thumbCenter(rtl ? track.right() - radius - travel : track.left() + radius + travel,
                                     track.center().y());
            m_toggle.paintRadialReaction(canvas, thumbCenter, splashRadius, hoverColor, focusColor, pressedColor);
            const double thumbRadius = pressed ? 14.0 : 8.0 + (12.0 - 8.0) * t;
            Paint thumb;
            thumb.color = Color::lerp(thumbOff, thumbOn, t);
            canvas.drawCircle(thumbCenter, thumbRadius, thumb);
        });
        return m_toggle.build({
            .size = Size(60.0, height),
            .enabled = enabled,
            .onActivate = [this] {
                if (widget().args.onChanged)
                    widget().args.onChanged(!widget().args.value);
            },
            .painter = painter,
            .focusNode = a.focusNode,
            .autofocus = a.autofocus,
            .mouseCursor = a.mouseCursor,
            .onDragStart = [this](const DragStartDetails &) {
                m_dragging = true;
                m_toggle.position().stop();
            },
            .onDragUpdate = [this](const DragUpdateDetails &d) {
                const double delta = d.primaryDelta.value_or(d.delta.x()) / Switch::kThumbTravel;
                const double sign = Directionality::of(this->context()) == TextDirection::rtl ? -1.0 : 1.0;
                m_toggle.position().setValue(std::clamp(m_toggle.positionValue() + delta * sign, 0.0, 1.0));
            },
            .onDragEnd = [this](const DragEndDetails &) {
                m_dragging = false;
                const bool value = m_toggle.positionValue() >= 0.5;
                if (value != widget().args.value && widget().args.onChanged)
                    widget().args.onChanged(value);
                // The thumb settles on whatever value the owner keeps.
                setState([this] { m_needsPositionAnimation = true; });
            },
        });
    }

private:
    ToggleableController m_toggle{*this};
    bool m_dragging = false;
    bool m_needsPositionAnimation = false;
};

} // namespace

std::unique_ptr<State> Switch::createState() const
{
    return std::make_unique<SwitchState>();
}

} // namespace brevane::toolkit

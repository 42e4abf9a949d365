#include "toolkit/controls/radio.h"

#include "toolkit/controls/toggleable.h"
#include "toolkit/material/theme.h"
#include "toolkit/painting/canvas.h"

namespace brevane::toolkit {

namespace {

class RawRadioState : public StateOf<RawRadio> {
public:
    void initState() override { m_toggle.setInitial(widget().args.selected); }
    void didUpdateWidget(const RawRadio &old) override
    {
        if (old.args.selected != widget().args.selected)
            m_toggle.animateTo(widget().args.selected);
    }
    void dispose() override { m_toggle.dispose(); }

    WidgetRef build(BuildContext &context) override
    {
        const auto &a = widget().args;
        const ThemeData &theme = Theme::of(context);
        const ColorScheme &c = theme.colorScheme;
        const WidgetStates states = m_toggle.states(a.enabled, a.selected);
        const WidgetStates activeStates = states.with(WidgetState::selected, true);
        const WidgetStates inactiveStates = states.with(WidgetState::selected, false);
        const Color active = a.fillColor.resolve(activeStates).value_or(
            a.enabled ? a.activeColor.value_or(c.primary) : c.onSurface.withOpacity(0.38));
        const Color inactive = a.fillColor.resolve(inactiveStates).value_or(
            a.enabled ? c.onSurfaceVariant : c.onSurface.withOpacity(0.38));
        auto overlay = [&](WidgetState s, Color fallback) {
            return a.overlayColor.resolve(states.with(s)).value_or(fallback);
        };
        const Color pressed =
            overlay(WidgetState::pressed, (a.selected ? c.onSurface : c.primary).withOpacity(0.1));
        const Color hover = a.hoverColor.value_or(
            overlay(WidgetState::hovered, (a.selected ? c.primary : c.onSurface).withOpacity(0.08)));
        const Color focus = a.focusColor.value_or(
            overlay(WidgetState::focused, (a.selected ? c.primary : c.onSurface).withOpacity(0.1)));
        const Offset adjust = densityAdjustment(a.visualDensity.value_or(theme.visualDensity));
        const double side = a.materialTapTargetSize.value_or(kDefaultTapTargetSize) == MaterialTapTargetSize::padded
            ? kMinInteractiveDimension
            : kMinInteractiveDimension - 8.0;
        const double splashRadius = a.splashRadius.value_or(ToggleableController::kRadialReactionRadius);
        const double t = m_toggle.positionValue();
        auto painter = CallbackPainter::make([=, this](Canvas &canvas, const Size &box) {
            const Offset center(box.width() / 2, box.height() / 2);
            m_toggle.paintRadialReaction(canvas, center, splashRadius, hover, focus, pressed);
            const Color color = Color::lerp(inactive, active, t);
            Paint ring;
            ring.style = PaintingStyle::stroke;
            ring.strokeWidth = 2.0;
            ring.color = color;
            canvas.drawCircle(center, RawRadio::kOuterRadius, ring);
            if (t > 0) {
                Paint dot;
                dot.color = color;
                canvas.drawCircle(center, RawRadio::kInnerRadius * t, dot);
            }
        });
        return m_toggle.build({.size = Size(side + adjust.x(), side + adjust.y()),
                               .enabled = a.enabled,
                               .onActivate = [this] {
                                   if (widget().args.onActivate)
                                       widget().args.onActivate();
                               },
                               .painter = painter,
                               .focusNode = a.focusNode,
                               .autofocus = a.autofocus,
                               .mouseCursor = a.mouseCursor});
    }

private:
    ToggleableController m_toggle{*this};
};

} // namespace

std::unique_ptr<State> RawRadio::createState() const
{
    return std::make_unique<RawRadioState>();
}

} // namespace brevane::toolkit

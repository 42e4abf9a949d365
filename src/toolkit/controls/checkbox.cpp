#include "toolkit/controls/checkbox.h"

#include "toolkit/controls/toggleable.h"
#include "toolkit/foundation/diagnostics.h"
#include "toolkit/material/theme.h"
#include "toolkit/painting/canvas.h"

namespace brevane::toolkit {

namespace {

class CheckboxState : public StateOf<Checkbox> {
public:
    void initState() override
    {
        m_previous = checkedValue();
        m_toggle.setInitial(isOn(m_previous));
    }
    void didUpdateWidget(const Checkbox &) override
    {
        const std::optional<bool> now = checkedValue();
        if (now != m_previous) {
            m_from = m_previous;
            m_previous = now;
            m_toggle.animateTo(isOn(now));
            // null <-> true changes the mark only: redraw it from nothing.
            if (isOn(now) && isOn(m_from))
                m_toggle.position().forward(0.0);
        }
    }
    void dispose() override { m_toggle.dispose(); }

    WidgetRef build(BuildContext &context) override
    {
        const auto &a = widget().args;
        const ThemeData &theme = Theme::of(context);
        const ColorScheme &c = theme.colorScheme;
        const bool enabled = bool(a.onChanged);
        const std::optional<bool> value = checkedValue();
        const bool selected = value != std::optional<bool>(false);
        WidgetStates states = m_toggle.states(enabled, selected).with(WidgetState::error, a.isError);

        // The fill of the checked box (also while it animates away).
        const WidgetStates checkedStates = states.with(WidgetState::selected, true);
        Color fill = a.fillColor.resolve(checkedStates).value_or(
            !enabled ? c.onSurface.withOpacity(0.38) : (a.isError ? c.error : a.activeColor.value_or(c.primary)));
        Color border = enabled ? (a.isError ? c.error : c.onSurfaceVariant) : c.onSurface.withOpacity(0.38);
        if (a.side)
            border = a.side->color;
        const double borderWidth = a.side ? a.side->width : 2.0;
        const Color check = enabled ? a.checkColor.value_or(a.isError ? c.onError : c.onPrimary) : c.surface;

        // Reaction colours: the opposite role tints the press.
        const Color activeOverlay = a.isError ? c.error : c.primary;
        auto overlay = [&](WidgetState s, Color fallback) {
            return a.overlayColor.resolve(states.with(s)).value_or(fallback);
        };
        const Color pressedColor =
            overlay(WidgetState::pressed, (selected ? c.onSurface : activeOverlay).withOpacity(0.1));
        const Color hoverColor = a.hoverColor.value_or(
            overlay(WidgetState::hovered, (selected ? activeOverlay : c.onSurface).withOpacity(0.08)));
        const Color focusColor = a.focusColor.value_or(
            overlay(WidgetState::focused, (selected ? activeOverlay : c.onSurface).withOpacity(0.1)));

        const Offset adjust = densityAdjustment(a.visualDensity.value_or(theme.visualDensity));
        const double side = a.materialTapTargetSize.value_or(kDefaultTapTargetSize) == MaterialTapTargetSize::padded
            ? kMinInteractiveDimension
            : kMinInteractiveDimension - 8.0;
        const Size size(side + adjust.x(), side + adjust.y());
        const double splashRadius = a.splashRadius.value_or(ToggleableController::kRadialReactionRadius);
        const ShapeBorder shape = a.shape.value_or(ShapeBorder::rounded(BorderRadius::circular(2)));
        const double t = m_toggle.positionValue();
        const std::optional<bool> from = m_from;

        auto painter = CallbackPainter::make([=, this](Canvas &canvas, const Size &box) {
            const Offset center(box.width() / 2, box.height() / 2);
            m_toggle.paintRadialReaction(canvas, center, splashRadius, hoverColor, focusColor, pressedColor);
            const Rect outer(center.x() - Checkbox::kWidth / 2, center.y() - Checkbox::kWidth / 2, Checkbox::kWidth,
                             Checkbox::kWidth);
            const QPainterPath outline = shape.outerPath(outer);
            if (t <= 0.0 || (!selected && t < 0.5)) {
                // Unchecked (or the first half of unchecking): the outline.
                Paint stroke;
                stroke.style = PaintingStyle::stroke;
                stroke.strokeWidth = borderWidth;
                stroke.color = border;
                const Rect inner = outer.adjusted(borderWidth / 2, borderWidth / 2, -borderWidth / 2, -borderWidth / 2);
                canvas.drawPath(shape.outerPath(inner), stroke);
                return;
            }
            Paint paint;
            paint.color = fill;
            canvas.drawPath(outline, paint);
            Paint mark;
            mark.style = PaintingStyle::stroke;
            mark.strokeWidth = 2.0;
            mark.color = check;
            const double w = Checkbox::kWidth;
            const Offset origin = outer.topLeft();
            // The mark draws itself in as t goes from 0.5 to 1.
            const double progress = std::clamp((t - 0.5) * 2.0, 0.0, 1.0);
            const bool dash = selected ? !value.has_value() : !from.has_value();
            if (dash) {
                const Offset start = origin + Offset(w * 0.2, w * 0.5);
                const Offset end = origin + Offset(w * 0.8, w * 0.5);
                canvas.drawLine(start, start + (end - start) * progress, mark);
            } else {
                const Offset start = origin + Offset(w * 0.15, w * 0.45);
                const Offset mid = origin + Offset(w * 0.4, w * 0.7);
                const Offset end = origin + Offset(w * 0.85, w * 0.25);
                QPainterPath path(start);
                if (progress < 0.5) {
                    path.lineTo(start + (mid - start) * (progress * 2));
                } else {
                    path.lineTo(mid);
                    path.lineTo(mid + (end - mid) * ((progress - 0.5) * 2));
                }
                canvas.drawPath(path, mark);
            }
        });
        return m_toggle.build({.size = size,
                               .enabled = enabled,
                               .onActivate = [this] { activate(); },
                               .painter = painter,
                               .focusNode = a.focusNode,
                               .autofocus = a.autofocus,
                               .mouseCursor = a.mouseCursor});
    }

private:
    static bool isOn(std::optional<bool> v) { return v != std::optional<bool>(false); }

    // The value to show; a null without tristate is reported once.
    std::optional<bool> checkedValue()
    {
        const auto &a = widget().args;
        if (!a.value && !a.tristate) {
            if (!m_reported)
                FrameworkError::report(FrameworkErrorDetails{
                    QStringLiteral("A Checkbox's value may only be null when tristate is true."),
                    QStringLiteral("material library"), QStringLiteral("while building a Checkbox")});
            m_reported = true;
            return false;
        }
        return a.value;
    }

    void activate()
    {
        const auto &a = widget().args;
        if (!a.onChanged)
            return;
        const std::optional<bool> v = checkedValue();
        if (!v)
            a.onChanged(false);
        else if (*v)
            a.onChanged(a.tristate ? std::nullopt : std::optional<bool>(false));
        else
            a.onChanged(true);
    }

    ToggleableController m_toggle{*this};
    std::optional<bool> m_previous, m_from;
    bool m_reported = false;
};

} // namespace

std::unique_ptr<State> Checkbox::createState() const
{
    return std::make_unique<CheckboxState>();
}

} // namespace brevane::toolkit

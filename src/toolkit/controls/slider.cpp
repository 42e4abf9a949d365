#include "toolkit/controls/slider.h"

#include "toolkit/animation/animation_controller.h"
#include "toolkit/controls/toggleable.h"
#include "toolkit/foundation/diagnostics.h"
#include "toolkit/gestures/gesture_detector.h"
#include "toolkit/material/theme.h"
#include "toolkit/painting/canvas.h"
#include "toolkit/services/focus_widgets.h"
#include "toolkit/text/text_painter.h"
#include "toolkit/widgets/basic.h"

#include <algorithm>
#include <cmath>

namespace brevane::toolkit {

namespace {

class SliderState : public StateOf<Slider>, public TickerProviderMixin {
public:
    void initState() override
    {
        m_ownFocus = std::make_unique<FocusNode>();
        m_overlay = AnimationController::make({.duration = Duration(std::chrono::milliseconds(100)), .vsync = this});
        m_overlay->addListener([this] { setState(); });
    }
    void dispose() override
    {
        m_overlay->dispose();
        m_ownFocus->dispose();
    }

    WidgetRef build(BuildContext &context) override
    {
        const auto &a = widget().args;
        const ColorScheme &c = Theme::of(context).colorScheme;
        const bool enabled = bool(a.onChanged);
        if (!enabled && m_dragging)
            m_dragging = false;
        const bool rtl = Directionality::of(context) == TextDirection::rtl;
        const double t = fractionOf(a.value);
        const std::optional<double> secondary =
            a.secondaryTrackValue ? std::optional<double>(fractionOf(*a.secondaryTrackValue)) : std::nullopt;
        const Color active = enabled ? a.activeColor.value_or(c.primary) : c.onSurface.withOpacity(0.38);
        const Color inactive =
            enabled ? a.inactiveColor.value_or(c.surfaceContainerHighest) : c.onSurface.withOpacity(0.12);
        const Color secondaryColor =
            enabled ? a.secondaryActiveColor.value_or(c.primary.withOpacity(0.54)) : c.onSurface.withOpacity(0.12);
        const Color thumb = enabled ? a.thumbColor.value_or(c.primary) : Color::lerp(c.surface, c.onSurface, 0.38);
        const Color tickActive = (enabled ? c.onPrimary : c.onSurface).withOpacity(0.38);
        const Color tickInactive = (enabled ? c.onSurfaceVariant : c.onSurface).withOpacity(0.38);
        WidgetStates states;
        states = states.with(WidgetState::disabled, !enabled)
                     .with(WidgetState::dragged, m_dragging)
                     .with(WidgetState::hovered, m_hovering)
                     .with(WidgetState::focused, m_focused);
        const Color overlay = a.overlayColor.resolve(states).value_or(
            a.activeColor.value_or(c.primary).withOpacity(m_dragging ? 0.1 : (m_hovering ? 0.08 : 0.1)));
        const double overlayT = m_overlay->value();
        const std::optional<int> divisions = a.divisions;
        const bool showLabel = m_dragging && divisions && !a.label.isEmpty();
        const QString label = a.label;
        TextStyle labelStyle = Theme::of(context).textTheme.labelMedium;
        labelStyle.color = c.onPrimary;

        auto painter = CallbackPainter::make([=](Canvas &canvas, const Size &size) {
            const double left = Slider::kOverlayRadius;
            const double width = std::max(0.0, size.width() - 2 * Slider::kOverlayRadius);
            const double cy = size.height() / 2;
            auto xOf = [&](double f) { return left + width * (rtl ? 1.0 - f : f); };
            const double thumbX = xOf(t);
            const Rect track(left, cy - Slider::kTrackHeight / 2, width, Slider::kTrackHeight);
            const double r = Slider::kTrackHeight / 2;
            Paint paint;
            paint.color = inactive;
            canvas.drawRRect(RRect::fromRectXY(track, r, r), paint);
            if (secondary) {
                const double sx = xOf(*secondary);
                paint.color = secondaryColor;
                canvas.drawRRect(RRect::fromRectXY(Rect(QPointF(std::min(xOf(0), sx), track.top()),
                                                        QPointF(std::max(xOf(0), sx), track.bottom())),
                                                   r, r),
                                 paint);
            }
            paint.color = active;
            canvas.drawRRect(RRect::fromRectXY(Rect(QPointF(std::min(xOf(0), thumbX), track.top()),
                                                    QPointF(std::max(xOf(0), thumbX), track.bottom())),
                                               r, r),
                             paint);
            if (divisions && *divisions > 0) {
                for (int i = 0; i <= *divisions; ++i) {
                    const double f = double(i) / *divisions;
                    Paint tick;
                    tick.color = f <= t ? tickActive : tickInactive;
                    canvas.drawCircle(Offset(xOf(f), cy), 1.0, tick);
                }
            }
            if (overlayT > 0) {
                Paint o;
                o.color = overlay.withAlpha(int(std::lround(overlay.alpha() * overlayT)));
                canvas.drawCircle(Offset(thumbX, cy), Slider::kOverlayRadius * overlayT, o);
            }
            Paint th;
            th.color = thumb;
            canvas.drawCircle(Offset(thumbX, cy), Slider::kThumbRadius, th);
            if (showLabel) {
                // The value indicator: a bubble above the thumb.
                TextPainter text;
                text.setText(TextSpan{.text = label, .style = labelStyle});
                text.setTextDirection(rtl ? TextDirection::rtl : TextDirection::ltr);
                text.layout();
                const double w = std::max(28.0, text.width() + 16.0), h = 28.0;
                const Rect bubble(thumbX - w / 2, cy - Slider::kThumbRadius - 8 - h, w, h);
                Paint b;
                b.color = active;
                canvas.drawRRect(RRect::fromRectXY(bubble, h / 2, h / 2), b);
                text.paint(canvas, Offset(bubble.center().x() - text.width() / 2,
                                          bubble.center().y() - text.height() / 2));
            }
        });

        GestureDetector::Args g{.behavior = HitTestBehavior::opaque,
                                .child = CustomPaint::make({.painter = painter, .size = Size(0, 0)})};
        if (enabled) {
            g.onTapDown = [this](const TapDownDetails &d) { startInteraction(d.localPosition); };
            g.onTapUp = [this](const TapUpDetails &) { endInteraction(); };
            g.onTapCancel = [this] {
                // A drag took over; it ends the interaction.
            };
            g.onHorizontalDragStart = [this](const DragStartDetails &d) { startInteraction(d.localPosition); };
            g.onHorizontalDragUpdate = [this](const DragUpdateDetails &d) { dragBy(d.primaryDelta.value_or(0)); };
            g.onHorizontalDragEnd = [this](const DragEndDetails &) { endInteraction(); };
            g.onHorizontalDragCancel = [this] { endInteraction(); };
        }
        WidgetRef content = LimitedBox::make({
            .maxWidth = Slider::kPreferredWidth,
            .child = SizedBox::make({.width = kInfinity, .height = Slider::kHeight,
                                     .child = GestureDetector::make(std::move(g))}),
        });
        content = MouseRegion::make({
            .onEnter = [this](const PointerEnterEvent &) { setHover(true); },
            .onExit = [this](const PointerEnterEvent &) { setHover(false); },
            .cursor = enabled ? a.mouseCursor.value_or(int(Qt::PointingHandCursor)) : kDeferCursor,
            .opaque = false,
            .hitTestBehavior = HitTestBehavior::deferToChild,
            .child = content,
        });
        return Focus::make({
            .focusNode = a.focusNode ? a.focusNode : m_ownFocus.get(),
            .autofocus = a.autofocus,
            .onFocusChange = [this](bool f) { setState([&] { m_focused = f; }); syncOverlay(); },
            .onKeyEvent = [this](FocusNode &, const KeyEvent &e) { return handleKey(e); },
            .canRequestFocus = enabled,
            .child = content,
        });
    }

private:
    // The value's place on the track (0..1); bad ranges or values are
    // reported once and clamped.
    double fractionOf(double value)
    {
        const auto &a = widget().args;
        if (!(a.max > a.min) || !std::isfinite(a.min) || !std::isfinite(a.max)) {
            reportOnce(QStringLiteral("A Slider's max (%1) must be greater than its min (%2).").arg(a.max).arg(a.min));
            return 0.0;
        }
        if (!(value >= a.min && value <= a.max))
            reportOnce(QStringLiteral("A Slider's value (%1) must be between its min (%2) and max (%3).")
                           .arg(value)
                           .arg(a.min)
                           .arg(a.max));
        const double f = (value - a.min) / (a.max - a.min);
        return std::isfinite(f) ? std::clamp(f, 0.0, 1.0) : 0.0;
    }
    void reportOnce(const QString &message)
    {
        if (m_reported == message)
            return;
        m_reported = message;
        FrameworkError::report(
            FrameworkErrorDetails{message, QStringLiteral("material library"), QStringLiteral("while building a Slider")});
    }

    double discretize(double f) const
    {
        const auto &d = widget().args.divisions;
        f = std::clamp(f, 0.0, 1.0);
        if (d && *d > 0)
            f = std::round(f * *d) / *d;
        return f;
    }
    double valueOf(double f) const
    {
        const auto &a = widget().args;
        return a.max > a.min ? a.min + (a.max - a.min) * f : a.min;
    }

    double trackWidth() const
    {
        const Size size = context().size();
        return std::max(1.0, size.width() - 2 * Slider::kOverlayRadius);
    }
    double fractionAt(const Offset &local) const
    {
        double f = (local.x() - Slider::kOverlayRadius) / trackWidth();
        if (Directionality::of(context()) == TextDirection::rtl)
            f = 1.0 - f;
        return std::clamp(f, 0.0, 1.0);
    }

    void startInteraction(const Offset &local)
    {
        const auto &a = widget().args;
        if (!a.onChanged)
            return;
        if (!m_active) {
            m_active = true;
            m_lastEmitted.reset();
            if (a.onChangeStart)
                a.onChangeStart(a.value);
        }
        m_dragValue = fractionAt(local);
        emitValue();
        setState([this] { m_dragging = true; });
        syncOverlay();
    }
    void dragBy(double delta)
    {
        if (!m_active)
            return;
        if (Directionality::of(context()) == TextDirection::rtl)
            delta = -delta;
        m_dragValue += delta / trackWidth();
        emitValue();
    }
    void endInteraction()
    {
        if (!m_active)
            return;
        m_active = false;
        const auto &a = widget().args;
        if (a.onChangeEnd)
            a.onChangeEnd(valueOf(discretize(m_dragValue)));
        setState([this] { m_dragging = false; });
        syncOverlay();
    }
    void emitValue()
    {
        const auto &a = widget().args;
        const double v = valueOf(discretize(m_dragValue));
        if (a.onChanged && v != m_lastEmitted.value_or(a.value))
            a.onChanged(v);
        m_lastEmitted = v;
    }

    KeyEventResult handleKey(const KeyEvent &e)
    {
        const auto &a = widget().args;
        if (!a.onChanged || !e.isDownOrRepeat())
            return KeyEventResult::ignored;
        int dir = 0;
        const bool rtl = Directionality::of(context()) == TextDirection::rtl;
        switch (e.logicalKey) {
        case Qt::Key_Right: dir = rtl ? -1 : 1; break;
        case Qt::Key_Left: dir = rtl ? 1 : -1; break;
        case Qt::Key_Up: dir = 1; break;
        case Qt::Key_Down: dir = -1; break;
        default: return KeyEventResult::ignored;
        }
        const double step = a.divisions && *a.divisions > 0 ? 1.0 / *a.divisions : 0.1;
        const double f = discretize(fractionOf(a.value) + dir * step);
        const double v = valueOf(f);
        if (v != a.value) {
            if (a.onChangeStart)
                a.onChangeStart(a.value);
            a.onChanged(v);
            if (a.onChangeEnd)
                a.onChangeEnd(v);
        }
        return KeyEventResult::handled;
    }

    void setHover(bool value)
    {
        if (m_hovering == value)
            return;
        setState([&] { m_hovering = value && bool(widget().args.onChanged); });
        syncOverlay();
    }
    void syncOverlay()
    {
        if (m_dragging || m_hovering || m_focused)
            m_overlay->forward();
        else
            m_overlay->reverse();
    }

    AnimationControllerRef m_overlay;
    std::unique_ptr<FocusNode> m_ownFocus;
    double m_dragValue = 0;
    std::optional<double> m_lastEmitted;
    bool m_active = false, m_dragging = false, m_hovering = false, m_focused = false;
    QString m_reported;
};

} // namespace

std::unique_ptr<State> Slider::createState() const
{
    return std::make_unique<SliderState>();
}

} // namespace brevane::toolkit

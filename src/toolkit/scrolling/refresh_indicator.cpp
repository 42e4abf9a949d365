#include "toolkit/scrolling/refresh_indicator.h"

#include "toolkit/animation/animation_controller.h"
#include "toolkit/material/theme.h"
#include "toolkit/rendering/proxy_box.h"
#include "toolkit/scheduler/ticker.h"
#include "toolkit/scrolling/scroll_controller.h"
#include "toolkit/scrolling/scrollbar.h"
#include "toolkit/widgets/basic.h"
#include "toolkit/widgets/stack.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace brevane::toolkit {

namespace {

constexpr auto kSettleDuration = std::chrono::milliseconds(150);
constexpr auto kDismissDuration = std::chrono::milliseconds(200);
constexpr auto kSpinPeriod = std::chrono::milliseconds(1333);

// The round spinner: a disc with an arc that grows with the pull, or turns
// while refreshing.
class SpinnerPainter : public CustomPainter {
public:
    SpinnerPainter(Color disc, Color arc, double strokeWidth, double sweep, double rotation)
        : disc(disc), arc(arc), strokeWidth(strokeWidth), sweep(sweep), rotation(rotation) {}
    void paint(Canvas &canvas, const Size &size) const override
    {
        Paint background;
        background.color = disc;
        const Offset center(size.width() / 2, size.height() / 2);
        const double radius = std::min(size.width(), size.height()) / 2;
        canvas.drawCircle(center, radius, background);
        Paint stroke;
        stroke.color = arc;
        stroke.style = PaintingStyle::stroke;
        stroke.strokeWidth = strokeWidth;
        const double r = radius - 10 - strokeWidth / 2;
        if (r > 0 && sweep > 0)
            canvas.drawArc(Rect(center.x() - r, center.y() - r, 2 * r, 2 * r), rotation - M_PI / 2, sweep, false, stroke);
    }
    bool shouldRepaint(const CustomPainter &old) const override
    {
        auto *o = dynamic_cast<const SpinnerPainter *>(&old);
        return !o || o->disc != disc || o->arc != arc || o->strokeWidth != strokeWidth || o->sweep != sweep
               || o->rotation != rotation;
    }
    const Color disc, arc;
    const double strokeWidth, sweep, rotation;
};

// The spinner box, named so that finders and diagnostics see it.
class RefreshProgressIndicator : public StatelessWidget {
public:
    RefreshProgressIndicator(std::shared_ptr<const CustomPainter> painter, double scale)
        : StatelessWidget(Key()), painter(std::move(painter)), scale(scale) {}
    QString typeName() const override { return QStringLiteral("RefreshProgressIndicator"); }
    WidgetRef build(BuildContext &) const override
    {
        WidgetRef box = CustomPaint::make({.painter = painter,
                                           .size = Size(RefreshIndicator::kIndicatorSize, RefreshIndicator::kIndicatorSize)});
        if (scale >= 1.0)
            return box;
        return Transform::make({.transform = QTransform::fromScale(scale, scale), .alignment = Alignment::center, .child = box});
    }
    const std::shared_ptr<const CustomPainter> painter;
    const double scale;
};

// Runs `fn` once, the next time `controller` comes to rest.
void whenStopped(const AnimationControllerRef &controller, std::function<void()> fn)
{
    auto done = std::make_shared<bool>(false);
    controller->addStatusListener([done, fn = std::move(fn)](AnimationStatus status) {
        if (*done || status == AnimationStatus::forward || status == AnimationStatus::reverse)
            return;
        *done = true;
        fn();
    });
}

class RefreshIndicatorState : public StateOf<RefreshIndicator>, public TickerProviderMixin {
public:
    void initState() override
    {
        // Position: 0 hidden above the top, 1 settled at the displacement.
        m_position = AnimationController::make({.vsync = this});
        m_position->addListener([this] { setState(); });
        m_scale = AnimationController::make({.value = 1.0, .duration = kDismissDuration, .vsync = this});
        m_scale->addListener([this] { setState(); });
        m_spin = AnimationController::make({.duration = kSpinPeriod, .vsync = this});
        m_spin->addListener([this] { setState(); });
    }
    void dispose() override
    {
        *m_alive = false;
        m_position->dispose();
        m_scale->dispose();
        m_spin->dispose();
    }

    WidgetRef build(BuildContext &context) override
    {
        const auto &a = widget().args;
        WidgetList layers{a.child};
        if (m_mode != RefreshIndicatorMode::none) {
            const ThemeData &theme = Theme::of(context);
            const Color arc = a.color.value_or(theme.colorScheme.primary);
            const Color disc = a.backgroundColor.value_or(theme.colorScheme.surfaceContainerHigh);
            const double f = m_position->value();
            const bool spinning = m_mode == RefreshIndicatorMode::refresh || m_mode == RefreshIndicatorMode::done;
            const double sweep = spinning ? 1.5 * M_PI : std::clamp(f, 0.0, 1.0) * 1.6 * M_PI;
            const double rotation = spinning ? m_spin->value() * 2 * M_PI : 0.0;
            // The arc fades in over the pull and is solid once armed.
            const Color shown = arc.withOpacity(spinning ? 1.0 : std::clamp(f, 0.0, 1.0));
            auto painter = std::make_shared<SpinnerPainter>(disc, shown, a.strokeWidth, sweep, rotation);
            const double top = a.edgeOffset + (a.displacement + RefreshIndicator::kIndicatorSize) * f
                               - RefreshIndicator::kIndicatorSize;
            layers.push_back(Positioned::make(
                {.left = 0.0, .top = top, .right = 0.0,
                 .child = Center::make({.child = std::make_shared<RefreshProgressIndicator>(painter, m_scale->value())})}));
        }
        return Listener::make({.onPointerDown = [this](const PointerEvent &e) { onDown(e); },
                               .onPointerMove = [this](const PointerEvent &e) { onMove(e); },
                               .onPointerUp = [this](const PointerEvent &) { onRelease(); },
                               .onPointerCancel = [this](const PointerEvent &) { onRelease(); },
                               .child = Stack::make({.clipBehavior = Clip::hardEdge, .children = std::move(layers)})});
    }

private:
    ScrollController *scrollable() const { return findScrollController(context().findRenderObject()); }
    double extent() const
    {
        ScrollController *c = scrollable();
        return c && c->metrics().viewportDimension > 0 ? c->metrics().viewportDimension : 600.0;
    }
    bool atStart() const
    {
        ScrollController *c = scrollable();
        return c && c->offset() <= c->metrics().minScrollExtent;
    }

    void onDown(const PointerEvent &e)
    {
        if (m_mode != RefreshIndicatorMode::none)
            return;
        m_dragOffset = 0;
        m_lastY = e.position.y();
        m_tracking = true;
    }

    void onMove(const PointerEvent &e)
    {
        if (!m_tracking || (m_mode != RefreshIndicatorMode::none && m_mode != RefreshIndicatorMode::drag
                            && m_mode != RefreshIndicatorMode::armed))
            return;
        const double dy = e.position.y() - m_lastY;
        m_lastY = e.position.y();
        if (m_mode == RefreshIndicatorMode::none) {
            // Only a pull past the start (down while at the top) begins.
            if (dy <= 0 || !atStart())
                return;
            m_mode = RefreshIndicatorMode::drag;
        }
        m_dragOffset = std::max(0.0, m_dragOffset + dy);
        double value = m_dragOffset / (extent() * RefreshIndicator::kArmFraction);
        if (m_mode == RefreshIndicatorMode::armed)
            value = std::max(value, 1.0);
        m_mode = value >= 1.0 ? RefreshIndicatorMode::armed : RefreshIndicatorMode::drag;
        m_position->setValue(std::clamp(value, 0.0, 1.0));
        setState();
    }

    void onRelease()
    {
        if (!m_tracking)
            return;
        m_tracking = false;
        if (m_mode == RefreshIndicatorMode::armed)
            show();
        else if (m_mode == RefreshIndicatorMode::drag)
            dismiss(RefreshIndicatorMode::canceled);
    }

    void show()
    {
        m_mode = RefreshIndicatorMode::snap;
        std::shared_ptr<bool> alive = m_alive;
        if (m_position->value() >= 1.0) {
            startRefresh();
            return;
        }
        whenStopped(m_position, [this, alive] {
            if (*alive)
                startRefresh();
        });
        m_position->animateTo(1.0, std::chrono::duration_cast<Duration>(kSettleDuration));
    }

    void startRefresh()
    {
        if (m_mode != RefreshIndicatorMode::snap)
            return;
        setState([this] { m_mode = RefreshIndicatorMode::refresh; });
        m_spin->repeat();
        if (!widget().args.onRefresh) {
            dismiss(RefreshIndicatorMode::done);
            return;
        }
        RouteFuture future;
        try {
            future = widget().args.onRefresh();
        } catch (const std::exception &error) {
            reportBuildError(context(), error);
            dismiss(RefreshIndicatorMode::done);
            return;
        }
        std::shared_ptr<bool> alive = m_alive;
        future.then([this, alive](const std::any &) {
            if (*alive && m_mode == RefreshIndicatorMode::refresh)
                dismiss(RefreshIndicatorMode::done);
        });
    }

    void dismiss(RefreshIndicatorMode how)
    {
        setState([this, how] { m_mode = how; });
        std::shared_ptr<bool> alive = m_alive;
        auto hidden = [this, alive] {
            if (!*alive)
                return;
            m_spin->stop();
            m_position->setValue(0.0);
            m_scale->setValue(1.0);
            setState([this] { m_mode = RefreshIndicatorMode::none; });
        };
        const AnimationControllerRef &shrinking = how == RefreshIndicatorMode::done ? m_scale : m_position;
        if (shrinking->value() <= 0.0) {
            hidden();
            return;
        }
        whenStopped(shrinking, hidden);
        shrinking->animateTo(0.0, std::chrono::duration_cast<Duration>(kDismissDuration));
    }

    AnimationControllerRef m_position, m_scale, m_spin;
    RefreshIndicatorMode m_mode = RefreshIndicatorMode::none;
    double m_dragOffset = 0;
    double m_lastY = 0;
    bool m_tracking = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace

std::unique_ptr<State> RefreshIndicator::createState() const
{
    return std::make_unique<RefreshIndicatorState>();
}

} // namespace brevane::toolkit


#include "toolkit/scrolling/scrollbar.h"

#include "toolkit/animation/animation_controller.h"
#include "toolkit/material/theme.h"
#include "toolkit/scheduler/scheduler_binding.h"
#include "toolkit/scheduler/ticker.h"
#include "toolkit/scrolling/list_view.h"
#include "toolkit/scrolling/single_child_scroll_view.h"
#include "toolkit/scrolling/viewport.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace brevane::toolkit {

ScrollController *findScrollController(RenderObject *node)
{
    if (!node)
        return nullptr;
    if (auto *v = dynamic_cast<RenderViewport *>(node))
        return v->controller();
    if (auto *l = dynamic_cast<RenderLazyList *>(node))
        return l->controller();
    if (auto *s = dynamic_cast<RenderSingleChildViewport *>(node))
        return s->controller();
    ScrollController *found = nullptr;
    node->visitChildren([&found](RenderObject *child) {
        if (!found)
            found = findScrollController(child);
    });
    return found;
}

void RenderScrollbar::setOpacity(double value)
{
    value = std::isnan(value) ? 0.0 : std::clamp(value, 0.0, 1.0);
    if (value == m_opacity)
        return;
    m_opacity = value;
    markNeedsPaint();
}

ScrollController *RenderScrollbar::activeController() const
{
    return controller ? controller : findScrollController(child());
}

Rect RenderScrollbar::thumbRect() const
{
    ScrollController *c = activeController();
    if (!c)
        return Rect();
    const ScrollMetrics &m = c->metrics();
    const double scrollable = m.maxScrollExtent - m.minScrollExtent;
    const bool vertical = axis == Axis::vertical;
    const double track = vertical ? m_size.height() : m_size.width();
    if (!(scrollable > 0) || !std::isfinite(scrollable) || !(track > 0))
        return Rect();
    const double fractionVisible = std::clamp(m.viewportDimension / (scrollable + m.viewportDimension), 0.0, 1.0);
    const double extent = std::min(track, std::max(track * fractionVisible, minThumbLength));
    const double fraction = std::clamp((m.pixels - m.minScrollExtent) / scrollable, 0.0, 1.0);
    const double start = fraction * (track - extent);
    return vertical ? Rect(m_size.width() - thickness, start, thickness, extent)
                    : Rect(start, m_size.height() - thickness, extent, thickness);
}

void RenderScrollbar::performLayout()
{
    RenderProxyBox::performLayout();
    // The scrollable below links to its controller while laying out.
    m_link.set(activeController(), [this] {
        markNeedsPaint();
        if (onScrolled)
            onScrolled();
    });
}

void RenderScrollbar::paint(PaintingContext &context, const Offset &offset)
{
    RenderProxyBox::paint(context, offset);
    const Rect thumb = thumbRect();
    if (thumb.isEmpty() || m_opacity <= 0)
        return;
    Paint paint;
    paint.color = color.withOpacity(color.opacity() * m_opacity);
    context.canvas().drawRRect(RRect::fromRectXY(thumb.translated(offset), radius, radius), paint);
}

bool RenderScrollbar::hitTest(HitTestResult &result, const Offset &position)
{
    // A shown thumb takes the pointer before the content under it.
    if (m_opacity > 0 && thumbRect().contains(position)) {
        result.add(this, position);
        return true;
    }
    return RenderProxyBox::hitTest(result, position);
}

void RenderScrollbar::handleEvent(const PointerEvent &event, const HitTestEntry &)
{
    ScrollController *c = activeController();
    const double main = axis == Axis::vertical ? event.localPosition.y() : event.localPosition.x();
    switch (event.kind) {
    case PointerEventKind::down:
        // Pointers that went to the content pass through here too.
        if (!c || m_opacity <= 0 || !thumbRect().contains(event.localPosition))
            return;
        c->stopActivity();
        m_dragFrom = main;
        if (onDrag)
            onDrag(true);
        break;
    case PointerEventKind::move: {
        if (!m_dragFrom || !c)
            return;
        const ScrollMetrics &m = c->metrics();
        const Rect thumb = thumbRect();
        const double track = axis == Axis::vertical ? m_size.height() : m_size.width();
        const double extent = axis == Axis::vertical ? thumb.height() : thumb.width();
        const double free = track - extent;
        if (free > 0) {
            // Track pixels to content pixels.
            c->jumpTo(m.pixels + (main - *m_dragFrom) * (m.maxScrollExtent - m.minScrollExtent) / free);
        }
        m_dragFrom = main;
        break;
    }
    case PointerEventKind::up:
    case PointerEventKind::cancel:
        if (m_dragFrom && onDrag)
            onDrag(false);
        m_dragFrom.reset();
        break;
    default:
        break;
    }
}

// ------------------------------------------------------------------ widgets

namespace {

class ScrollbarBox : public SingleChildRenderObjectWidget {
public:
    struct Config {
        ScrollController *controller = nullptr;
        Axis axis = Axis::vertical;
        double thickness = 8.0;
        double radius = 8.0;
        Color color;
        double opacity = 0.0;
        std::function<void()> onScrolled;
        std::function<void(bool)> onDrag;
    };
    ScrollbarBox(Config c, WidgetRef child) : SingleChildRenderObjectWidget(Key(), std::move(child)), config(std::move(c)) {}
    QString typeName() const override { return QStringLiteral("ScrollbarBox"); }
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override
    {
        auto r = std::make_unique<RenderScrollbar>();
        updateRenderObject(context, *r);
        return r;
    }
    void updateRenderObject(BuildContext &, RenderObject &renderObject) const override
    {
        auto &r = static_cast<RenderScrollbar &>(renderObject);
        if (r.controller != config.controller)
            r.markNeedsLayout();
        if (r.controller != config.controller || r.axis != config.axis || r.thickness != config.thickness
            || r.radius != config.radius || r.color != config.color)
            r.markNeedsPaint();
        r.controller = config.controller;
        r.axis = config.axis;
        r.thickness = config.thickness;
        r.radius = config.radius;
        r.color = config.color;
        r.setOpacity(config.opacity);
        r.onScrolled = config.onScrolled;
        r.onDrag = config.onDrag;
    }
    const Config config;
};

constexpr auto kFadeDuration = std::chrono::milliseconds(300);
constexpr auto kTimeToFade = std::chrono::milliseconds(600);

class ScrollbarState : public StateOf<Scrollbar>, public TickerProviderMixin {
public:
    void initState() override
    {
        m_fade = AnimationController::make({.duration = kFadeDuration, .vsync = this});
        m_fade->addListener([this] { setState(); });
    }
    void dispose() override
    {
        cancelHide();
        m_fade->dispose();
        *m_alive = false;
    }

    WidgetRef build(BuildContext &context) override
    {
        const auto &a = widget().args;
        const bool always = a.thumbVisibility.value_or(false);
        std::shared_ptr<bool> alive = m_alive;
        ScrollbarBox::Config config;
        config.controller = a.controller;
        config.axis = a.scrollDirection;
        config.thickness = a.thickness.value_or(8.0);
        config.radius = a.radius.value_or(8.0);
        config.color = a.thumbColor.value_or(Theme::of(context).colorScheme.onSurface.withOpacity(0.4));
        config.opacity = always || m_dragging ? 1.0 : m_fade->value();
        // Perhaps called during layout: the fade starts outside the frame.
        config.onScrolled = [this, alive] {
            if (!SchedulerBinding::instance())
                return;
            SchedulerBinding::instance()->startTimer(Duration(0), [this, alive] {
                if (*alive)
                    show();
            });
        };
        config.onDrag = [this, alive](bool dragging) {
            if (!*alive)
                return;
            m_dragging = dragging;
            show();
            setState();
        };
        return std::make_shared<ScrollbarBox>(std::move(config), a.child);
    }

private:
    void show()
    {
        m_fade->forward();
        cancelHide();
        if (auto *binding = SchedulerBinding::instance()) {
            std::shared_ptr<bool> alive = m_alive;
            m_hideTimer = binding->startTimer(std::chrono::duration_cast<Duration>(kTimeToFade), [this, alive] {
                m_hideTimer = 0;
                if (*alive && !m_dragging)
                    m_fade->reverse();
            });
        }
    }
    void cancelHide()
    {
        if (m_hideTimer && SchedulerBinding::instance())
            SchedulerBinding::instance()->cancelTimer(m_hideTimer);
        m_hideTimer = 0;
    }

    AnimationControllerRef m_fade;
    int m_hideTimer = 0;
    bool m_dragging = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace

std::unique_ptr<State> Scrollbar::createState() const
{
    return std::make_unique<ScrollbarState>();
}

} // namespace brevane::toolkit

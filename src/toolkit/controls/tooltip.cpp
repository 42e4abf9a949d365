#include "toolkit/controls/tooltip.h"

#include "toolkit/animation/animation_controller.h"
#include "toolkit/animation/transitions.h"
#include "toolkit/foundation/diagnostics.h"
#include "toolkit/gestures/gesture_detector.h"
#include "toolkit/material/theme.h"
#include "toolkit/overlay/overlay.h"
#include "toolkit/rendering/render_box.h"
#include "toolkit/text/default_text_style.h"
#include "toolkit/text/text.h"
#include "toolkit/widgets/basic.h"
#include "toolkit/widgets/container.h"

#include <algorithm>
#include <vector>

namespace brevane::toolkit {

Offset positionDependentBox(const Size &size, const Size &childSize, const Offset &target, double verticalOffset,
                            bool preferBelow, double margin)
{
    // Vertical: below when preferred and it fits, above when that fits,
    // else the side with more room.
    const bool fitsBelow = target.y() + verticalOffset + childSize.height() <= size.height() - margin;
    const bool fitsAbove = target.y() - verticalOffset - childSize.height() >= margin;
    const bool below = preferBelow ? fitsBelow || !fitsAbove : !(fitsAbove || !fitsBelow);
    const double y = below ? std::min(target.y() + verticalOffset, size.height() - margin)
                           : std::max(target.y() - verticalOffset - childSize.height(), margin);
    // Horizontal: centred on the target, inside the margins.
    double x;
    if (size.width() - margin * 2.0 < childSize.width())
        x = (size.width() - childSize.width()) / 2.0;
    else
        x = std::clamp(target.x() - childSize.width() / 2.0, margin, size.width() - margin - childSize.width());
    return Offset(x, y);
}

namespace {

// Fills the overlay and puts its child where positionDependentBox says.
class RenderTooltipPosition : public RenderShiftedBox {
public:
    QString typeName() const override { return QStringLiteral("RenderTooltipPosition"); }
    void configure(Offset target, double verticalOffset, bool preferBelow)
    {
        if (target == m_target && verticalOffset == m_verticalOffset && preferBelow == m_preferBelow)
            return;
        m_target = target;
        m_verticalOffset = verticalOffset;
        m_preferBelow = preferBelow;
        markNeedsLayout();
    }
    void performLayout() override
    {
        setSize(constraints().biggest());
        if (RenderBox *c = child()) {
            c->layout(constraints().loosen(), true);
            setChildOffset(c, positionDependentBox(size(), c->size(), m_target, m_verticalOffset, m_preferBelow));
        }
    }

protected:
    Size computeDryLayout(const BoxConstraints &constraints) override { return constraints.biggest(); }

private:
    Offset m_target;
    double m_verticalOffset = 0;
    bool m_preferBelow = true;
};

class TooltipPosition : public SingleChildRenderObjectWidget {
public:
    TooltipPosition(Offset target, double verticalOffset, bool preferBelow, WidgetRef child)
        : SingleChildRenderObjectWidget(Key(), std::move(child)), target(target), verticalOffset(verticalOffset),
          preferBelow(preferBelow) {}
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override
    {
        auto r = std::make_unique<RenderTooltipPosition>();
        updateRenderObject(context, *r);
        return r;
    }
    void updateRenderObject(BuildContext &, RenderObject &renderObject) const override
    {
        static_cast<RenderTooltipPosition &>(renderObject).configure(target, verticalOffset, preferBelow);
    }
    const Offset target;
    const double verticalOffset;
    const bool preferBelow;
};

} // namespace

class TooltipState : public StateOf<Tooltip>, public TickerProviderMixin {
public:
    static std::vector<TooltipState *> &open()
    {
        static std::vector<TooltipState *> list;
        return list;
    }

    void initState() override
    {
        m_controller = AnimationController::make({.duration = Duration(Tooltip::kFadeInDuration),
                                                  .reverseDuration = Duration(Tooltip::kFadeOutDuration),
                                                  .vsync = this});
        m_controller->addStatusListener([this](AnimationStatus s) {
            if (s == AnimationStatus::dismissed)
                removeEntry();
        });
    }
    void deactivate() override { hideNow(); }
    void dispose() override
    {
        hideNow();
        m_controller->dispose();
    }

    WidgetRef build(BuildContext &) override
    {
        const auto &a = widget().args;
        if (a.message.isEmpty())
            return a.child;
        const TooltipTriggerMode mode = a.triggerMode.value_or(TooltipTriggerMode::longPress);
        GestureDetector::Args g{.behavior = HitTestBehavior::deferToChild, .child = a.child};
        if (mode == TooltipTriggerMode::longPress) {
            g.onLongPress = [this] { triggered(); };
            g.onLongPressUp = [this] { scheduleHide(showDuration()); };
        } else if (mode == TooltipTriggerMode::tap) {
            g.onTap = [this] {
                triggered();
                scheduleHide(showDuration());
            };
        }
        return MouseRegion::make({
            .onEnter = [this](const PointerEnterEvent &) { hoverEnter(); },
            .onExit = [this](const PointerEnterEvent &) { scheduleHide(exitDuration()); },
            .opaque = false,
            .hitTestBehavior = HitTestBehavior::deferToChild,
            .child = mode == TooltipTriggerMode::manual ? a.child : GestureDetector::make(std::move(g)),
        });
    }

    bool visible() const { return m_entry != nullptr; }

    // Shows at once (cancelling a pending hide); false without an overlay.
    bool ensureTooltipVisible()
    {
        cancelTimers();
        if (m_entry) {
            m_controller->forward();
            return true;
        }
        OverlayState *overlay = mounted() ? Overlay::maybeOf(context(), true) : nullptr;
        if (!overlay) {
            // Hover and press both try to show: one report per tooltip is enough.
            if (!m_reportedNoOverlay)
                FrameworkError::report(FrameworkErrorDetails{
                    QStringLiteral("No Overlay widget found: a Tooltip needs an Overlay above it to show its message."),
                    QStringLiteral("material library"), QStringLiteral("while showing a Tooltip")});
            m_reportedNoOverlay = true;
            return false;
        }
        // One tooltip at a time.
        for (TooltipState *other : std::vector<TooltipState *>(open()))
            if (other != this)
                other->hideNow();
        m_entry = OverlayEntry::make({.builder = [this](BuildContext &c) { return buildOverlay(c); }});
        overlay->insert(m_entry);
        m_overlay = overlay;
        open().push_back(this);
        m_controller->forward();
        return true;
    }

    // Fades out, then leaves the overlay.
    void hide()
    {
        cancelTimers();
        if (m_entry)
            m_controller->reverse();
    }

    void hideNow()
    {
        cancelTimers();
        if (!m_controller->isDisposed())
            m_controller->stop();
        removeEntry();
    }

    ~TooltipState() override
    {
        *m_alive = false;
        std::erase(open(), this);
    }

private:
    Duration showDuration() const { return widget().args.showDuration.value_or(Duration(Tooltip::kDefaultShowDuration)); }
    Duration exitDuration() const { return widget().args.exitDuration.value_or(Duration(Tooltip::kDefaultExitDuration)); }

    void triggered()
    {
        if (ensureTooltipVisible() && widget().args.onTriggered)
            widget().args.onTriggered();
    }

    void hoverEnter()
    {
        cancelTimers();
        const Duration wait = widget().args.waitDuration.value_or(Duration(0));
        if (wait <= Duration(0)) {
            ensureTooltipVisible();
            return;
        }
        if (auto *binding = SchedulerBinding::instance())
            m_showTimer = binding->startTimer(wait, [this, alive = m_alive] {
                if (*alive) {
                    m_showTimer = 0;
                    ensureTooltipVisible();
                }
            });
    }

    void scheduleHide(Duration delay)
    {
        if (auto *binding = SchedulerBinding::instance()) {
            if (m_showTimer) {
                binding->cancelTimer(m_showTimer);
                m_showTimer = 0;
            }
            if (!m_entry)
                return;
            if (m_hideTimer)
                binding->cancelTimer(m_hideTimer);
            m_hideTimer = binding->startTimer(delay, [this, alive = m_alive] {
                if (*alive) {
                    m_hideTimer = 0;
                    hide();
                }
            });
        }
    }

    void cancelTimers()
    {
        if (auto *binding = SchedulerBinding::instance()) {
            if (m_showTimer)
                binding->cancelTimer(m_showTimer);
            if (m_hideTimer)
                binding->cancelTimer(m_hideTimer);
        }
        m_showTimer = m_hideTimer = 0;
    }

    void removeEntry()
    {
        if (m_entry) {
            OverlayEntryRef entry = std::move(m_entry);
            m_entry.reset();
            entry->remove();
        }
        m_overlay = nullptr;
        std::erase(open(), this);
    }

    WidgetRef buildOverlay(BuildContext &overlayContext)
    {
        if (!mounted())
            return SizedBox::shrink();
        const auto &a = widget().args;
        const ThemeData &theme = Theme::of(context());
        const bool dark = theme.brightness == Brightness::dark;
        // The target: the child's centre in the overlay's coordinates.
        Offset target;
        auto *box = dynamic_cast<RenderBox *>(context().findRenderObject());
        RenderObject *overlayBox = m_overlay ? m_overlay->context().findRenderObject() : nullptr;
        if (box && box->hasSize())
            target = box->localToGlobal(Offset(box->size().width() / 2, box->size().height() / 2), overlayBox);
        TextStyle style = theme.textTheme.bodyMedium;
        style.color = dark ? Color::black : Color::white;
        style.fontSize = 12.0;
        style = style.merge(a.textStyle);
        const Color background = a.color.value_or(dark ? Color::white.withOpacity(0.9) : Color(0xFF616161).withOpacity(0.9));
        WidgetRef bubble = ConstrainedBox::make({
            .constraints = BoxConstraints(0, kInfinity, a.height.value_or(24.0), kInfinity),
            .child = DecoratedBox::make({
                .decoration = BoxDecoration{.color = background, .borderRadius = BorderRadius::circular(4)},
                .child = Padding::make({
                    .padding = a.padding.value_or(EdgeInsets::symmetric(8, 4)),
                    .child = Center::make({.widthFactor = 1.0,
                                           .heightFactor = 1.0,
                                           .child = DefaultTextStyle::make({.style = style,
                                                                            .child = Text::make(a.message)})}),
                }),
            }),
        });
        if (a.margin)
            bubble = Padding::make({.padding = *a.margin, .child = bubble});
        WidgetRef faded = FadeTransition::make({.opacity = m_controller, .child = bubble});
        if (a.enableTapToDismiss)
            faded = GestureDetector::make({.onTap = [this, alive = m_alive] {
                                               if (*alive)
                                                   hide();
                                           },
                                           .behavior = HitTestBehavior::opaque,
                                           .child = faded});
        (void)overlayContext;
        return std::make_shared<TooltipPosition>(target, a.verticalOffset.value_or(Tooltip::kDefaultVerticalOffset),
                                                 a.preferBelow.value_or(true), faded);
    }

    AnimationControllerRef m_controller;
    OverlayEntryRef m_entry;
    OverlayState *m_overlay = nullptr;
    int m_showTimer = 0, m_hideTimer = 0;
    bool m_reportedNoOverlay = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

std::unique_ptr<State> Tooltip::createState() const
{
    return std::make_unique<TooltipState>();
}

bool Tooltip::dismissAllToolTips()
{
    auto open = TooltipState::open();
    for (TooltipState *state : open)
        state->hideNow();
    return !open.empty();
}

} // namespace brevane::toolkit

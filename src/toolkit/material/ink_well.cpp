#include "toolkit/material/ink_well.h"

#include "toolkit/animation/animation_controller.h"
#include "toolkit/gestures/gesture_detector.h"
#include "toolkit/material/material.h"
#include "toolkit/material/theme.h"
#include "toolkit/painting/canvas.h"
#include "toolkit/rendering/proxy_box.h"
#include "toolkit/services/focus_widgets.h"
#include "toolkit/services/shortcuts.h"
#include "toolkit/widgets/basic.h"

#include <cmath>
#include <map>

namespace brevane::toolkit {

namespace {

// The box that ink features of a response are positioned against. It tells
// its owner when it goes, so features never read a dead box.
class RenderInkReference : public RenderProxyBox {
public:
    QString typeName() const override { return QStringLiteral("RenderInkReference"); }
    ~RenderInkReference() override
    {
        if (onGone)
            onGone(this);
    }
    std::function<void(RenderInkReference *)> onGone;
    std::function<void(RenderInkReference *)> onCreated;
};

class InkReference : public SingleChildRenderObjectWidget {
public:
    InkReference(std::function<void(RenderInkReference *)> onCreated, std::function<void(RenderInkReference *)> onGone,
                 WidgetRef child)
        : SingleChildRenderObjectWidget(Key(), std::move(child)), onCreated(std::move(onCreated)),
          onGone(std::move(onGone)) {}
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &) const override
    {
        auto r = std::make_unique<RenderInkReference>();
        r->onGone = onGone;
        onCreated(r.get());
        return r;
    }
    const std::function<void(RenderInkReference *)> onCreated, onGone;
};

// Where a feature sits on its Material: the reference box's transform into
// the surface, or nothing while the box is detached or not laid out.
std::optional<QTransform> transformOnMaterial(RenderBox *box, RenderMaterial *material)
{
    if (!box || !material || !box->attached() || !box->hasSize())
        return std::nullopt;
    return box->getTransformTo(material);
}

// The clip of a contained feature, in the reference box's coordinates.
QPainterPath clipPathFor(const Size &size, const std::optional<ShapeBorder> &customBorder,
                         const std::optional<BorderRadius> &borderRadius)
{
    const Rect rect(Offset(), size);
    if (customBorder)
        return customBorder->outerPath(rect);
    QPainterPath path;
    if (borderRadius)
        path.addPath(ShapeBorder::rounded(*borderRadius).outerPath(rect));
    else
        path.addRect(rect);
    return path;
}

class InkResponseState;

// A ripple growing from the pointer (the confirmed press) and fading out.
class InkRipple : public InkFeature {
public:
    InkRipple(InkResponseState *owner, RenderMaterial *material, RenderBox *box, Offset position, Color color,
              bool contained, std::optional<double> radius, QPainterPath clip, TickerProvider *vsync,
              std::function<void(InkRipple *)> onRemoved);
    ~InkRipple() override;
    void confirm();
    void cancel();
    void dispose();
    void paintFeature(Canvas &canvas, const Size &surfaceSize) override;
    RenderBox *box = nullptr;

private:
    double radiusValue() const;
    RenderMaterial *m_material;
    Offset m_position;
    Color m_color;
    bool m_contained;
    double m_targetRadius;
    QPainterPath m_clip;
    AnimationControllerRef m_fadeIn, m_radius, m_fadeOut;
    std::function<void(InkRipple *)> m_onRemoved;
    std::optional<double> m_cancelledAt;
    bool m_disposed = false;
    // The confirmed ripple keeps its colour until the radius is full.
    static constexpr double kFadeOutIntervalStart = 225.0 / 375.0;
};

// A shape filled with a colour while active, fading in and out.
class InkHighlight : public InkFeature {
public:
    InkHighlight(RenderMaterial *material, RenderBox *box, Color color, BoxShape shape, std::optional<double> radius,
                 QPainterPath clip, Duration fadeDuration, TickerProvider *vsync,
                 std::function<void(InkHighlight *)> onRemoved)
        : box(box), m_material(material), m_color(color), m_shape(shape), m_radius(radius), m_clip(std::move(clip)),
          m_onRemoved(std::move(onRemoved))
    {
        m_alpha = AnimationController::make({.duration = fadeDuration, .vsync = vsync});
        m_alpha->addListener([this] { m_material->markNeedsPaint(); });
        m_alpha->addStatusListener([this](AnimationStatus s) {
            if (s == AnimationStatus::dismissed && !m_active)
                m_onRemoved(this);
        });
        m_material->addInkFeature(this);
        activate();
    }
    ~InkHighlight() override
    {
        m_material->removeInkFeature(this);
        m_alpha->dispose();
    }
    bool active() const { return m_active; }
    void setColor(Color c)
    {
        if (c != m_color) {
            m_color = c;
            m_material->markNeedsPaint();
        }
    }
    void activate()
    {
        m_active = true;
        m_alpha->forward();
    }
    void deactivate()
    {
        m_active = false;
        m_alpha->reverse();
    }
    void paintFeature(Canvas &canvas, const Size &) override
    {
        const auto transform = transformOnMaterial(box, m_material);
        if (!transform)
            return;
        Paint paint;
        paint.color = m_color.withAlpha(int(std::lround(m_color.alpha() * m_alpha->value())));
        if (paint.color.alpha() == 0)
            return;
        canvas.save();
        canvas.transform(*transform);
        const Size size = box->size();
        if (m_shape == BoxShape::circle) {
            const double r = m_radius.value_or(ink::kDefaultSplashRadius);
            canvas.drawCircle(Offset(size.width() / 2, size.height() / 2), r, paint);
        } else {
            canvas.drawPath(m_clip, paint);
        }
        canvas.restore();
    }
    RenderBox *box;

private:
    RenderMaterial *m_material;
    Color m_color;
    BoxShape m_shape;
    std::optional<double> m_radius;
    QPainterPath m_clip;
    AnimationControllerRef m_alpha;
    std::function<void(InkHighlight *)> m_onRemoved;
    bool m_active = false;
};

InkRipple::InkRipple(InkResponseState *, RenderMaterial *material, RenderBox *box, Offset position, Color color,
                     bool contained, std::optional<double> radius, QPainterPath clip, TickerProvider *vsync,
                     std::function<void(InkRipple *)> onRemoved)
    : box(box), m_material(material), m_position(position), m_color(color), m_contained(contained),
      m_clip(std::move(clip)), m_onRemoved(std::move(onRemoved))
{
    // Half the diagonal of the box, so a ripple from any point covers it.
    const Size size = box->size();
    m_targetRadius = radius.value_or(std::hypot(size.width(), size.height()) / 2.0);
    auto repaint = [this] { m_material->markNeedsPaint(); };
    m_fadeIn = AnimationController::make({.duration = ink::kFadeInDuration, .vsync = vsync});
    m_fadeIn->addListener(repaint);
    m_radius = AnimationController::make({.duration = ink::kUnconfirmedRippleDuration, .vsync = vsync});
    m_radius->addListener(repaint);
    m_fadeOut = AnimationController::make({.duration = ink::kFadeOutDuration, .vsync = vsync});
    m_fadeOut->addListener(repaint);
    m_fadeOut->addStatusListener([this](AnimationStatus s) {
        if (s == AnimationStatus::completed)
            m_onRemoved(this);
    });
    m_material->addInkFeature(this);
    m_fadeIn->forward();
    m_radius->forward();
}

InkRipple::~InkRipple()
{
    dispose();
}

void InkRipple::dispose()
{
    if (m_disposed)
        return;
    m_disposed = true;
    m_material->removeInkFeature(this);
    m_fadeIn->dispose();
    m_radius->dispose();
    m_fadeOut->dispose();
}

void InkRipple::confirm()
{
    if (m_disposed)
        return;
    m_radius->duration = ink::kRadiusDuration;
    m_radius->forward();
    m_fadeIn->forward();
    m_fadeOut->animateTo(1.0, ink::kFadeOutDuration);
}

void InkRipple::cancel()
{
    if (m_disposed)
        return;
    m_fadeIn->stop();
    // Fade out quickly from wherever the fade-in got to.
    m_cancelledAt = m_fadeIn->value();
    m_fadeOut->setValue(0.0);
    m_fadeOut->animateTo(1.0, ink::kCancelDuration);
}

double InkRipple::radiusValue() const
{
    const double t = Curves::ease->transform(m_radius->value());
    return m_targetRadius * 2.0 / 5.0 + (m_targetRadius + 5.0 - m_targetRadius * 2.0 / 5.0) * t;
}

void InkRipple::paintFeature(Canvas &canvas, const Size &)
{
    const auto transform = transformOnMaterial(box, m_material);
    if (!transform)
        return;
    // Fading in while the press is new, out (after a pause) once confirmed.
    double opacity;
    if (m_cancelledAt)
        opacity = *m_cancelledAt * (1.0 - m_fadeOut->value());
    else if (m_fadeIn->isAnimating())
        opacity = m_fadeIn->value();
    else
        opacity = 1.0 - Interval(kFadeOutIntervalStart, 1.0).transform(m_fadeOut->value());
    const int alpha = int(std::lround(m_color.alpha() * opacity));
    if (alpha <= 0)
        return;
    Paint paint;
    paint.color = m_color.withAlpha(alpha);
    const Size size = box->size();
    // A contained ripple drifts to the centre of its box as it grows.
    Offset center = m_position;
    if (m_contained) {
        const double t = Curves::ease->transform(m_radius->value());
        center = m_position + (Offset(size.width() / 2, size.height() / 2) - m_position) * t;
    }
    canvas.save();
    canvas.transform(*transform);
    if (m_contained)
        canvas.clipPath(m_clip);
    canvas.drawCircle(center, radiusValue(), paint);
    canvas.restore();
}

class InkResponseState : public StateOf<InkResponse>, public TickerProviderMixin {
public:
    void initState() override { m_ownFocus = std::make_unique<FocusNode>(); }

    void didUpdateWidget(const InkResponse &) override
    {
        if (!widget().enabled()) {
            // Disabled: every highlight goes, the press is over.
            for (auto type : {InkHighlightType::pressed, InkHighlightType::hover, InkHighlightType::focus})
                updateHighlight(type, false);
            m_hovering = false;
            cancelSplash();
        }
        for (auto &[type, highlight] : m_highlights)
            if (highlight->active())
                highlight->setColor(highlightColor(type));
    }

    void deactivate() override
    {
        m_splashes.clear();
        m_current = nullptr;
        m_highlights.clear();
    }
    void dispose() override
    {
        m_splashes.clear();
        m_highlights.clear();
        m_ownFocus->dispose();
    }

    WidgetRef build(BuildContext &context) override
    {
        const auto &a = widget().args;
        const bool enabled = widget().enabled();
        const bool wantsDouble = enabled && bool(a.onDoubleTap);
        const bool wantsLong = enabled && bool(a.onLongPress);
        GestureDetector::Args g{
            .behavior = HitTestBehavior::opaque,
            .child = a.child,
        };
        if (enabled) {
            g.onTapDown = [this](const TapDownDetails &d) { handleTapDown(d); };
            g.onTapUp = [this](const TapUpDetails &d) {
                if (widget().args.onTapUp)
                    widget().args.onTapUp(d);
            };
            g.onTap = [this] { handleTap(); };
            g.onTapCancel = [this] { handleTapCancel(); };
            if (a.onSecondaryTap || a.onSecondaryTapDown || a.onSecondaryTapUp) {
                g.onSecondaryTapDown = [this](const TapDownDetails &d) {
                    if (widget().args.onSecondaryTapDown)
                        widget().args.onSecondaryTapDown(d);
                };
                g.onSecondaryTapUp = [this](const TapUpDetails &d) {
                    if (widget().args.onSecondaryTapUp)
                        widget().args.onSecondaryTapUp(d);
                };
                g.onSecondaryTap = [this] {
                    if (widget().args.onSecondaryTap)
                        widget().args.onSecondaryTap();
                };
                g.onSecondaryTapCancel = [this] {
                    if (widget().args.onSecondaryTapCancel)
                        widget().args.onSecondaryTapCancel();
                };
            }
        }
        if (wantsDouble)
            g.onDoubleTap = [this] { handleDoubleTap(); };
        if (wantsLong)
            g.onLongPress = [this] { handleLongPress(); };

        WidgetRef content = GestureDetector::make(std::move(g));
        content = std::make_shared<InkReference>([this](RenderInkReference *r) { m_box = r; },
                                                 [this, alive = m_alive](RenderInkReference *r) {
                                                     if (!*alive || m_box != r)
                                                         return;
                                                     // Features drawn against the old box go with it.
                                                     m_box = nullptr;
                                                     m_current = nullptr;
                                                     m_splashes.clear();
                                                     m_highlights.clear();
                                                 },
                                                 content);
        content = MouseRegion::make({
            .onEnter = [this](const PointerEnterEvent &) { handleHover(true); },
            .onExit = [this](const PointerEnterEvent &) { handleHover(false); },
            .cursor = enabled ? a.mouseCursor.value_or(int(Qt::PointingHandCursor)) : kDeferCursor,
            .opaque = false,
            .hitTestBehavior = HitTestBehavior::deferToChild,
            .child = content,
        });
        if (a.focusable) {
            content = Focus::make({
                .focusNode = a.focusNode ? a.focusNode : m_ownFocus.get(),
                .autofocus = a.autofocus,
                .onFocusChange = [this](bool focused) { handleFocus(focused); },
                .canRequestFocus = enabled && a.canRequestFocus,
                .child = content,
            });
            auto activate = [this](const auto &) -> std::any {
                activateOnIntent();
                return {};
            };
            content = Actions::make({.actions = {Actions::bind<ActivateIntent>(activate),
                                                 Actions::bind<ButtonActivateIntent>(activate)},
                                     .child = content});
        }
        return content;
    }

private:
    Color highlightColor(InkHighlightType type)
    {
        const auto &a = widget().args;
        const ThemeData &theme = Theme::of(context());
        switch (type) {
        case InkHighlightType::pressed:
            return resolveState(a.overlayColor, WidgetStates{WidgetState::pressed})
                .value_or(a.highlightColor.value_or(theme.highlightColor));
        case InkHighlightType::hover:
            return resolveState(a.overlayColor, WidgetStates{WidgetState::hovered})
                .value_or(a.hoverColor.value_or(theme.hoverColor));
        case InkHighlightType::focus:
            return resolveState(a.overlayColor, WidgetStates{WidgetState::focused})
                .value_or(a.focusColor.value_or(theme.focusColor));
        }
        return Color::transparent;
    }

    Color splashColor()
    {
        const auto &a = widget().args;
        return resolveState(a.overlayColor, WidgetStates{WidgetState::pressed})
            .value_or(a.splashColor.value_or(Theme::of(context()).splashColor));
    }

    QPainterPath clip() const
    {
        return clipPathFor(m_box ? m_box->size() : Size(), widget().args.customBorder, widget().args.borderRadius);
    }

    void updateHighlight(InkHighlightType type, bool value)
    {
        auto it = m_highlights.find(type);
        const bool active = it != m_highlights.end() && it->second->active();
        if (active == value)
            return;
        if (value) {
            if (it != m_highlights.end()) {
                it->second->setColor(highlightColor(type));
                it->second->activate();
            } else {
                RenderMaterial *material = mounted() ? Material::of(context()) : nullptr;
                if (material && m_box && m_box->hasSize()) {
                    const auto &a = widget().args;
                    const Duration fade = type == InkHighlightType::pressed ? Duration(ink::kPressedHighlightFadeDuration)
                                                                            : Duration(ink::kHoverHighlightFadeDuration);
                    m_highlights[type] = std::make_unique<InkHighlight>(
                        material, m_box, highlightColor(type), a.highlightShape, a.radius, clip(), fade, this,
                        [this, type](InkHighlight *h) { removeHighlightLater(type, h); });
                }
            }
        } else if (it != m_highlights.end()) {
            it->second->deactivate();
        }
        if (type == InkHighlightType::pressed && widget().args.onHighlightChanged)
            widget().args.onHighlightChanged(value);
    }

    // Removal runs from the feature's own status callback, so it waits for
    // the frame to finish before destroying the feature.
    void removeHighlightLater(InkHighlightType type, InkHighlight *h)
    {
        if (auto *binding = SchedulerBinding::instance())
            binding->startTimer(Duration(0), [this, alive = m_alive, type, h] {
                if (!*alive)
                    return;
                auto it = m_highlights.find(type);
                if (it != m_highlights.end() && it->second.get() == h && !h->active())
                    m_highlights.erase(it);
            });
    }

    void removeSplashLater(InkRipple *splash)
    {
        if (auto *binding = SchedulerBinding::instance())
            binding->startTimer(Duration(0), [this, alive = m_alive, splash] {
                if (!*alive)
                    return;
                if (m_current == splash)
                    m_current = nullptr;
                std::erase_if(m_splashes, [splash](const auto &s) { return s.get() == splash; });
            });
    }

    InkRipple *startSplash(const Offset &position)
    {
        RenderMaterial *material = mounted() ? Material::of(context()) : nullptr;
        if (!material || !m_box || !m_box->hasSize())
            return nullptr;
        const auto &a = widget().args;
        std::optional<double> radius = a.radius;
        if (!radius && !a.containedInkWell)
            radius = ink::kDefaultSplashRadius;
        m_splashes.push_back(std::make_unique<InkRipple>(this, material, m_box, position, splashColor(),
                                                         a.containedInkWell, radius, clip(), this,
                                                         [this](InkRipple *s) { removeSplashLater(s); }));
        return m_splashes.back().get();
    }

    void cancelSplash()
    {
        if (m_current)
            m_current->cancel();
        m_current = nullptr;
    }

    void handleTapDown(const TapDownDetails &details)
    {
        cancelSplash();
        m_current = startSplash(details.localPosition);
        updateHighlight(InkHighlightType::pressed, true);
        if (widget().args.onTapDown)
            widget().args.onTapDown(details);
    }

    void handleTap()
    {
        if (m_current)
            m_current->confirm();
        m_current = nullptr;
        updateHighlight(InkHighlightType::pressed, false);
        if (widget().args.onTap)
            widget().args.onTap();
    }

    void handleTapCancel()
    {
        cancelSplash();
        if (widget().args.onTapCancel)
            widget().args.onTapCancel();
        updateHighlight(InkHighlightType::pressed, false);
    }

    void handleDoubleTap()
    {
        if (!m_current && m_box && m_box->hasSize())
            m_current = startSplash(Offset(m_box->size().width() / 2, m_box->size().height() / 2));
        if (m_current)
            m_current->confirm();
        m_current = nullptr;
        updateHighlight(InkHighlightType::pressed, false);
        if (widget().args.onDoubleTap)
            widget().args.onDoubleTap();
    }

    void handleLongPress()
    {
        if (m_current)
            m_current->confirm();
        m_current = nullptr;
        if (widget().args.onLongPress)
            widget().args.onLongPress();
    }

    void activateOnIntent()
    {
        if (!widget().enabled())
            return;
        if (m_box && m_box->hasSize()) {
            if (InkRipple *s = startSplash(Offset(m_box->size().width() / 2, m_box->size().height() / 2)))
                s->confirm();
        }
        if (widget().args.onTap)
            widget().args.onTap();
    }

    void handleHover(bool hovering)
    {
        if (!widget().enabled() || hovering == m_hovering)
            return;
        m_hovering = hovering;
        updateHighlight(InkHighlightType::hover, hovering);
        if (widget().args.onHover)
            widget().args.onHover(hovering);
    }

    void handleFocus(bool focused)
    {
        updateHighlight(InkHighlightType::focus, focused && widget().enabled());
        if (widget().args.onFocusChange)
            widget().args.onFocusChange(focused);
    }

public:
    ~InkResponseState() override
    {
        *m_alive = false;
        m_splashes.clear();
        m_highlights.clear();
    }

private:
    RenderInkReference *m_box = nullptr;
    std::unique_ptr<FocusNode> m_ownFocus;
    std::vector<std::unique_ptr<InkRipple>> m_splashes;
    InkRipple *m_current = nullptr;
    std::map<InkHighlightType, std::unique_ptr<InkHighlight>> m_highlights;
    bool m_hovering = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// ---------------------------------------------------------------------- Ink

class InkDecoration : public InkFeature {
public:
    InkDecoration(RenderMaterial *material) : m_material(material) { m_material->addInkFeature(this); }
    ~InkDecoration() override { m_material->removeInkFeature(this); }
    RenderMaterial *material() const { return m_material; }
    void paintFeature(Canvas &canvas, const Size &) override
    {
        const auto transform = transformOnMaterial(box, m_material);
        if (!transform || !color || color->isTransparent())
            return;
        Paint paint;
        paint.color = *color;
        canvas.save();
        canvas.transform(*transform);
        canvas.drawPath(clipPathFor(box->size(), std::nullopt, borderRadius), paint);
        canvas.restore();
    }
    RenderBox *box = nullptr;
    std::optional<Color> color;
    std::optional<BorderRadius> borderRadius;

private:
    RenderMaterial *m_material;
};

class InkState : public StateOf<Ink> {
public:
    void deactivate() override { m_decoration.reset(); }
    void dispose() override { m_decoration.reset(); }
    WidgetRef build(BuildContext &context) override
    {
        const auto &a = widget().args;
        RenderMaterial *material = Material::of(context);
        if (m_decoration && m_decoration->material() != material)
            m_decoration.reset();
        if (!m_decoration && material)
            m_decoration = std::make_unique<InkDecoration>(material);
        if (m_decoration) {
            m_decoration->color = a.color;
            m_decoration->borderRadius = a.borderRadius;
            m_decoration->box = m_box;
            material->markNeedsPaint();
        }
        WidgetRef content = a.child;
        if (a.padding)
            content = Padding::make({.padding = *a.padding, .child = content});
        if (a.width || a.height)
            content = SizedBox::make({.width = a.width, .height = a.height, .child = content});
        return std::make_shared<InkReference>(
            [this](RenderInkReference *r) {
                m_box = r;
                if (m_decoration)
                    m_decoration->box = r;
            },
            [this, alive = m_alive](RenderInkReference *r) {
                if (!*alive || m_box != r)
                    return;
                m_box = nullptr;
                if (m_decoration)
                    m_decoration->box = nullptr;
            },
            content);
    }
    ~InkState() override { *m_alive = false; }

private:
    std::unique_ptr<InkDecoration> m_decoration;
    RenderInkReference *m_box = nullptr;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace

std::unique_ptr<State> InkResponse::createState() const
{
    return std::make_unique<InkResponseState>();
}

std::unique_ptr<State> Ink::createState() const
{
    return std::make_unique<InkState>();
}

} // namespace brevane::toolkit

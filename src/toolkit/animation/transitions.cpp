#include "toolkit/animation/transitions.h"

#include "toolkit/animation/animation_controller.h"
#include "toolkit/rendering/render_box.h"
#include "toolkit/widgets/basic.h"

#include <algorithm>
#include <cmath>

namespace brevane::toolkit {

void RenderAnimatedOpacity::setOpacity(double value)
{
    value = std::isnan(value) ? 1.0 : std::clamp(value, 0.0, 1.0);
    if (value == m_opacity)
        return;
    m_opacity = value;
    m_alpha = int(std::lround(value * 255));
    markNeedsPaint();
}

void RenderAnimatedOpacity::paint(PaintingContext &context, const Offset &offset)
{
    if (!child() || m_alpha == 0)
        return;
    if (m_alpha == 255) {
        RenderProxyBox::paint(context, offset);
        return;
    }
    context.pushOpacity(offset, m_alpha, paintBounds(),
                        [this](PaintingContext &c, const Offset &o) { RenderProxyBox::paint(c, o); });
}

namespace {

class FadedBox : public SingleChildRenderObjectWidget {
public:
    FadedBox(double opacity, WidgetRef child) : SingleChildRenderObjectWidget(Key(), std::move(child)), opacity(opacity) {}
    QString typeName() const override { return QStringLiteral("Opacity"); }
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &) const override
    {
        auto r = std::make_unique<RenderAnimatedOpacity>();
        r->setOpacity(opacity);
        return r;
    }
    void updateRenderObject(BuildContext &, RenderObject &renderObject) const override
    {
        static_cast<RenderAnimatedOpacity &>(renderObject).setOpacity(opacity);
    }
    const double opacity;
};

class AnimatedWidgetState : public StateOf<AnimatedWidget> {
public:
    void initState() override { listen(); }
    void didUpdateWidget(const AnimatedWidget &old) override
    {
        if (old.listenable != widget().listenable) {
            unlisten(old.listenable.get());
            listen();
        }
    }
    void dispose() override { unlisten(widget().listenable.get()); }
    WidgetRef build(BuildContext &context) override { return widget().build(context); }

private:
    void listen()
    {
        if (widget().listenable)
            m_id = widget().listenable->addListener([this] { setState(); });
    }
    void unlisten(Listenable *l)
    {
        if (l && m_id)
            l->removeListener(m_id);
        m_id = 0;
    }
    int m_id = 0;
};

// Moves its child by a fraction of the child's size at paint time.
class RenderFractionalTranslationBox : public RenderProxyBox {
public:
    QString typeName() const override { return QStringLiteral("RenderFractionalTranslation"); }
    void setTranslation(const Offset &value)
    {
        if (value == m_translation)
            return;
        m_translation = value;
        markNeedsPaint();
    }
    bool transformHitTests = true;
    void paint(PaintingContext &context, const Offset &offset) override
    {
        RenderProxyBox::paint(context, offset + shift());
    }
    bool hitTestChildren(HitTestResult &result, const Offset &position) override
    {
        if (!transformHitTests)
            return RenderProxyBox::hitTestChildren(result, position);
        return result.addWithPaintOffset(shift(), position, [this](HitTestResult &r, const Offset &p) {
            return RenderProxyBox::hitTestChildren(r, p);
        });
    }
    void applyPaintTransform(RenderObject *child, QTransform &transform) const override
    {
        const Offset s = shift();
        transform = QTransform::fromTranslate(s.x(), s.y()) * transform;
    }

private:
    Offset shift() const { return Offset(m_translation.x() * size().width(), m_translation.y() * size().height()); }
    Offset m_translation;
};

class FractionalTranslationBox : public SingleChildRenderObjectWidget {
public:
    FractionalTranslationBox(Offset translation, bool transformHitTests, WidgetRef child)
        : SingleChildRenderObjectWidget(Key(), std::move(child)), translation(translation),
          transformHitTests(transformHitTests) {}
    QString typeName() const override { return QStringLiteral("FractionalTranslation"); }
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override
    {
        auto r = std::make_unique<RenderFractionalTranslationBox>();
        updateRenderObject(context, *r);
        return r;
    }
    void updateRenderObject(BuildContext &, RenderObject &renderObject) const override
    {
        auto &r = static_cast<RenderFractionalTranslationBox &>(renderObject);
        r.setTranslation(translation);
        r.transformHitTests = transformHitTests;
    }
    const Offset translation;
    const bool transformHitTests;
};

class AnimatedOpacityState : public ImplicitlyAnimatedStateBase {
public:
    WidgetRef build(BuildContext &) override
    {
        const auto &a = static_cast<const AnimatedOpacity &>(widgetBase()).args;
        return std::make_shared<FadedBox>(evaluate(m_opacity, Lerp(lerp)).value_or(a.opacity), a.child);
    }

protected:
    void forEachTween(bool update) override
    {
        const auto &a = static_cast<const AnimatedOpacity &>(widgetBase()).args;
        visit(m_opacity, std::optional<double>(a.opacity), update, Lerp(lerp));
    }

private:
    using Lerp = std::function<double(const double &, const double &, double)>;
    static double lerp(const double &a, const double &b, double t) { return a + (b - a) * t; }
    ImplicitTween<double> m_opacity;
};

} // namespace

std::unique_ptr<State> AnimatedWidget::createState() const
{
    return std::make_unique<AnimatedWidgetState>();
}

WidgetRef FadeTransition::build(BuildContext &) const
{
    return std::make_shared<FadedBox>(args.opacity->value(), args.child);
}

WidgetRef ScaleTransition::build(BuildContext &) const
{
    const double s = args.scale->value();
    return Transform::make({.transform = QTransform::fromScale(s, s), .alignment = args.alignment, .child = args.child});
}

WidgetRef SlideTransition::build(BuildContext &) const
{
    return std::make_shared<FractionalTranslationBox>(args.position->value(), args.transformHitTests, args.child);
}

WidgetRef SizeTransition::build(BuildContext &) const
{
    const double factor = std::max(args.sizeFactor->value(), 0.0);
    const bool vertical = args.axis == Axis::vertical;
    return ClipRect::make({.child = Align::make({
                               .alignment = vertical ? Alignment(-1.0, args.axisAlignment)
                                                     : Alignment(args.axisAlignment, -1.0),
                               .widthFactor = vertical ? std::nullopt : std::optional<double>(factor),
                               .heightFactor = vertical ? std::optional<double>(factor) : std::nullopt,
                               .child = args.child,
                           })});
}

std::unique_ptr<State> AnimatedOpacity::createState() const
{
    return std::make_unique<AnimatedOpacityState>();
}

} // namespace brevane::toolkit

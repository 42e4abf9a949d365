#include "toolkit/widgets/basic.h"

#include "toolkit/rendering/proxy_box.h"
#include "toolkit/rendering/shifted_box.h"

namespace brevane::toolkit {

std::optional<TextDirection> Directionality::maybeOf(BuildContext &context)
{
    const auto *d = context.dependOnInheritedWidgetOfExactType<Directionality>();
    return d ? std::optional<TextDirection>(d->textDirection) : std::nullopt;
}

TextDirection Directionality::of(BuildContext &context)
{
    return maybeOf(context).value_or(TextDirection::ltr);
}

WidgetRef SizedBox::expand(WidgetRef child, Key key)
{
    return make({std::move(key), kInfinity, kInfinity, std::move(child)});
}
WidgetRef SizedBox::shrink(WidgetRef child, Key key)
{
    return make({std::move(key), 0.0, 0.0, std::move(child)});
}
WidgetRef SizedBox::square(double dimension, WidgetRef child, Key key)
{
    return make({std::move(key), dimension, dimension, std::move(child)});
}
WidgetRef SizedBox::fromSize(const Size &size, WidgetRef child, Key key)
{
    return make({std::move(key), size.width(), size.height(), std::move(child)});
}

std::unique_ptr<RenderObject> SizedBox::createRenderObject(BuildContext &) const
{
    return std::make_unique<RenderConstrainedBox>(additionalConstraints());
}
void SizedBox::updateRenderObject(BuildContext &, RenderObject &r) const
{
    static_cast<RenderConstrainedBox &>(r).setAdditionalConstraints(additionalConstraints());
}

std::unique_ptr<RenderObject> ConstrainedBox::createRenderObject(BuildContext &) const
{
    return std::make_unique<RenderConstrainedBox>(constraints);
}
void ConstrainedBox::updateRenderObject(BuildContext &, RenderObject &r) const
{
    static_cast<RenderConstrainedBox &>(r).setAdditionalConstraints(constraints);
}

std::unique_ptr<RenderObject> LimitedBox::createRenderObject(BuildContext &) const
{
    return std::make_unique<RenderLimitedBox>(maxWidth, maxHeight);
}
void LimitedBox::updateRenderObject(BuildContext &, RenderObject &r) const
{
    auto &box = static_cast<RenderLimitedBox &>(r);
    box.setMaxWidth(maxWidth);
    box.setMaxHeight(maxHeight);
}

std::unique_ptr<RenderObject> ColoredBox::createRenderObject(BuildContext &) const
{
    return std::make_unique<RenderColoredBox>(color);
}
void ColoredBox::updateRenderObject(BuildContext &, RenderObject &r) const
{
    static_cast<RenderColoredBox &>(r).setColor(color);
}

std::unique_ptr<RenderObject> Padding::createRenderObject(BuildContext &context) const
{
    return std::make_unique<RenderPadding>(padding, Directionality::of(context));
}
void Padding::updateRenderObject(BuildContext &context, RenderObject &r) const
{
    auto &box = static_cast<RenderPadding &>(r);
    box.setPadding(padding);
    box.setTextDirection(Directionality::of(context));
}

std::unique_ptr<RenderObject> Align::createRenderObject(BuildContext &context) const
{
    return std::make_unique<RenderPositionedBox>(alignment, widthFactor, heightFactor, Directionality::of(context));
}
void Align::updateRenderObject(BuildContext &context, RenderObject &r) const
{
    auto &box = static_cast<RenderPositionedBox &>(r);
    box.setAlignment(alignment);
    box.setWidthFactor(widthFactor);
    box.setHeightFactor(heightFactor);
    box.setTextDirection(Directionality::of(context));
}

std::unique_ptr<RenderObject> RepaintBoundary::createRenderObject(BuildContext &) const
{
    return std::make_unique<RenderRepaintBoundary>();
}

} // namespace brevane::toolkit

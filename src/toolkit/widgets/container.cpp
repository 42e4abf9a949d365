#include "toolkit/widgets/container.h"

#include "toolkit/foundation/diagnostics.h"
#include "toolkit/widgets/basic.h"

namespace brevane::toolkit {

std::unique_ptr<RenderObject> DecoratedBox::createRenderObject(BuildContext &context) const
{
    return std::make_unique<RenderDecoratedBox>(args.decoration, args.position, Directionality::of(context));
}

void DecoratedBox::updateRenderObject(BuildContext &context, RenderObject &r) const
{
    auto &box = static_cast<RenderDecoratedBox &>(r);
    box.setDecoration(args.decoration);
    box.setPosition(args.position);
    box.setTextDirection(Directionality::of(context));
}

WidgetRef Container::build(BuildContext &context) const
{
    if (args.color && args.decoration)
        FrameworkError::fail(QStringLiteral("Cannot provide both a color and a decoration\nTo provide both, use "
                                            "\"decoration: BoxDecoration(color: color)\"."));
    std::optional<BoxConstraints> constraints = args.constraints;
    if (args.width || args.height)
        constraints = constraints ? constraints->tighten(args.width, args.height)
                                  : BoxConstraints::tightFor(args.width, args.height);

    WidgetRef current = args.child;
    if (!current && (!constraints || !constraints->isTight())) {
        current = LimitedBox::make({.maxWidth = 0, .maxHeight = 0,
                                    .child = ConstrainedBox::make({.constraints = BoxConstraints::expand()})});
    } else if (args.alignment) {
        current = Align::make({.alignment = *args.alignment, .child = current});
    }
    std::optional<EdgeInsets> padding = args.padding;
    if (args.decoration) {
        const EdgeInsets decorationPadding = args.decoration->padding();
        padding = padding ? decorationPadding + padding->resolve(Directionality::of(context)) : decorationPadding;
        if (padding->horizontal() == 0 && padding->vertical() == 0 && !args.padding)
            padding.reset();
    }
    if (padding)
        current = Padding::make({.padding = *padding, .child = current});
    if (args.color)
        current = ColoredBox::make({.color = *args.color, .child = current});
    if (args.clipBehavior != Clip::none) {
        const BoxDecoration decoration = args.decoration.value_or(BoxDecoration{});
        const TextDirection direction = Directionality::of(context);
        current = ClipPath::make({.clipper = [decoration, direction](const Size &size) {
                                      return decoration.clipPath(Rect(Offset(), size), direction);
                                  },
                                  .clipperIdentity = int(qHash(QByteArray::number(quintptr(this)))),
                                  .clipBehavior = args.clipBehavior,
                                  .child = current});
    }
    if (args.decoration)
        current = DecoratedBox::make({.decoration = *args.decoration, .child = current});
    if (args.foregroundDecoration)
        current = DecoratedBox::make(
            {.decoration = *args.foregroundDecoration, .position = DecorationPosition::foreground, .child = current});
    if (constraints)
        current = ConstrainedBox::make({.constraints = *constraints, .child = current});
    if (args.margin)
        current = Padding::make({.padding = *args.margin, .child = current});
    if (args.transform)
        current = Transform::make({.transform = *args.transform, .alignment = args.transformAlignment, .child = current});
    return current ? current : SizedBox::shrink();
}

} // namespace brevane::toolkit

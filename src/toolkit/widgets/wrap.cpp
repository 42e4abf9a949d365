#include "toolkit/widgets/wrap.h"

#include "toolkit/widgets/basic.h"

namespace brevane::toolkit {

std::unique_ptr<RenderObject> Wrap::createRenderObject(BuildContext &context) const
{
    auto wrap = std::make_unique<RenderWrap>();
    updateRenderObject(context, *wrap);
    return wrap;
}

void Wrap::updateRenderObject(BuildContext &context, RenderObject &renderObject) const
{
    auto &w = static_cast<RenderWrap &>(renderObject);
    const TextDirection direction = args.textDirection ? *args.textDirection : Directionality::of(context);
    const bool layoutChanged = w.direction != args.direction || w.alignment != args.alignment || w.spacing != args.spacing
                               || w.runAlignment != args.runAlignment || w.runSpacing != args.runSpacing
                               || w.crossAxisAlignment != args.crossAxisAlignment || w.textDirection != direction
                               || w.verticalDirection != args.verticalDirection;
    w.direction = args.direction;
    w.alignment = args.alignment;
    w.spacing = args.spacing;
    w.runAlignment = args.runAlignment;
    w.runSpacing = args.runSpacing;
    w.crossAxisAlignment = args.crossAxisAlignment;
    w.textDirection = direction;
    w.verticalDirection = args.verticalDirection;
    if (layoutChanged)
        w.markNeedsLayout();
    if (w.clipBehavior != args.clipBehavior) {
        w.clipBehavior = args.clipBehavior;
        w.markNeedsPaint();
    }
}

} // namespace brevane::toolkit

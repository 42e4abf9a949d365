#include "toolkit/widgets/flex.h"

#include "toolkit/widgets/basic.h"

namespace brevane::toolkit {

Flex::Flex(Args a) : MultiChildRenderObjectWidget(a.key, a.children), args(std::move(a)) {}

TextDirection Flex::effectiveTextDirection(BuildContext &context) const
{
    return args.textDirection ? *args.textDirection : Directionality::of(context);
}

std::unique_ptr<RenderObject> Flex::createRenderObject(BuildContext &context) const
{
    auto flex = std::make_unique<RenderFlex>();
    updateRenderObject(context, *flex);
    return flex;
}

void Flex::updateRenderObject(BuildContext &context, RenderObject &renderObject) const
{
    auto &flex = static_cast<RenderFlex &>(renderObject);
    flex.setDirection(args.direction);
    flex.setMainAxisAlignment(args.mainAxisAlignment);
    flex.setMainAxisSize(args.mainAxisSize);
    flex.setCrossAxisAlignment(args.crossAxisAlignment);
    flex.setTextDirection(effectiveTextDirection(context));
    flex.setVerticalDirection(args.verticalDirection);
    flex.setTextBaseline(args.textBaseline);
    flex.setClipBehavior(args.clipBehavior);
    flex.setSpacing(args.spacing);
}

bool Flexible::applyParentData(RenderObject &renderObject) const
{
    auto *data = renderObject.parentDataAs<FlexParentData>();
    if (!data)
        return false;
    if (data->flex != flex || data->fit != fit) {
        data->flex = flex;
        data->fit = fit;
        if (RenderObject *parent = renderObject.parent())
            parent->markNeedsLayout();
    }
    return true;
}

WidgetRef Spacer::build(BuildContext &) const
{
    return Expanded::make({.flex = flex, .child = SizedBox::shrink()});
}

} // namespace brevane::toolkit

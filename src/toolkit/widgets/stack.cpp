#include "toolkit/widgets/stack.h"

#include "toolkit/widgets/basic.h"

namespace brevane::toolkit {

std::unique_ptr<RenderObject> Stack::createRenderObject(BuildContext &context) const
{
    auto stack = std::make_unique<RenderStack>();
    updateRenderObject(context, *stack);
    return stack;
}

void Stack::updateRenderObject(BuildContext &context, RenderObject &renderObject) const
{
    auto &stack = static_cast<RenderStack &>(renderObject);
    stack.setAlignment(args.alignment);
    stack.setTextDirection(args.textDirection ? *args.textDirection : Directionality::of(context));
    stack.setFit(args.fit);
    stack.setClipBehavior(args.clipBehavior);
}

std::unique_ptr<RenderObject> IndexedStack::createRenderObject(BuildContext &context) const
{
    auto stack = std::make_unique<RenderIndexedStack>();
    updateRenderObject(context, *stack);
    return stack;
}

void IndexedStack::updateRenderObject(BuildContext &context, RenderObject &renderObject) const
{
    auto &stack = static_cast<RenderIndexedStack &>(renderObject);
    stack.setAlignment(args.alignment);
    stack.setTextDirection(args.textDirection ? *args.textDirection : Directionality::of(context));
    stack.setFit(args.sizing);
    stack.setClipBehavior(args.clipBehavior);
    stack.setIndex(args.index);
}

WidgetRef Positioned::fill(WidgetRef child, double left, double top, double right, double bottom, Key key)
{
    return make({.key = std::move(key), .left = left, .top = top, .right = right, .bottom = bottom, .child = std::move(child)});
}

WidgetRef Positioned::fromRect(const Rect &rect, WidgetRef child, Key key)
{
    return make({.key = std::move(key), .left = rect.left(), .top = rect.top(), .width = rect.width(),
                 .height = rect.height(), .child = std::move(child)});
}

WidgetRef Positioned::directional(TextDirection direction, std::optional<double> start, std::optional<double> top,
                                  std::optional<double> end, std::optional<double> bottom, std::optional<double> width,
                                  std::optional<double> height, WidgetRef child, Key key)
{
    const bool rtl = direction == TextDirection::rtl;
    return make({.key = std::move(key), .left = rtl ? end : start, .top = top, .right = rtl ? start : end,
                 .bottom = bottom, .width = width, .height = height, .child = std::move(child)});
}

WidgetRef PositionedDirectional::build(BuildContext &context) const
{
    return Positioned::directional(Directionality::of(context), args.start, args.top, args.end, args.bottom, args.width,
                                   args.height, args.child);
}

bool Positioned::applyParentData(RenderObject &renderObject) const
{
    auto *data = renderObject.parentDataAs<StackParentData>();
    if (!data)
        return false;
    bool changed = false;
    auto set = [&changed](std::optional<double> &field, const std::optional<double> &value) {
        if (field != value) {
            field = value;
            changed = true;
        }
    };
    set(data->left, args.left);
    set(data->top, args.top);
    set(data->right, args.right);
    set(data->bottom, args.bottom);
    set(data->width, args.width);
    set(data->height, args.height);
    if (changed && renderObject.parent())
        renderObject.parent()->markNeedsLayout();
    return true;
}

} // namespace brevane::toolkit

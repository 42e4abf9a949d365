#pragma once

#include "toolkit/material/theme_data.h"
#include "toolkit/rendering/box_constraints.h"
#include "toolkit/widgets/framework.h"

namespace brevane::toolkit {

// The smallest side of a touch target.
inline constexpr double kMinInteractiveDimension = 48.0;

// Whether a control pads itself to a 48 x 48 touch target (the mobile
// default) or is only as large as it looks (the desktop default).
enum class MaterialTapTargetSize { padded, shrinkWrap };

// The toolkit's desktop default.
inline constexpr MaterialTapTargetSize kDefaultTapTargetSize = MaterialTapTargetSize::shrinkWrap;

// Four logical pixels per density step.
inline Offset densityAdjustment(const VisualDensity &density)
{
    return Offset(density.horizontal * 4.0, density.vertical * 4.0);
}

// Minimums moved by the density (never below zero or above the maximum).
BoxConstraints densityConstraints(const VisualDensity &density, const BoxConstraints &constraints);

// Makes its child's touch target at least `minSize`: the child is centred in
// the larger box and a touch anywhere in it goes to the child's centre.
class InputPadding : public SingleChildRenderObjectWidget {
public:
    InputPadding(Size minSize, WidgetRef child)
        : SingleChildRenderObjectWidget(Key(), std::move(child)), minSize(minSize) {}
    static WidgetRef make(Size minSize, WidgetRef child)
    {
        return std::make_shared<InputPadding>(minSize, std::move(child));
    }
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override;
    void updateRenderObject(BuildContext &context, RenderObject &renderObject) const override;
    const Size minSize;
};

} // namespace brevane::toolkit

#pragma once

#include "toolkit/rendering/wrap.h"
#include "toolkit/widgets/framework.h"

namespace brevane::toolkit {

// Flows its children into runs; see RenderWrap for the rules.
class Wrap : public MultiChildRenderObjectWidget {
public:
    struct Args {
        Key key{};
        Axis direction = Axis::horizontal;
        WrapAlignment alignment = WrapAlignment::start;
        double spacing = 0;
        WrapAlignment runAlignment = WrapAlignment::start;
        double runSpacing = 0;
        WrapCrossAlignment crossAxisAlignment = WrapCrossAlignment::start;
        std::optional<TextDirection> textDirection{};
        VerticalDirection verticalDirection = VerticalDirection::down;
        Clip clipBehavior = Clip::none;
        WidgetList children{};
    };
    explicit Wrap(Args a) : MultiChildRenderObjectWidget(a.key, a.children), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<Wrap>(std::move(a)); }
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override;
    void updateRenderObject(BuildContext &context, RenderObject &renderObject) const override;

    const Args args;
};

} // namespace brevane::toolkit

#pragma once

#include "toolkit/painting/decoration.h"
#include "toolkit/rendering/decorated_box.h"
#include "toolkit/widgets/framework.h"

#include <QtGui/QTransform>

namespace brevane::toolkit {

class DecoratedBox : public SingleChildRenderObjectWidget {
public:
    struct Args {
        Key key{};
        BoxDecoration decoration{};
        DecorationPosition position = DecorationPosition::background;
        WidgetRef child{};
    };
    explicit DecoratedBox(Args a) : SingleChildRenderObjectWidget(a.key, a.child), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<DecoratedBox>(std::move(a)); }
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override;
    void updateRenderObject(BuildContext &context, RenderObject &renderObject) const override;

    const Args args;
};

// The toolkit's convenience box: margin, constraints (from width and height),
// decoration, padding (plus the border's room), alignment and transform, built
// from the basic widgets in the toolkit's order. A colour and a decoration
// together are an error; an empty container expands where it can.
class Container : public StatelessWidget {
public:
    struct Args {
        Key key{};
        std::optional<Alignment> alignment{};
        std::optional<EdgeInsets> padding{};
        std::optional<Color> color{};
        std::optional<BoxDecoration> decoration{};
        std::optional<BoxDecoration> foregroundDecoration{};
        std::optional<double> width{};
        std::optional<double> height{};
        std::optional<BoxConstraints> constraints{};
        std::optional<EdgeInsets> margin{};
        std::optional<QTransform> transform{};
        std::optional<Alignment> transformAlignment{};
        Clip clipBehavior = Clip::none;
        WidgetRef child{};
    };
    explicit Container(Args a) : StatelessWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<Container>(std::move(a)); }
    WidgetRef build(BuildContext &context) const override;

    const Args args;
};

} // namespace brevane::toolkit

#pragma once

#include "toolkit/painting/alignment.h"
#include "toolkit/painting/color.h"
#include "toolkit/painting/edge_insets.h"
#include "toolkit/rendering/box_constraints.h"
#include "toolkit/widgets/framework.h"

#include <optional>

// The basic layout and painting widgets. Each takes one aggregate of named
// arguments, so call sites read like the toolkit's:
//   SizedBox::make({.width = 100, .child = ColoredBox::make({.color = Color(0xFF2196F3)})})

namespace brevane::toolkit {

// The reading direction for the subtree below.
class Directionality : public InheritedWidget {
public:
    struct Args {
        Key key{};
        TextDirection textDirection = TextDirection::ltr;
        WidgetRef child{};
    };
    explicit Directionality(Args a) : InheritedWidget(std::move(a.key), std::move(a.child)), textDirection(a.textDirection) {}
    static WidgetRef make(Args a) { return std::make_shared<Directionality>(std::move(a)); }
    bool updateShouldNotify(const InheritedWidget &old) const override
    {
        return static_cast<const Directionality &>(old).textDirection != textDirection;
    }
    // The nearest direction, left-to-right when there is none.
    static TextDirection of(BuildContext &context);
    static std::optional<TextDirection> maybeOf(BuildContext &context);

    const TextDirection textDirection;
};

// A box of a given width and/or height; absent extents follow the child.
class SizedBox : public SingleChildRenderObjectWidget {
public:
    struct Args {
        Key key{};
        std::optional<double> width{};
        std::optional<double> height{};
        WidgetRef child{};
    };
    explicit SizedBox(Args a)
        : SingleChildRenderObjectWidget(std::move(a.key), std::move(a.child)), width(a.width), height(a.height) {}
    static WidgetRef make(Args a) { return std::make_shared<SizedBox>(std::move(a)); }
    // As large as the parent allows.
    static WidgetRef expand(WidgetRef child = {}, Key key = {});
    // As small as the parent allows.
    static WidgetRef shrink(WidgetRef child = {}, Key key = {});
    static WidgetRef square(double dimension, WidgetRef child = {}, Key key = {});
    static WidgetRef fromSize(const Size &size, WidgetRef child = {}, Key key = {});

    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override;
    void updateRenderObject(BuildContext &context, RenderObject &renderObject) const override;

    const std::optional<double> width, height;

private:
    BoxConstraints additionalConstraints() const { return BoxConstraints::tightFor(width, height); }
};

class ConstrainedBox : public SingleChildRenderObjectWidget {
public:
    struct Args {
        Key key{};
        BoxConstraints constraints{};
        WidgetRef child{};
    };
    explicit ConstrainedBox(Args a)
        : SingleChildRenderObjectWidget(std::move(a.key), std::move(a.child)), constraints(a.constraints) {}
    static WidgetRef make(Args a) { return std::make_shared<ConstrainedBox>(std::move(a)); }
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override;
    void updateRenderObject(BuildContext &context, RenderObject &renderObject) const override;

    const BoxConstraints constraints;
};

class LimitedBox : public SingleChildRenderObjectWidget {
public:
    struct Args {
        Key key{};
        double maxWidth = kInfinity;
        double maxHeight = kInfinity;
        WidgetRef child{};
    };
    explicit LimitedBox(Args a)
        : SingleChildRenderObjectWidget(std::move(a.key), std::move(a.child)), maxWidth(a.maxWidth), maxHeight(a.maxHeight) {}
    static WidgetRef make(Args a) { return std::make_shared<LimitedBox>(std::move(a)); }
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override;
    void updateRenderObject(BuildContext &context, RenderObject &renderObject) const override;

    const double maxWidth, maxHeight;
};

class ColoredBox : public SingleChildRenderObjectWidget {
public:
    struct Args {
        Key key{};
        Color color{};
        WidgetRef child{};
    };
    explicit ColoredBox(Args a) : SingleChildRenderObjectWidget(std::move(a.key), std::move(a.child)), color(a.color) {}
    static WidgetRef make(Args a) { return std::make_shared<ColoredBox>(std::move(a)); }
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override;
    void updateRenderObject(BuildContext &context, RenderObject &renderObject) const override;

    const Color color;
};

class Padding : public SingleChildRenderObjectWidget {
public:
    struct Args {
        Key key{};
        EdgeInsets padding{};
        WidgetRef child{};
    };
    explicit Padding(Args a) : SingleChildRenderObjectWidget(std::move(a.key), std::move(a.child)), padding(a.padding) {}
    static WidgetRef make(Args a) { return std::make_shared<Padding>(std::move(a)); }
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override;
    void updateRenderObject(BuildContext &context, RenderObject &renderObject) const override;

    const EdgeInsets padding;
};

class Align : public SingleChildRenderObjectWidget {
public:
    struct Args {
        Key key{};
        Alignment alignment = Alignment::center;
        std::optional<double> widthFactor{};
        std::optional<double> heightFactor{};
        WidgetRef child{};
    };
    explicit Align(Args a)
        : SingleChildRenderObjectWidget(std::move(a.key), std::move(a.child)), alignment(a.alignment),
          widthFactor(a.widthFactor), heightFactor(a.heightFactor) {}
    static WidgetRef make(Args a) { return std::make_shared<Align>(std::move(a)); }
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override;
    void updateRenderObject(BuildContext &context, RenderObject &renderObject) const override;

    const Alignment alignment;
    const std::optional<double> widthFactor, heightFactor;
};

// Align with the centre alignment.
class Center : public Align {
public:
    struct Args {
        Key key{};
        std::optional<double> widthFactor{};
        std::optional<double> heightFactor{};
        WidgetRef child{};
    };
    explicit Center(Args a)
        : Align(Align::Args{std::move(a.key), Alignment::center, a.widthFactor, a.heightFactor, std::move(a.child)}) {}
    static WidgetRef make(Args a) { return std::make_shared<Center>(std::move(a)); }
};

class RepaintBoundary : public SingleChildRenderObjectWidget {
public:
    struct Args {
        Key key{};
        WidgetRef child{};
    };
    explicit RepaintBoundary(Args a) : SingleChildRenderObjectWidget(std::move(a.key), std::move(a.child)) {}
    static WidgetRef make(Args a) { return std::make_shared<RepaintBoundary>(std::move(a)); }
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override;
};

// A stateless widget built by a function (handy for small wrappers).
class Builder : public StatelessWidget {
public:
    using BuildFn = std::function<WidgetRef(BuildContext &)>;
    struct Args {
        Key key{};
        BuildFn builder{};
    };
    explicit Builder(Args a) : StatelessWidget(std::move(a.key)), builder(std::move(a.builder)) {}
    static WidgetRef make(Args a) { return std::make_shared<Builder>(std::move(a)); }
    WidgetRef build(BuildContext &context) const override { return builder(context); }

    const BuildFn builder;
};

} // namespace brevane::toolkit

#pragma once

#include "toolkit/rendering/flex.h"
#include "toolkit/widgets/framework.h"

namespace brevane::toolkit {

// Children in a line along `direction`; see RenderFlex for the rules.
class Flex : public MultiChildRenderObjectWidget {
public:
    struct Args {
        Key key{};
        Axis direction = Axis::horizontal;
        MainAxisAlignment mainAxisAlignment = MainAxisAlignment::start;
        MainAxisSize mainAxisSize = MainAxisSize::max;
        CrossAxisAlignment crossAxisAlignment = CrossAxisAlignment::center;
        std::optional<TextDirection> textDirection{};
        VerticalDirection verticalDirection = VerticalDirection::down;
        std::optional<TextBaseline> textBaseline{};
        Clip clipBehavior = Clip::none;
        double spacing = 0;
        WidgetList children{};
    };
    explicit Flex(Args a);
    static WidgetRef make(Args a) { return std::make_shared<Flex>(std::move(a)); }
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override;
    void updateRenderObject(BuildContext &context, RenderObject &renderObject) const override;

    const Args args;

private:
    TextDirection effectiveTextDirection(BuildContext &context) const;
};

// A horizontal Flex.
class Row : public Flex {
public:
    struct Args {
        Key key{};
        MainAxisAlignment mainAxisAlignment = MainAxisAlignment::start;
        MainAxisSize mainAxisSize = MainAxisSize::max;
        CrossAxisAlignment crossAxisAlignment = CrossAxisAlignment::center;
        std::optional<TextDirection> textDirection{};
        VerticalDirection verticalDirection = VerticalDirection::down;
        std::optional<TextBaseline> textBaseline{};
        double spacing = 0;
        WidgetList children{};
    };
    explicit Row(Args a)
        : Flex(Flex::Args{std::move(a.key), Axis::horizontal, a.mainAxisAlignment, a.mainAxisSize,
                          a.crossAxisAlignment, a.textDirection, a.verticalDirection, a.textBaseline, Clip::none,
                          a.spacing, std::move(a.children)}) {}
    static WidgetRef make(Args a) { return std::make_shared<Row>(std::move(a)); }
};

// A vertical Flex.
class Column : public Flex {
public:
    using Args = Row::Args;
    explicit Column(Args a)
        : Flex(Flex::Args{std::move(a.key), Axis::vertical, a.mainAxisAlignment, a.mainAxisSize,
                          a.crossAxisAlignment, a.textDirection, a.verticalDirection, a.textBaseline, Clip::none,
                          a.spacing, std::move(a.children)}) {}
    static WidgetRef make(Args a) { return std::make_shared<Column>(std::move(a)); }
};

// Gives its child a flex share of a Flex's main axis.
class Flexible : public ParentDataWidget {
public:
    struct Args {
        Key key{};
        int flex = 1;
        FlexFit fit = FlexFit::loose;
        WidgetRef child{};
    };
    explicit Flexible(Args a) : ParentDataWidget(std::move(a.key), std::move(a.child)), flex(a.flex), fit(a.fit) {}
    static WidgetRef make(Args a) { return std::make_shared<Flexible>(std::move(a)); }
    bool applyParentData(RenderObject &renderObject) const override;
    QString debugTypicalAncestorWidgetClass() const override { return QStringLiteral("Flex"); }

    const int flex;
    const FlexFit fit;
};

// A Flexible with a tight fit: the child fills its share.
class Expanded : public Flexible {
public:
    struct Args {
        Key key{};
        int flex = 1;
        WidgetRef child{};
    };
    explicit Expanded(Args a) : Flexible(Flexible::Args{std::move(a.key), a.flex, FlexFit::tight, std::move(a.child)}) {}
    static WidgetRef make(Args a) { return std::make_shared<Expanded>(std::move(a)); }
};

// Empty space taking a flex share.
class Spacer : public StatelessWidget {
public:
    struct Args {
        Key key{};
        int flex = 1;
    };
    explicit Spacer(Args a) : StatelessWidget(std::move(a.key)), flex(a.flex) {}
    static WidgetRef make(Args a) { return std::make_shared<Spacer>(std::move(a)); }
    static WidgetRef make() { return make(Args{}); }
    WidgetRef build(BuildContext &context) const override;

    const int flex;
};

} // namespace brevane::toolkit

#pragma once

#include "toolkit/painting/alignment.h"
#include "toolkit/rendering/stack.h"
#include "toolkit/widgets/framework.h"

namespace brevane::toolkit {

class Stack : public MultiChildRenderObjectWidget {
public:
    struct Args {
        Key key{};
        Alignment alignment = Alignment::topStart;
        std::optional<TextDirection> textDirection{};
        StackFit fit = StackFit::loose;
        Clip clipBehavior = Clip::hardEdge;
        WidgetList children{};
    };
    explicit Stack(Args a) : MultiChildRenderObjectWidget(a.key, a.children), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<Stack>(std::move(a)); }
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override;
    void updateRenderObject(BuildContext &context, RenderObject &renderObject) const override;

    const Args args;
};

// Shows one child of a stack; all of them keep their state and size the stack.
class IndexedStack : public MultiChildRenderObjectWidget {
public:
    struct Args {
        Key key{};
        Alignment alignment = Alignment::topStart;
        std::optional<TextDirection> textDirection{};
        Clip clipBehavior = Clip::hardEdge;
        StackFit sizing = StackFit::loose;
        std::optional<int> index = 0;
        WidgetList children{};
    };
    explicit IndexedStack(Args a) : MultiChildRenderObjectWidget(a.key, a.children), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<IndexedStack>(std::move(a)); }
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override;
    void updateRenderObject(BuildContext &context, RenderObject &renderObject) const override;

    const Args args;
};

// Places a child of a Stack by its edges and extents.
class Positioned : public ParentDataWidget {
public:
    struct Args {
        Key key{};
        std::optional<double> left{};
        std::optional<double> top{};
        std::optional<double> right{};
        std::optional<double> bottom{};
        std::optional<double> width{};
        std::optional<double> height{};
        WidgetRef child{};
    };
    explicit Positioned(Args a) : ParentDataWidget(a.key, a.child), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<Positioned>(std::move(a)); }
    // Fills the stack, inset by the given edges (0 by default).
    static WidgetRef fill(WidgetRef child, double left = 0, double top = 0, double right = 0, double bottom = 0,
                          Key key = {});
    static WidgetRef fromRect(const Rect &rect, WidgetRef child, Key key = {});
    // Start and end follow the text direction.
    static WidgetRef directional(TextDirection direction, std::optional<double> start, std::optional<double> top,
                                 std::optional<double> end, std::optional<double> bottom, std::optional<double> width,
                                 std::optional<double> height, WidgetRef child, Key key = {});

    bool applyParentData(RenderObject &renderObject) const override;
    QString debugTypicalAncestorWidgetClass() const override { return QStringLiteral("Stack"); }

    const Args args;
};

// A Positioned whose start and end follow the ambient Directionality.
class PositionedDirectional : public StatelessWidget {
public:
    struct Args {
        Key key{};
        std::optional<double> start{};
        std::optional<double> top{};
        std::optional<double> end{};
        std::optional<double> bottom{};
        std::optional<double> width{};
        std::optional<double> height{};
        WidgetRef child{};
    };
    explicit PositionedDirectional(Args a) : StatelessWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<PositionedDirectional>(std::move(a)); }
    WidgetRef build(BuildContext &context) const override;

    const Args args;
};

} // namespace brevane::toolkit

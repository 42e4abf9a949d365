#pragma once

#include "toolkit/rendering/render_box.h"
#include "toolkit/scrolling/scroll_controller.h"
#include "toolkit/widgets/framework.h"

namespace brevane::toolkit {

// Lays its child out unbounded along the axis (the cross axis as the parent
// says), takes the parent's size, and shows the part of the child at the
// controller's offset. Its intrinsic sizes are the child's, so that a
// scrolling menu inside an IntrinsicWidth is as wide as its widest item.
class RenderSingleChildViewport : public RenderBoxWithChild {
public:
    ~RenderSingleChildViewport() override;
    QString typeName() const override { return QStringLiteral("RenderSingleChildViewport"); }
    Axis axis = Axis::vertical;
    void setController(ScrollController *controller);
    ScrollController *controller() const { return m_link.get(); }
    void performLayout() override;
    Size computeDryLayout(const BoxConstraints &constraints) override;
    double computeMinIntrinsicWidth(double height) override;
    double computeMaxIntrinsicWidth(double height) override;
    double computeMinIntrinsicHeight(double width) override;
    double computeMaxIntrinsicHeight(double width) override;
    void paint(PaintingContext &context, const Offset &offset) override;
    bool hitTestChildren(HitTestResult &result, const Offset &position) override;
    void applyPaintTransform(RenderObject *child, QTransform &transform) const override;

private:
    Offset paintOffset() const;
    BoxConstraints innerConstraints(const BoxConstraints &constraints) const;
    ScrollControllerLink m_link;
};

// One child that scrolls when it is longer than the space given.
class SingleChildScrollView : public StatefulWidget {
public:
    struct Args {
        Key key{};
        Axis scrollDirection = Axis::vertical;
        ScrollController *controller = nullptr;
        std::shared_ptr<ScrollPhysics> physics{};
        WidgetRef child{};
    };
    explicit SingleChildScrollView(Args a) : StatefulWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<SingleChildScrollView>(std::move(a)); }
    std::unique_ptr<State> createState() const override;
    const Args args;
};

} // namespace brevane::toolkit

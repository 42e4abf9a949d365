#pragma once

#include "toolkit/rendering/render_box.h"
#include "toolkit/widgets/framework.h"

namespace brevane::toolkit {

// Builds its child during layout, from the constraints it is given; the
// child is rebuilt when the constraints or the widget change.
class LayoutBuilder : public RenderObjectWidget {
public:
    using BuildFn = std::function<WidgetRef(BuildContext &, const BoxConstraints &)>;
    struct Args {
        Key key{};
        BuildFn builder{};
    };
    explicit LayoutBuilder(Args a) : RenderObjectWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<LayoutBuilder>(std::move(a)); }
    std::unique_ptr<Element> createElement() const override;
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override;

    const Args args;
};

// The render object of a LayoutBuilder: calls back into its element to build
// the child before laying it out.
class RenderLayoutBuilder : public RenderBoxWithChild {
public:
    QString typeName() const override { return QStringLiteral("RenderLayoutBuilder"); }
    std::function<void(const BoxConstraints &)> callback;
    // The builder must run again at the next layout.
    void markNeedsBuild();
    void performLayout() override;
    void paint(PaintingContext &context, const Offset &offset) override;
    bool hitTestChildren(HitTestResult &result, const Offset &position) override;

protected:
    // Running the builder just to measure is not possible: reported, zero.
    double computeMinIntrinsicWidth(double) override { return unsupported(QStringLiteral("intrinsic dimensions")); }
    double computeMaxIntrinsicWidth(double) override { return unsupported(QStringLiteral("intrinsic dimensions")); }
    double computeMinIntrinsicHeight(double) override { return unsupported(QStringLiteral("intrinsic dimensions")); }
    double computeMaxIntrinsicHeight(double) override { return unsupported(QStringLiteral("intrinsic dimensions")); }
    Size computeDryLayout(const BoxConstraints &constraints) override;

private:
    double unsupported(const QString &what);
    bool m_needsBuild = true;
    std::optional<BoxConstraints> m_lastConstraints;
};

} // namespace brevane::toolkit

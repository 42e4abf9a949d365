#pragma once

#include "toolkit/painting/edge_insets.h"
#include "toolkit/rendering/render_box.h"
#include "toolkit/widgets/framework.h"

#include <memory>

namespace brevane::toolkit {

// Decides the size of a CustomSingleChildLayout, the constraints of its
// child and where the child goes once its size is known.
class SingleChildLayoutDelegate {
public:
    virtual ~SingleChildLayoutDelegate() = default;
    virtual Size getSize(const BoxConstraints &constraints) const { return constraints.biggest(); }
    virtual BoxConstraints getConstraintsForChild(const BoxConstraints &constraints) const { return constraints; }
    virtual Offset getPositionForChild(const Size &size, const Size &childSize) const { return {}; }
    // True when a new delegate places the child differently from `oldDelegate`.
    virtual bool shouldRelayout(const SingleChildLayoutDelegate &oldDelegate) const { return true; }
};
using LayoutDelegateRef = std::shared_ptr<const SingleChildLayoutDelegate>;

// Lays out its child through a delegate.
//
// 1. Its own size is the delegate's size for the constraints (independent
//    of the child).
// 2. The child is laid out with the delegate's constraints for it.
// 3. The child goes where the delegate puts it, given both sizes.
class RenderCustomSingleChildLayoutBox : public RenderShiftedBox {
public:
    explicit RenderCustomSingleChildLayoutBox(LayoutDelegateRef delegate) : m_delegate(std::move(delegate)) {}
    QString typeName() const override { return QStringLiteral("RenderCustomSingleChildLayoutBox"); }
    void setDelegate(LayoutDelegateRef value);
    void performLayout() override;

protected:
    Size computeDryLayout(const BoxConstraints &constraints) override;
    double computeMinIntrinsicWidth(double height) override;
    double computeMaxIntrinsicWidth(double height) override;
    double computeMinIntrinsicHeight(double width) override;
    double computeMaxIntrinsicHeight(double width) override;

private:
    Size sizeFor(const BoxConstraints &constraints) const;
    LayoutDelegateRef m_delegate;
};

class CustomSingleChildLayout : public SingleChildRenderObjectWidget {
public:
    struct Args {
        Key key{};
        LayoutDelegateRef delegate{};
        WidgetRef child{};
    };
    explicit CustomSingleChildLayout(Args a) : SingleChildRenderObjectWidget(a.key, a.child), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<CustomSingleChildLayout>(std::move(a)); }
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override;
    void updateRenderObject(BuildContext &context, RenderObject &renderObject) const override;

    const Args args;
};

// Where a box of `childSize` goes above or below `target` (a point in a box
// of `size`): below when preferred and there is room (`verticalOffset` away),
// otherwise above, flipping when the preferred side has no room; centred on
// the target horizontally, kept `margin` inside the edges.
Offset positionDependentBox(const Size &size, const Size &childSize, const Offset &target, bool preferBelow,
                            double verticalOffset = 0, double margin = 10);

// A rectangle given by its distances from the edges of a container.
struct RelativeRect {
    double left = 0, top = 0, right = 0, bottom = 0;
    static RelativeRect fromLTRB(double l, double t, double r, double b) { return {l, t, r, b}; }
    static RelativeRect fromRect(const Rect &rect, const Rect &container)
    {
        return {rect.left() - container.left(), rect.top() - container.top(), container.right() - rect.right(),
                container.bottom() - rect.bottom()};
    }
    // Its rectangle inside a container of `size`.
    Rect toRect(const Size &size) const
    {
        return Rect(left, top, size.width() - left - right, size.height() - top - bottom);
    }
    bool operator==(const RelativeRect &) const = default;
};

// How a popup sits next to its anchor.
enum class PopupSide { below, above, end, start };

// Places a popup of `childSize` beside `anchor` inside `bounds` (the
// overlay, less `padding`): on the preferred side, flipped to the opposite
// side when it does not fit there but fits there, then slid along and
// across so it stays inside as far as it can. Along the side the popup
// starts at the anchor's start edge (in reading order).
struct PopupPlacement {
    Rect anchor;
    Size childSize{0, 0};
    Rect bounds;
    EdgeInsets padding{};
    PopupSide side = PopupSide::below;
    Offset alignmentOffset{};
    TextDirection textDirection = TextDirection::ltr;

    Offset position() const;
};

} // namespace brevane::toolkit

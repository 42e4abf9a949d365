#pragma once

#include "toolkit/painting/color.h"
#include "toolkit/rendering/render_box.h"
#include "toolkit/scrolling/scroll_controller.h"
#include "toolkit/widgets/framework.h"

#include <functional>
#include <optional>

namespace brevane::toolkit {

// The controller of the first scrolling render object at or under `root`
// (a viewport, lazy list or single-child scroll view), or null.
ScrollController *findScrollController(RenderObject *root);

// Paints a scroll thumb over its child along the right (vertical) or bottom
// (horizontal) edge and lets the user drag it. The controller is the given
// one, else the first scrollable's found in the child.
//
// Thumb geometry: the track is the viewport's extent; the thumb covers the
// visible fraction of the content (at least minThumbLength) and sits at the
// scrolled fraction of the track left over.
class RenderScrollbar : public RenderProxyBox {
public:
    QString typeName() const override { return QStringLiteral("RenderScrollbar"); }
    ScrollController *controller = nullptr;
    Axis axis = Axis::vertical;
    double thickness = 8.0;
    double minThumbLength = 48.0;
    double radius = 8.0;
    Color color{0x66000000};
    void setOpacity(double value);
    double opacity() const { return m_opacity; }
    // Called when the offset moves (perhaps during layout), and when a thumb
    // drag starts and ends.
    std::function<void()> onScrolled;
    std::function<void(bool dragging)> onDrag;

    // The thumb in this box's coordinates (empty when nothing scrolls).
    Rect thumbRect() const;
    // The controller in use (given, or found in the child).
    ScrollController *activeController() const;

    void performLayout() override;
    void paint(PaintingContext &context, const Offset &offset) override;
    bool hitTest(HitTestResult &result, const Offset &position) override;
    void handleEvent(const PointerEvent &event, const HitTestEntry &entry) override;

private:
    double m_opacity = 0.0;
    ScrollControllerLink m_link;
    std::optional<double> m_dragFrom; // the main-axis position of the last drag event
};

// Shows a scroll thumb for the scrollable inside. It fades in when the
// content scrolls and out 600 ms after it stops, unless thumbVisibility
// keeps it shown; dragging the thumb scrolls the content.
class Scrollbar : public StatefulWidget {
public:
    struct Args {
        Key key{};
        ScrollController *controller = nullptr;
        Axis scrollDirection = Axis::vertical;
        std::optional<bool> thumbVisibility{};
        std::optional<double> thickness{};
        std::optional<double> radius{};
        std::optional<Color> thumbColor{};
        WidgetRef child{};
    };
    explicit Scrollbar(Args a) : StatefulWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<Scrollbar>(std::move(a)); }
    std::unique_ptr<State> createState() const override;
    const Args args;
};

} // namespace brevane::toolkit

#pragma once

#include "toolkit/animation/curves.h"
#include "toolkit/scrolling/scroll_controller.h"
#include "toolkit/scrolling/sliver_list.h"

#include <functional>
#include <optional>

namespace brevane::toolkit {

// A scroll controller that speaks in pages: a page is viewportFraction of
// the viewport. It starts at initialPage and keeps its page when the
// viewport is resized.
class PageController : public ScrollController {
public:
    struct Args {
        int initialPage = 0;
        double viewportFraction = 1.0;
    };
    PageController() : PageController(Args{}) {}
    explicit PageController(Args a);

    int initialPage() const { return m_initialPage; }
    double viewportFraction() const { return m_viewportFraction; }
    // The page shown, fractional while between pages; initialPage until laid out.
    double page() const;
    void jumpToPage(int page);
    void animateToPage(int page, Duration duration, CurveRef curve = nullptr);
    void nextPage(Duration duration, CurveRef curve = nullptr);
    void previousPage(Duration duration, CurveRef curve = nullptr);

    void applyContentDimensions(double minExtent, double maxExtent, double viewport) override;

private:
    double pageExtent() const { return metrics().viewportDimension * m_viewportFraction; }
    int m_initialPage;
    double m_viewportFraction;
    bool m_laidOut = false;
};

// Settles on a whole page after a drag: the nearest one, or the next one in
// the direction of a fling.
class PageScrollPhysics : public ClampingScrollPhysics {
public:
    explicit PageScrollPhysics(double viewportFraction = 1.0) : viewportFraction(viewportFraction) {}
    std::unique_ptr<Simulation> createBallisticSimulation(const ScrollMetrics &m, double velocity) const override;
    double viewportFraction;
    // Flings slower than this (pixels per second) settle on the nearest page.
    double velocityTolerance = 20.0;
};

// A list sliver whose children each fill viewportFraction of the viewport.
class RenderSliverFillViewport : public RenderSliverMultiBoxAdaptor {
public:
    QString typeName() const override { return QStringLiteral("RenderSliverFillViewport"); }
    double viewportFraction = 1.0;
    void performLayout() override;
};

class SliverFillViewport : public SliverMultiBoxAdaptorWidget {
public:
    struct Args {
        Key key{};
        double viewportFraction = 1.0;
        SliverChildDelegate delegate{};
    };
    explicit SliverFillViewport(Args a)
        : SliverMultiBoxAdaptorWidget(a.key, std::move(a.delegate)), viewportFraction(a.viewportFraction) {}
    static WidgetRef make(Args a) { return std::make_shared<SliverFillViewport>(std::move(a)); }
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override;
    void updateRenderObject(BuildContext &context, RenderObject &renderObject) const override;
    const double viewportFraction;
};

// Pages side by side that the user swipes between; with pageSnapping a
// released drag settles on a whole page. onPageChanged hears the page
// nearest the middle whenever it changes.
class PageView : public StatefulWidget {
public:
    struct Args {
        Key key{};
        Axis scrollDirection = Axis::horizontal;
        PageController *controller = nullptr;
        std::shared_ptr<ScrollPhysics> physics{};
        bool pageSnapping = true;
        std::function<void(int)> onPageChanged{};
        std::optional<int> itemCount{};
        IndexedWidgetBuilder itemBuilder{};
        WidgetList children{};
    };
    explicit PageView(Args a) : StatefulWidget(a.key), args(std::move(a)) {}
    static WidgetRef builder(Args a) { return std::make_shared<PageView>(std::move(a)); }
    static WidgetRef make(Args a);
    std::unique_ptr<State> createState() const override;
    const Args args;
};

} // namespace brevane::toolkit

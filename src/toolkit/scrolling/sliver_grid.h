#pragma once

#include "toolkit/painting/edge_insets.h"
#include "toolkit/scrolling/scroll_controller.h"
#include "toolkit/scrolling/sliver_list.h"

#include <memory>
#include <optional>

namespace brevane::toolkit {

// Where the tiles of a grid go: rows of crossAxisCount equal tiles, one
// stride apart along each axis.
struct SliverGridLayout {
    int crossAxisCount = 1;
    double mainAxisStride = 0;
    double crossAxisStride = 0;
    double childMainAxisExtent = 0;
    double childCrossAxisExtent = 0;

    int minChildIndexForScrollOffset(double scrollOffset) const;
    int maxChildIndexForScrollOffset(double scrollOffset) const;
    double scrollOffsetOf(int index) const { return (index / crossAxisCount) * mainAxisStride; }
    double crossAxisOffsetOf(int index) const { return (index % crossAxisCount) * crossAxisStride; }
    // The scroll extent of `childCount` tiles (no spacing after the last row).
    double computeMaxScrollOffset(int childCount) const;
};

// Chooses the grid layout for the space a sliver gets. Bad values (a count
// or aspect ratio of 0 or less) fail with a message shown as the error display.
class SliverGridDelegate {
public:
    virtual ~SliverGridDelegate() = default;
    virtual SliverGridLayout getLayout(const SliverConstraints &constraints) const = 0;
};

// A fixed number of tiles across.
class SliverGridDelegateWithFixedCrossAxisCount : public SliverGridDelegate {
public:
    struct Args {
        int crossAxisCount = 1;
        double mainAxisSpacing = 0;
        double crossAxisSpacing = 0;
        double childAspectRatio = 1.0;
        std::optional<double> mainAxisExtent{};
    };
    explicit SliverGridDelegateWithFixedCrossAxisCount(Args a) : args(a) {}
    static std::shared_ptr<SliverGridDelegate> make(Args a)
    {
        return std::make_shared<SliverGridDelegateWithFixedCrossAxisCount>(a);
    }
    SliverGridLayout getLayout(const SliverConstraints &constraints) const override;
    const Args args;
};

// As many tiles across as fit when none is wider than maxCrossAxisExtent.
class SliverGridDelegateWithMaxCrossAxisExtent : public SliverGridDelegate {
public:
    struct Args {
        double maxCrossAxisExtent = 100;
        double mainAxisSpacing = 0;
        double crossAxisSpacing = 0;
        double childAspectRatio = 1.0;
        std::optional<double> mainAxisExtent{};
    };
    explicit SliverGridDelegateWithMaxCrossAxisExtent(Args a) : args(a) {}
    static std::shared_ptr<SliverGridDelegate> make(Args a)
    {
        return std::make_shared<SliverGridDelegateWithMaxCrossAxisExtent>(a);
    }
    SliverGridLayout getLayout(const SliverConstraints &constraints) const override;
    const Args args;
};

// Lays out the tiles that meet the cache area, tight to the tile size.
class RenderSliverGrid : public RenderSliverMultiBoxAdaptor {
public:
    QString typeName() const override { return QStringLiteral("RenderSliverGrid"); }
    std::shared_ptr<SliverGridDelegate> gridDelegate;
    void performLayout() override;
};

class SliverGrid : public SliverMultiBoxAdaptorWidget {
public:
    struct Args {
        Key key{};
        std::shared_ptr<SliverGridDelegate> gridDelegate{};
        SliverChildDelegate delegate{};
    };
    explicit SliverGrid(Args a) : SliverMultiBoxAdaptorWidget(a.key, std::move(a.delegate)), gridDelegate(a.gridDelegate) {}
    static WidgetRef make(Args a) { return std::make_shared<SliverGrid>(std::move(a)); }
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override;
    void updateRenderObject(BuildContext &context, RenderObject &renderObject) const override;
    const std::shared_ptr<SliverGridDelegate> gridDelegate;
};

// A scrolling grid. GridView::builder builds tiles lazily by index;
// GridView::count and GridView::extent take a list of children.
class GridView : public StatelessWidget {
public:
    struct Args {
        Key key{};
        Axis scrollDirection = Axis::vertical;
        ScrollController *controller = nullptr;
        std::shared_ptr<ScrollPhysics> physics{};
        EdgeInsets padding{};
        std::shared_ptr<SliverGridDelegate> gridDelegate{};
        std::optional<int> itemCount{};
        IndexedWidgetBuilder itemBuilder{};
        WidgetList children{};
        double cacheExtent = 250.0;
        bool addRepaintBoundaries = true;
        Clip clipBehavior = Clip::hardEdge;
    };
    struct CountArgs {
        Key key{};
        Axis scrollDirection = Axis::vertical;
        ScrollController *controller = nullptr;
        std::shared_ptr<ScrollPhysics> physics{};
        EdgeInsets padding{};
        int crossAxisCount = 1;
        double mainAxisSpacing = 0;
        double crossAxisSpacing = 0;
        double childAspectRatio = 1.0;
        WidgetList children{};
    };
    struct ExtentArgs {
        Key key{};
        Axis scrollDirection = Axis::vertical;
        ScrollController *controller = nullptr;
        std::shared_ptr<ScrollPhysics> physics{};
        EdgeInsets padding{};
        double maxCrossAxisExtent = 100;
        double mainAxisSpacing = 0;
        double crossAxisSpacing = 0;
        double childAspectRatio = 1.0;
        WidgetList children{};
    };
    explicit GridView(Args a) : StatelessWidget(a.key), args(std::move(a)) {}
    static WidgetRef builder(Args a) { return std::make_shared<GridView>(std::move(a)); }
    // A grid of the given children with the given delegate.
    static WidgetRef make(Args a);
    static WidgetRef count(CountArgs a);
    static WidgetRef extent(ExtentArgs a);
    WidgetRef build(BuildContext &context) const override;
    const Args args;
};

} // namespace brevane::toolkit

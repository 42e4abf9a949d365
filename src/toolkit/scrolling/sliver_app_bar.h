#pragma once

#include "toolkit/painting/color.h"
#include "toolkit/scrolling/sliver.h"
#include "toolkit/widgets/framework.h"

#include <optional>

namespace brevane::toolkit {

// A header sliver whose box child shrinks from maxExtent to minExtent as
// the content scrolls under it.
//  - scrolling (neither flag): it shrinks, then scrolls away;
//  - pinned: it stays at minExtent at the top;
//  - floating: it comes back as soon as the user scrolls towards the start,
//    wherever the content is;
//  - pinned and floating: both (the collapsed bar stays, the expanded part
//    floats back).
class RenderSliverPersistentHeader : public RenderSliverWithChild<RenderBox> {
public:
    QString typeName() const override { return QStringLiteral("RenderSliverPersistentHeader"); }
    double minExtent = 0;
    double maxExtent = 0;
    bool pinned = false;
    bool floating = false;

    void performLayout() override;
    void paint(PaintingContext &context, const Offset &offset) override;
    bool hitTestChildren(HitTestResult &result, const Offset &position) override;
    // The child's current extent along the main axis.
    double childExtent() const;
    // How far the header has shrunk from maxExtent (0 when fully expanded).
    double shrinkOffset() const { return m_shrinkOffset; }

private:
    void layoutChild(double scrollOffset);

    double m_shrinkOffset = 0;
    std::optional<double> m_lastScrollOffset; // floating: where the content was last frame
    double m_effectiveScrollOffset = 0;       // floating: how far the header is scrolled away
};

// A header sliver showing `child` between minExtent and maxExtent.
class SliverPersistentHeader : public SingleChildRenderObjectWidget {
public:
    struct Args {
        Key key{};
        double minExtent = 0;
        double maxExtent = 0;
        bool pinned = false;
        bool floating = false;
        WidgetRef child{};
    };
    explicit SliverPersistentHeader(Args a) : SingleChildRenderObjectWidget(a.key, a.child), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<SliverPersistentHeader>(std::move(a)); }
    std::unique_ptr<Element> createElement() const override;
    std::unique_ptr<RenderObject> createRenderObject(BuildContext &context) const override;
    void updateRenderObject(BuildContext &context, RenderObject &renderObject) const override;
    const Args args;
};

// A Material app bar inside a CustomScrollView: it starts at expandedHeight
// with the flexible space behind its toolbar, and collapses to the toolbar
// (collapsedHeight) as the content scrolls; pinned keeps the collapsed bar,
// floating brings it back when scrolling towards the start.
class SliverAppBar : public StatelessWidget {
public:
    struct Args {
        Key key{};
        WidgetRef leading{};
        bool automaticallyImplyLeading = true;
        WidgetRef title{};
        WidgetList actions{};
        WidgetRef flexibleSpace{};
        std::optional<double> elevation{};
        std::optional<Color> backgroundColor{};
        std::optional<Color> foregroundColor{};
        std::optional<bool> centerTitle{};
        bool primary = true;
        bool pinned = false;
        bool floating = false;
        std::optional<double> expandedHeight{};
        std::optional<double> collapsedHeight{};
        std::optional<double> toolbarHeight{};
    };
    explicit SliverAppBar(Args a) : StatelessWidget(a.key), args(std::move(a)) {}
    static WidgetRef make(Args a) { return std::make_shared<SliverAppBar>(std::move(a)); }
    WidgetRef build(BuildContext &context) const override;
    const Args args;
};

} // namespace brevane::toolkit
